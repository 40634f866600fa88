/*
 * Collects loose segments and joins them into closed loops. `AddSegment` fills the table, `Sort`
 * rearranges it in place so that each segment starts where the previous one ends, and
 * `CreateSegObj` and `CreateListSeg` cut the sorted rows into loops. Those two rely on the row
 * order and do not check it, so `Sort` has to come first; the count it returns can serve as their
 * `nLoops`.
 */
#include <Reconstruction/KmxTabSegment.h>

#include <vector>

#include "contours/chains.h"
#include "frame/notices.h"
#include "tables/loop_list.h"
#include "tables/parallel_arrays.h"
#include "tables/table_access.h"

using namespace reconstruction;

namespace {

Vec2 start_of(const CKmxTabSegment& table, int i) { return {table.m_pX1[i], table.m_pY1[i]}; }
Vec2 end_of(const CKmxTabSegment& table, int i) { return {table.m_pX2[i], table.m_pY2[i]}; }

bool joins(Vec2 a, Vec2 b) { return dist2(a, b) < kSamePoint; }

bool repeats_last(const CKmxTabSegment& table, Vec2 from, Vec2 to) {
  if (table.m_Nb == 0) return false;
  const Vec2 start = start_of(table, table.m_Nb - 1), end = end_of(table, table.m_Nb - 1);
  // Compares coordinates exactly and in both directions, but only with the last segment; an
  // earlier duplicate is not noticed.
  return (from == start && to == end) || (from == end && to == start);
}

/// Brings to position `i` the first segment from there on that continues segment `i - 1`.
bool bring_continuation(CKmxTabSegment& table, int i) {
  const Vec2 end = end_of(table, i - 1);
  for (int j = i; j < table.m_Nb; ++j) {
    const bool forward = joins(start_of(table, j), end);
    if (forward || joins(end_of(table, j), end)) {
      // Turning round also affects the segment that moves to `j`. That does no harm, since later
      // searches try both of its ends.
      table.Invert(i, j, !forward);
      return true;
    }
  }
  return false;
}

/// The rows `begin` .. `end - 1` of a sorted table.
struct Loop {
  int begin;
  int end;
};

std::vector<Loop> first_loops(const CKmxTabSegment& table, int wanted) {
  std::vector<Loop> loops;
  for (int begin = 0; begin < table.m_Nb && std::ssize(loops) < wanted; begin = loops.back().end) {
    // The search starts one row after `begin`, so a first segment shorter than the tolerance does
    // not count as a loop by itself. A square in rows 0 to 3 and a triangle in rows 4 to 6 give
    // {0, 4} and {4, 7}.
    int last = begin + 1;
    while (last < table.m_Nb && dist2(end_of(table, last), start_of(table, begin)) > kSamePoint) {
      ++last;
    }
    // If no row closes the loop, `last` has run to `m_Nb`, and the limit keeps the range inside
    // the table.
    loops.push_back({begin, std::min(last + 1, table.m_Nb)});
  }
  return loops;
}

}  // namespace

CKmxTabSegment::CKmxTabSegment(int growBy) : m_nGrowBy(growBy) {}

CKmxTabSegment::~CKmxTabSegment() { CKmxTabSegment::Destroy(); }

void CKmxTabSegment::Print() {
  print_heading("*****CKmxTabSegment*", m_nSize, m_Nb);
  for (int i = 0; i < m_Nb; ++i) {
    debug_line(m_pX1[i], "  ", m_pY1[i], "  ", m_pX2[i], "  ", m_pY2[i]);
  }
}

void CKmxTabSegment::SetSize(int size) {
  if (size < 0) return;
  reserve_arrays(m_nSize, size, m_nGrowBy, m_pX1, m_pY1, m_pX2, m_pY2);
  m_Nb = size;
}

