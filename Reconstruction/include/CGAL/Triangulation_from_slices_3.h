#pragma once

#include <CGAL/Projection_traits_xy_3.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/TFS_cell_slices.h>
#include <CGAL/Triangulation_base.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <iostream>
#include <optional>
#include <span>
#include <vector>

namespace CGAL {

/// A triangulation of points on parallel planes that is Delaunay within each *slab*, the space
/// between two neighbouring slices. No cell reaches across a slice, so the whole is not convex.
///
/// Slices are filled one after another, upward, and the points of each must span its plane.
template <class GT, class Tds>
class Triangulation_from_slices_3 : public Triangulation_base<GT, Tds> {
  using Base = Triangulation_base<GT, Tds>;
  using Plain = typename Base::Tr_Base;

 public:
  using typename Base::Cell_handle;
  using typename Base::Facet;
  using typename Base::Locate_type;
  using typename Base::Point;
  using typename Base::Vertex_handle;
  using Vertex_pair = std::pair<Vertex_handle, Vertex_handle>;

  struct Slice {
    int index;
    typename GT::Plane_3 plane;
    int nb_vertices;
    Triangulation_from_slices_3* owner;
    Vertex_handle vert_start;  ///< The vertex inserted last.
    /// Where rings touch, a vertex's `next` is overwritten. These are the links so lost, sorted.
    std::vector<Vertex_pair> lost_links;

    double height() const { return -plane.d(); }
  };

  void clear() override {
    Base::clear();
    slices.clear();
  }

  /// Adds an empty slice on top, and gives its number.
  int push_slice(double z) {
    slices.push_back({static_cast<int>(slices.size()), {0, 0, 1, -z}, 0, this, {}, {}});
    return slices.back().index;
  }

  /// Inserts a point of slice `k`, or finds the vertex that stands there.
  Vertex_handle insert(const Point& p, int k, Cell_handle hint = {}) {
    const Location at = locate_in_slab(p, k, hint);
    return insert(p, k, at.type, at.cell, at.i, at.j);
  }

  Vertex_handle insert(const Point& p, int k, Locate_type lt, Cell_handle c, int li, int lj) {
    if (this->dimension() < 2 || lt == Plain::OUTSIDE_AFFINE_HULL) {
      return add_to_slice(Plain::insert(p, lt, c, li, lj), k);
    }
    return lt == Plain::VERTEX ? c->vertex(li) : connect(create_vertex(p), k, c);
  }

  /// Inserts distinct points of slice `k` with the same result as one by one, vertex order
  /// included. Along a contour each point would undo the long cells of the one before, which takes
  /// quadratic time, so the vertices are created in the order given but connected in another.
  ///
  /// Gives up once there are more than `max_cells` cells, and is then fit only to be cleared.
  std::optional<std::vector<Vertex_handle>> insert(const std::vector<Point>& points, int k,
                                                   std::size_t max_cells) {
    std::vector<Vertex_handle> vertices;
    std::vector<std::size_t> pending;
    for (const Point& p : points) {
      // CGAL creates the vertices that raise the dimension itself.
      const bool is_opening = this->dimension() < 2 || slices[k].nb_vertices == 0;
      if (!is_opening) pending.push_back(vertices.size());
      vertices.push_back(is_opening ? insert(p, k) : create_vertex(p));
    }
    sort_spatially(pending, points);
    for (const std::size_t i : pending) {
      const Location at = locate_in_slab(points[i], k, cell_near(vertices, i));
      vertices[i] = connect(vertices[i], k, at.cell);
      if (this->number_of_cells() > max_cells) return std::nullopt;
    }
    if (!vertices.empty()) slices[k].vert_start = vertices.back();
    return vertices;
  }

  /// Links the closed rings of slice `k`, given as indices into `vertices`.
  void link_rings(int k, std::span<const Vertex_handle> vertices,
                  std::span<const std::vector<int>> rings) {
    std::vector<Vertex_pair>& lost = slices[k].lost_links;
    for (const std::vector<int>& ring : rings) {
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vertex_handle v = vertices[ring[i]];
        if (v->next != nullptr) lost.push_back(std::minmax(v, v->next));
        v->next = vertices[ring[(i + 1) % ring.size()]];
      }
    }
    std::sort(lost.begin(), lost.end());
  }

  /// Whether an edge of a slice parts inside from outside: the rings run along it an odd number of
  /// times. A side shared by two contours does not, nor does a spike.
  bool is_contour_edge(Vertex_handle s, Vertex_handle t) const {
    const std::vector<Vertex_pair>& lost = slices[s->slice].lost_links;
    const auto [first, last] =
        std::equal_range(lost.begin(), lost.end(), Vertex_pair(std::minmax(s, t)));
    return ((s->next == t) + (t->next == s) + (last - first)) % 2 == 1;
  }

  std::vector<Slice> slices;
  int nb_started_slices = 0;

 private:
  struct Location {
    Cell_handle cell;
    Locate_type type = Plain::OUTSIDE_CONVEX_HULL;
    int i = -1;
    int j = -1;
  };

