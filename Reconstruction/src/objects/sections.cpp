// Cutting an object by a plane: into raw segments, into chains, or into boundary points.
#include <Reconstruction/Reconstruction.h>

#include "contours/chains.h"
#include "frame/host_access.h"
#include "frame/numbers.h"
#include "objects/section_loops.h"
#include "objects/vectors.h"
#include "tables/loop_list.h"
#include "tables/table_access.h"

namespace reconstruction {
namespace {

bool IsOnPlane(const BoundaryFace& face, const CuttingPlane& plane) {
  constexpr double kTolerance = 1e-4f;
  const auto [lowest, highest] = plane.extent(face);
  return plane.level - lowest < kTolerance && highest - plane.level < kTolerance;
}

/// The heights of the three corners.
Float3 Get3Coord(const BoundaryFace& face, const CuttingPlane& plane) {
  const auto height = [&](int k) { return static_cast<float>(plane.height(face.point(k))); };
  return {height(0), height(1), height(2)};
}

/// The weight of the end at height `u` in the point where an edge from `u` to `v` meets `level`.
std::optional<float> InterSegment(float u, float v, float level) {
  if (u == v || level < std::min(u, v) || level > std::max(u, v)) return std::nullopt;
  return (v - level) / (v - u);
}

/// The point of the face's edge `k` in which its first end has weight `t`.
Vec2 CoordIntersect(const BoundaryFace& face, int k, float t, const CuttingPlane& plane) {
  const Kernel::Point_2 u = plane.project(face.point(k)), v = plane.project(face.point(k + 1));
  const double weight_u = t, weight_v = 1 - t;
  return to_vec2({weight_u * u.x() + weight_v * v.x(), weight_u * u.y() + weight_v * v.y()});
}

/// The segment in which the plane cuts a face, unless it is as short as a point.
std::optional<std::pair<Vec2, Vec2>> cut_face(const BoundaryFace& face, const CuttingPlane& plane) {
  if (IsOnPlane(face, plane)) return {};
  const Float3 heights = Get3Coord(face, plane);
  std::optional<float> t[3];
  for (int k = 0; k < 3; ++k) {
    t[k] = InterSegment(heights[k], heights[(k + 1) % 3], static_cast<float>(plane.level));
  }
  // Through a corner all three edges are met, two of them at that corner: one of those is spare.
  if (t[0] && t[1] && t[2]) t[*t[0] == 0 ? 0 : *t[1] == 0 ? 1 : 2].reset();
  const int first = t[0] ? 0 : 1, second = t[2] ? 2 : 1;
  if (first == second || !t[first] || !t[second]) return {};
  const Vec2 from = CoordIntersect(face, first, *t[first], plane);
  const Vec2 to = CoordIntersect(face, second, *t[second], plane);
  if (dist2(from, to) > kSamePoint) return std::pair(from, to);
  return {};
}

/// Appends the raw segments of a cut, and tells whether the table then holds any.
int GetContour2dFromSlices(const Solid& solid, CKmxTabSegment& table, std::optional<Axis> axis,
                           int level) {
  table.m_bNoDoublon = 1;
  if (axis) {
    for_each_boundary_face(solid, [&](const BoundaryFace& face) {
      if (const auto cut = cut_face(face, {*axis, level})) {
        table.AddSegment(cut->first.x, cut->first.y, cut->second.x, cut->second.y);
      }
    });
  }
  return table.m_Nb != 0;
}

std::vector<BoundaryFace> faces_meeting(const Solid& solid, const CuttingPlane& plane) {
  std::vector<BoundaryFace> faces;
  for_each_boundary_face(solid, [&](const BoundaryFace& face) {
    const auto [lowest, highest] = plane.extent(face);
    if (lowest <= plane.level && plane.level <= highest) faces.push_back(face);
  });
  return faces;
}

void write_loops(const std::vector<Loop>& loops, const CKmxString& object,
                 const CKmxString& label) {
  CRecLstTabPoint list;
  list.SetSize(static_cast<int>(loops.size()));
  for (int r = 0; r < list.m_Nb; ++r) {
    for (const Vec2 point : loops[r]) append(list[r], point);
  }
  list.CreateSegObj(object, label);
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

int CgalGetTabSegmentFromSlices(int* handle, CKmxTabSegment& table, int axis, int level,
                                CKmxString&) {
  return handle && GetContour2dFromSlices(solid_of(handle), table, axis_of_code(axis), level);
}

int CgalGetContour2dFromSlices(int* handle, CKmxString& objectName, int axis, int level,
                               CKmxString& label) {
  const std::optional<Axis> cut_axis = axis_of_code(axis);
  if (!handle || !cut_axis || HasUserContourForLabel(objectName, label)) return 0;
  const CuttingPlane plane{*cut_axis, level};
  const std::vector<BoundaryFace> faces = faces_meeting(solid_of(handle), plane);
  const std::vector<Loop> loops = section_loops(faces, plane);
  // A plane that grazes an edge gives no loop, but the host still hears of the cut.
  const auto is_cut = [&](const BoundaryFace& face) { return cut_face(face, plane).has_value(); };
  if (loops.empty() && std::ranges::none_of(faces, is_cut)) return 0;
  spacing_factor();  // For its side effect: a setting near zero is put right.
  write_loops(loops, objectName, label);
  return static_cast<int>(loops.size());
}

int CgalGetZPointFromSegObj(int* handle, CKmxTabPoint& points, CKmxString&, int axis, int slice) {
  if (!handle) return 0;
  points.Reset();
  const std::optional<Axis> cut_axis = axis_of_code(axis);
  if (!cut_axis) return 1;
  const CuttingPlane plane{*cut_axis, slice};
  for_each_boundary_face(solid_of(handle), [&](const BoundaryFace& face) {
    for (int k = 0; k < 3; ++k) {
      if (std::trunc(plane.height(face.point(k)) + 0.5) != slice) continue;
      const Vec2 point = to_vec2(plane.project(face.point(k)));
      points.AddPointNoDoublon(point.x, point.y);
    }
  });
  return 1;
}
