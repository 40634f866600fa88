/*
 * Makes polygons, stacks of contours and voxel images, passes them to the library and the host,
 * and reads the results back into plain containers. Stacks reach the library through one global
 * contour set: make_current frees the old set and fills a new one, and build then computes a solid
 * from it, so a later build replaces the contours of an earlier one. Solids travel in a Handle,
 * which clears them. Images and segment objects are found by name in the host, so trace and
 * make_image leave state there that voxel and chains_in read.
 */
#include "support/shapes.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace support {
namespace {

// The modulo adds the edge from the last point back to the first, so a polygon must not repeat its
// first point. An empty polygon gives no edges.
void for_each_edge(const Polygon& polygon, auto visit) {
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    visit(polygon[i], polygon[(i + 1) % polygon.size()]);
  }
}

/// Where the outlines cross the line at height `y`, from left to right.
std::vector<double> crossings_at(const Polygons& polygons, double y) {
  std::vector<double> xs;
  for (const Polygon& polygon : polygons) {
    for_each_edge(polygon, [&](XY a, XY b) {
      // An end exactly at `y` counts as below it, so an outline that passes through a vertex there
      // is counted once: at y = 5, the edge from 0 to 5 is skipped and the one from 5 to 10
      // counts. Level edges are skipped too, which keeps the divisor below from being 0.
      if ((a.y <= y) == (b.y <= y)) return;
      xs.push_back(a.x + (double{b.x} - a.x) * (y - a.y) / (double{b.y} - a.y));
    });
  }
  std::ranges::sort(xs);
  return xs;
}

template <class Voxel>
void fill_image(const image& box, const Field& value) {
  for (int z = 0; z < box.dimz; ++z) {
    auto* out = static_cast<Voxel*>(box.data->planes[z]);
    for (int i = 0; i < box.dimx * box.dimy; ++i) {
      // The planes are indexed from 0, but `value` gets coordinates shifted by the origin. With
      // dimx = 3 and x0 = -4, i = 5 asks for x = -2 in the second row. The cast drops any
      // fraction.
      out[i] = static_cast<Voxel>(value(box.x0 + i % box.dimx, box.y0 + i / box.dimx, box.z0 + z));
    }
  }
}

}  // namespace

Polygon rectangle(float left, float top, float right, float bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Starts at (x + rx, y). A negative `ry` gives the same outline in the opposite direction, which
// the snapping tests use.
Polygon ellipse(double x, double y, double rx, double ry, int n) {
  Polygon polygon;
  for (int k = 0; k < n; ++k) {
    const double angle = 2 * pi * k / n;
    polygon.push_back({float(x + rx * std::cos(angle)), float(y + ry * std::sin(angle))});
  }
  return polygon;
}

Polygon circle(double x, double y, double radius, int n) {
  return ellipse(x, y, radius, radius, n);
}

double area(const Polygon& polygon) { return even_odd_area({polygon}); }

double even_odd_area(const Polygons& polygons) {
  // Between two heights that have a vertex the covered width is linear.
  std::vector<double> ys;
  for (const Polygon& polygon : polygons)
    std::ranges::transform(polygon, back_inserter(ys), &XY::y);
  std::ranges::sort(ys);
  double total = 0;
  for (std::size_t i = 1; i < ys.size(); ++i) {
    // Since the width is linear, its value halfway up times the height is the exact area of the
    // strip. For the contours of tube() the strips give 48 + 32 + 48 = 128, which is 144 less the
    // hole of 16. Repeated heights make strips of height 0 that add nothing.
    const std::vector<double> xs = crossings_at(polygons, (ys[i - 1] + ys[i]) / 2);
    for (std::size_t k = 1; k < xs.size(); k += 2)
      total += (xs[k] - xs[k - 1]) * (ys[i] - ys[i - 1]);
  }
  return total;
}

// An odd number of crossings at or left of `x` means inside. Left and lower-`y` borders count as
// covered, the opposite ones do not: for rectangle(0, 0, 10, 10), x = 0 has one crossing and x =
// 10 has two.
bool covers(const Polygons& polygons, double x, double y) {
  return std::ranges::count_if(crossings_at(polygons, y), [&](double c) { return c <= x; }) % 2;
}

double distance(const Polygon& polygon, XY p) {
  double nearest = INFINITY;
  for_each_edge(polygon, [&](XY a, XY b) {
    const double dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    // Clamping keeps the foot on the edge: from (13, 4) to the edge (0, 0)-(10, 0), t = 1.3
    // becomes 1 and the distance is 5. The tiny addend prevents 0 / 0 on an edge of no length.
    const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy + 1e-30), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(px - t * dx, py - t * dy));
  });
  return nearest;
}

