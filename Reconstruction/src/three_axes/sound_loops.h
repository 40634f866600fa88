// Whether computed loops are fit to stand on a slice.
#pragma once

#include "tables/loop_list.h"

namespace reconstruction {

/// Whether the slice build will take the loops of one plane: their points are finite, and no two
/// edges, of one loop or of two, cross or run along each other. Loops of two points or fewer are
/// not looked at.
bool are_sound(const CRecLstTabPoint& loops);

}  // namespace reconstruction
