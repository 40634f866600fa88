/*
 * Keeps images in memory in a registry keyed by name and carries out reads, copies, polygon fills
 * and header changes on them. Coordinates are absolute: the descriptor's origin is subtracted to
 * find a place in one contiguous voxel array, which the descriptor's plane pointers expose as
 * well. Fills, copies and two-dimensional reads work on the image's current plane, so that has to
 * be set beforehand. Even-odd filling also keeps a record of painted pixels between calls, while
 * the plane mode is shared by all images.
 */
#include <Kalmex/AccessKalmlib.h>
#include <Kalmex/StandIn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>

#include "registry.h"

using namespace stand_in;

namespace {

// Only the presence of this field counts; its value is not looked at.
constexpr const char* kEvenOddField = "InvFillPolygon";

using Voxels =
    std::variant<std::vector<std::int32_t>, std::vector<std::uint8_t>, std::vector<std::uint16_t>>;

// The 8-bit setting is read when the image is created, so changing it later leaves existing images
// as they are.
Voxels zeroed_voxels(int type, std::size_t count) {
  if (type == 1 || type == 65) return std::vector<std::int32_t>(count);
  if (type == 34 && CKmxSettingDoc::getInstance()->use8BitVoxels) {
    return std::vector<std::uint8_t>(count);
  }
  return std::vector<std::uint16_t>(count);
}

// The 64-bit index keeps the subtraction from overflowing. With first = -2 and size = 5, the
// indices -2 to 2 pass.
bool in_range(std::int64_t index, int first, int size) {
  return index >= first && index - first < size;
}

/// Points into itself, so it is built in place and never moves.
struct Image {
  Image(const char* image_name, const image& model)
      : name(image_name),
        descriptor(model),
        voxels(zeroed_voxels(model.type, plane_size() * model.dimz)),
        current{model.z0, 1, 1} {
    for (int z = 0; z < model.dimz; ++z) {
      std::visit([&](auto& all) { planes.push_back(&all[z * plane_size()]); }, voxels);
    }
    // Taken only after the last plane is added, since a growing vector may move its storage.
    data.planes = planes.data();
    // Refers to the image's own copy of the name, so the caller's text need not outlive the call.
    descriptor.name = name.c_str();
    descriptor.data = &data;
  }
  Image(const Image&) = delete;

  std::size_t plane_size() const { return std::size_t(descriptor.dimx) * descriptor.dimy; }
  bool has_plane(int z) const { return in_range(z, descriptor.z0, descriptor.dimz); }
  // Valid only for a plane that has_plane accepts. With z0 = 5 and planes of 12 voxels, z = 7
  // starts at 24.
  std::size_t plane_start(int z) const { return (z - descriptor.z0) * plane_size(); }

  double get(std::size_t i) const {
    return std::visit([&](const auto& all) -> double { return all[i]; }, voxels);
  }

  // Clamps to the voxel type before converting, because an out-of-range conversion is undefined.
  // In 8-bit voxels 300 becomes 255, -5 becomes 0 and 2.7 becomes 2; NaN ends as the lowest value.
  void set(std::size_t i, double value) {
    std::visit(
        [&]<class T>(std::vector<T>& all) {
          using Limits = std::numeric_limits<T>;
          all[i] = static_cast<T>(std::fmin(std::fmax(value, Limits::min()), Limits::max()));
        },
        voxels);
  }

  /// Paints a pixel of the current plane, or gives it back its value if it was painted before.
  void toggle(std::size_t pixel, double value) {
    // The record covers one plane at a time. Moving to another plane discards it, so the polygons
    // of one plane must be filled without a change of plane in between.
    if (toggled_plane != current[0]) covered.assign(plane_size(), std::nullopt);
    toggled_plane = current[0];
    const std::size_t i = plane_start(current[0]) + pixel;
    // For a pixel holding 3 and a paint value of 9, the first call remembers 3 and writes 9, the
    // second writes 3 back and forgets it, and a third paints again.
    const std::optional<double> before = covered[pixel];
    covered[pixel] = before ? std::nullopt : std::optional(get(i));
    set(i, before.value_or(value));
  }

