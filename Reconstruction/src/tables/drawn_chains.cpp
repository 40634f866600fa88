/*
 * Picks the chains of a Z slice's object that carry a label, closes each into a loop of segments,
 * and can append those loops to one flat table while counting them.
 */
#include "tables/drawn_chains.h"

#include "contours/slice_objects.h"

namespace reconstruction {

std::vector<std::vector<kchainseg>> drawn_chains(const CKmxString& base, int z,
                                                 const CKmxString& label) {
  const CKmxString object = slice_object_name(base, Axis::kZ, z);
  if (!object_exists(object)) return {};
  std::vector<std::vector<kchainseg>> drawn;
  for (const Chain& chain : read_chains(object)) {
    if (!chain.has_label(label) || chain.tag() == ChainTag::kTables) continue;
    std::vector<kchainseg> segments = chain.segments();
    if (segments.empty()) continue;
    const Vec2 start = start_of(segments.front()), end = end_of(segments.back());
    // An open chain through (0,0), (5,0), (5,5) gains the segment (5,5) to (0,0); one already
    // closed gains none.
    if (end != start) segments.push_back(segment_between(end, start));
    drawn.push_back(std::move(segments));
  }
  return drawn;
}

int GetTabSegFromSegObj(const CKmxString& baseName, int, int z, CKmxTabSegment& table,
                        const CKmxString& label, int& nChains) {
  nChains = 0;
  const CKmxString object = slice_object_name(baseName, Axis::kZ, z);
  // An object without chains gives 0 whatever the table holds, while a missing one falls through
  // to `m_Nb`, which includes earlier segments.
  if (object_exists(object) && chain_count(object) == 0) return 0;
  for (const std::vector<kchainseg>& segments : drawn_chains(baseName, z, label)) {
    ++nChains;
    for (const kchainseg& s : segments) table.AddSegment(s.x1, s.y1, s.x2, s.y2);
  }
  return table.m_Nb;
}

}  // namespace reconstruction
