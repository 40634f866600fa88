// The contours of one plane, refined until every edge is a Gabriel edge. Such an edge appears in
// any Delaunay triangulation of the points, so the slabs contain it without being told.
#pragma once

#include <Reconstruction/ContourSet.h>

#include <iostream>
#include <vector>

#include "slices/solid.h"

namespace reconstruction {

struct PlaneRings {
  std::vector<Point> points;            ///< Distinct, in the order in which the rings reach them.
  std::vector<std::vector<int>> rings;  ///< Indices into `points`.
};

/// No ring for a contour that has no area to enclose or that repeats an earlier one. Raises a host
/// error if a number is not finite, or if contours cross or come too close to be refined. Points
/// at which contours touch are told to `warnings`.
PlaneRings conforming_rings(const CGAL::ContoursPlan& plane, std::ostream& warnings = std::cerr);

}  // namespace reconstruction
