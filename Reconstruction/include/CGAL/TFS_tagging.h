// Decides which cells of a slice triangulation lie inside the contours.
//
// A cell with a facet on a slice is inside when that facet is. A cell with an edge on each of its
// slices is inside when both edges lie within or on the contours. To find out, a walk covers the
// surface of each slab: along the hull, which is outside, and from there over the triangles of the
// slices, changing side at every contour edge.
#pragma once

#include <CGAL/TFS_cell_base_3.h>
#include <CGAL/TFS_cell_slices.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace CGAL {
namespace TFS {

/// The finite facet of an infinite cell.
template <class Tr>
typename Tr::Facet hull_facet(const Tr& t, typename Tr::Cell_handle cell) {
  return {cell, cell->index(t.infinite_vertex())};
}

template <class Vertex_handle>
bool is_plumb(Vertex_handle a, Vertex_handle b) {
  return a->point().x() == b->point().x() && a->point().y() == b->point().y();
}

/// Whether a cell with an edge on each slice is the middle third of an upright column whose two
/// ends are the same triangle, outside the contours. Where two slices share a concave corner, both
/// edges of such a cell can be contour edges, and it would fill a third of the notch.
template <class Cell_handle>
bool is_in_empty_column(Cell_handle cell) {
  const auto [a, b] = edge_on_slice(cell, cell->vertex(0)->slice);
  const auto [c, d] = get_opposite_index_pair(a, b);
  // Opposite one end of the upright edge lies the cell that holds the column's other end.
  const auto ends_outside = [&](int upright, int far) {
    const Cell_handle end = cell->neighbor(upright);
    const auto third = end->vertex(end->index(cell));
    return !is_inner(*end) && third->is_from_contour() && is_plumb(third, cell->vertex(far));
  };
  for (const auto& [i, i_far] : {std::pair(a, b), std::pair(b, a)}) {
    for (const auto& [j, j_far] : {std::pair(c, d), std::pair(d, c)}) {
      if (is_plumb(cell->vertex(i), cell->vertex(j))) {
        return ends_outside(i, i_far) && ends_outside(j, j_far);
      }
    }
  }
  return false;
}

/// The walk over one slab. It sees each facet from the cell that lies outside the slab.
template <class Tr>
class Slab_walk {
  using Cell_handle = typename Tr::Cell_handle;
  using Vertex_handle = typename Tr::Vertex_handle;
  using Facet = typename Tr::Facet;

 public:
  Slab_walk(const Tr& t, int slab, Facet& next_start)
      : t_(t), lower_(slab), upper_(slab + 1), next_start_(next_start) {}

  void run(Facet start, bool inside) {
    enter(start, inside);
    while (!stack_.empty()) {
      const Step step = stack_.back();
      if (++stack_.back().edge == 3) stack_.pop_back();
      cross_edge(step);
    }
    for (const Cell_handle cell : inner_by_edges_) {
      if (is_in_empty_column(cell)) cell->tag = outer;
    }
  }

 private:
  struct Step {
    Facet facet;
    bool inside;
    int edge;  ///< The next one to cross: that opposite this vertex of the facet.
  };

  void enter(Facet facet, bool inside) {
    const auto [cell, i] = facet;
    const auto mark = [](Cell_handle c, bool in) { in ? c->mark_inner() : c->mark_outer(); };
    const bool is_finite = !t_.is_infinite(cell);
    mark(cell, inside && is_finite);
    if (is_finite || count_on_slice(cell, lower_) == 3 || count_on_slice(cell, upper_) == 3) {
      mark(cell->neighbor(i), inside);
    }
    stack_.push_back({facet, inside, 0});
  }

