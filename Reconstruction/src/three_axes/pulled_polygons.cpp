// Method 3 of the three-axis building.
#include "frame/notices.h"
#include "frame/numbers.h"
#include "tables/table_access.h"
#include "three_axes/methods.h"

namespace reconstruction {
namespace {

/// Appends the object's first contour of the label, with its last point, which repeats the first.
void GetTabPointFromContour(const CKmxString& object, CKmxTabPoint& table,
                            const CKmxString& label) {
  const std::vector<kchainseg> segments = first_contour(object, label);
  for (const kchainseg& segment : segments) append(table, start_of(segment));
  if (!segments.empty()) append(table, end_of(segments.back()));
}

struct TracedContour {
  TracedContour(const SliceObject& object, const CKmxString& label)
      : z(object.index), loop_count(count_traced_loops(object, label)) {
    GetTabPointFromContour(object.name, points, label);
  }

  /// Where the normal line at vertex `i` of `polygon` meets this contour, or the vertex itself.
  Vec2 foot_of(CKmxTabPoint& polygon, int i) {
    constexpr float kLimit = 50;
    Vec2 foot;
    polygon.GetOrthoPoint2(points, i, foot.x, foot.y, kLimit);
    return foot;
  }

  int z;
  int loop_count;  ///< Of the whole slice, though only the first is followed.
  CKmxTabPoint points{kTableStep, 1};
};

void build_plane(const Tracing& tracing, int z, TracedContour& lower, TracedContour& upper,
                 int sample_step) {
  CKmxTabPoint crossings(2 * kTableStep, 1);
  find_crossings(tracing, z, crossings);
  if (crossings.m_Nb <= 2) return;
  crossings.SortPtByAngle();
  CKmxTabPoint samples(0, 0);
  samples.EquiDist(crossings, sample_step, 1);

  // A sample trusts the crossings or the traced contours, whichever it lies nearer to.
  const float fraction = static_cast<float>(z - lower.z) / static_cast<float>(upper.z - lower.z);
  const auto to_contour = static_cast<float>(std::min(z - lower.z, upper.z - z));
  CRecLstTabPoint loops;
  loops.SetSize(1);
  CKmxTabPoint& contour = loops[0];
  for (int i = 0; i < samples.m_Nb; ++i) {
    const Vec2 between = lerp(lower.foot_of(samples, i), upper.foot_of(samples, i), fraction);
    const float to_crossing = samples.GetDistMin(i, crossings.m_pX, crossings.m_pY, crossings.m_Nb);
    append(contour, lerp(vertex(samples, i), between, to_crossing / (to_crossing + to_contour)));
  }
  contour.RemoveCross();

  const int least = std::max(lower.loop_count, upper.loop_count);
  if (const auto object = write_plane(tracing, z, loops, least)) notify_chains_written(*object);
}

}  // namespace

int ComputeNewContour2(const Tracing& tracing, int zStep) {
  if (!range_to_build(tracing)) return -1;
  const int sample_step = to_int(5 * spacing_factor());
  const int pairs = static_cast<int>(tracing.z_objects.size()) - 1;
  for (int k = 0; k < pairs; ++k) {
    notify_progress(100 * k / pairs);
    TracedContour lower(tracing.z_objects[k], tracing.label);
    TracedContour upper(tracing.z_objects[k + 1], tracing.label);
    for (const int z : heights_between(lower.z, upper.z, zStep)) {
      build_plane(tracing, z, lower, upper, sample_step);
    }
  }
  notify_progress(0);
  return 1;
}

}  // namespace reconstruction