  std::string name;
  // Must stay declared before the voxels, whose initializer already needs the plane size from it.
  image descriptor;
  Voxels voxels;
  // The plane, followed by two numbers that are merely stored and handed back.
  std::array<int, 3> current;
  std::vector<void*> planes;
  image_data data{};
  std::map<std::string, std::string> header;
  bool on_disk = false;
  // Empty when no record applies, which differs from every plane number and so forces a new
  // record.
  std::optional<int> toggled_plane;
  std::vector<std::optional<double>> covered;  ///< What the painted pixels of that plane held.
};

std::array<int, 3> plane_mode{};

image* find_descriptor(const char* name, int*) {
  Image* found = find<Image>(name);
  return found ? &found->descriptor : nullptr;
}

CAccess access_table{find_descriptor};

/// How many of the `size` indices from `first` on lie below `position`.
int count_below(double position, int first, int size) {
  // Position 2.5 with first = 0 gives 3, for 0, 1 and 2; position 3 gives 3 as well, since 3 is
  // not below itself. Limiting before the cast keeps huge positions from overflowing.
  return static_cast<int>(std::fmin(std::fmax(std::ceil(position) - first, 0), size));
}

/// Calls `visit` with the offset of every pixel inside the polygon. Left and top edges count as
/// inside, right and bottom ones do not, so polygons that share an edge share no pixel.
void scan_polygon(const image& box, const float* x, const float* y, int n, auto visit) {
  std::vector<std::vector<int>> crossings(box.dimy);
  for (int i = 0; i < n; ++i) {
    int top = i, bottom = (i + 1) % n;
    // Each edge is followed downwards, whichever way the polygon runs.
    if (y[bottom] < y[top]) std::swap(top, bottom);
    const double dx = double{x[bottom]} - x[top], dy = double{y[bottom]} - y[top];
    const int end = count_below(y[bottom], box.y0, box.dimy);
    // The rows include the upper end and exclude the lower one: an edge from y = 2 to y = 5
    // crosses rows 2, 3 and 4. A vertex between two descending edges is thus counted once, and a
    // horizontal edge has no rows, so dy is not zero in the division.
    for (int row = count_below(y[top], box.y0, box.dimy); row < end; ++row) {
      const double crossing = x[top] + dx * (box.y0 + row - double{y[top]}) / dy;
      crossings[row].push_back(count_below(crossing, box.x0, box.dimx));
    }
  }
  for (std::size_t row = 0; row < crossings.size(); ++row) {
    std::vector<int>& ends = crossings[row];
    std::ranges::sort(ends);
    // Sorted crossings pair up as entry and exit. A square from 1 to 3 on both axes gives ends 1
    // and 3 on rows 1 and 2, hence four pixels, and a neighbour starting at x = 3 takes over from
    // column 3.
    for (std::size_t k = 0; k + 1 < ends.size(); k += 2) {
      for (int column = ends[k]; column < ends[k + 1]; ++column) visit(row * box.dimx + column);
    }
  }
}

// Uses malloc because the caller releases the text with free. The length comes from the string, so
// NULs inside it are copied too.
char* malloc_copy(const std::string& text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

CAccess* CAccess::m_Instance = &access_table;

int IpIpOpenImage(const char* name, int mode, image* descriptor) {
  if (!name || !descriptor) return kFailure;
  const std::string key = name;  // `name` and `descriptor` may belong to the image being replaced.
  const image model = *descriptor;
  if (mode == 1) {
    // Tested before the erase, so a bad size leaves an existing image of that name untouched.
    if (std::min({model.dimx, model.dimy, model.dimz}) < 1) return kFailure;
    // Decided before the erase, after which such a descriptor no longer exists and must not be
    // written to.
    const bool is_own_descriptor = descriptor == find_descriptor(name, nullptr);
    registry<Image>().erase(key);
    registry<Image>().try_emplace(key, key.c_str(), model);
    if (is_own_descriptor) return kSuccess;
  }
  const Image* found = find<Image>(key.c_str());
  if (!found) return kFailure;
  *descriptor = found->descriptor;
  return kSuccess;
}

int IpImageExists(const char* name, int* exists) { return tell_existence<Image>(name, exists); }

int IpCloseImage(const char* name) {
  return name && registry<Image>().erase(name) ? kSuccess : kFailure;
}

int IpCopy(const char* source, const char* target) {
  const Image* from = find<Image>(source);
  Image* to = find<Image>(target);
  // Equal widths and equal plane sizes together mean equal heights.
  if (!from || !to || !from->has_plane(from->current[0]) || !to->has_plane(to->current[0]) ||
      from->descriptor.dimx != to->descriptor.dimx || from->plane_size() != to->plane_size()) {
    return kFailure;
  }
  for (std::size_t i = 0; i < from->plane_size(); ++i) {
    // Goes through get and set because the voxel types may differ: 70000 from a 32-bit image
    // becomes 65535 in a 16-bit one.
    to->set(to->plane_start(to->current[0]) + i,
            from->get(from->plane_start(from->current[0]) + i));
  }
  return kSuccess;
}

bool isDiskPath(const char* name) {
  const Image* found = find<Image>(name);
  return found && found->on_disk;
}

int IpReadPix(const char* name, int x, int y, float* value) {
  const Image* found = find<Image>(name);
  return found ? IpReadPix3D(name, x, y, found->current[0], value) : kFailure;
}

int IpReadPix3D(const char* name, int x, int y, int z, float* value) {
  const Image* found = find<Image>(name);
  if (!found || !found->has_plane(z)) return kFailure;
  const image& box = found->descriptor;
  if (!in_range(x, box.x0, box.dimx) || !in_range(y, box.y0, box.dimy)) return kFailure;
  const std::size_t pixel = std::size_t(y - box.y0) * box.dimx + (x - box.x0);
  *value = static_cast<float>(found->get(found->plane_start(z) + pixel));
  return kSuccess;
}

int IpGetPlaneMode(int* a, int* b, int* c) {
  // An array cannot be assigned to std::tie, so tuple_cat turns it into a tuple first.
  std::tie(*a, *b, *c) = std::tuple_cat(plane_mode);
  return kSuccess;
}

int IpSetPlaneMode(int a, int b, int c) {
  plane_mode = {a, b, c};
  return kSuccess;
}

int IpGetCurPlaneV6(const char* name, int* plane, int* b, int* c) {
  const Image* found = find<Image>(name);
  if (!found) return kFailure;
  std::tie(*plane, *b, *c) = std::tuple_cat(found->current);
  return kSuccess;
}

int IpSetCurPlaneV6(const char* name, int plane, int b, int c) {
  Image* found = find<Image>(name);
  if (!found) return kFailure;
  // Any plane number is accepted here; reading, copying and filling test it before use and fail if
  // the image lacks it.
  found->current = {plane, b, c};
  return kSuccess;
}

int IpIFillPolygonFl(const char* name, const float* x, const float* y, int n, float value) {
  Image* found = find<Image>(name);
  if (!found || !found->has_plane(found->current[0])) return kFailure;
  const bool even_odd = found->header.contains(kEvenOddField);
  scan_polygon(found->descriptor, x, y, n, [&](std::size_t pixel) {
    // With the field set, an outer polygon followed by an inner one leaves a hole with its former
    // values. Otherwise a later polygon simply paints over an earlier one.
    if (even_odd) {
      found->toggle(pixel, value);
    } else {
      found->set(found->plane_start(found->current[0]) + pixel, value);
    }
  });
  return kSuccess;
}

int IpGetHeaderField(const char* name, const char* field, char** value) {
  const Image* found = find<Image>(name);
  *value = found && found->header.contains(field) ? malloc_copy(found->header.at(field)) : nullptr;
  // A field with an empty text still succeeds, with an allocated empty string; null means no
  // image, no field or no memory.
  return *value ? kSuccess : kFailure;
}

int IpSetHeaderField(const char* name, const char* field, const char* value) {
  Image* found = find<Image>(name);
  if (!found) return kFailure;
  found->header[field] = value;
  return kSuccess;
}

int IpDeleteHeaderField(const char* name, const char* field) {
  Image* found = find<Image>(name);
  if (!found || !found->header.erase(field)) return kFailure;
  // Drops the record with the field, so a later even-odd fill of the same plane does not bring
  // back values from before.
  if (!found->header.contains(kEvenOddField)) found->toggled_plane.reset();
  return kSuccess;
}

int IpGetHeaderFieldList(const char* name, int* n, char** fields) {
  *n = 0;
  *fields = nullptr;
  const Image* found = find<Image>(name);
  if (!found) return kFailure;
  std::string list;
  // Fields a and b give 0x01 a NUL 0x01 b NUL. An image without fields still succeeds, with a
  // count of 0 and an allocated empty text.
  for (const auto& [field, value] : found->header) list += '\x01' + field + '\0';
  *fields = malloc_copy(list);
  if (!*fields) return kFailure;
  *n = static_cast<int>(found->header.size());
  return kSuccess;
}

void stand_in::put_on_disk(const char* image_name) {
  if (Image* found = find<Image>(image_name)) found->on_disk = true;
}

void stand_in::reset_images() {
  registry<Image>().clear();
  // Belongs to no image, so clearing the registry does not reset it.
  plane_mode = {};
}
