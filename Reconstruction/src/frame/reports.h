// What the library tells the host when something goes wrong, and its debug output.
#pragma once

#include <Kalmex/KmxUtil.h>

#include <string>

#include "frame/report_sites.h"

namespace reconstruction {

void write_log(KmxLoggerLevel level, const std::string& text, const Site& site);

/// Unless the condition holds, logs it and throws `ReconstructionException`.
void require(bool holds, const AssertionSite& assertion);

/// Records an error with the host's handler.
void record_error(const ErrorSite& error, const std::string& text);

/// Records an error and throws it as a `CKmxError*`, which the catcher does not own.
[[noreturn]] void raise_error(const ErrorSite& error, const std::string& text);

void debug_line(const auto&... items) {
  if constexpr (sizeof...(items) < 14) {
    debug_line(items..., "");
  } else {
    KMXDEBUG(items...);
  }
}

}  // namespace reconstruction
