/*
 * Sends each notice to the host as a service and message number with its arguments, through one
 * dispatcher. `StatusLine` also steers a flag in the host's settings around the texts it shows.
 */
#include "frame/notices.h"

#include <Kalmex/ServiceHandler.h>

namespace reconstruction {
namespace {

struct Channel {
  int service;
  int message;
};

constexpr Channel kStatusText{5, 1048};
constexpr Channel kProgress{5, 1049};
constexpr Channel kChainsWritten{3, 4200};
constexpr Channel kObjectEmptied{6, 4201};

void dispatch(Channel channel, const auto&... arguments) {
  // Adds one empty argument per call until there are seven; a progress notice, with one of its
  // own, gets six.
  if constexpr (sizeof...(arguments) < 7) {
    dispatch(channel, arguments..., CService::m_vEmpty);
  } else {
    CService::DispatchMessage(channel.service, channel.message, arguments...);
  }
}

void send_status(const char* text) { dispatch(kStatusText, 1, 0, text); }

}  // namespace

void notify_progress(int percent) { dispatch(kProgress, percent); }
void notify_chains_written(const char* object) { dispatch(kChainsWritten, object); }
void notify_object_emptied(const char* object) { dispatch(kObjectEmptied, object, 5); }

// `saved_flag_` is read through `flag_`, so `flag_` must stay declared first.
StatusLine::StatusLine() : flag_(CKmxSettingDoc::getInstance()->statusFlag), saved_flag_(flag_) {}

StatusLine::~StatusLine() { flag_ = saved_flag_; }

void StatusLine::show(const std::string& text) {
  flag_ = 1;
  send_status(text.c_str());
  flag_ = 0;
}

void StatusLine::clear() { send_status(""); }

}  // namespace reconstruction
