/*
 * Reads the chain records of a host segment object as snapshots, whose segments are fetched from
 * the host only on request, and writes chains back. ReinitContour comes before the writing: it
 * opens or clears the object, gives the index for AddContourOnContour, and sets bStartSeg, which
 * the next AddPointOnContour that starts a chain uses up. After a deletion, earlier snapshots may
 * carry outdated indices.
 */
#include "contours/chains.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace reconstruction {
namespace {

constexpr int kAppend = -1;

/// Whether `AddPointOnContour` has yet to begin a chain since `ReinitContour`.
int bStartSeg = 0;

/// As much of a label as fits in a chain's record before the closing zero.
std::string_view as_stored(std::string_view label) {
  return label.substr(0, sizeof kchain::name - 1);
}

void open_for_writing(const char* object, int nChains) {
  constexpr int kWrite = 1;
  int options = 17;
  IpSegOpen(object, kWrite, nullptr, &nChains, &options);
}

}  // namespace

// A name that fills its whole field has no closing zero, so the length is bounded by the field.
std::string Chain::name() const { return {record.name, strnlen(record.name, sizeof record.name)}; }

bool Chain::has_label(const CKmxString& label) const {
  // The temporary from name() lives until the end of the full expression, so the view into it is
  // valid for the comparison but must not be kept in a variable.
  return label.empty() || as_stored(name()) == as_stored(label);
}

bool Chain::has_label_ignoring_case(const CKmxString& label) const {
  const auto stored = [](std::string_view text) {
    return CKmxString(std::string(as_stored(text)));
  };
  return label.empty() || stored(label).CompareNoCase(stored(name())) == 0;
}

bool Chain::is_contour_of(const CKmxString& label) const {
  return tag() != ChainTag::kTables && has_label_ignoring_case(label);
}

std::optional<int> Chain::enclosing_chain() const {
  constexpr int kInHierarchy = 2;
  if (record.type != kInHierarchy || record.parent == -1 || record.parent == index) return {};
  return record.parent;
}

bool Chain::is_hole() const {
  constexpr int kOuter = 1;
  return enclosing_chain() && record.orientation != kOuter;
}

std::vector<kchainseg> Chain::segments() const {
  std::vector<kchainseg> all(std::max(record.nbPoints, 0));
  for (int k = 0; k < record.nbPoints; ++k) IpReadSeg(object.c_str(), index, k, &all[k]);
  return all;
}

std::vector<Vec2> Chain::points() const {
  std::vector<Vec2> all;
  std::ranges::transform(segments(), std::back_inserter(all), start_of);
  return all;
}

bool object_exists(const char* object) {
  int exists = 0;
  IpSegExist(object, &exists);
  return exists != 0;
}

int chain_count(const char* object) {
  constexpr int kCountRequest = 14;
  // `valid` starts at 0, so a call that leaves it alone counts as no information.
  int count = 0, chain = -1, unused[2] = {}, valid = 0;
  GetChainInfo(object, kCountRequest, &count, &chain, &unused[0], &unused[1], &valid);
  return valid ? std::max(count, 0) : 0;
}

std::vector<Chain> read_chains(const char* object) {
  std::vector<Chain> chains;
  for (int i = 0, count = chain_count(object); i < count; ++i) {
    chains.push_back({object, i, {}});
    IpReadChain(object, i, &chains.back().record);
  }
  return chains;
}

int delete_chains_if(const char* object, const std::function<bool(const Chain&)>& doomed) {
  int kept = 0;
  // Walks a snapshot taken before the first deletion. With chains 0 to 3, of which 1 and 2 are
  // doomed, it deletes index 1 twice and returns 2. The test must go by the record, since
  // segments() would ask the host with an index that may have shifted.
  for (const Chain& chain : read_chains(object)) {
    if (doomed(chain)) {
      IpDeleteOneChain(object, kept);  // It has moved down over those deleted before it.
    } else {
      ++kept;
    }
  }
  return kept;
}

int HasUserContourForLabel(const CKmxString& object, const CKmxString& label) {
  return !object.empty() && object_exists(object) &&
         std::ranges::any_of(read_chains(object),
                             [&](const Chain& chain) { return chain.has_label(label); });
}

int isSegFromLabel(const CKmxString& object, const CKmxString& label) {
  return std::ranges::any_of(read_chains(object), [&](const Chain& chain) {
    return chain.is_polygon() && chain.has_label_ignoring_case(label);
  });
}

int ReinitContour(const char* object, int nChains, const CKmxString& label) {
  if (!object) return 0;
  bStartSeg = 1;
  const bool exists = object_exists(object);
  if (!exists || chain_count(object) == 0) {
    if (exists) SegClose(object);
    open_for_writing(object, nChains);
    return 0;
  }
  // The chains that stay are numbered 0 to kept - 1, so `kept` is the next free index.
  const int kept =
      delete_chains_if(object, [&](const Chain& chain) { return chain.has_label(label); });
  const kchain blank{};  // The host expects one after deletions; it adds no chain.
  IpWriteChain(object, kAppend, &blank);
  return kept;
}

void AddContourOnContour(const char* object, const CKmxString& label, int chain, const float* x,
                         const float* y, int n, bool closed, ChainTag tag) {
  if (n <= 0) return;
  kchain record{};
  record.nbPoints = n;
  record.closed = closed;
  record.tag = static_cast<int>(tag);
  // The record starts zeroed and as_stored leaves at least one byte, so the name stays terminated.
  std::ranges::copy(as_stored(label), record.name);
  IpWriteChain(object, chain, &record);
  for (int k = 0; k < n; ++k) {
    // The modulo joins the last point to the first, whatever `closed` says: n = 4 gives 0-1, 1-2,
    // 2-3 and 3-0.
    const int next = (k + 1) % n;
    const kchainseg segment = segment_between({x[k], y[k]}, {x[next], y[next]});
    IpWriteSeg(object, chain, k, &segment);
  }
}

void AddPointOnContour(const char* object, float x, float y, bool start) {
  // Both statics outlive the call and are not tied to an object, so one chain must be finished
  // before the next is begun.
  static Vec2 last_point;
  static int segment_count = 0;
  const Vec2 point{x, y};
  if (start) {
    kchain record{};
    record.nbPoints = 1;
    record.closed = 1;
    IpWriteChain(object, std::exchange(bStartSeg, 0) ? 0 : kAppend, &record);
    segment_count = 0;
  } else if (point != last_point) {
    // A repeated point adds nothing: a start at (0, 0), then (1, 0) twice and (1, 1), gives
    // segments 0 and 1.
    const kchainseg segment = segment_between(last_point, point);
    IpChangeSeg(object, chain_count(object) - 1, segment_count++, 0, &segment);
  }
  last_point = point;
}

void SegClose(const char* object) { IpSegClose(object); }

}  // namespace reconstruction
