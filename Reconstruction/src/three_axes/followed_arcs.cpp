// Method 4 of the three-axis building.
#include <memory>

#include "frame/notices.h"
#include "frame/numbers.h"
#include "tables/loop_list.h"
#include "tables/table_access.h"
#include "three_axes/methods.h"

namespace reconstruction {
namespace {

/// Fills an empty list with the object's chains named exactly `label`.
void GetTabPointFromContour2(const CKmxString& object, CRecLstTabPoint& loops,
                             const CKmxString& label) {
  for (const Chain& chain : read_chains(object)) {
    CKmxErrorHandler::getInstance()->WriteInFile("Read");
    if (!chain.has_label(label)) continue;
    loops.SetSize(loops.m_Nb + 1);
    for (const Vec2 point : chain.points()) append(loops[loops.m_Nb - 1], point);
  }
}

/// Gives each crossing its position on the nearest loop. Without a loop it keeps none.
void FindInterPlanZ(const CRecLstTabPoint& loops, CRecTabInter& crossings, float limit) {
  for (int i = 0; i < crossings.m_Nb; ++i) {
    Vec2 foot;
    loops.GetOrthoPoint(crossings, i, foot.x, foot.y, limit, crossings.m_pChaine[i],
                        crossings.m_pIdPt[i], crossings.m_pDist[i]);
  }
}

/// One end of a gap: a Z object's loops with the crossings ranked along them, or the bare height
/// just beyond the tracing.
struct GapEnd {
  explicit GapEnd(long height) : z(height) {}

  GapEnd(const Tracing& tracing, const SliceObject& object)
      : z(object.index), is_traced(true), loop_count(count_traced_loops(object, tracing.label)) {
    constexpr float kLimit = 40;
    GetTabPointFromContour2(object.name, loops, tracing.label);
    find_crossings(tracing, object.index, crossings);
    FindInterPlanZ(loops, crossings, kLimit);
    crossings.CreateConvertTable(loops.m_Nb);
  }

  long z;
  bool is_traced = false;
  int loop_count = 0;  ///< As the slice build counts them, which is not quite as `loops` is read.
  CRecLstTabPoint loops;
  CRecTabInter crossings{kTableStep, 0};
};

/// Two crossings have no cyclic order, so it takes the areas to tell every loop's direction.
bool run_alike(const CRecLstTabPoint& lower, const CRecLstTabPoint& upper) {
  if (lower.m_Nb != upper.m_Nb) return false;
  for (int k = 0; k < lower.m_Nb; ++k) {
    if (lower[k].SngPolygArea() * upper[k].SngPolygArea() < 0) return false;
  }
  return true;
}

bool correspond(const GapEnd& lower, const GapEnd& upper) {
  if (lower.is_traced && upper.is_traced && !run_alike(lower.loops, upper.loops)) return false;
  return lower.crossings.IsSameOrder(upper.crossings);
}

/// The ends of a gap that are crossed as often as a missing plane, and so can guide its contours.
struct Guides {
  const GapEnd* lower;
  const GapEnd* upper;

  bool both() const { return lower && upper; }
  /// The end whose ranks number the crossings.
  const GapEnd& leading() const { return lower ? *lower : *upper; }
};

/// The piece of a new loop between the crossing of one rank and the next.
struct Span {
  int loop;
  int rank;
  int rank_count;
  Vec2 from;
  Vec2 to;
};

/// The span that starts at crossing `rank` of a loop, which may be one turn out of range.
Span span_at(int loop, const CKmxTabPoint& crossings, int rank) {
  rank %= crossings.m_Nb;
  return {loop, rank, crossings.m_Nb, vertex(crossings, rank), vertex(crossings, rank + 1)};
}

/// The point at fraction `u` of the arc that matches `span` on one of the guides.
std::optional<Vec2> arc_point(const GapEnd& guide, const Guides& guides, const Span& span,
                              float u) {
  Vec2 p;
  const bool found =
      guide.loops.GetXYCurviligne(guide.crossings, guides.leading().crossings, span.loop, span.rank,
                                  span.rank_count, u, p.x, p.y);
  return found ? std::optional(p) : std::nullopt;
}

/// A point told by a lower and an upper one: a share of the way between them, plus an offset.
struct Blend {
  float ratio;
  Vec2 offset;

  Vec2 of(Vec2 lo, Vec2 up) const { return lerp(lo, up, ratio) + offset; }
};

/// The blend that gives `crossing`. The ratio stays within 0 .. 1: where the object bulges beyond
/// both guides, extrapolating would magnify every small difference between them.
Blend blend_through(Vec2 crossing, Vec2 lo, Vec2 up) {
  const float spread = dist(lo, up);
  const bool beyond_lo = spread == 0 || dot(crossing - lo, up - lo) < 0;
  const float ratio = beyond_lo ? 0 : std::min(dist(lo, crossing) / spread, 1.f);
  return {ratio, crossing - lerp(lo, up, ratio)};
}

/// The blend of two guides that gives the crossing at which `span` starts.
std::optional<Blend> blend_at_start(const Guides& guides, const Span& span) {
  const std::optional<Vec2> lo = arc_point(*guides.lower, guides, span, 0);
  const std::optional<Vec2> up = arc_point(*guides.upper, guides, span, 0);
  return lo && up ? std::optional(blend_through(span.from, *lo, *up)) : std::nullopt;
}

class ArcFollower {
 public:
  ArcFollower(const Tracing& tracing, std::optional<GradientImages> gradient)
      : tracing_(tracing), gradient_(std::move(gradient)) {
    if (gradient_) contour_.CreateTmpImgForGrad(gradient_->x, gradient_->y);
  }

