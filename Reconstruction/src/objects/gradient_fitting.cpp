// Fitting an object's surface to the edge that an image gradient shows.
#include <Reconstruction/Reconstruction.h>

#include "frame/distances.h"
#include "frame/host_access.h"
#include "frame/notices.h"
#include "frame/numbers.h"
#include "objects/vectors.h"
#include "tables/gradient_criterion.h"

namespace reconstruction {
namespace {

// Holds references to the three names, so it must not outlive them. Callers check `has_images`
// before they ask for a place.
struct EdgeFinder {
  Criterion criterion;
  CKmxString& gradX;
  CKmxString& gradY;
  CKmxString& gradZ;

  bool has_images() const { return find_image(gradX) && find_image(gradY) && find_image(gradZ); }

  /// The best place within `reach` whole steps of `p`. Samples fade with their distance.
  Point best_place(const Float3& p, const Vector& direction, int reach) const {
    const Float3 d = floats_of(direction);
    // The range of steps is taken from gradX alone, which stands for all three images.
    const Steps inside = steps_inside(find_image(gradX), p, d, reach);
    const auto step = static_cast<float>(best_step(criterion, reach, inside, [&](int k) {
      // A sample of 80 counts as 80 at steps 0 and 1 but as 20 at step 4 or -4. The lower bound of
      // 1 avoids a division by zero at the starting point.
      return CKmxTabPoint::proj3d(d[0], d[1], d[2], p[0], p[1], p[2], k, gradX, gradY, gradZ) /
             static_cast<float>(std::max(std::abs(k), 1));
    }));
    return {p[0] + step * d[0], p[1] + step * d[1], p[2] + step * d[2]};
  }
};

/// The angle at `v` between the directions to `p` and `q`; 0 where it cannot be told.
float angle(const Point& v, const Point& p, const Point& q) {
  // If `v` coincides with `p` or `q`, this is 0/0. The NaN fails the comparison below and gives 0,
  // as does a cosine that rounding has pushed past 1.
  const double cosine = (p - v) * (q - v) / (dist3d(v, p) * dist3d(v, q));
  return std::abs(cosine) <= 1 ? static_cast<float>(std::acos(cosine)) : 0;
}

/// Sums the normals of the boundary faces around each vertex, weighted by their angles there.
void compute_vertex_normals(Solid& solid) {
  // The sums below add to what is stored, so values left by an earlier run must go first.
  for (const VertexHandle v : solid.all_vertex_handles()) v->info() = CGAL::NULL_VECTOR;
  for_each_boundary_face(solid, [](const BoundaryFace& face) {
    const std::optional<Vector> outward = unit_vector(face.normal());
    if (!outward) return;
    for (int k = 0; k < 3; ++k) {
      const double weight = angle(face.point(k), face.point(k + 1), face.point(k + 2));
      face.vertex(k)->info() += *outward * weight;
    }
  });
}

// Reads the sums that `compute_vertex_normals` left in `info()`, so that must run first. As they
// are all complete by then, moving one vertex does not change the direction of the next. Vertices
// that are not from a contour, or whose sum has no direction, stay where they are.
void move_contour_vertices(Solid& solid, const EdgeFinder& finder) {
  constexpr int kReach = 8;
  for (const VertexHandle v : solid.finite_vertex_handles()) {
    const std::optional<Vector> outward = unit_vector(v->info());
    if (!v->is_from_contour() || !outward) continue;
    v->info() = *outward;
    v->set_point(finder.best_place(floats_of(v->point()), *outward, kReach));
  }
}

Float3 centroid_of(const BoundaryFace& face) {
  // CGAL does not add points to each other, so two of the corners are turned into vectors from the
  // origin.
  const auto [x, y, z] =
      floats_of(face.point(0) + (face.point(1) - CGAL::ORIGIN) + (face.point(2) - CGAL::ORIGIN));
  return {x / 3, y / 3, z / 3};
}

/// Half the face's shortest edge as seen along Z, rounded.
int reach_of(const BoundaryFace& face) {
  const auto edge = [&](int k) {
    const Float3 a = floats_of(face.point(k)), b = floats_of(face.point(k + 1));
    return dist(a[0], a[1], b[0], b[1]);
  };
  // Edges of 5, 6 and 8 give 2.5, rounded up to 3. An edge parallel to Z has length 0 in this view
  // and gives a reach of 0.
  return to_int(std::min({edge(0), edge(1), edge(2)}) / 2 + 0.5);
}

/// Splits a face, and the cell on each side of it, in three. Each piece stays on its cell's side.
void split(Solid& solid, const BoundaryFace& face, const Point& point) {
  // Taken before the insertion, which changes the vertices of the cells on both sides.
  const VertexHandle inner_apex = face.apex();
  const CellHandle inside = face.inside();
  const VertexHandle v = solid.tds().insert_in_facet(face.outside, face.index);
  v->set_point(point);
  std::vector<CellHandle> pieces;
  // The cells around the new vertex are exactly the pieces, three from each side.
  solid.tds().incident_cells(v, std::back_inserter(pieces));
  for (const CellHandle piece : pieces) {
    // A piece that still has the inner cell's apex came from that cell; the others came from the
    // outer one.
    const CellHandle whole = piece->has_vertex(inner_apex) ? inside : face.outside;
    piece->tag = whole->tag;
    piece->solidity = whole->solidity;
  }
}

void split_boundary_faces(Solid& solid, const EdgeFinder& finder, StatusLine& status) {
  // Gathered before any face is split, because splitting adds cells to the triangulation being
  // walked. The new pieces do not join the list, so the loop ends.
  std::vector<CellHandle> outside_cells;
  for (const CellHandle cell : solid.all_cell_handles()) {
    if (!in_object(*cell)) outside_cells.push_back(cell);
  }
  for (std::size_t j = 0; j < outside_cells.size(); ++j) {
    status.show(formatted("Add Vertex %d/%d", j, outside_cells.size()));
    CGAL::for_each_boundary_face_of<Solid>(outside_cells[j], [&](const BoundaryFace& face) {
      // A face without a usable normal gives no direction to search in and stays whole.
      if (const std::optional<Vector> outward = unit_vector(face.normal())) {
        split(solid, face, finder.best_place(centroid_of(face), *outward, reach_of(face)));
      }
    });
  }
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

int CgalAdjust3dContour(int* handle, int mode, CKmxString& gradX, CKmxString& gradY,
                        CKmxString& gradZ) {
  const EdgeFinder finder{static_cast<Criterion>(mode), gradX, gradY, gradZ};
  if (!handle || !finder.has_images()) return 0;
  StatusLine status;
  // The normals come from the surface as it was before any vertex moves.
  compute_vertex_normals(solid_of(handle));
  move_contour_vertices(solid_of(handle), finder);
  status.clear();
  return 1;
}

int CgalAjout3dContour(int* handle, int mode, CKmxString& gradX, CKmxString& gradY,
                       CKmxString& gradZ) {
  const EdgeFinder finder{static_cast<Criterion>(mode), gradX, gradY, gradZ};
  if (!handle || !finder.has_images()) return 0;
  StatusLine status;
  split_boundary_faces(solid_of(handle), finder, status);
  status.clear();
  return 1;
}
