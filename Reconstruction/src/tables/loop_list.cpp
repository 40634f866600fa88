/*
 * Holds the loops of one plane as separately allocated point tables, and finds points on them.
 * `Load` files crossings by loop and rank, `GetXYCurviligne` walks along a loop between two
 * neighbouring crossings, and `GetOrthoPoint` looks for the nearest place on any loop. The list
 * keeps tables allocated beyond those in use, so clearing and freeing run over `m_nSize`, and the
 * other loops over `m_Nb`.
 */
#include "tables/loop_list.h"

#include <optional>

#include "contours/chains.h"
#include "frame/notices.h"
#include "tables/parallel_arrays.h"
#include "tables/table_access.h"

using namespace reconstruction;

namespace {

/// A place on a loop: at `along` from vertex `edge` towards the next.
struct Position {
  int edge;
  float along;
};

// The two tables are read in parallel: `ranks` picks the entry, and the same index in `inter`
// gives its place. An entry without a position there does not count as found.
std::optional<Position> position_of_rank(const CRecTabInter& inter, const CRecTabInter& ranks,
                                         int loop, int rank) {
  for (int i = 0; i < std::min(ranks.m_Nb, inter.m_Nb); ++i) {
    if (ranks.m_pChaine[i] == loop && ranks.m_pTabConv[i] == rank && inter.m_pDist[i] >= 0) {
      return Position{inter.m_pIdPt[i], inter.m_pDist[i]};
    }
  }
  return std::nullopt;
}

/// The position at fraction `t` of the arc that runs forward from `from` to `to`. When both lie on
/// one edge the arc is the piece between them.
Position along_arc(const CKmxTabPoint& loop, Position from, Position to, float t) {
  const auto next = [&](int edge) { return (edge + 1) % loop.m_Nb; };
  const auto length = [&](int edge) { return dist(vertex(loop, edge), vertex(loop, edge + 1)); };
  float arc = to.along - from.along;
  // Both edges must be below `loop.m_Nb`, or this walk would never meet `to.edge`. On a square of
  // side 10, going from 8 along edge 3 to 2 along edge 0 gives 2 - 8 + 10 = 4.
  for (int edge = from.edge; edge != to.edge; edge = next(edge)) arc += length(edge);

  Position reached{from.edge, from.along + t * arc};
  // In that example `t` = 0.75 reaches 8 + 3 = 11 on edge 3, which carries over to 1 on edge 0.
  // Stopping at `to.edge` keeps rounding from pushing the point past the last edge.
  while (reached.edge != to.edge && reached.along > length(reached.edge)) {
    reached = {next(reached.edge), reached.along - length(reached.edge)};
  }
  return reached;
}

}  // namespace

CRecLstTabPoint::~CRecLstTabPoint() { Destroy(); }

void CRecLstTabPoint::Print() {
  print_heading("*****CRecLstTabPoint*", m_nSize, m_Nb);
  for (int k = 0; k < m_Nb; ++k) {
    debug_line("** Chaine N\xB0", k);
    m_pTab[k]->Print();
  }
}

void CRecLstTabPoint::SetSize(int n) {
  if (n < 0) return;
  int capacity = m_nSize;
  // A copy of the capacity is grown, so that `m_nSize` counts only tables that exist. Should an
  // allocation below throw, `Destroy` then deletes just those.
  reserve_arrays(capacity, n, 0, m_pTab);
  for (; m_nSize < n; ++m_nSize) m_pTab[m_nSize] = new CKmxTabPoint(kTableStep, 0);
  m_Nb = n;
}

void CRecLstTabPoint::Reset() {
  // Tables beyond `m_Nb` are emptied as well, since a later `SetSize` may bring them back into
  // use.
  for (int k = 0; k < m_nSize; ++k) m_pTab[k]->Reset();
  m_Nb = 0;
}

void CRecLstTabPoint::Destroy() {
  for (int k = 0; k < m_nSize; ++k) delete m_pTab[k];
  free_arrays(m_pTab);
  m_nSize = m_Nb = 0;
}

void CRecLstTabPoint::Invert(CRecLstTabPoint& other) {
  std::swap(m_pTab, other.m_pTab);
  std::swap(m_nParam, other.m_nParam);
  std::swap(m_nSize, other.m_nSize);
  std::swap(m_Nb, other.m_Nb);
}

int CRecLstTabPoint::Approx(float tol) {
  for (int k = 0; k < m_Nb; ++k) m_pTab[k]->Approx(tol);
  return 1;
}

