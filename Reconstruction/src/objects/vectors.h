// Small things about points and vectors that several operations need.
#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "slices/solid.h"

namespace reconstruction {

/// A point or a vector in the host's single precision.
using Float3 = std::array<float, 3>;

Float3 floats_of(const auto& xyz) {
  return {static_cast<float>(xyz.x()), static_cast<float>(xyz.y()), static_cast<float>(xyz.z())};
}

inline double dist3d(const Point& p, const Point& q) {
  return std::sqrt(CGAL::squared_distance(p, q));
}

/// None for a vector without a direction.
inline std::optional<Vector> unit_vector(const Vector& v) {
  const double length = std::sqrt(v.squared_length());
  return length > 0 ? std::optional(v / length) : std::nullopt;
}

}  // namespace reconstruction
