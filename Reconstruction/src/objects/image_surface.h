// A region of one of the host's images, presented to CGAL as an implicit surface.
#pragma once

#include <Kalmex/AccessKalmlib.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/host_access.h"

namespace CGAL {

/// How the voxels lie in the planes. Any other kind is read through the host.
enum Voxel_kind : int { signed_32_bit = 1, unsigned_8_bit = 2, unsigned_16_bit = 3 };

/// The value of the voxel under a point. It borrows the descriptor and the planes.
template <class FT, class Point>
class Kalmex_image {
 public:
  Kalmex_image(float outside, void* const* planes, Voxel_kind kind, const ::image* descriptor)
      : outside_(outside), planes_(planes), kind_(kind), descriptor_(descriptor) {}

  FT operator()(const Point& p) const {
    constexpr double limit = std::numeric_limits<int>::max();
    if (!(std::abs(p.x()) < limit && std::abs(p.y()) < limit && std::abs(p.z()) < limit)) {
      return outside_;
    }
    const int i = static_cast<int>(p.x()), j = static_cast<int>(p.y()), k = static_cast<int>(p.z());
    return reconstruction::has_voxel(*descriptor_, i, j, k) ? voxel(i, j, k) : outside_;
  }

  /// The voxel must be in the image.
  FT voxel(int i, int j, int k) const {
    return with_row(j, k, [&](auto value_at) { return value_at(i - descriptor_->x0); });
  }

  /// For how many values in a row of the image `is_wanted` holds.
  int count_in_row(int j, int k, auto is_wanted) const {
    return with_row(j, k, [&](auto value_at) {
      int count = 0;
      for (int at = 0; at < descriptor_->dimx; ++at) count += is_wanted(value_at(at));
      return count;
    });
  }

  FT outside() const { return outside_; }
  const ::image& descriptor() const { return *descriptor_; }

 private:
  /// Calls `use` with a function from the position in a row to the value there.
  auto with_row(int j, int k, auto use) const {
    const ::image& box = *descriptor_;
    const auto stored_as = [&]<class Voxel>(Voxel) {
      const Voxel* row = static_cast<const Voxel*>(planes_[k - box.z0]) +
                         static_cast<std::size_t>(j - box.y0) * box.dimx;
      return use([row](int at) { return static_cast<float>(row[at]); });
    };
    if (kind_ == signed_32_bit) return stored_as(std::int32_t{});
    if (kind_ == unsigned_8_bit) return stored_as(std::uint8_t{});
    if (kind_ == unsigned_16_bit) return stored_as(std::uint16_t{});
    return use([&](int at) {
      float value = 0;
      IpReadPix3D(box.name, box.x0 + at, j, k, &value);
      return value;
    });
  }

  float outside_;
  void* const* planes_;
  Voxel_kind kind_;
  const ::image* descriptor_;
};

/// What CGAL's implicit-surface oracle asks of a surface.
template <class GT, class Image>
class Kalmex_surface {
 public:
  using FT = typename GT::FT;
  using Point = typename GT::Point_3;
  using Sphere_3 = typename GT::Sphere_3;

  /// The surface is found to within `relative_error` times the radius of the sphere.
  Kalmex_surface(const Image& image, const Sphere_3& sphere, FT relative_error)
      : image_(image),
        sphere_(sphere),
        squared_error_(relative_error * relative_error * sphere.squared_radius()) {}

  FT operator()(const Point& p) const { return image_(p); }
  const Sphere_3& bounding_sphere() const { return sphere_; }
  const FT& squared_error_bound() const { return squared_error_; }

 private:
  Image image_;
  Sphere_3 sphere_;
  FT squared_error_;
};

/// The values above a level.
struct Seuil {
  using result_type = bool;
  bool operator()(double value) const { return value > level; }

  float level;
};

/// The values equal to a label.
struct Indicatrice {
  using result_type = bool;
  bool operator()(double value) const { return value == label; }

  int label;
};

}  // namespace CGAL
