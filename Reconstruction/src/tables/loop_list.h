#pragma once

#include <Reconstruction/KmxTabPoint.h>

#include "tables/intersection_table.h"

/// An owning list of point tables, one per closed loop of a plane.
class CRecLstTabPoint {
 public:
  explicit CRecLstTabPoint(int param = 10) : m_nParam(param) {}
  CRecLstTabPoint(const CRecLstTabPoint&) = delete;
  CRecLstTabPoint& operator=(const CRecLstTabPoint&) = delete;
  virtual ~CRecLstTabPoint();

  virtual void Print();

  CKmxTabPoint& operator[](int loop) const { return *m_pTab[loop]; }

  /// Makes `n` loops available. Tables that were there keep their points.
  void SetSize(int n);
  /// Empties the list and all its tables, and keeps their storage.
  void Reset();
  void Destroy();
  void Invert(CRecLstTabPoint& other);
  int Approx(float tol);

  /// The number of points in a loop, which must exist.
  int GetCount(int ich) const;

  /// Replaces the chains of `label` in a segment object by the loops, and notifies the host.
  int CreateSegObj(const CKmxString& objectName, const CKmxString& label) const;

  /// The point nearest to vertex `i` of `pt` over all edges of all loops: (`ox`, `oy`) lies at
  /// `along` from vertex `seg` of `loop`. 0, and no output, without a loop.
  int GetOrthoPoint(CKmxTabPoint& pt, int i, float& ox, float& oy, float limit, int& loop, int& seg,
                    float& along) const;

  /// Files each point of `TabPt` under the loop and the rank of the same entry of `TabInter`.
  void Load(const CKmxTabPoint& TabPt, const CRecTabInter& TabInter, int nLoops);

  /// The point at fraction `t` of the arc of loop `ich` from the crossing of rank `rank` to the
  /// next. `ranks` tells which entries these are and `inter` where they lie. 0 if one is missing.
  int GetXYCurviligne(const CRecTabInter& inter, const CRecTabInter& ranks, int ich, int rank,
                      int nRanks, float t, float& x, float& y) const;

  CKmxTabPoint** m_pTab = nullptr;
  int m_nParam;
  int m_nSize = 0;  ///< Tables allocated.
  int m_Nb = 0;     ///< Tables in use.
};