void CKmxTabSegment::AddSegment(float x1, float y1, float x2, float y2) {
  if (m_bNoDoublon && repeats_last(*this, {x1, y1}, {x2, y2})) return;
  reserve_next(m_nSize, m_Nb, m_nGrowBy, m_pX1, m_pY1, m_pX2, m_pY2);
  SetSegment(m_Nb, x1, y1, x2, y2);
}

void CKmxTabSegment::Destroy() {
  free_arrays(m_pX1, m_pY1, m_pX2, m_pY2);
  m_nSize = m_Nb = 0;
}

void CKmxTabSegment::Reset() { m_Nb = 0; }

void CKmxTabSegment::Invert(int i, int j, int reverse) {
  if (std::min(i, j) < 0 || std::max(i, j) >= m_Nb) return;
  for (float* column : {m_pX1, m_pY1, m_pX2, m_pY2}) std::swap(column[i], column[j]);
  if (!reverse) return;
  // The four values are passed by copy, so the old ends are read before either is overwritten.
  const auto turn = [&](int k) { SetSegment(k, m_pX2[k], m_pY2[k], m_pX1[k], m_pY1[k]); };
  turn(i);
  // Turning the same row twice would restore it.
  if (j != i) turn(j);
}

void CKmxTabSegment::SetSegment(int index, float x1, float y1, float x2, float y2) {
  if (index < 0) return;
  if (index >= m_nSize) {
    // Appending to a full table doubles it: with size 8 and index 8, room for 16 is requested.
    // `SetSize`, by contrast, asks for the exact number.
    const std::int64_t needed = std::int64_t{index} + std::max(m_nSize, 1);
    reserve_arrays(m_nSize, needed, m_nGrowBy, m_pX1, m_pY1, m_pX2, m_pY2);
  }
  store({x1, y1}, m_pX1[index], m_pY1[index]);
  store({x2, y2}, m_pX2[index], m_pY2[index]);
  m_Nb = std::max(m_Nb, index + 1);
}

int CKmxTabSegment::Sort() {
  if (m_Nb < 2) return 1;
  debug_line("Before");
  Print();
  int loops = 1;
  for (int begin = 0, i = 1; i < m_Nb; ++i) {
    // Nothing continues the chain, so the sort ends early. The count includes the loop left open,
    // and the rows from `i` on stay unsorted.
    if (!bring_continuation(*this, i)) {
      debug_line("************  Exit i = ", i, " j-1 =", m_Nb - 1);
      Print();
      return loops;
    }
    // A loop is counted when the next one begins, so closing on the very last row adds nothing.
    if (joins(end_of(*this, i), start_of(*this, begin)) && i + 1 < m_Nb) {
      ++loops;
      // If a square closes at row 3, row 4 becomes the new start and the loop's own increment
      // moves the search on to row 5.
      begin = ++i;  // The next loop begins with the next segment as it lies.
    }
  }
  debug_line("************  After");
  Print();
  return loops;
}

void CKmxTabSegment::CreateSegObj(CKmxString& objectName, int nLoops, CKmxString& label) {
  int chain = ReinitContour(objectName, nLoops, label);
  for (const auto [begin, end] : first_loops(*this, nLoops)) {
    // Only start points are handed over, since the end of each segment is the start of the next.
    // They are read straight from the table's columns.
    AddContourOnContour(objectName, label, chain++, m_pX1 + begin, m_pY1 + begin, end - begin, true,
                        ChainTag::kTables);
  }
  notify_chains_written(objectName);
}

void CKmxTabSegment::CreateListSeg(CRecLstTabPoint& list, int nLoops) {
  // Resetting first matters because `SetSize` keeps the points of tables that it reuses, and
  // `append` would add to them.
  list.Reset();
  list.SetSize(nLoops);
  int r = 0;
  // At most `nLoops` ranges come back, so `r` stays within the list. If there are fewer, the
  // remaining tables are left empty.
  for (const auto [begin, end] : first_loops(*this, nLoops)) {
    CKmxTabPoint& points = list[r++];
    for (int i = begin; i < end; ++i) append(points, start_of(*this, i));
  }
}
