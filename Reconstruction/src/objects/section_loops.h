// The section of an object by a plane, as closed loops.
#pragma once

#include <span>
#include <vector>

#include "objects/cutting_plane.h"

namespace reconstruction {

using Loop = std::vector<Vec2>;

/// The loops whose even-odd interior is the union of the sections just below and just above the
/// plane. `faces` must include every boundary face that meets it.
std::vector<Loop> section_loops(std::span<const BoundaryFace> faces, const CuttingPlane& plane);

}  // namespace reconstruction
