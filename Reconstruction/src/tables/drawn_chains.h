// The chains that stand for a label on a Z slice, as opposed to those cut from an object.
#pragma once

#include <Reconstruction/KmxTabSegment.h>

#include <vector>

#include "contours/chains.h"

namespace reconstruction {

/// The segments of each chain named exactly `label` and not written from a table. A chain that does
/// not end at its start gets a closing segment.
std::vector<std::vector<kchainseg>> drawn_chains(const CKmxString& base, int z,
                                                 const CKmxString& label);

/// Appends those segments to a table. Gives its count, or 0 for an object without chains.
int GetTabSegFromSegObj(const CKmxString& baseName, int, int z, CKmxTabSegment& table,
                        const CKmxString& label, int& nChains);

}  // namespace reconstruction
