/*
 * Finds where a label's X and Y contours cross a given height, and puts the loops built from those
 * crossings on the missing Z slice. A building method first asks range_to_build whether there is
 * work, lists the heights of a gap with heights_between, takes the crossings at one height from
 * find_crossings, and hands its finished loops to write_plane. FindInter keeps one sorting table
 * for all its calls, so they must not run at the same time.
 */
#include "three_axes/tracing.h"

#include "frame/numbers.h"
#include "tables/table_access.h"
#include "three_axes/sound_loops.h"

namespace reconstruction {
namespace {

/// Calls `visit` with the first coordinate of each point where a segment meets height `z`. A
/// segment owns its lower end only, so a contour that passes through at a vertex counts once.
void for_each_crossing(const kchainseg& s, float z, auto visit) {
  // The strict side rules out y1 == y2, so the division is never by zero. From y1 = 2 to y2 = 5,
  // height 2 is met, while height 5 is left to the segment that goes on from there.
  if ((s.y1 <= z && z < s.y2) || (s.y2 <= z && z < s.y1)) {
    visit(s.x1 + (s.x2 - s.x1) * ((z - s.y1) / (s.y2 - s.y1)));
  } else if (s.y1 == z && s.y2 == z) {
    // A flat segment gives both its ends, and FindInter leaves repeated points to
    // AddPointNoDoublon.
    visit(s.x1);
    visit(s.x2);
  }
}

}  // namespace

std::vector<kchainseg> first_contour(const CKmxString& object, const CKmxString& label) {
  for (const Chain& chain : read_chains(object)) {
    if (chain.has_label(label)) return chain.segments();
  }
  return {};
}

void FindMinMaxZ(const CKmxString& label, HeightRange& range, const SliceObjects& transverse) {
  const auto include = [&](float height) {
    if (!std::isfinite(height)) return;
    range.zmin = std::min(range.zmin, to_int(height + 0.5));
    range.zmax = std::max(range.zmax, to_int(height));
  };
  for (const SliceObject& object : transverse) {
    const std::vector<kchainseg> segments = first_contour(object.name, label);
    for (const kchainseg& segment : segments) include(segment.y1);
    if (!segments.empty()) include(segments.back().y2);
  }
}

std::optional<HeightRange> range_to_build(const Tracing& tracing) {
  // Relies on the Z objects being in ascending order of index.
  HeightRange range{tracing.z_objects.front().index, tracing.z_objects.back().index};
  FindMinMaxZ(tracing.label, range, tracing.y_objects);
  FindMinMaxZ(tracing.label, range, tracing.x_objects);
  // Heights 10 to 20 are 11 in number, so 10 objects give nothing and 9 give the range.
  if (std::ssize(tracing.z_objects) >= long{range.zmax} - range.zmin) return std::nullopt;
  return range;
}

void FindInter(const CKmxString& label, const SliceObjects& transverse, int z,
               CKmxTabPoint& crossings, Axis axis) {
  static CKmxTabPoint SortTab(kTableStep, 0);
  const bool is_y = axis == Axis::kY;
  for (const SliceObject& object : transverse) {
    SortTab.Reset();
    const auto slice = static_cast<float>(object.index);
    for (const kchainseg& segment : first_contour(object.name, label)) {
      for_each_crossing(segment, static_cast<float>(z), [&](float c) {
        // With c = 3 on slice 7, a Y slice gives (3, 7) and an X slice (7, 3).
        append(SortTab, is_y ? Vec2{c, slice} : Vec2{slice, c});
      });
    }
    SortTab.Sort(is_y);  // Along the slice: by x on a Y slice, by y on an X slice.
    for (int i = 0; i < SortTab.m_Nb; ++i) {
      crossings.AddPointNoDoublon(SortTab.m_pX[i], SortTab.m_pY[i]);
    }
  }
}

void find_crossings(const Tracing& tracing, int z, CKmxTabPoint& crossings) {
  crossings.Reset();
  // X before Y at every height: the entry-by-entry match between heights rests on this order.
  FindInter(tracing.label, tracing.x_objects, z, crossings, Axis::kX);
  FindInter(tracing.label, tracing.y_objects, z, crossings, Axis::kY);
}

std::vector<int> heights_between(long lower, long upper, int step) {
  std::vector<int> heights;
  // Between 10 and 15 a step of 2 gives 11 and 13; between 10 and 11 there is nothing.
  for (long z = lower + 1; z < upper; z += step) heights.push_back(static_cast<int>(z));
  return heights;
}

int count_traced_loops(const SliceObject& object, const CKmxString& label) {
  return static_cast<int>(std::ranges::count_if(read_chains(object.name), [&](const Chain& chain) {
    return chain.is_polygon() && chain.is_contour_of(label);
  }));
}

std::optional<CKmxString> write_plane(const Tracing& tracing, int z, const CRecLstTabPoint& loops,
                                      int least) {
  std::vector<const CKmxTabPoint*> polygons;
  for (int k = 0; k < loops.m_Nb; ++k) {
    if (is_polygon(loops[k])) polygons.push_back(&loops[k]);
  }
  // All tests come before ReinitContour, so a refusal leaves the slice as it was. The cheap counts
  // go first, since are_sound compares the edges pair by pair.
  if (polygons.empty() || std::ssize(polygons) < least || !are_sound(loops)) return std::nullopt;

  CKmxString object = slice_object_name(tracing.base, Axis::kZ, z);
  int chain = ReinitContour(object, loops.m_Nb, tracing.label);
  for (const CKmxTabPoint* polygon : polygons) {
    AddContourOnContour(object, tracing.label, chain++, polygon->m_pX, polygon->m_pY, polygon->m_Nb,
                        true, ChainTag::kThreeAxes);
  }
  return object;
}

}  // namespace reconstruction
