#pragma once

#include <optional>

namespace reconstruction {

/// The values are the host's axis codes.
enum class Axis { kZ = 1, kY = 2, kX = 3 };

inline std::optional<Axis> axis_of_code(int code) {
  if (code < static_cast<int>(Axis::kZ) || code > static_cast<int>(Axis::kX)) return std::nullopt;
  return static_cast<Axis>(code);
}

}  // namespace reconstruction
