#pragma once

#include <optional>
#include <vector>

#include "slices/solid.h"

namespace reconstruction {

/// The solids behind the first `n` handles of an array; none if one of them is null.
inline std::optional<std::vector<const Solid*>> solids_of(int** handles, int n) {
  std::vector<const Solid*> solids;
  for (int i = 0; i < n; ++i) {
    if (!handles || !handles[i]) return std::nullopt;
    solids.push_back(&solid_of(handles[i]));
  }
  return solids;
}

}  // namespace reconstruction
