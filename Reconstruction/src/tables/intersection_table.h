#pragma once

#include <Reconstruction/KmxTabPoint.h>

/// The points where transverse contours cross a Z plane, each with its position on the plane's
/// loops. It grows only through `AddPoint` and `AddPointInter`.
class CRecTabInter : public CKmxTabPoint {
 public:
  static constexpr int kNoRank = -1;
  static constexpr float kNoPosition = -1;

  using CKmxTabPoint::CKmxTabPoint;
  ~CRecTabInter() override;

  void Print() override;
  /// Appends a point without a position.
  void AddPoint(float x, float y) override;
  void Destroy() override;

  void AddPointInter(float x, float y, int loop, int edge, float along);
  void Invert(CRecTabInter& other);

  /// Ranks the entries of each of the loops 0 .. `nLoops` - 1 in their order along that loop.
  void CreateConvertTable(int nLoops);
  /// Whether, on every loop, the entries of both tables follow the same cyclic order. True if
  /// either table is empty.
  bool IsSameOrder(const CRecTabInter& other) const;

  int* m_pChaine = nullptr;   ///< The loop.
  int* m_pIdPt = nullptr;     ///< The vertex that starts the edge.
  float* m_pDist = nullptr;   ///< The distance along that edge; negative without a position.
  int* m_pTabConv = nullptr;  ///< The rank along the loop.
};
