// Second moments of solids made of tetrahedra, in single precision.
#pragma once

#include <array>

namespace reconstruction {

/// About the centroid and per unit volume: xx, xy, xz, yy, yz, zz.
using Moments = std::array<float, 6>;

struct Body {
  float volume;
  std::array<float, 3> centroid;
  Moments moments;
};

/// Four corners of three coordinates each.
using Corners = std::array<std::array<float, 3>, 4>;

/// The volume and the moments of one tetrahedron.
void CgalCompute3DInertia(Corners corners, float& volume, Moments& moments);

/// The union of two bodies, by the parallel-axis rule. A body of volume 0 adds nothing.
Body AddInertia3D(const Body& a, const Body& b);

}  // namespace reconstruction
