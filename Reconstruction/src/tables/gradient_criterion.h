// The choice of the best place along a normal, for contours and for surfaces alike.
#pragma once

#include <cmath>

#include "tables/gradient_ray.h"

namespace reconstruction {

/// The values are the host's. Under any other value nothing is ever better.
enum class Criterion { kSmallest = 0, kLargest = 1, kLargestMagnitude = 2 };

inline bool is_better(Criterion criterion, float candidate, float best) {
  switch (criterion) {
    case Criterion::kSmallest:
      return candidate < best;
    case Criterion::kLargest:
      return candidate > best;
    case Criterion::kLargestMagnitude:
      return std::abs(candidate) > std::abs(best);
  }
  return false;
}

/// The step in -reach .. reach with the best `score(step)`. Step 0 wins a tie, then the lowest.
/// Steps beyond `inside` must score 0. Of each run of those only the first can win, and is tried.
int best_step(Criterion criterion, int reach, Steps inside, auto score) {
  int chosen = 0;
  float best = score(0);
  const auto consider = [&](long step) {
    if (step == 0 || step > reach) return;
    const float candidate = score(static_cast<int>(step));
    if (is_better(criterion, candidate, best)) {
      chosen = static_cast<int>(step);
      best = candidate;
    }
  };
  if (inside.begin > -reach) consider(-reach);
  for (long step = inside.begin; step < inside.end; ++step) consider(step);
  consider(inside.end);
  return chosen;
}

}  // namespace reconstruction
