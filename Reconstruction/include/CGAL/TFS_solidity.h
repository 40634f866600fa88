// Takes the non-solid connections out of the object of a tagged slice triangulation: groups of
// cells that meet a slice only at vertices or along edges, never with a facet.
#pragma once

#include <CGAL/TFS_cell_base_3.h>
#include <CGAL/TFS_cell_slices.h>

#include <iostream>
#include <string>
#include <vector>

namespace CGAL {

namespace TFS {

/// The bit with which a test on `slice` marks a cell that it has met.
template <class Cell_handle>
Solidity direction_bit(Cell_handle cell, int slice, Solidity up, Solidity down) {
  return other_slice(cell, slice) > slice ? up : down;
}

template <class Cb>
bool awaits_cluster_test(const TFS_cell_base_3<Cb>& cell) {
  constexpr int both = cluster_up | cluster_down;
  return in_object(cell) && (cell.solidity & both) != both;
}

template <class Cell_handle>
void remove_from_object(const std::vector<Cell_handle>& cells) {
  for (const Cell_handle cell : cells) cell->solidity |= non_solid;
}

}  // namespace TFS

/// Whether, turning through the object around the edge that `start` has on `slice`, one comes to a
/// cell with a facet on that slice. `away` receives the other cells met, with a heavy bit set.
template <class Cell_handle>
bool test_heavy_solidity_around_edge(Cell_handle start, int slice, std::vector<Cell_handle>& away) {
  for (std::vector<Cell_handle> stack{start}; !stack.empty();) {
    const Cell_handle cell = stack.back();
    stack.pop_back();
    const auto met = TFS::direction_bit(cell, slice, TFS::heavy_up, TFS::heavy_down);
    if (!in_object(*cell) || cell->solidity & met) continue;
    if (TFS::count_on_slice(cell, slice) == 3) return true;
    cell->solidity |= met;
    away.push_back(cell);
    const auto [i1, i2] = TFS::edge_on_slice(cell, slice);
    const auto [j1, j2] = get_opposite_index_pair(i1, i2);
    stack.insert(stack.end(), {cell->neighbor(j2), cell->neighbor(j1)});
  }
  return false;
}

/// The edge test, on both edges of an object cell with two vertices on `slice`; any other cell
/// passes. Removes the cells around an edge that fails, and tells whether `cell` is left.
template <class Cell_handle>
bool determine_heavy_solidity(Cell_handle cell, int slice) {
  if (TFS::count_on_slice(cell, slice) != 2) return true;
  for (const int side : {slice, TFS::other_slice(cell, slice)}) {
    std::vector<Cell_handle> away;
    if (!test_heavy_solidity_around_edge(cell, side, away)) TFS::remove_from_object(away);
    for (const Cell_handle met : away) met->solidity &= ~(TFS::heavy_up | TFS::heavy_down);
  }
  return in_object(*cell);
}

/// Gathers in `cluster` the object cells that hang together with `start` and touch `slice`, unless
/// an earlier test has, and tells whether one has a facet on it. With `heavy`, each cell reached
/// must first pass the edge test; as that can cut the flood, the depth-first order matters.
template <class Cell_handle>
bool test_cluster_solidity(Cell_handle start, int slice, std::vector<Cell_handle>& cluster,
                           bool heavy) {
  bool solid = false;
  for (std::vector<Cell_handle> stack{start}; !stack.empty();) {
    const Cell_handle cell = stack.back();
    stack.pop_back();
    if (!in_object(*cell)) continue;
    const int on_slice = TFS::count_on_slice(cell, slice);
    const auto met = TFS::direction_bit(cell, slice, TFS::cluster_up, TFS::cluster_down);
    if (on_slice == 0 || cell->solidity & met) continue;
    if (heavy && cell != start && !determine_heavy_solidity(cell, slice)) continue;
    solid |= on_slice == 3;
    cell->solidity |= met;
    cluster.push_back(cell);
    for (int k = 3; k >= 0; --k) {
      if (TFS::awaits_cluster_test(*cell->neighbor(k))) stack.push_back(cell->neighbor(k));
    }
  }
  return solid;
}

/// One pass of the cluster test over both slices of every cell; with `heavy`, of the edge test too.
template <class Tr>
void non_solid_connections_removal(Tr& t, bool heavy) {
  std::vector<typename Tr::Cell_handle> cluster;
  for (const typename Tr::Cell_handle cell : t.all_cell_handles()) {
    if (!TFS::awaits_cluster_test(*cell)) continue;
    const int slice = cell->vertex(0)->slice;
    if (heavy) determine_heavy_solidity(cell, slice);
    for (const int side : {slice, TFS::other_slice(cell, slice)}) {
      cluster.clear();
      if (!test_cluster_solidity(cell, side, cluster, heavy)) TFS::remove_from_object(cluster);
    }
  }
}

/// Repeats the edge test over all cells until a pass removes nothing.
template <class Tr>
void stable_non_solid_connections_heavy_removal(Tr& t) {
  static int cmpt = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (const typename Tr::Cell_handle cell : t.all_cell_handles()) {
      if (in_object(*cell) && !determine_heavy_solidity(cell, cell->vertex(0)->slice)) {
        changed = true;
      }
    }
    std::cerr << "Info: Heavy solid removal " << std::to_string(++cmpt) << '\n';
  }
}

}  // namespace CGAL
