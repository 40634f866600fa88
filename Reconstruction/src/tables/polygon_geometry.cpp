// CKmxTabPoint as a closed polygon: crossings, area, lengths and correspondences.
#include <Reconstruction/KmxTabPoint.h>

#include <optional>

#include "tables/parallel_arrays.h"
#include "tables/table_access.h"

using namespace reconstruction;

namespace {

/// 2 pi, roughly.
constexpr float kFullTurn = 6.28316f;

/// Whether `c` and `d` lie strictly on opposite sides of the line through `a` and `b`.
bool separates(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  // A point on the line gives a product of 0 and so does not count, which means that edges merely
  // touching at an end do not cross.
  return cross(b - a, c - a) * cross(b - a, d - a) < 0;
}

/// The perimeter; `arc`, if given, receives the n + 1 lengths from vertex 0.
float perimeter(const float* x, const float* y, int n, float* arc) {
  float length = 0;
  if (arc) arc[0] = 0;
  for (int k = 0; k < n; ++k) {
    // The remainder adds the closing edge from the last vertex back to vertex 0.
    const int next = (k + 1) % n;
    length = static_cast<float>(length + std::sqrt(double{dist2(x[k], y[k], x[next], y[next])}));
    if (arc) arc[k + 1] = length;
  }
  return length;
}

/// The direction from (x0, y0) to (x1, y1), from +x; beyond any true angle if they coincide.
float ComputeAngle(float x0, float y0, float x1, float y1) {
  const float radius = dist(x0, y0, x1, y1);
  // 10 lies beyond a full turn. In `GetFirstFromAngle` it becomes a deviation of about 3.72, more
  // than the 3.14 or so that a true angle can reach, so such a vertex loses to any other.
  if (radius == 0) return 10;
  // Rounding can push the quotient slightly past 1, where `acos` would give NaN.
  const float angle = std::acos(std::clamp((x1 - x0) / radius, -1.f, 1.f));
  // `acos` covers only half a turn, so larger y takes the other half: the direction (0, -1) gives
  // about 1.57 and (0, 1) about 4.71.
  return y1 > y0 ? kFullTurn - angle : angle;
}

// The lowest index wins a tie. The result is 0 for an empty polygon too, so callers check the
// count first.
int nearest_vertex(const CKmxTabPoint& polygon, Vec2 point) {
  int nearest = 0;
  for (int k = 1; k < polygon.m_Nb; ++k) {
    if (dist(vertex(polygon, k), point) < dist(vertex(polygon, nearest), point)) nearest = k;
  }
  return nearest;
}

}  // namespace

int CKmxTabPoint::HasIntersect() {
  for (int i = 1; i < m_Nb; ++i) {
    const Vec2 a = vertex(*this, i), b = vertex(*this, i + 1);
    // Each pair of edges is tested once. Neighbours share a vertex, which makes one of their cross
    // products 0, so they need no exception.
    for (int j = 0; j < i; ++j) {
      const Vec2 c = vertex(*this, j), d = vertex(*this, j + 1);
      if (separates(a, b, c, d) && separates(c, d, a, b)) return 1;
    }
  }
  return 0;
}

float CKmxTabPoint::SngPolygArea() {
  if (m_Nb < 3) return 0;
  float twice_area = 0;
  for (int k = 0; k < m_Nb; ++k) {
    const Vec2 a = vertex(*this, k), b = vertex(*this, k + 1);
    // Sums signed trapezoids between each edge and the x axis. The square (0,0), (1,0), (1,1),
    // (0,1) gives +1, and the reverse order gives -1.
    twice_area += (a.x - b.x) * (a.y + b.y);
  }
  return twice_area / 2;
}

float CKmxTabPoint::GetLength() {
  if (!m_bKeepLength) return GetLength(m_pX, m_pY, m_Nb);
  // One entry more than there are vertices, because the table runs from 0 at vertex 0 to the full
  // perimeter.
  reserve_arrays(m_nLengthSize, std::int64_t{m_Nb} + 1, 0, m_pLength);
  return perimeter(m_pX, m_pY, m_Nb, m_pLength);
}

float CKmxTabPoint::GetLength(float* x, float* y, int n) { return perimeter(x, y, n, nullptr); }