Stack prism(const Polygons& contours) {
  Stack stack;
  for (int z = 0; z <= 10; ++z) stack.push_back({float(z), contours});
  return stack;
}

Stack cube() { return prism({rectangle(0, 0, 10, 10)}); }
Stack tube() { return prism({rectangle(2, 2, 14, 14), rectangle(6, 6, 10, 10)}); }

Stack ball(double x, double y, double z, int radius, int n) {
  Stack stack;
  // The poles are left out because their circles would have radius 0. A radius of 3 gives five
  // planes, from h = -2 to 2.
  for (int h = 1 - radius; h < radius; ++h) {
    stack.push_back({float(z + h), {circle(x, y, std::sqrt(radius * radius - h * h), n)}});
  }
  return stack;
}

Stack forked_trunk() {
  Stack stack;
  for (int z = 0; z <= 12; z += 2) {
    Polygons contours{circle(15, 15, 10, 24), circle(15, 15, 4, 12)};
    // From z = 6 the trunk and its hole give way to two branches, which drift apart: their centres
    // are at 10.2 and 19.8 there, and at 5.4 and 24.6 at z = 12.
    if (z > 4) contours = {circle(15 - z * 0.8, 15, 4, 16), circle(15 + z * 0.8, 15, 4, 16)};
    if (z > 6) contours.push_back(rectangle(12, 30, 18, 34));
    stack.push_back({float(z), contours});
  }
  return stack;
}

Stack pixel_blobs(unsigned seed) {
  std::mt19937 random(seed);
  Stack stack;
  for (int z = 0; z < 5; ++z) {
    Polygons pixels{rectangle(2, 2, 3, 3)};
    for (int i = 0; i < 36; ++i) {
      const auto x = float(i % 6), y = float(i / 6);
      // Pixel 14 is the square at (2, 2) that already opens the list. Skipping it avoids a
      // duplicate, and having it there means no plane is empty.
      if (i != 14 && random() % 3 != 0) pixels.push_back(rectangle(x, y, x + 1, y + 1));
    }
    stack.push_back({float(z), pixels});
  }
  return stack;
}

Stack lobed_rings(int slices, int n) {
  Stack stack;
  for (int z = 0; z < slices; ++z) {
    Polygon ring;
    for (int k = 0; k < n; ++k) {
      const double a = 2 * pi * k / n;
      // A circle of radius n / (2 * pi) has circumference n, which sets the spacing of the points:
      // n = 100 gives a radius of about 15.9. The second term adds up to a tenth for the lobes,
      // the last one up to 3 either way per slice.
      const double r = n / (2 * pi) * (1 + 0.1 * std::sin(3 * a)) + 3 * std::sin(0.3 * z);
      ring.push_back({float(n / 5.0 + r * std::cos(a)), float(n / 5.0 + r * std::sin(a))});
    }
    stack.push_back({float(z), {ring}});
  }
  return stack;
}

// Copies the stack into arrays that belong to the library's current set, so `stack` may go away
// afterwards. An empty stack still frees the old set.
void make_current(const Stack& stack) {
  CgalFreeCurContour();
  if (stack.empty()) return;
  CGAL::ContourObj& set = *CgalGetCurContour();
  set = {float(stack.size()), new CGAL::ContoursPlan[stack.size()]()};
  for (CGAL::ContoursPlan* plane = set.pPlans; const auto& [z, contours] : stack) {
    *plane = {z, int(contours.size()), nullptr};
    // A plane without contours keeps its null pointer, which the loop below never dereferences
    // because it has nothing to visit.
    if (!contours.empty()) plane->pContours = new CGAL::Contour[contours.size()];
    for (CGAL::Contour* contour = plane->pContours; const Polygon& points : contours) {
      const int n = int(points.size());
      *contour = {n, new float[n], new float[n], false, nullptr};
      std::ranges::transform(points, contour->x, &XY::x);
      std::ranges::transform(points, contour->y, &XY::y);
      ++contour;
    }
    ++plane;
  }
}

Handle build(const Stack& stack, image* box) {
  make_current(stack);
  return Handle(CgalCompute3DVolumeFromSlice(box));
}

float volume(const Handle& solid, const char* mode) {
  int whole = 0;
  float value = 0;
  CgalComputeVolume(solid.get(), 1, 1, 1, whole, value, mode);
  return value;
}

