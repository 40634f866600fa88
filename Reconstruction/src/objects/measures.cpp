// Volume, area, second moments and barycentre.
#include <Reconstruction/Reconstruction.h>

#include "frame/numbers.h"
#include "objects/inertia.h"
#include "objects/vectors.h"

namespace reconstruction {
namespace {

/// For sums over all the cells. In double, a million roundings would outgrow `kRounding`.
using Sum = long double;

/// The relative error within which a measure is taken for a whole number.
constexpr double kRounding = 1e-12;

/// Signed.
double VolTetraedre(const Point& p0, const Point& p1, const Point& p2, const Point& p3) {
  return CGAL::determinant(p0 - p1, p0 - p2, p0 - p3) / 6;
}

const Point& corner(CellHandle cell, int k) { return cell->vertex(k)->point(); }

double volume_of(CellHandle cell) {
  return std::abs(VolTetraedre(corner(cell, 0), corner(cell, 1), corner(cell, 2), corner(cell, 3)));
}

Point centroid_of(CellHandle cell) {
  return CGAL::centroid(corner(cell, 0), corner(cell, 1), corner(cell, 2), corner(cell, 3));
}

double total_volume(const Solid& solid, bool whole_hull) {
  Sum volume = 0;
  for (const CellHandle cell : solid.finite_cell_handles()) {
    if (whole_hull || in_object(*cell)) volume += volume_of(cell);
  }
  return static_cast<double>(volume);
}

double boundary_area(const Solid& solid, const Float3& scale) {
  Sum area = 0;
  for_each_boundary_face(solid, [&](const BoundaryFace& face) {
    const auto scaled = [&](int k) {
      const Point& p = face.point(k);
      return Point(p.x() * scale[0], p.y() * scale[1], p.z() * scale[2]);
    };
    area += std::sqrt(CGAL::squared_area(scaled(0), scaled(1), scaled(2)));
  });
  return static_cast<double>(area);
}

/// In coordinates that count from `origin`.
Body body_of(CellHandle cell, const Point& origin, const Float3& scale) {
  const auto scaled = [&](const Point& p) {
    const auto [x, y, z] = floats_of(p - origin);
    return Float3{x * scale[0], y * scale[1], z * scale[2]};
  };
  Corners corners;
  for (int k = 0; k < 4; ++k) corners[k] = scaled(corner(cell, k));
  Body body{0, scaled(centroid_of(cell)), {}};
  CgalCompute3DInertia(corners, body.volume, body.moments);
  return body;
}

/// None for an empty object. Coordinates count from one of the object's vertices: far from the
/// origin a cell would move the running centroid by less than a float can tell.
std::optional<Body> body_of(const Solid& solid, const Float3& scale) {
  std::optional<Body> whole;
  Point origin = CGAL::ORIGIN;
  for_each_object_cell(solid, [&](CellHandle cell) {
    if (!whole) origin = corner(cell, 0);
    const Body part = body_of(cell, origin, scale);
    whole = whole ? AddInertia3D(*whole, part) : part;
  });
  return whole;
}

/// NaN for an empty object.
Point CgalComputeBarycentre3d(const Solid& solid) {
  std::array<Sum, 3> moment{};
  Sum total = 0;
  for_each_object_cell(solid, [&](CellHandle cell) {
    const double volume = volume_of(cell);
    const Point centroid = centroid_of(cell);
    for (int axis = 0; axis < 3; ++axis) moment[axis] += volume * centroid[axis];
    total += volume;
  });
  const auto mean = [&](int axis) { return static_cast<double>(moment[axis] / total); };
  return {mean(0), mean(1), mean(2)};
}

/// A whole number that rounding has left just short must not truncate to one less.
void hand_out(double measure, int& as_int, float& as_float) {
  const double whole = std::round(measure);
  if (std::abs(measure - whole) <= kRounding * std::abs(whole)) measure = whole;
  as_int = to_int(measure);
  as_float = static_cast<float>(measure);
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

int CgalComputeVolume(int* handle, float, float, float, int& intVolume, float& volume,
                      CKmxString mode) {
  hand_out(handle ? total_volume(solid_of(handle), mode == "hull") : 0, intVolume, volume);
  return handle != nullptr;
}

int CgalComputeArea3d(int* handle, float sx, float sy, float sz, int& intArea, float& area) {
  hand_out(handle ? boundary_area(solid_of(handle), {sx, sy, sz}) : 0, intArea, area);
  return handle != nullptr;
}

int CgalGet3DInertia(int* handle, float sx, float sy, float sz, float* moments) {
  if (!handle) return -1;
  if (const std::optional<Body> body = body_of(solid_of(handle), {sx, sy, sz})) {
    std::ranges::copy(body->moments, moments);
  }
  return 1;
}

int CgalGetBary3dCoord(int* handle, float, float, float, int& intCoordinate, float& coordinate,
                       CKmxString axis) {
  const bool is_asked = handle && (axis == "X" || axis == "Y" || axis == "Z");
  hand_out(is_asked ? CgalComputeBarycentre3d(solid_of(handle))[axis.front() - 'X'] : 0,
           intCoordinate, coordinate);
  return 1;
}
