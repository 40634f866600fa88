// Reads the contour text file.
#pragma once

#include <Reconstruction/ContourSet.h>

#include <istream>

namespace CGAL {

/// Reads a set, with its planes in ascending height, without releasing what `set` held. Where the
/// input ends early or makes no sense, `in` fails and `set` holds what came before.
std::istream& operator>>(std::istream& in, ContourObj& set);

}  // namespace CGAL
