/*
 * Records where each crossing point lies on the loops of a plane, in arrays parallel to the
 * inherited coordinates, and compares two tables by the order of their crossings. Entries come in
 * through `AddPointInter`; `CreateConvertTable` then turns positions into ranks, and `IsSameOrder`
 * reads those ranks, so it has to run last. All the arrays share the one capacity of the base
 * class and must therefore grow together.
 */
#include "tables/intersection_table.h"

#include <map>
#include <vector>

#include "tables/parallel_arrays.h"
#include "tables/table_access.h"

using namespace reconstruction;

namespace {

/// For each loop, its entries in rank order, turned so that the lowest entry comes first.
std::map<int, std::vector<int>> cyclic_orders(const CRecTabInter& table) {
  std::map<int, std::vector<int>> orders;
  for (int i = 0; i < table.m_Nb; ++i) {
    if (table.m_pTabConv[i] != CRecTabInter::kNoRank) orders[table.m_pChaine[i]].push_back(i);
  }
  for (auto& [loop, entries] : orders) {
    std::ranges::stable_sort(entries, {}, [&](int i) { return table.m_pTabConv[i]; });
    // Makes orders that differ only in their starting point equal: 1, 2, 0 and 2, 0, 1 both become
    // 0, 1, 2, while 2, 1, 0 becomes 0, 2, 1.
    std::rotate(entries.begin(), std::ranges::min_element(entries), entries.end());
  }
  return orders;
}

}  // namespace

CRecTabInter::~CRecTabInter() { CRecTabInter::Destroy(); }

void CRecTabInter::Print() {
  print_heading("*****CRecTabInter*", m_nSize, m_Nb);
  for (int i = 0; i < m_Nb; ++i) {
    debug_line("Nim = ", i, "  x = ", m_pX[i], "  y = ", m_pY[i]);
    debug_line("chaine =", m_pChaine[i]);
    debug_line("IdPt\t =", m_pIdPt[i]);
    debug_line("Dist\t =", m_pDist[i]);
  }
  debug_line("*****Tab de conversion*");
  for (int i = 0; i < m_Nb; ++i) debug_line(i, " => ", m_pTabConv[i]);
}

void CRecTabInter::AddPoint(float x, float y) { AddPointInter(x, y, 0, 0, kNoPosition); }

void CRecTabInter::Destroy() {
  free_arrays(m_pChaine, m_pIdPt, m_pDist, m_pTabConv);
  CKmxTabPoint::Destroy();
}

void CRecTabInter::AddPointInter(float x, float y, int loop, int edge, float along) {
  reserve_next(m_nSize, m_Nb, m_nGrowBy, m_pX, m_pY, m_pChaine, m_pIdPt, m_pDist, m_pTabConv);
  m_pChaine[m_Nb] = loop;
  m_pIdPt[m_Nb] = edge;
  m_pDist[m_Nb] = along;
  m_pTabConv[m_Nb] = kNoRank;
  // The base call comes last because it raises `m_Nb`, the index used above. Room for the point is
  // already there, so it does not grow the coordinates alone and leave the other arrays short.
  CKmxTabPoint::AddPoint(x, y);
}

void CRecTabInter::Invert(CRecTabInter& other) {
  std::swap(m_pChaine, other.m_pChaine);
  std::swap(m_pIdPt, other.m_pIdPt);
  std::swap(m_pDist, other.m_pDist);
  std::swap(m_pTabConv, other.m_pTabConv);
  // Count and capacity change hands here, together with the coordinates they describe.
  CKmxTabPoint::Invert(other);
}

void CRecTabInter::CreateConvertTable(int nLoops) {
  for (int loop = 0; loop < nLoops; ++loop) {
    std::vector<int> entries;
    for (int i = 0; i < m_Nb; ++i) {
      // Entries without a position are passed over and keep the rank they had, `kNoRank` from the
      // start.
      if (m_pChaine[i] == loop && m_pDist[i] >= 0) entries.push_back(i);
    }
    // Edge first, then distance: the positions (3, 0.5), (1, 2.0), (3, 0.1) get the ranks 2, 0, 1.
    std::ranges::stable_sort(entries, {}, [&](int i) { return std::pair(m_pIdPt[i], m_pDist[i]); });
    int rank = 0;
    for (const int i : entries) m_pTabConv[i] = rank++;
  }
}

bool CRecTabInter::IsSameOrder(const CRecTabInter& other) const {
  if (m_Nb == 0 || other.m_Nb == 0) return true;
  // The orders hold entry indices, so entry `i` has to mean the same crossing in both tables.
  return m_Nb == other.m_Nb && cyclic_orders(*this) == cyclic_orders(other);
}
