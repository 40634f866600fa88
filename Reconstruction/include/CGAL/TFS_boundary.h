// The walks over an object: its cells, and the faces that part it from the rest of space.
#pragma once

#include <CGAL/TFS_cell_base_3.h>

namespace CGAL {

/// A facet with the object behind it, seen from the cell outside, from where its corners run
/// counter-clockwise.
template <class Tr>
struct Boundary_face {
  typename Tr::Cell_handle outside;
  int index;

  typename Tr::Cell_handle inside() const { return outside->neighbor(index); }

  typename Tr::Vertex_handle vertex(int k) const {
    return outside->vertex(Tr::vertex_triple_index(index, k % 3));
  }
  const typename Tr::Point& point(int k) const { return vertex(k)->point(); }

  /// The vertex of the inside cell that is not on the face.
  typename Tr::Vertex_handle apex() const { return inside()->vertex(inside()->index(outside)); }

  /// Points out of the object; its length is twice the area.
  auto normal() const { return cross_product(point(0) - point(2), point(1) - point(2)); }
};

template <class Tr>
void for_each_object_cell(const Tr& t, auto visit) {
  for (const typename Tr::Cell_handle cell : t.all_cell_handles()) {
    if (in_object(*cell)) visit(cell);
  }
}

/// Visits the boundary faces of a cell outside the object. `visit` may split the face it is given.
template <class Tr>
void for_each_boundary_face_of(typename Tr::Cell_handle outside, auto&& visit) {
  for (int i = 0; i < 4; ++i) {
    if (in_object(*outside->neighbor(i))) visit(Boundary_face<Tr>{outside, i});
  }
}

/// Visits every boundary face once, in the order of the outside cells.
template <class Tr>
void for_each_boundary_face(const Tr& t, auto visit) {
  for (const typename Tr::Cell_handle cell : t.all_cell_handles()) {
    if (!in_object(*cell)) for_each_boundary_face_of<Tr>(cell, visit);
  }
}

}  // namespace CGAL
