#pragma once

#include <CGAL/IO/io.h>

#include <cstdint>

namespace CGAL {
namespace TFS {

/// The bits of a cell's `tag`.
enum Tag : std::uint8_t {
  inner = 0x01,
  outer = 0x02,
  from_lower = 0x04,  ///< Its edge on the lower slice lies within that slice's contours.
  from_upper = 0x08,  ///< Likewise on the upper slice.
};

/// The bits of a cell's `solidity`. All but the first mark cells that a test has met.
enum Solidity : std::uint8_t {
  non_solid = 0x01,
  cluster_up = 0x02,
  cluster_down = 0x04,
  heavy_up = 0x08,
  heavy_down = 0x10,
};

/// Reads a number in the stream's mode. Unlike CGAL's own readers it obeys the stream's locale.
template <class T>
T read_number(std::istream& in) {
  T value{};
  if (IO::is_ascii(in)) {
    in >> value;
  } else {
    read(in, value);
  }
  return value;
}

}  // namespace TFS

/// A cell that knows whether it belongs to the object.
template <class Cb>
class TFS_cell_base_3 : public Cb {
 public:
  template <class Tds>
  struct Rebind_TDS {
    using Other = TFS_cell_base_3<typename Cb::template Rebind_TDS<Tds>::Other>;
  };

  using Cb::Cb;

  void mark_inner() { tag |= TFS::inner; }
  void mark_outer() { tag = (tag & ~TFS::inner) | TFS::outer; }
  bool is_marked() const { return tag & (TFS::inner | TFS::outer); }

  std::uint8_t tag = 0;
  std::uint8_t solidity = 0;
};

template <class Cb>
bool is_inner(const TFS_cell_base_3<Cb>& cell) {
  constexpr int both_edges = TFS::from_lower | TFS::from_upper;
  return (cell.tag & TFS::inner) || (cell.tag & both_edges) == both_edges;
}

/// The object is made of the cells for which this holds. It never holds for an infinite cell.
template <class Cb>
bool in_object(const TFS_cell_base_3<Cb>& cell) {
  return is_inner(cell) && !(cell.solidity & TFS::non_solid);
}

/// The stream record: the four surface flags of the facets, then whether the cell is in the object.
template <class Cb>
std::ostream& operator<<(std::ostream& out, const TFS_cell_base_3<Cb>& cell) {
  out << static_cast<const Cb&>(cell);
  return IO::is_ascii(out) ? out << ' ' << in_object(cell) : out.put(in_object(cell));
}

template <class Cb>
std::istream& operator>>(std::istream& in, TFS_cell_base_3<Cb>& cell) {
  using TFS::read_number;
  const bool ascii = IO::is_ascii(in);
  for (int i = 0; i < 4; ++i) {
    cell.set_facet_on_surface(i, ascii ? read_number<bool>(in) : read_number<int>(in) != 0);
  }
  if (ascii ? read_number<bool>(in) : read_number<char>(in) != 0) cell.mark_inner();
  return in;
}

}  // namespace CGAL
