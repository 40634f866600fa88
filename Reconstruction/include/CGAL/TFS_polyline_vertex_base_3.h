#pragma once

#include <CGAL/Origin.h>

namespace CGAL {

/// A vertex that knows its slice and its contour ring. `Vb::info()` is its normal.
template <class Vb>
class TFS_polyline_vertex_base_3 : public Vb {
 public:
  using typename Vb::Vertex_handle;

  template <class Tds>
  struct Rebind_TDS {
    using Other = TFS_polyline_vertex_base_3<typename Vb::template Rebind_TDS<Tds>::Other>;
  };

  static constexpr int no_slice = -1;

  TFS_polyline_vertex_base_3() { this->info() = NULL_VECTOR; }

  bool is_from_contour() const { return slice != no_slice; }

  int slice = no_slice;
  Vertex_handle next;  ///< The successor on the last ring that passed through the vertex, or null.
  int out_index = 0;   ///< Scratch space of the scene writers.
};

}  // namespace CGAL
