// A contour set: the closed polygons of one object, filed by plane.
//
// Every array comes from `new[]` and belongs to the record that points to it. A pointer whose count
// is 0 is never released, whatever it holds.
#pragma once

namespace CGAL {

/// A closed polygon in pixel units. The first vertex is not repeated at the end.
struct Contour {
  int nbPoints;
  float* x;
  float* y;
  bool sens;         ///< True for a hole.
  Contour* pParent;  ///< The enclosing contour, in the same plane, or null.
};

struct ContoursPlan {
  float z;
  int nbContours;
  Contour* pContours;
};

struct ContourObj {
  float nbPlans;         ///< A whole number.
  ContoursPlan* pPlans;  ///< In ascending `z`.
};

}  // namespace CGAL