  void build_plane(int z, const GapEnd& lower, const GapEnd& upper) {
    CRecTabInter crossings(2 * kTableStep, 1);
    find_crossings(tracing_, z, crossings);
    const auto if_alike = [&](const GapEnd& end) {
      return end.crossings.m_Nb == crossings.m_Nb ? &end : nullptr;
    };
    const Guides guides{if_alike(lower), if_alike(upper)};
    if (crossings.m_Nb <= 2 || (!guides.lower && !guides.upper)) return;

    CRecLstTabPoint ranked;
    ranked.Load(crossings, guides.leading().crossings, guides.leading().loops.m_Nb);
    CRecLstTabPoint loops;
    loops.SetSize(ranked.m_Nb);
    for (int loop = 0; loop < ranked.m_Nb; ++loop) {
      trace_loop(z, guides, loop, ranked[loop]);
      loops[loop].Invert(contour_);
    }

    // Beyond the traced slices a body may end, but not between two of them.
    const bool is_cap = !lower.is_traced || !upper.is_traced;
    const int least = is_cap ? 0 : std::max(lower.loop_count, upper.loop_count);
    if (const std::optional<CKmxString> object = write_plane(tracing_, z, loops, least)) {
      SegClose(*object);
      notify_chains_written(*object);
    }
  }

 private:
  void trace_loop(int z, const Guides& guides, int loop, const CKmxTabPoint& crossings) {
    contour_.Reset();
    for (int j = 0; j < crossings.m_Nb; ++j) {
      const Span span = span_at(loop, crossings, j);
      if (guides.both()) {
        follow_both(guides, span, span_at(loop, crossings, j + 1));
      } else {
        follow_one(z, guides, span);
      }
    }
    if (gradient_ && guides.both()) {
      contour_.AdjustWith2dGrad(z, CKmxTabPoint::m_nTeinte, gradient_->x, gradient_->y, 0);
    }
    contour_.RemoveCross();
  }

  /// Between two traced slices: a blend of their arcs that passes through both crossings.
  void follow_both(const Guides& guides, const Span& span, const Span& next) {
    // The far end is taken as the next span's start. Reached along this span's arcs it would be
    // rounded, and guides that meet there would seem a hair apart.
    const std::optional<Blend> first = blend_at_start(guides, span);
    const std::optional<Blend> last = blend_at_start(guides, next);
    if (!first || !last) return;
    walk(span, [&](float u) {
      const Blend blend{std::lerp(first->ratio, last->ratio, u),
                        lerp(first->offset, last->offset, u)};
      return blend.of(*arc_point(*guides.lower, guides, span, u),
                      *arc_point(*guides.upper, guides, span, u));
    });
  }

  /// Beyond the traced slices: the chord near the crossings, the guide's arc near the guide.
  void follow_one(int z, const Guides& guides, const Span& span) {
    const auto arc = [&](float u) { return arc_point(guides.leading(), guides, span, u); };
    if (!arc(0)) return;
    const auto to_guide = static_cast<float>(std::abs(z - guides.leading().z));
    walk(span, [&](float u) {
      const float to_crossing = std::min(u, 1 - u) * dist(span.from, span.to);
      return lerp(lerp(span.from, span.to, u), *arc(u), to_crossing / (to_crossing + to_guide));
    });
  }

  /// Appends `point_at(u)` for each step along the span's chord. The next span supplies its end.
  void walk(const Span& span, auto point_at) {
    const float length = dist(span.from, span.to);
    if (!std::isfinite(length)) return;
    for (double d = 0; d < length; d += step_) {
      append(contour_, point_at(static_cast<float>(d / length)));
    }
  }

  const Tracing& tracing_;
  std::optional<GradientImages> gradient_;
  float step_ = 3 * spacing_factor();
  CKmxTabPoint contour_{kTableStep, 0};  ///< Also owns the working images of the snapping.
};

/// Tells the host which gap comes next, and asks whether to go on.
bool may_process(int pair, int z_object_count) {
  const KmxExternalFunction& host = *KmxExternalFunction::getInstance();
  if (host.statusText) host.statusText(formatted("Process %ld/%ld", pair, z_object_count).c_str());
  return !host.stopQuery || host.stopQuery() != 0;
}

void fill_gaps(const Tracing& tracing, HeightRange range, int zStep, ArcFollower follower) {
  const int count = static_cast<int>(tracing.z_objects.size());
  auto lower = std::make_unique<GapEnd>(range.zmin - 1L);
  for (int k = -1; k < count; ++k) {
    const SliceObject* object = k + 1 < count ? &tracing.z_objects[k + 1] : nullptr;
    const long top = object ? object->index : range.zmax + 1L;
    if (top - lower->z > 1 && !may_process(k, count)) return;
    auto upper =
        object ? std::make_unique<GapEnd>(tracing, *object) : std::make_unique<GapEnd>(top);
    if (correspond(*lower, *upper)) {
      for (const int z : heights_between(lower->z, top, zStep)) {
        follower.build_plane(z, *lower, *upper);
      }
    }
    lower = std::move(upper);
  }
}

}  // namespace

int ComputeNewContour4(const Tracing& tracing, int zStep, std::optional<GradientImages> gradient) {
  const std::optional<HeightRange> range = range_to_build(tracing);
  if (!range) return -1;
  fill_gaps(tracing, *range, zStep, ArcFollower(tracing, std::move(gradient)));
  notify_progress(0);
  return 1;
}

}  // namespace reconstruction
