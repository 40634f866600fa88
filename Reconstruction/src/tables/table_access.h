// The tables seen as points rather than as parallel arrays.
#pragma once

#include <Reconstruction/KmxTabPoint.h>

#include "frame/distances.h"
#include "frame/reports.h"

namespace reconstruction {

/// The growth step of the library's own tables.
constexpr int kTableStep = 50;

/// Vertex `i` of a closed polygon; the index may be up to one turn out of range either way.
inline Vec2 vertex(const CKmxTabPoint& table, int i) {
  if (i < 0) i += table.m_Nb;
  if (i >= table.m_Nb) i -= table.m_Nb;
  return {table.m_pX[i], table.m_pY[i]};
}

inline bool is_polygon(const CKmxTabPoint& table) { return table.m_Nb > 2; }

inline void append(CKmxTabPoint& table, Vec2 point) { table.AddPoint(point.x, point.y); }

inline void store(Vec2 point, float& x, float& y) {
  x = point.x;
  y = point.y;
}

/// The first lines of every table's dump.
inline void print_heading(const char* title, int capacity, int count) {
  debug_line(title);
  debug_line("m_nSize\t= \t", capacity);
  debug_line("m_Nb\t= \t", count);
}

}  // namespace reconstruction
