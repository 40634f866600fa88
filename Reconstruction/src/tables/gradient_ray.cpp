#include "tables/gradient_ray.h"

#include <boost/range/irange.hpp>

#include "frame/host_access.h"
#include "frame/numbers.h"

namespace reconstruction {
namespace {

/// Keeps the steps whose pixel along one axis is in `range`. Rounded or not, the pixels go one way
/// only, so bisection finds the very steps at which they enter and leave.
Steps clipped(Steps steps, IndexRange range, float origin, float direction) {
  const auto first_past = [&](long border) {
    const auto all = boost::irange(steps.begin, steps.end);
    const auto past = std::partition_point(all.begin(), all.end(), [&](long step) {
      return (pixel_at(origin, direction, static_cast<int>(step)) < border) == (direction >= 0);
    });
    return steps.begin + (past - all.begin());
  };
  const long low = first_past(range.first), high = first_past(long{range.first} + range.count);
  return {std::min(low, high), std::max(low, high)};
}

}  // namespace

int pixel_at(float origin, float direction, int steps) {
  return to_int(static_cast<float>(steps) * direction + origin + 0.5);
}

Steps steps_inside(const image* box, std::span<const float> origin,
                   std::span<const float> direction, int reach) {
  constexpr Axis kAxes[] = {Axis::kX, Axis::kY, Axis::kZ};
  const Steps none{-reach, -reach};
  if (!box || std::ranges::all_of(direction, [](float d) { return d == 0; })) return none;
  Steps steps{-reach, reach + 1L};
  for (std::size_t i = 0; i < origin.size(); ++i) {
    if (!std::isfinite(origin[i]) || !std::isfinite(direction[i])) return none;
    steps = clipped(steps, index_range(*box, kAxes[i]), origin[i], direction[i]);
  }
  return steps;
}

}  // namespace reconstruction
