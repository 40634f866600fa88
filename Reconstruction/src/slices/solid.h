// The types behind a handle. All kinds share one data structure, so every operation serves all.
#pragma once

#include <CGAL/Delaunay_triangulation_cell_base_with_circumcenter_3.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Surface_mesh_cell_base_3.h>
#include <CGAL/Surface_mesh_vertex_base_3.h>
#include <CGAL/TFS_boundary.h>
#include <CGAL/TFS_cell_base_3.h>
#include <CGAL/TFS_polyline_vertex_base_3.h>
#include <CGAL/Triangulation_base.h>
#include <CGAL/Triangulation_vertex_base_with_info_3.h>

#include <algorithm>
#include <memory>

namespace reconstruction {

using Kernel = CGAL::Epick;
using Point = Kernel::Point_3;
using Vector = Kernel::Vector_3;

using Vb = CGAL::TFS_polyline_vertex_base_3<CGAL::Surface_mesh_vertex_base_3<
    Kernel, CGAL::Triangulation_vertex_base_with_info_3<Vector, Kernel>>>;
using Cb = CGAL::TFS_cell_base_3<CGAL::Delaunay_triangulation_cell_base_with_circumcenter_3<
    Kernel, CGAL::Surface_mesh_cell_base_3<Kernel>>>;
using Tds = CGAL::Triangulation_data_structure_3<Vb, Cb>;

using Solid = CGAL::Triangulation_base<Kernel, Tds>;
using CellHandle = Solid::Cell_handle;
using VertexHandle = Solid::Vertex_handle;
using BoundaryFace = CGAL::Boundary_face<Solid>;

inline Solid& solid_of(int* handle) { return *reinterpret_cast<Solid*>(handle); }

/// Gives a solid to the host.
inline int* release_as_handle(std::unique_ptr<Solid> solid) {
  return reinterpret_cast<int*>(solid.release());
}

/// The lowest and the highest of some heights; inside out while there is none.
struct HeightSpan {
  float lowest = 9999999;
  float highest = -9999999;

  void include(double z) {
    lowest = std::min(lowest, static_cast<float>(z));
    highest = std::max(highest, static_cast<float>(z));
  }

  void store_in(Solid& solid) const {
    solid.zmin = lowest;
    solid.zmax = highest;
  }
};

}  // namespace reconstruction