  /// The Delaunay test, confined to the cells that already touch the slice. A slice's first point
  /// takes the whole top cap of the hull instead.
  struct Conflict_tester_3 {
    const Point& p;
    int k;
    const Triangulation_from_slices_3* t;

    bool operator()(Cell_handle c) const {
      if (t->slices[k].nb_vertices == 0) return t->is_cap_cell(c, k - 1);
      return TFS::count_on_slice(c, k) > 0 && t->side_of_sphere(c, p, true) == ON_BOUNDED_SIDE;
    }
  };

  /// The Delaunay test while the first slice is all there is.
  struct Conflict_tester_2 {
    const Point& p;
    const Triangulation_from_slices_3* t;

    bool operator()(Cell_handle c) const {
      return t->side_of_circle(c, 3, p, true) == ON_BOUNDED_SIDE;
    }
  };

  bool is_cap_cell(Cell_handle c, int slice) const {
    return this->is_infinite(c) && TFS::count_on_slice(c, slice) == 3;
  }

  /// Every vertex of the top slice touches its cap, so the rest of the hull need not be searched.
  Location locate_on_cap(int slice) const {
    std::vector<Cell_handle> cells;
    this->incident_cells(slices[slice].vert_start, std::back_inserter(cells));
    const auto cap = std::ranges::find_if(cells, [&](auto c) { return is_cap_cell(c, slice); });
    if (cap == cells.end()) CGAL_error_msg("The points of a slice must span its plane.");
    return {.cell = *cap, .i = (*cap)->index(this->infinite_vertex())};
  }

  Location locate_in_slab(const Point& p, int k, Cell_handle hint = {}) const {
    const Slice& slice = slices[k];
    if (this->dimension() == 3 && slice.nb_vertices == 0) return locate_on_cap(k - 1);
    if (hint == nullptr && slice.vert_start != nullptr) hint = slice.vert_start->cell();

    // `locate` would begin with an inexact walk, which can stray out of the slab.
    Location at;
    at.cell = this->exact_locate(p, at.type, at.i, at.j, hint);
    if (this->dimension() == 3 && at.type == Plain::OUTSIDE_CONVEX_HULL &&
        TFS::count_on_slice(at.cell, k) == 0) {
      std::cerr << "Error: Case that should not happen thanks to vert_start but to be handled by "
                   "the author \n";
    }
    return at;
  }

  /// Orders indices in rounds that each cover the slice more densely. The rounds grow more gently
  /// than CGAL's default, since an early point's cells fan out over much of the slice below.
  static void sort_spatially(std::vector<std::size_t>& indices, const std::vector<Point>& points) {
    using Traits = Spatial_sort_traits_adapter_2<Projection_traits_xy_3<GT>,
                                                 typename Pointer_property_map<Point>::const_type>;
    spatial_sort(indices.begin(), indices.end(), Traits(make_property_map(points)),
                 Hilbert_sort_median_policy(), /*threshold_hilbert=*/4, /*threshold_multiscale=*/2,
                 /*ratio=*/1.0 / 3);
  }

  /// A cell at the connected vertex nearest to number `i`; at worst that is number 0.
  static Cell_handle cell_near(const std::vector<Vertex_handle>& vertices, std::size_t i) {
    for (std::size_t gap = 1;; ++gap) {
      for (const std::size_t j : {i - gap, std::min(i + gap, vertices.size() - 1)}) {
        if (vertices[j]->cell() != nullptr) return vertices[j]->cell();
      }
    }
  }

  Vertex_handle create_vertex(const Point& p) {
    const Vertex_handle v = this->tds().create_vertex();
    v->set_point(p);
    return v;
  }

  /// Replaces the cells in conflict with a loose vertex, from `start` on, by a star around it.
  Vertex_handle connect(Vertex_handle v, int k, Cell_handle start) {
    const Point p = v->point();
    boost::container::small_vector<Cell_handle, 32> hole;
    boost::container::small_vector<Facet, 32> rim;
    const auto outputs =
        make_triple(std::back_inserter(rim), std::back_inserter(hole), Emptyset_iterator());
    if (this->dimension() == 3) {
      Plain::find_conflicts(start, Conflict_tester_3{p, k, this}, outputs);
    } else {
      Plain::find_conflicts(start, Conflict_tester_2{p, this}, outputs);
    }
    Tds& tds = this->tds();
    if (this->dimension() == 3 && tds.is_small_hole(rim.size())) {
      // CGAL's fast path creates the vertex itself. It reuses the record freed last: ours.
      tds.delete_vertex(v);
      v = tds._insert_in_small_hole(hole, rim);
      v->set_point(p);
    } else {
      tds._insert_in_hole(hole.begin(), hole.end(), rim.back().first, rim.back().second, v);
    }
    return add_to_slice(v, k);
  }

  Vertex_handle add_to_slice(Vertex_handle v, int k) {
    v->slice = k;
    if (slices[k].nb_vertices++ == 0) ++nb_started_slices;
    slices[k].vert_start = v;
    return v;
  }
};

}  // namespace CGAL
