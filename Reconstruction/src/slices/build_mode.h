// Which filters of non-solid connections end a slice build.
#pragma once

namespace reconstruction {

extern int SOLIDLIGHT;  ///< The cluster test.
extern int SOLIDHEAVY;  ///< Without `SOLIDLIGHT`: the cluster test together with the edge test.
extern int HEAVY;       ///< Afterwards, the edge test until nothing changes.

}  // namespace reconstruction
