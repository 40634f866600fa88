// Reads the contour text file.
#pragma once

#include <Reconstruction/ContourSet.h>

#include <istream>

namespace CGAL {

/// Reads a set, with its planes in ascending height, without releasing what `set` held. Where the
/// input ends early or makes no sense, `set` holds what came before and `in` fails, unless the
/// input ends within the last contour of all. That contour is then merely left without vertices.
std::istream& operator>>(std::istream& in, ContourObj& set);

}  // namespace CGAL
