// The host's images and settings, with what is borrowed or changed held by a scope.
#pragma once

#include <Kalmex/AccessKalmlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/axis.h"

namespace reconstruction {

struct Free {
  void operator()(void* block) const { std::free(block); }
};

/// An array from the host's malloc heap.
template <class T>
using HostArray = std::unique_ptr<T[], Free>;

struct IndexRange {
  int first;
  int count;

  bool contains(int index) const { return index >= first && std::int64_t{index} - first < count; }
};

inline IndexRange index_range(const image& descriptor, Axis axis) {
  if (axis == Axis::kX) return {descriptor.x0, descriptor.dimx};
  if (axis == Axis::kY) return {descriptor.y0, descriptor.dimy};
  return {descriptor.z0, descriptor.dimz};
}

inline bool has_pixel(const image& descriptor, int x, int y) {
  return index_range(descriptor, Axis::kX).contains(x) &&
         index_range(descriptor, Axis::kY).contains(y);
}

inline bool has_voxel(const image& descriptor, int x, int y, int z) {
  return has_pixel(descriptor, x, y) && index_range(descriptor, Axis::kZ).contains(z);
}

/// The host's own descriptor of an image, or null.
const image* find_image(const char* name);
/// A copy of an image's descriptor; all zero for an unknown image.
image read_descriptor(const char* name);
bool image_exists(const char* name);

std::optional<std::string> header_field(const char* image_name, const char* field);
std::vector<std::string> header_field_names(const char* image_name);

/// The host's spacing factor. One too small to be meant is first set to 1, in the settings too.
float spacing_factor();

/// Switches the host's plane mode off for a scope.
class ScopedPlaneMode {
 public:
  ScopedPlaneMode();
  ScopedPlaneMode(const ScopedPlaneMode&) = delete;
  ~ScopedPlaneMode();

 private:
  std::array<int, 3> saved_{};
};

/// Makes a plane of an image the current one for a scope.
class ScopedCurrentPlane {
 public:
  ScopedCurrentPlane(const char* image_name, int plane);
  ScopedCurrentPlane(const ScopedCurrentPlane&) = delete;
  ~ScopedCurrentPlane();

 private:
  const char* image_name_;
  std::array<int, 3> saved_{};
};

}  // namespace reconstruction
