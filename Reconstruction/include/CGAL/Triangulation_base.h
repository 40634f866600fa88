#pragma once

#include <CGAL/Delaunay_triangulation_3.h>
#include <CGAL/Unique_hash_map.h>

namespace CGAL {

/// What all kinds of 3-D object share: a triangulation, its height range and its image's box.
///
/// It derives from the Delaunay class for the sake of its perturbed predicates. Only an image mesh
/// is a Delaunay triangulation, and after an edit the cells need not even be positively oriented.
template <class GT, class Tds>
class Triangulation_base : public Delaunay_triangulation_3<GT, Tds> {
  using Base = Delaunay_triangulation_3<GT, Tds>;

 public:
  using typename Base::Vertex_handle;

  Triangulation_base() = default;
  Triangulation_base(const Triangulation_base&) = delete;
  virtual ~Triangulation_base() = default;

  virtual void clear() { Base::clear(); }

  /// Becomes a copy of `source`, with contour rings of its own.
  void copy_from(const Triangulation_base& source) {
    Base::operator=(source);
    Unique_hash_map<Vertex_handle, Vertex_handle> copy_of({}, source.number_of_vertices());
    auto copy = this->finite_vertices_begin();  // The copy keeps the order of the vertices.
    for (const Vertex_handle v : source.finite_vertex_handles()) copy_of[v] = copy++;
    for (const Vertex_handle v : this->finite_vertex_handles()) {
      if (v->next != nullptr) v->next = copy_of[v->next];
    }
    zmin = source.zmin;
    zmax = source.zmax;
    set_box(source);
  }

  /// Takes the box from anything with the same six fields.
  void set_box(const auto& box) {
    x0 = static_cast<float>(box.x0);
    y0 = static_cast<float>(box.y0);
    z0 = static_cast<float>(box.z0);
    dimx = static_cast<float>(box.dimx);
    dimy = static_cast<float>(box.dimy);
    dimz = static_cast<float>(box.dimz);
  }

  float zmin = 0, zmax = 0;
  float x0 = 0, y0 = 0, z0 = 0;
  float dimx = 0, dimy = 0, dimz = 0;
};

namespace TFS {

/// The Delaunay triangulation of points sampled on a surface in an image.
template <class GT, class Tds>
class Delaunay_triangulation_3 : public Triangulation_base<GT, Tds> {};

}  // namespace TFS
}  // namespace CGAL
