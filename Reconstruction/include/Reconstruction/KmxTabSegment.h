#pragma once

#include <Kalmex/KmxUtil.h>

class CRecLstTabPoint;

/// A growable table of 2-D segments that can chain them into loops.
///
/// The table owns its arrays, which lie on the malloc heap. A negative size or index changes
/// nothing. A failed allocation throws `std::bad_alloc` and leaves the table valid.
class CKmxTabSegment {
 public:
  /// Appending grows the table by `growBy` entries, and by at least one.
  CKmxTabSegment(int growBy);
  CKmxTabSegment(const CKmxTabSegment&) = delete;
  CKmxTabSegment& operator=(const CKmxTabSegment&) = delete;
  virtual ~CKmxTabSegment();

  /// Dumps the table to the host's debug output.
  virtual void Print();
  /// Sets the count. New entries are not initialised; storage never shrinks.
  virtual void SetSize(int size);
  /// Appends a segment. With `m_bNoDoublon`, not one equal to the last, in either direction.
  virtual void AddSegment(float x1, float y1, float x2, float y2);
  /// Empties the table and releases its storage.
  virtual void Destroy();

  /// Empties the table and keeps its storage.
  void Reset();
  /// Exchanges two stored segments, which may be the same one; with `reverse`, each lands reversed.
  void Invert(int i, int j, int reverse);
  /// Stores a segment, raising the count to `index + 1` if need be.
  void SetSegment(int index, float x1, float y1, float x2, float y2);

  /// Reorders and reverses the segments so that the loops stand one after another, and dumps the
  /// table before and after. Stops at the first end that nothing continues. Gives the number of
  /// loops begun, closed or not: 1 for fewer than two segments. Takes quadratic time.
  int Sort();
  /// Replaces the chains of `label` in a segment object by the first `nLoops` loops of a sorted
  /// table, with tag -2, and notifies the host.
  void CreateSegObj(CKmxString& objectName, int nLoops, CKmxString& label);
  /// Puts the first `nLoops` loops of a sorted table into one of the library's own lists.
  void CreateListSeg(CRecLstTabPoint& list, int nLoops);

  float* m_pX1 = nullptr;
  float* m_pY1 = nullptr;
  float* m_pX2 = nullptr;
  float* m_pY2 = nullptr;
  int m_nGrowBy;
  int m_nSize = 0;  ///< Capacity.
  int m_Nb = 0;     ///< Count.
  int m_bNoDoublon = 0;
};
