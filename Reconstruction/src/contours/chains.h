// The chains of one of the host's segment objects: reading, writing and deleting them.
#pragma once

#include <Kalmex/AccessKalmlib.h>
#include <Kalmex/KmxUtil.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/distances.h"

namespace reconstruction {

/// Who wrote a chain. Any other value is the user's.
enum class ChainTag { kThreeAxes = -1, kTables = -2 };

/// A chain as it stood when it was read. Its segments are fetched on demand.
struct Chain {
  std::string object;
  int index;
  kchain record;

  std::string name() const;
  ChainTag tag() const { return static_cast<ChainTag>(record.tag); }
  bool is_polygon() const { return record.nbPoints > 2; }

  /// The empty label matches every chain, in both tests. Both compare only as much of a label as
  /// is stored, and so know one that was cut when it was written.
  bool has_label(const CKmxString& label) const;
  bool has_label_ignoring_case(const CKmxString& label) const;
  /// Whether it goes into the contour set of `label`, which sections cut from an object do not.
  bool is_contour_of(const CKmxString& label) const;

  std::optional<int> enclosing_chain() const;
  bool is_hole() const;

  std::vector<kchainseg> segments() const;
  /// The start of every segment.
  std::vector<Vec2> points() const;
};

inline Vec2 start_of(const kchainseg& segment) { return {segment.x1, segment.y1}; }
inline Vec2 end_of(const kchainseg& segment) { return {segment.x2, segment.y2}; }
inline kchainseg segment_between(Vec2 from, Vec2 to) { return {0, from.x, from.y, to.x, to.y, {}}; }

bool object_exists(const char* object);

/// 0 when the host has no valid information on the object.
int chain_count(const char* object);
std::vector<Chain> read_chains(const char* object);

/// Deletes the chains that `doomed` picks, and gives the number of those that stay.
int delete_chains_if(const char* object, const std::function<bool(const Chain&)>& doomed);

/// Whether the object exists and holds a chain named exactly `label`, whoever wrote it.
int HasUserContourForLabel(const CKmxString& object, const CKmxString& label);
/// Whether the object holds a polygon named `label`, ignoring case.
int isSegFromLabel(const CKmxString& object, const CKmxString& label);

/// Makes an object ready for new chains of `label`: creates it, or deletes the label's chains.
/// Gives the index at which to write the first one.
int ReinitContour(const char* object, int nChains, const CKmxString& label);

/// Writes a polygon as chain number `chain`. A label too long for the record is cut.
void AddContourOnContour(const char* object, const CKmxString& label, int chain, const float* x,
                         const float* y, int n, bool closed, ChainTag tag);

/// Begins a chain at (x, y), or extends the object's last chain to it.
void AddPointOnContour(const char* object, float x, float y, bool start);

void SegClose(const char* object);

}  // namespace reconstruction