// Measures from vertex `m_nStart`, which `GetFirstFromAngle` sets, and needs the table that
// `GetLength` fills when `m_bKeepLength` is set. Points changed since then require another
// `GetLength`.
int CKmxTabPoint::GetXYFromLength(float len, float& x, float& y) {
  if (m_nStart < 0 || m_nStart >= m_Nb) return 0;
  if (len == 0) {
    store(vertex(*this, m_nStart), x, y);
    return 1;
  }
  // Without a full table, or for a length outside 0 to the perimeter, there is no point to give.
  if (m_nLengthSize <= m_Nb || !(len > 0 && len <= m_pLength[m_Nb])) return 0;
  double arc = double{m_pLength[m_nStart]} + len;  // The table counts from vertex 0.
  // Passing vertex 0 starts the count again: with a perimeter of 40, a start at 30 and a length of
  // 15, 45 becomes 5.
  if (arc > m_pLength[m_Nb]) arc -= m_pLength[m_Nb];
  // Finds the first vertex at or beyond `arc`; the edge before it holds the point. With lengths 0,
  // 10, 20, 30, 40, an arc of 25 falls on edge 2, at 5. Leaving the last entry out of the search
  // makes the last edge the fallback.
  const auto end = std::lower_bound(m_pLength + 1, m_pLength + m_Nb, arc) - m_pLength;
  const int edge = static_cast<int>(end) - 1;
  const auto along = static_cast<float>(arc - m_pLength[edge]);
  store(advance_towards(vertex(*this, edge), vertex(*this, edge + 1), along), x, y);
  return 1;
}

int CKmxTabPoint::GetFirstFromAngle() {
  Vec2 sum;
  for (int k = 0; k < m_Nb; ++k) sum = sum + vertex(*this, k);
  const Vec2 mean = sum / static_cast<float>(std::max(m_Nb, 1));
  m_nStart = 0;
  float best = std::numeric_limits<float>::infinity();
  for (int k = 0; k < m_Nb; ++k) {
    const float angle = ComputeAngle(mean.x, mean.y, m_pX[k], m_pY[k]);
    // The deviation from +x counts either way round, so an angle of 6.0 is about 0.28 off.
    const float deviation = std::min(angle, std::abs(kFullTurn - angle));
    if (deviation < best) {
      best = deviation;
      m_nStart = k;
    }
  }
  return m_nStart;
}

float CKmxTabPoint::GetDistMin(int i, float* x, float* y, int n) {
  if (i < 0 || i >= m_Nb || n <= 0) return -1;
  float smallest = std::numeric_limits<float>::infinity();
  for (int j = 0; j < n; ++j) smallest = std::min(smallest, dist2(m_pX[i], m_pY[i], x[j], y[j]));
  // Squared distances suffice for the comparison, so a single root is taken at the end.
  return std::sqrt(smallest);
}

float CKmxTabPoint::GetOrthoPoint2(CKmxTabPoint& other, int i, float& ox, float& oy, float limit) {
  if (i < 0 || i >= m_Nb) return -1;
  const Vec2 v = vertex(*this, i);
  const Vec2 chord = vertex(*this, i + 1) - vertex(*this, i - 1);
  std::optional<Foot> best;
  for (int k = 0; k < other.m_Nb; ++k) {
    // Passing the chord between the neighbours of `v`, not the edge's own direction, makes this a
    // search along the normal at `v`.
    const std::optional<Foot> foot = foot_on_edge(v, vertex(other, k), vertex(other, k + 1), chord);
    if (foot && (!best || foot->distance < best->distance)) best = foot;
  }
  // The output is written even when the result is -1 for want of a near enough foot; without any
  // foot it is the vertex itself.
  store(best ? best->point : v, ox, oy);
  return best && best->distance < limit ? best->distance : -1;
}

float CKmxTabPoint::GetOrthoPoint(CKmxTabPoint& other, int i, float& ox, float& oy, int& seg,
                                  float& along, float) {
  if (i < 0 || i >= m_Nb || other.m_Nb < 1) return -1;
  const Vec2 v = vertex(*this, i);
  const int nearest = nearest_vertex(other, v);
  // The nearest vertex is the starting candidate, so there is an answer even if neither adjoining
  // edge has a foot. An edge must be strictly nearer to replace it.
  Foot best{dist(vertex(other, nearest), v), 0, vertex(other, nearest)};
  seg = nearest;
  // The edge before vertex 0 is the closing one, `other.m_Nb` - 1.
  for (const int edge : {nearest, (nearest == 0 ? other.m_Nb : nearest) - 1}) {
    const Vec2 a = vertex(other, edge), b = vertex(other, edge + 1);
    const std::optional<Foot> foot = foot_on_edge(v, a, b, b - a);
    if (foot && foot->distance < best.distance) {
      best = *foot;
      seg = edge;
    }
  }
  store(best.point, ox, oy);
  along = best.along;
  return best.distance;
}

void CKmxTabPoint::ComputeDist() {}
