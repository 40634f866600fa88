// Reads what CGAL's `operator<<` writes of a triangulation, without trusting it.
//
// CGAL's own extraction allocates whatever a count says and follows indices unchecked. This one
// accepts only a sound adjacency structure, but asks nothing of the geometry beyond finite
// coordinates: edited objects are neither convex nor positively oriented.
#pragma once

#include <CGAL/TFS_cell_base_3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <istream>
#include <vector>

namespace CGAL {
namespace TFS {

template <class Tr>
class Stream_reader {
  using Cell_handle = typename Tr::Cell_handle;
  using Vertex_handle = typename Tr::Vertex_handle;

 public:
  Stream_reader(std::istream& in, std::uintmax_t stream_size, Tr& t)
      : in_(in), stream_size_(stream_size), t_(t) {}

  bool read() {
    dimension_ = read_number<std::int32_t>(in_);
    if (dimension_ < -1 || dimension_ > 3 || !read_points()) return false;
    if (dimension_ < 1) return build_without_edges();
    create_vertices();
    return read_cells() && std::ranges::all_of(cells_, [&](auto c) { return is_sound(c); }) &&
           std::ranges::none_of(vertices_, [](auto v) { return v->cell() == nullptr; });
  }

 private:
  /// Reads the number of some records, and fails the stream if what is left cannot hold them.
  std::size_t read_count(int numbers_per_record) {
    const auto count = read_number<std::uint64_t>(in_);
    const int record_size = numbers_per_record * (IO::is_ascii(in_) ? 2 : 8);
    if (in_.good() && count <= (stream_size_ - in_.tellg()) / record_size) return count;
    in_.setstate(std::ios::failbit);
    return 0;
  }

  /// Reads an index and gives that element; fails the stream if there is none.
  template <class Handle>
  Handle read_reference(const std::vector<Handle>& handles) {
    const auto index = read_number<std::uint64_t>(in_);
    if (index < handles.size()) return handles[index];
    in_.setstate(std::ios::failbit);
    return handles.front();
  }

  bool read_points() {
    points_.resize(read_count(3));
    for (typename Tr::Point& point : points_) {
      double xyz[3];
      for (double& coordinate : xyz) {
        coordinate = read_number<double>(in_);
        if (!std::isfinite(coordinate)) return false;
      }
      point = {xyz[0], xyz[1], xyz[2]};
    }
    return !in_.fail();
  }

  /// Nothing follows the points in the dimensions -1 (no point) and 0 (one point).
  bool build_without_edges() {
    if (std::ssize(points_) != dimension_ + 1) return false;
    for (const typename Tr::Point& point : points_) t_.insert(point);
    return true;
  }

  void create_vertices() {
    t_.tds().clear();
    t_.tds().set_dimension(dimension_);
    t_.set_infinite_vertex(vertices_.emplace_back(t_.tds().create_vertex()));
    for (const typename Tr::Point& point : points_) {
      vertices_.emplace_back(t_.tds().create_vertex())->set_point(point);
    }
  }

  bool read_cells() {
    cells_.resize(read_count(2 * (dimension_ + 1)));
    for (Cell_handle& cell : cells_) {
      cell = t_.tds().create_cell();
      for (int i = 0; i <= dimension_; ++i) {
        cell->set_vertex(i, read_reference(vertices_));
        cell->vertex(i)->set_cell(cell);
      }
    }
    for (const Cell_handle cell : cells_) {
      for (int i = 0; i <= dimension_; ++i) {
        const Cell_handle neighbor = read_reference(cells_);
        if (neighbor == cell) return false;
        cell->set_neighbor(i, neighbor);
      }
    }
    for (const Cell_handle cell : cells_) in_ >> *cell;
    return !in_.fail();
  }

  bool is_sound(Cell_handle cell) const {
    for (int i = 0; i <= dimension_; ++i) {
      if (cell->index(cell->vertex(i)) != i || !agrees_with_neighbor(cell, i)) return false;
    }
    return !(in_object(*cell) && cell->has_vertex(t_.infinite_vertex()));
  }

  /// The two cells name each other and share exactly the facet across which they do so.
  bool agrees_with_neighbor(Cell_handle cell, int i) const {
    const Cell_handle neighbor = cell->neighbor(i);
    int back = 0;
    if (!neighbor->has_neighbor(cell, back) || cell->has_vertex(neighbor->vertex(back))) {
      return false;
    }
    for (int k = 0; k <= dimension_; ++k) {
      if (neighbor->has_vertex(cell->vertex(k)) != (k != i)) return false;
    }
    return true;
  }

  std::istream& in_;
  std::uintmax_t stream_size_;
  Tr& t_;
  int dimension_ = 0;
  std::vector<typename Tr::Point> points_;
  std::vector<Vertex_handle> vertices_;
  std::vector<Cell_handle> cells_;
};

}  // namespace TFS

/// Fills an empty triangulation from a stream of `stream_size` bytes in all. After a failure `t` is
/// fit only for destruction.
template <class Tr>
bool read_triangulation(std::istream& in, std::uintmax_t stream_size, Tr& t) {
  return TFS::Stream_reader<Tr>(in, stream_size, t).read();
}

}  // namespace CGAL
