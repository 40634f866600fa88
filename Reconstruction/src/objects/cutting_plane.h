#pragma once

#include <algorithm>
#include <vector>

#include "frame/axis.h"
#include "frame/distances.h"
#include "slices/solid.h"

namespace reconstruction {

/// A plane perpendicular to an axis. Its own coordinates are those of the two other axes, in order.
struct CuttingPlane {
  Axis axis;
  int level;

  double height(const Point& p) const {
    return axis == Axis::kZ ? p.z() : axis == Axis::kY ? p.y() : p.x();
  }

  Kernel::Point_2 project(const Point& p) const {
    return {axis == Axis::kX ? p.y() : p.x(), axis == Axis::kZ ? p.y() : p.z()};
  }

  /// The lowest and the highest corner's height.
  std::pair<double, double> extent(const BoundaryFace& face) const {
    return std::minmax({height(face.point(0)), height(face.point(1)), height(face.point(2))});
  }
};

inline Vec2 to_vec2(const Kernel::Point_2& p) {
  return {static_cast<float>(p.x()), static_cast<float>(p.y())};
}

}  // namespace reconstruction
