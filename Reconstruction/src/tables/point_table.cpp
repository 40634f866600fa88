// CKmxTabPoint as a container, and the host's polygon algorithms applied to it.
#include <Reconstruction/KmxTabPoint.h>

#include "frame/host_access.h"
#include "tables/parallel_arrays.h"
#include "tables/table_access.h"

using namespace reconstruction;

int CKmxTabPoint::m_nTeinte = 0;

CKmxTabPoint::CKmxTabPoint(int growBy, int keepLength)
    : m_nGrowBy(growBy), m_bKeepLength(keepLength) {}

CKmxTabPoint::~CKmxTabPoint() {
  CKmxTabPoint::Destroy();
  // Working images left over from gradient snapping are closed with the table.
  DeleteTmpImgForGrad();
}

void CKmxTabPoint::Print() {
  print_heading("*****KmxTabPoint*", m_nSize, m_Nb);
  for (int i = 0; i < m_Nb; ++i) debug_line(m_pX[i], "  ", m_pY[i]);
}

void CKmxTabPoint::SetSize(int n) {
  if (n < 0) return;
  reserve_arrays(m_nSize, n, m_nGrowBy, m_pX, m_pY);
  // Entries gained this way are not initialised; the caller has to fill them.
  m_Nb = n;
}

void CKmxTabPoint::AddPoint(float x, float y) {
  // Growing by a step here means that `SetPoint` finds room and does not reallocate for each
  // single point.
  reserve_next(m_nSize, m_Nb, m_nGrowBy, m_pX, m_pY);
  SetPoint(m_Nb, x, y);
}

void CKmxTabPoint::AddPointNoDoublon(float x, float y) {
  for (int i = 0; i < m_Nb; ++i) {
    if (dist2(m_pX[i], m_pY[i], x, y) <= kSamePoint) return;
  }
  AddPoint(x, y);
}

void CKmxTabPoint::Destroy() {
  free_arrays(m_pX, m_pY, m_pLength);
  m_nSize = 0;
  Reset();
}

// Zeroing `m_nLengthSize` also invalidates the stored lengths: `GetXYFromLength` refuses nonzero
// lengths until `GetLength` has filled them again. The storage itself stays.
void CKmxTabPoint::Reset() { m_Nb = m_nStart = m_nLengthSize = 0; }

void CKmxTabPoint::SetPoint(int i, float x, float y) {
  if (i < 0) return;
  // An index beyond the end leaves a gap: with 2 points, setting index 5 makes the count 6 and
  // leaves entries 2 to 4 unset.
  reserve_arrays(m_nSize, std::int64_t{i} + 1, m_nGrowBy, m_pX, m_pY);
  m_pX[i] = x;
  m_pY[i] = y;
  m_Nb = std::max(m_Nb, i + 1);
}

// Takes ownership of both arrays, which must come from the malloc heap and must not be this
// table's own, as those are freed first. With a negative `n` nothing is taken over.
void CKmxTabPoint::ReplacePoints(float* x, float* y, int n) {
  if (n < 0) return;
  free_arrays(m_pX, m_pY);
  m_pX = x;
  m_pY = y;
  m_Nb = m_nSize = n;
}

// Exchanges pointers, not points. The growth step and the names of the working images stay with
// their tables.
void CKmxTabPoint::Invert(CKmxTabPoint& other) {
  std::swap(m_pX, other.m_pX);
  std::swap(m_pY, other.m_pY);
  std::swap(m_nSize, other.m_nSize);
  std::swap(m_Nb, other.m_Nb);
  std::swap(m_pLength, other.m_pLength);
  std::swap(m_nLengthSize, other.m_nLengthSize);
  std::swap(m_bKeepLength, other.m_bKeepLength);
  std::swap(m_nStart, other.m_nStart);
}

void CKmxTabPoint::Sort(int key) {
  // A selection sort: callers see the order in which it leaves equal keys.
  const float* keys = key == 0 ? m_pY : m_pX;
  // The swap can turn equal keys round: for 2a, 2b, 1 the first pass gives 1, 2b, 2a, and the
  // second leaves it so. `keys` points into the table, so it follows the swaps.
  for (int i = 0; i + 1 < m_Nb; ++i) {
    const auto smallest = std::min_element(keys + i, keys + m_Nb) - keys;
    std::swap(m_pX[i], m_pX[smallest]);
    std::swap(m_pY[i], m_pY[smallest]);
  }
}

int CKmxTabPoint::Approx(float tol) {
  constexpr int kMode = 1;
  float tolerances[2] = {tol, tol};
  int count = 0;
  // Input and output are the same arrays, so the original points are gone afterwards.
  IpPolyg(m_Nb, m_pX, m_pY, m_pX, m_pY, tolerances, kMode, &count);
  m_Nb = count;
  return 1;
}

void CKmxTabPoint::EquiDist(CKmxTabPoint& src, int step, int mode) {
  float *x = nullptr, *y = nullptr;
  int count = 0;
  IpSegEqui(src.m_pX, src.m_pY, src.m_Nb, step, mode, &x, &y, &count);
  // One array may have been allocated without the other; whichever exists is freed, and this table
  // is still unchanged.
  if (src.m_Nb > 0 && (!x || !y)) {
    free_arrays(x, y);
    throw std::bad_alloc();
  }
  ReplacePoints(x, y, count);
}

void CKmxTabPoint::SortPtByAngle() {
  if (m_Nb == 0) return;
  float *x = nullptr, *y = nullptr;
  int count = m_Nb;
  IpSortPtByAngle(m_pX, m_pY, &count, &x, &y);
  // The owners are set up before the check, so that an exception does not leak the array that was
  // allocated.
  const HostArray<float> x_owner(x), y_owner(y);
  if (!x || !y) throw std::bad_alloc();
  m_Nb = 0;
  for (int k = 0; k < count; ++k) {
    // Drops only repeats that follow each other directly; the last point is not compared with the
    // first.
    if (k == 0 || x[k] != x[k - 1] || y[k] != y[k - 1]) SetPoint(m_Nb, x[k], y[k]);
  }
}

void CKmxTabPoint::RemoveCross() {
  // The vertices are reordered only if edges cross, since sorting by angle would change the shape
  // of a sound but concave polygon.
  if (HasIntersect()) SortPtByAngle();
}