float area(const Handle& solid) {
  int whole = 0;
  float value = 0;
  CgalComputeArea3d(solid.get(), 1, 1, 1, whole, value);
  return value;
}

XYZ barycentre(const Handle& solid) {
  const auto along = [&](const char* axis) {
    int whole = 0;
    float value = 0;
    CgalGetBary3dCoord(solid.get(), 1, 1, 1, whole, value, axis);
    return value;
  };
  return {along("X"), along("Y"), along("Z")};
}

std::vector<Tetrahedron> tetrahedra(const Handle& solid) {
  std::vector<Tetrahedron> all;
  int* iterator = nullptr;
  CgalSetFirstCell(solid.get(), &iterator);
  // The cell is overwritten on each round, so its corners are copied into a new entry before the
  // next call.
  for (CKmxTetra cell; CgalGetNextCell(&iterator, solid.get(), &cell);) {
    std::ranges::transform(cell.points, all.emplace_back().begin(), [](const CKmxPoint& p) {
      return XYZ{p.x, p.y, p.z};
    });
  }
  operator delete(iterator);
  return all;
}

std::vector<CRecTriangleNode> triangles(const Handle& solid) {
  std::vector<CRecTriangleNode> all;
  int count = 0, *last = nullptr;
  int* head = CgalGetTrianglesFromSlices(solid.get(), count, last, 0);
  // The nodes form a linked list that this function takes apart. Each is copied before it is
  // deleted, and the next address is read from the copy. In the returned vector m_pNext therefore
  // points to freed nodes and must not be followed.
  for (auto* node = reinterpret_cast<CRecTriangleNode*>(head); node; node = all.back().m_pNext) {
    all.push_back(*node);
    operator delete(node);
  }
  return all;
}

double enclosed_volume(const Handle& solid) {
  double sum = 0;
  for (const CRecTriangleNode& t : triangles(solid)) {
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3, k = (i + 2) % 3;
      // Adds the triple product of the corners, six times the signed volume of the tetrahedron
      // they form with the origin: (1, 0, 0), (0, 1, 0), (0, 0, 1) contributes 1. Reversing the
      // triangles flips the sign of the result.
      sum += t.m_pt1[i] * (double{t.m_pt2[j]} * t.m_pt3[k] - double{t.m_pt2[k]} * t.m_pt3[j]);
    }
  }
  return sum / 6;
}

R3dFile read_r3d(const std::string& path, bool ascii) {
  R3dFile file;
  void** handles = nullptr;
  int n = 0;
  file.result = CgalReadR3D(&handles, path, n, file.names, ascii);
  // Each solid passes to a Handle, so the array alone is deleted below. If no array comes back,
  // `solids` stays empty and `result` tells the caller how the call went.
  for (int i = 0; handles && i < n; ++i) file.solids.emplace_back(static_cast<int*>(handles[i]));
  delete[] handles;
  return file;
}

int save_r3d(const Handle& solid, const std::string& path, bool ascii, const char* name) {
  int* handle = solid.get();
  std::vector<CKmxString> names{name};
  return CgalSaveR3D(&handle, path, 1, names, ascii);
}

image make_image(const char* name, std::array<int, 3> size, int type, const Field& value,
                 std::array<int, 3> origin) {
  image box{};
  // tuple_cat turns the array into a tuple, which std::tie can assign from.
  std::tie(box.dimx, box.dimy, box.dimz) = std::tuple_cat(size);
  std::tie(box.x0, box.y0, box.z0) = std::tuple_cat(origin);
  box.type = type;
  box.flags = IMAGE_IS_VOLUME;
  // Must come before the filling, which writes through box.data, null until then.
  IpIpOpenImage(name, 1, &box);
  if (!value) return box;
  // The voxel's C++ type must match the image type, or fill_image would step through the plane at
  // the wrong width. Signed values such as gradients need type 1 or 65 here.
  if (type == 1 || type == 65) {
    fill_image<std::int32_t>(box, value);
  } else if (type == 34 && CKmxSettingDoc::getInstance()->use8BitVoxels) {
    fill_image<std::uint8_t>(box, value);
  } else {
    fill_image<std::uint16_t>(box, value);
  }
  return box;
}

float voxel(const char* name, int x, int y, int z) {
  // If the read stores nothing, the result stays NaN, which equals no value, so count_voxels does
  // not count it.
  float value = NAN;
  IpReadPix3D(name, x, y, z, &value);
  return value;
}

