// Counts, iterators and the list of boundary triangles.
#include <Reconstruction/Reconstruction.h>

#include "objects/vectors.h"
#include "slices/solid.h"

using namespace reconstruction;

namespace {

using CellIterator = Solid::Finite_cells_iterator;
static_assert(std::is_trivially_destructible_v<CellIterator>, "The host frees it as raw memory.");

// The host holds the address of a heap-allocated iterator as an opaque `int*`. Giving back a
// reference lets the getters advance that same object, so the position lasts from one call to the
// next.
CellIterator& iterator_of(int** iterator) { return *reinterpret_cast<CellIterator*>(*iterator); }

/// Moves on to an object cell, unless the iterator is at one. False at the end.
bool seek_object_cell(CellIterator& cell, const Solid& solid) {
  const CellIterator end = solid.finite_cells_end();
  while (cell != end && !in_object(*cell)) ++cell;
  return cell != end;
}

/// Hands `vertex_at(k)` to the host's k-th point: first all the positions, then all the normals.
void fill_points(std::initializer_list<CKmxPoint3dN*> points, auto vertex_at) {
  for (int k = 0; CKmxPoint3dN * point : points) {
    const auto [x, y, z] = floats_of(vertex_at(k++)->point());
    point->SetVtxCoord(x, y, z);
  }
  // `k` restarts at 0, so the second pass asks for the same vertices in the same order.
  for (int k = 0; CKmxPoint3dN * point : points) {
    const auto [x, y, z] = floats_of(vertex_at(k++)->info());
    point->SetNormaleCoord(x, y, z);
  }
}

CRecTriangleNode triangle_node(const BoundaryFace& face, int value) {
  CRecTriangleNode node{};
  std::ranges::copy(floats_of(face.point(0)), node.m_pt1);
  std::ranges::copy(floats_of(face.point(1)), node.m_pt2);
  std::ranges::copy(floats_of(face.point(2)), node.m_pt3);
  if (const std::optional<Vector> outward = unit_vector(face.normal())) {
    // The host gets the reverse of the face's own normal. A face without a unit normal skips this
    // and keeps what the node was initialised with.
    std::ranges::copy(floats_of(-*outward), node.m_normal);
  }
  node.m_bDefault = value == 0;
  // A value of 0 marks the node as default and stores 1 in all three values; a value of 7 clears
  // the mark and stores 7.
  node.m_value1 = node.m_value2 = node.m_value3 = value == 0 ? 1 : static_cast<float>(value);
  return node;
}

}  // namespace

int CgalNumberOfTetra(int* handle) {
  if (!handle) return -1;
  int count = 0;
  for_each_object_cell(solid_of(handle), [&](CellHandle) { ++count; });
  return count;
}

int CgalNumberOfExternalFaces(int* handle) {
  if (!handle) return -1;
  int count = 0;
  for_each_boundary_face(solid_of(handle), [&](const BoundaryFace&) { ++count; });
  return count;
}

// Starts at the first finite cell, which need not belong to the object: the getters skip ahead
// themselves.
int CgalSetFirstCell(int* handle, int** iterator) {
  if (!handle || !iterator) return 0;
  *iterator = reinterpret_cast<int*>(new CellIterator(solid_of(handle).finite_cells_begin()));
  return 1;
}

int CgalSetFirstExternalFace(int* handle, int** iterator) {
  // Faces are walked cell by cell, so the same iterator serves. The index within the cell is kept
  // by the caller in `*face`.
  return CgalSetFirstCell(handle, iterator);
}

int CgalGetNextCell(int** iterator, int* handle, CKmxTetra* tetra) {
  if (!handle || !iterator || !*iterator) return 0;
  CellIterator& cell = iterator_of(iterator);
  if (!seek_object_cell(cell, solid_of(handle))) return 0;
  CKmxPoint3dN* corners = tetra->points;
  fill_points({corners, corners + 1, corners + 2, corners + 3},
              [&](int k) { return cell->vertex(k); });
  // Advanced only after the corners are read. The next call may thus start on a cell outside the
  // object or at the end, and `seek_object_cell` deals with both.
  ++cell;
  return 1;
}

// The cell and `*face` together say where to resume. If faces 1 and 3 of a cell are on the
// boundary, a call with `*face` at 0 gives face 1 and leaves 2; the next gives face 3, leaves 0
// and moves to the following cell.
int CgalGetNextExternalFace(int** iterator, int* face, int* handle, CKmxPoint3dN* first,
                            CKmxPoint3dN* second, CKmxPoint3dN* third) {
  if (!handle || !iterator || !*iterator || !face || *face < 0) return 0;
  const Solid& solid = solid_of(handle);
  CellIterator& cell = iterator_of(iterator);
  if (*face > 3) cell = solid.finite_cells_end();
  // Only the first cell resumes at `*face`; `continue` also runs the `i = 0` step, so later cells
  // are searched from their first face.
  for (int i = *face; seek_object_cell(cell, solid); ++cell, i = 0) {
    while (i < 4 && in_object(*cell->neighbor(i))) ++i;
    if (i == 4) continue;
    fill_points({first, second, third},
                [&](int k) { return cell->vertex(Solid::vertex_triple_index(i, k)); });
    *face = (i + 1) % 4;
    if (*face == 0) ++cell;
    return 1;
  }
  return 0;
}

int* CgalGetTrianglesFromSlices(int* handle, int& count, int*& list, int value) {
  count = 0;
  if (!handle) return nullptr;
  // Linked only once all exist, so that running out of memory leaves the caller's list alone.
  std::vector<std::unique_ptr<CRecTriangleNode>> nodes;
  for_each_boundary_face(solid_of(handle), [&](const BoundaryFace& face) {
    nodes.push_back(std::make_unique<CRecTriangleNode>(triangle_node(face, value)));
  });
  count = static_cast<int>(nodes.size());

  // `list` goes in as the node to append to and comes out as the last node added. From null with
  // three faces, the first new node is returned and `list` is the third. From an existing node,
  // that node is returned and the new ones follow it.
  auto* head = reinterpret_cast<CRecTriangleNode*>(list);
  CRecTriangleNode** link = head ? &head->m_pNext : &head;
  for (std::unique_ptr<CRecTriangleNode>& node : nodes) {
    *link = node.release();
    list = reinterpret_cast<int*>(*link);
    link = &(*link)->m_pNext;
  }
  *link = nullptr;
  return reinterpret_cast<int*>(head);
}
