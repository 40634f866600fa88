// How the four vertices of a cell are spread over the slices.
#pragma once

#include <algorithm>
#include <utility>

namespace CGAL {

/// The two vertex indices of a cell other than `i` and `j`, counting on from `i`.
inline std::pair<int, int> get_opposite_index_pair(int i, int j) {
  const int first = (i + 1) % 4 == j ? i + 2 : i + 1;
  const int second = (i + 3) % 4 == j ? i + 2 : i + 3;
  return {first % 4, second % 4};
}

namespace TFS {

template <class Cell_handle>
int count_on_slice(Cell_handle cell, int slice) {
  int count = 0;
  for (int i = 0; i < 4; ++i) count += cell->vertex(i)->slice == slice;
  return count;
}

/// The index of the last vertex that is not on `slice`.
template <class Cell_handle>
int index_off_slice(Cell_handle cell, int slice) {
  int i = 3;
  while (i > 0 && cell->vertex(i)->slice == slice) --i;
  return i;
}

/// The slice, other than `slice`, on which a cell has vertices; -1 if there is none.
template <class Cell_handle>
int other_slice(Cell_handle cell, int slice) {
  int other = -1;
  for (int i = 0; i < 4; ++i) {
    const int found = cell->vertex(i)->slice;
    other = std::max(other, found == slice ? -1 : found);
  }
  return other;
}

/// The indices of the two vertices on `slice`, in increasing order.
template <class Cell_handle>
std::pair<int, int> edge_on_slice(Cell_handle cell, int slice) {
  const auto first_from = [&](int i) {
    while (cell->vertex(i)->slice != slice) ++i;
    return i;
  };
  const int i = first_from(0);
  return {i, first_from(i + 1)};
}

}  // namespace TFS
}  // namespace CGAL