int CRecLstTabPoint::GetCount(int ich) const {
  require(ich < m_Nb, sites::kLoopExists);
  return m_pTab[ich]->m_Nb;
}

int CRecLstTabPoint::CreateSegObj(const CKmxString& objectName, const CKmxString& label) const {
  // The loops take consecutive chain numbers from `first` on, and the host is notified once, after
  // the last is written.
  const int first = ReinitContour(objectName, m_Nb, label);
  for (int k = 0; k < m_Nb; ++k) {
    const CKmxTabPoint& loop = *m_pTab[k];
    AddContourOnContour(objectName, label, first + k, loop.m_pX, loop.m_pY, loop.m_Nb, true,
                        ChainTag::kTables);
  }
  notify_chains_written(objectName);
  return 1;
}

int CRecLstTabPoint::GetOrthoPoint(CKmxTabPoint& pt, int i, float& ox, float& oy, float limit,
                                   int& loop, int& seg, float& along) const {
  std::optional<float> best;
  const auto take_if_nearer = [&](int k, int edge, const Foot& foot) {
    // The first candidate is always taken; after that only a strictly nearer one, so the earlier
    // of two equals stays.
    if (best && !(foot.distance < *best)) return;
    best = foot.distance;
    store(foot.point, ox, oy);
    loop = k;
    seg = edge;
    along = foot.along;
  };

  // Each loop's nearest vertex and its two edges come first, and so win a tie.
  for (int k = 0; k < m_Nb; ++k) {
    Foot foot{};
    int edge = 0;
    foot.distance =
        pt.GetOrthoPoint(*m_pTab[k], i, foot.point.x, foot.point.y, edge, foot.along, limit);
    // A negative distance means that the loop has no points or that `i` is not a vertex of `pt`.
    if (foot.distance < 0) continue;
    take_if_nearer(k, edge, foot);
  }
  if (!best) return 0;

  // A long edge can pass nearer still, with both its ends far away.
  const Vec2 v = vertex(pt, i);
  // For a vertex at (50, 1), the edge from (0, 0) to (100, 0) passes at distance 1 though both its
  // ends are 50 away. The first pass misses it if the loop has another vertex nearer than those
  // ends.
  for (int k = 0; k < m_Nb; ++k) {
    for (int edge = 0; edge < m_pTab[k]->m_Nb; ++edge) {
      const Vec2 a = vertex(*m_pTab[k], edge), b = vertex(*m_pTab[k], edge + 1);
      if (const auto foot = foot_on_edge(v, a, b, b - a)) take_if_nearer(k, edge, *foot);
    }
  }
  return 1;
}

void CRecLstTabPoint::Load(const CKmxTabPoint& TabPt, const CRecTabInter& TabInter, int nLoops) {
  require(TabPt.m_Nb == TabInter.m_Nb, sites::kSameCrossingCount);
  // Points from an earlier load stay unless overwritten, so call `Reset` first for a fresh start.
  SetSize(nLoops);
  for (int p = 0; p < TabPt.m_Nb; ++p) {
    const int rank = TabInter.m_pTabConv[p];
    if (TabInter.m_pDist[p] < 0 || rank == CRecTabInter::kNoRank) continue;
    // `SetPoint` extends the table as needed, so ranks may arrive in any order. The loop index
    // stays below `nLoops` if the ranks were made with the same number of loops.
    m_pTab[TabInter.m_pChaine[p]]->SetPoint(rank, TabPt.m_pX[p], TabPt.m_pY[p]);
  }
}

int CRecLstTabPoint::GetXYCurviligne(const CRecTabInter& inter, const CRecTabInter& ranks, int ich,
                                     int rank, int nRanks, float t, float& x, float& y) const {
  const int count = GetCount(ich);
  const auto from = position_of_rank(inter, ranks, ich, rank);
  // After the last rank comes rank 0 again. With a single crossing both ends are the same place,
  // and every `t` gives that point.
  const auto to = position_of_rank(inter, ranks, ich, rank + 1 == nRanks ? 0 : rank + 1);
  if (!from || !to || count == 0) return 0;
  const CKmxTabPoint& loop = *m_pTab[ich];
  // The remainder brings both edges into the range that `along_arc` needs in order to end.
  const auto [edge, along] =
      along_arc(loop, {from->edge % count, from->along}, {to->edge % count, to->along}, t);
  store(advance_towards(vertex(loop, edge), vertex(loop, edge + 1), along), x, y);
  return 1;
}
