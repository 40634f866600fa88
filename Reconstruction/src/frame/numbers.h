// Numbers on their way to the host.
#pragma once

#include <algorithm>
#include <boost/format.hpp>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace reconstruction {

/// Truncates toward zero. What does not fit saturates, and NaN gives 0.
inline int to_int(double value) {
  using Limits = std::numeric_limits<int>;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

/// printf-style formatting that ignores the locale of the host process.
std::string formatted(const char* pattern, const auto&... values) {
  return (boost::format(pattern, std::locale::classic()) % ... % values).str();
}

}  // namespace reconstruction
