// Edits that leave the cells as they are, and the copy.
#include <Reconstruction/Reconstruction.h>

#include "frame/axis.h"
#include "slices/solid.h"

using namespace reconstruction;

// Scales about (cx, cy, cz), which stays in place: with cx 10 and kx 3, an x of 12 becomes 16.
int CgalHomothetieCoord(int* handle, int cx, int kx, int cy, int ky, int cz, int kz) {
  if (!handle) return 0;
  for (const VertexHandle v : solid_of(handle).finite_vertex_handles()) {
    const Point& p = v->point();
    v->set_point({(p.x() - cx) * kx + cx, (p.y() - cy) * ky + cy, (p.z() - cz) * kz + cz});
  }
  return 1;
}

int CgalInvertCoord(int* handle, int type) {
  if (!handle) return 0;
  // An unknown code counts as Z, for which nothing has to move.
  const Axis traced_along = axis_of_code(type).value_or(Axis::kZ);
  if (traced_along == Axis::kZ) return 1;
  HeightSpan heights;
  for (const VertexHandle v : solid_of(handle).finite_vertex_handles()) {
    const Point& p = v->point();
    // The point (1, 2, 3) becomes (1, 3, -2) for Y and (3, 1, 2) for X. Both are rotations without
    // a reflection, so the cells keep their orientation.
    v->set_point(traced_along == Axis::kY ? Point(p.x(), p.z(), -p.y())
                                          : Point(p.z(), p.x(), p.y()));
    heights.include(v->point().z());
  }
  heights.store_in(solid_of(handle));
  return 1;
}

int CgalConvexHull(int* handle) {
  if (!handle) return 0;
  // The finite cells of a triangulation together fill the convex hull of its vertices.
  for (const CellHandle cell : solid_of(handle).finite_cell_handles()) cell->mark_inner();
  return 1;
}

int* CgalDupplicate(int* handle) {
  if (!handle) return nullptr;
  auto copy = std::make_unique<Solid>();
  copy->copy_from(solid_of(handle));
  return release_as_handle(std::move(copy));
}
