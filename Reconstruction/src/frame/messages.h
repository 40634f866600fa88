// The library's catalogue of messages for the user, registered with the host at load.
#pragma once

#include <Kalmex/KmxUtil.h>

#include "frame/report_sites.h"

namespace reconstruction {

constexpr unsigned int IDS_REC_BAD_IMGSIZE = 0;

/// A message in the user's language. An unknown id is logged as coming from `caller`.
CKmxString message_text(unsigned int id, const Site& caller);

}  // namespace reconstruction