int count_voxels(const image& box, float value) {
  int count = 0;
  for (int i = 0; i < box.dimx * box.dimy * box.dimz; ++i) {
    // Splits a running index into coordinates: in a box 4 wide and 3 high, i = 17 is x = 1, y = 1,
    // z = 1 from the corner.
    count += value == voxel(box.name, box.x0 + i % box.dimx, box.y0 + i / box.dimx % box.dimy,
                            box.z0 + i / box.dimx / box.dimy);
  }
  return count;
}

void make_ball_gradient(int size, XYZ centre, double radius) {
  for (int axis = 0; const char* name : {"gx", "gy", "gz"}) {
    make_image(name, {size, size, size}, 1, [&](int x, int y, int z) {
      const XYZ d{x - centre[0], y - centre[1], z - centre[2]};
      const double r = std::hypot(d[0], d[1], d[2]);
      // Points towards the centre with length 1000 at the radius, falling to about 135 one voxel
      // to either side. The centre has no direction, hence the 0.
      return r == 0 ? 0 : -1000 * d[axis] / r * std::exp(-2 * (r - radius) * (r - radius));
    });
    ++axis;
  }
}

std::string slice_name(char axis, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "seg_%c%04d", axis, index);
  return name;
}

void trace(const std::string& object, const char* label, const Polygon& polygon, int tag,
           kchain model) {
  int chain = 0, unused = 0;
  IpSegOpen(object.c_str(), 1, nullptr, &unused, &unused);
  GetChainInfo(object.c_str(), 14, &chain, &unused, &unused, &unused, &unused);
  model.nbPoints = int(polygon.size());
  model.tag = tag;
  model.closed = 1;
  // copy() writes no terminating zero, so the name relies on the zeroed bytes in `model`.
  std::string(label).copy(model.name, sizeof model.name);
  IpWriteChain(object.c_str(), chain, &model);
  // Writes as many segments as points, the last one closing the chain, as chains_in requires.
  for_each_edge(polygon, [&, k = 0](XY a, XY b) mutable {
    const kchainseg segment{0, a.x, a.y, b.x, b.y, {}};
    IpWriteSeg(object.c_str(), chain, k++, &segment);
  });
}

void trace_ball(char axis, std::array<int, 3> centre, double radius,
                const std::vector<int>& offsets, const char* label) {
  // The two axes left over, in ascending order, as in trace_slice. Offsets must not exceed the
  // radius, or the root below is NaN; radius 15 with offset 9 gives a circle of radius 12.
  const int u = centre[axis == 'X' ? 1 : 0], v = centre[axis == 'Z' ? 1 : 2];
  for (const int offset : offsets) {
    trace(slice_name(axis, centre[axis - 'X'] + offset), label,
          circle(u, v, std::sqrt(radius * radius - offset * offset), 96));
  }
}

std::vector<StoredChain> chains_in(const std::string& object) {
  std::vector<StoredChain> chains;
  for (kchain record; IpReadChain(object.c_str(), int(chains.size()), &record) == 0;) {
    Polygon starts, ends;
    for (kchainseg s; IpReadSeg(object.c_str(), int(chains.size()), int(ends.size()), &s) == 0;) {
      starts.push_back({s.x1, s.y1});
      ends.push_back({s.x2, s.y2});
    }
    // Moves the last end to the front, so that entry k holds the end of the segment before k and
    // must equal start k exactly. The guard is needed because an empty vector has no last element.
    if (!ends.empty()) std::ranges::rotate(ends, ends.end() - 1);
    if (!record.closed || starts != ends) throw std::runtime_error("open chain in " + object);
    chains.push_back({record.name, record.tag, starts});
  }
  return chains;
}

Polygons polygons_in(const std::string& object) {
  Polygons polygons;
  std::ranges::transform(chains_in(object), back_inserter(polygons), &StoredChain::points);
  return polygons;
}

std::string scratch_path(const std::string& name) {
  namespace fs = std::filesystem;
  // Made on the first call and removed when statics are destroyed. The process id keeps runs that
  // overlap apart. `path` is initialised before the constructor body uses it, although it is
  // declared below.
  static const struct Folder {
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    fs::path path = fs::temp_directory_path() / ("reconstruction-" + std::to_string(getpid()));
  } folder;
  return folder.path / name;
}

std::string read_file(const std::string& path) {
  // A missing file and an empty one both give an empty string.
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace support
