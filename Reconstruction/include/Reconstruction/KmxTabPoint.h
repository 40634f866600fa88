#pragma once

#include <Kalmex/KmxUtil.h>

/// A growable table of points holding one closed polygon: the last vertex joins the first.
///
/// The table owns its arrays, which lie on the malloc heap. A negative size or index changes
/// nothing. A failed allocation throws `std::bad_alloc` and leaves the table valid.
class CKmxTabPoint {
 public:
  /// Appending grows the table by `growBy` entries, and by at least one.
  CKmxTabPoint(int growBy, int keepLength);
  CKmxTabPoint(const CKmxTabPoint&) = delete;
  CKmxTabPoint& operator=(const CKmxTabPoint&) = delete;
  virtual ~CKmxTabPoint();

  /// Dumps the table to the host's debug output.
  virtual void Print();
  /// Sets the count. New entries are not initialised; storage never shrinks.
  virtual void SetSize(int n);
  virtual void AddPoint(float x, float y);
  /// Appends the point unless a vertex lies within a squared distance of 1e-7.
  virtual void AddPointNoDoublon(float x, float y);
  /// Empties the table and releases its storage.
  virtual void Destroy();

  /// Empties the table and keeps its storage.
  void Reset();
  /// Stores vertex `i`, raising the count to `i + 1` if need be.
  void SetPoint(int i, float x, float y);
  /// Adopts two malloc-heap arrays of `n` entries in place of its own.
  void ReplacePoints(float* x, float* y, int n);
  /// Exchanges the contents of two tables. Growth steps and temporary images stay.
  void Invert(CKmxTabPoint& other);

  // ---- Geometry ----

  /// Sorts the vertices by y when `key` is 0, else by x.
  void Sort(int key);
  /// 1 when two edges cross properly; touching and overlapping do not count.
  int HasIntersect();
  /// The signed area, positive for a counter-clockwise polygon when y points up.
  float SngPolygArea();
  /// The perimeter. With `m_bKeepLength`, entry k of `m_pLength` becomes the arc length from
  /// vertex 0 to vertex k, for k = 0 .. `m_Nb`.
  float GetLength();
  static float GetLength(float* x, float* y, int n);
  /// The point at arc length `len` from vertex `m_nStart`, read from the table that `GetLength()`
  /// filled. Gives 0, with `x` and `y` unchanged, when that table does not reach `len`.
  int GetXYFromLength(float len, float& x, float& y);
  /// Sets `m_nStart` to the vertex that lies most nearly in the +x direction from the mean point.
  int GetFirstFromAngle();
  /// The distance from vertex `i` to the nearest of `n` points; -1 if either is missing.
  float GetDistMin(int i, float* x, float* y, int n);
  /// Among the edges of `other` that meet the normal line at vertex `i`, takes the one whose line
  /// is nearest. Gives that distance, or -1 if it is not below `limit`, and in either case the foot
  /// in (`ox`, `oy`). Without such an edge: -1 and the vertex itself.
  float GetOrthoPoint2(CKmxTabPoint& other, int i, float& ox, float& oy, float limit);
  /// The point of `other` nearest to vertex `i` on the two edges at its nearest vertex: (`ox`,
  /// `oy`) lies at `along` from vertex `seg`. Gives the distance; -1 if either is missing.
  float GetOrthoPoint(CKmxTabPoint& other, int i, float& ox, float& oy, int& seg, float& along,
                      float);
  /// Does nothing.
  void ComputeDist();

  // ---- The host's polygon algorithms ----

  /// Drops vertices as far as the outline stays within `tol`. Gives 1.
  int Approx(float tol);
  /// Becomes the equidistant resampling of `src`, which may be this table.
  void EquiDist(CKmxTabPoint& src, int step, int mode);
  /// Orders the vertices by angle, dropping exact repeats.
  void SortPtByAngle();
  /// `SortPtByAngle` if the polygon crosses itself.
  void RemoveCross();

  // ---- Gradient snapping ----

  /// The gradient at the pixel `k` steps of (`dx`, `dy`) from (`x`, `y`), projected on that
  /// direction. Reads the images' current planes; 0 outside an image or when one is missing.
  float proj(float dx, float dy, float x, float y, int k, CKmxString& imgX, CKmxString& imgY);
  static float proj3d(float dx, float dy, float dz, float x, float y, float z, int k,
                      CKmxString& imgX, CKmxString& imgY, CKmxString& imgZ);
  /// Moves vertices along their outward normals to the best projected gradient of `plane`: the
  /// smallest for `type` 0, the largest for 1, the largest in magnitude for 2. `start` 0 treats
  /// every vertex, another value every second one from there. A move that makes the polygon cross
  /// itself is shortened. Does nothing if an image is missing. Gives 1.
  int AdjustWith2dGrad(int plane, int type, CKmxString& gradX, CKmxString& gradY, int start);
  /// Makes one-plane working images for those gradient images that are files on disk.
  void CreateTmpImgForGrad(CKmxString& gradX, CKmxString& gradY);
  /// Closes the working images. The destructor does so too.
  void DeleteTmpImgForGrad();

  float* m_pX = nullptr;
  float* m_pY = nullptr;
  float* m_pLength = nullptr;
  int m_nStart = 0;
  int m_nGrowBy;
  int m_nSize = 0;  ///< Capacity.
  int m_Nb = 0;     ///< Count.
  int m_nLengthSize = 0;
  int m_bKeepLength;
  CKmxString m_strGradXTmp;
  CKmxString m_strGradYTmp;

  /// The `type` with which the three-axis building snaps. The host sets it; 0 at load.
  static int m_nTeinte;
};