  void cross_edge(const Step& step) {
    const Cell_handle cell = step.facet.first;
    const auto corner = [&](int k) {
      return Tr::vertex_triple_index(step.facet.second, (step.edge + k) % 3);
    };
    const Vertex_handle s = cell->vertex(corner(1)), t = cell->vertex(corner(2));
    const bool is_flat = s->slice == t->slice;
    const bool crossing = is_flat && t_.is_contour_edge(s, t);
    const Facet next = is_flat ? turn_around(step.facet, s, t, step.inside || crossing)
                               : hull_facet(t_, cell->neighbor(corner(0)));
    if (!next.first->is_marked()) enter(next, step.inside != crossing);
  }

  /// Turns around an edge of a slice. Tells the cells that have only this edge on the slice whether
  /// it is `covered` by the contours, and gives the slice's triangle beyond the edge, or `from`.
  Facet turn_around(Facet from, Vertex_handle s, Vertex_handle t, bool covered) {
    const auto turn = [&](Cell_handle c) {
      return c->neighbor(Tr::next_around_edge(c->index(s), c->index(t)));
    };
    const int slice = s->slice;
    Facet beyond = from;
    for (Cell_handle d = turn(from.first); d != from.first; d = turn(d)) {
      const bool in_slab = other_slice(d, slice) == (slice == lower_ ? upper_ : lower_);
      if (count_on_slice(d, slice) == 3) {
        if (!in_slab) beyond = {d, index_off_slice(d, slice)};
      } else if (t_.is_infinite(d)) {
        if (slice == upper_ && !in_slab && next_start_.first == nullptr) {
          next_start_ = hull_facet(t_, d);
        }
      } else if (covered) {
        const Tag bit = (slice == lower_) == in_slab ? from_lower : from_upper;
        if (d->tag & bit) break;  // This edge has been turned around before.
        d->tag |= bit;
        if (is_inner(*d)) inner_by_edges_.push_back(d);
      }
    }
    return beyond;
  }

  const Tr& t_;
  int lower_;
  int upper_;
  Facet& next_start_;
  std::vector<Step> stack_;
  std::vector<Cell_handle> inner_by_edges_;
};

}  // namespace TFS

/// A hull facet that spans slices 0 and 1, seen from outside, or the null facet. Needs two slices.
template <class Tr>
typename Tr::Facet get_facet_towards_external_infinite_cell(const Tr& t) {
  using Cell_handle = typename Tr::Cell_handle;
  const auto is_infinite = [&](Cell_handle c) { return t.is_infinite(c); };
  const auto is_side = [&](Cell_handle c) {
    return is_infinite(c) && TFS::count_on_slice(c, 0) > 0 && TFS::count_on_slice(c, 1) > 0;
  };
  std::vector<Cell_handle> around;
  t.incident_cells(t.slices[0].vert_start, std::back_inserter(around));
  const auto first = std::ranges::find_if(around, is_infinite);
  if (first != around.end() && is_side(*first)) return TFS::hull_facet(t, *first);

  std::cout << "Configuration to be examined more precisely" << std::endl;
  for (const Cell_handle cell : t.all_cell_handles()) {
    if (is_side(cell)) return TFS::hull_facet(t, cell);
  }
  return {};
}

/// Tags one slab, starting at facet `f`. `next_start` must be the null facet; it receives a hull
/// facet of the slab above, if there is one.
template <class Tr>
void tag_inner_outer(const Tr& t, typename Tr::Facet f, bool inside, int slab,
                     typename Tr::Facet& next_start) {
  TFS::Slab_walk<Tr>(t, slab, next_start).run(f, inside);
}

/// Tags all the slabs, from the bottom up.
template <class Tr>
void tag_inner_outer(const Tr& t) {
  if (t.slices.size() < 2) return;
  typename Tr::Facet start = get_facet_towards_external_infinite_cell(t);
  for (int slab = 0; slab + 1 < std::ssize(t.slices) && start.first != nullptr; ++slab) {
    typename Tr::Facet next;
    tag_inner_outer(t, start, false, slab, next);
    start = next;
  }
}

}  // namespace CGAL
