// What the stand-in offers beyond the host's interface, for programs that play the host.
// The library never includes this header.
#pragma once

#include <Kalmex/KmxUtil.h>

#include <functional>
#include <string>
#include <vector>

namespace stand_in {

struct Notice {
  int service;
  int message;
  std::vector<KmxVariant> arguments;  ///< Without the trailing empty ones.

  bool operator==(const Notice&) const = default;
};

struct LogEntry {
  std::string logger;
  int level;
  std::string text;
  std::string file;
  int line;

  bool operator==(const LogEntry&) const = default;
};

/// Whatever has no listener is dropped.
struct Listeners {
  std::function<void(const Notice&)> notice;
  std::function<void(const CKmxError&)> error;  ///< Called by `ProcessError`.
  std::function<void(const std::string&)> error_log;
  std::function<void(const std::string&)> debug_line;
  std::function<void(const LogEntry&)> log;
};

Listeners& listeners();

/// Makes `isDiskPath` true for an existing image.
void put_on_disk(const char* image_name);

void reset_utilities();
void reset_images();
void reset_segment_objects();

/// Starts afresh. Only the registered messages stay.
inline void reset() {
  reset_utilities();
  reset_images();
  reset_segment_objects();
}

}  // namespace stand_in
