// The contour sets that the library holds between calls.
#pragma once

#include <Kalmex/KmxUtil.h>
#include <Reconstruction/ContourSet.h>

#include <algorithm>
#include <span>

#include "frame/distances.h"
#include "frame/numbers.h"

namespace reconstruction {

// Plain data without destructors: the unload hook releases them, in no fixed order with the
// library's static destructors.
extern CGAL::ContourObj CGAL_curContour;
extern CGAL::ContourObj* CGAL_pContour;  ///< Entry k - 1 is the set of label k.
extern int CGAL_NbContours;
extern CKmxString* CGAL_pListHeadLabel;  ///< Entry k - 1 is the name of label k.

inline std::span<CGAL::ContoursPlan> planes_of(const CGAL::ContourObj& set) {
  return {set.pPlans, static_cast<std::size_t>(std::max(to_int(set.nbPlans), 0))};
}

inline std::span<CGAL::Contour> contours_of(const CGAL::ContoursPlan& plane) {
  return {plane.pContours, static_cast<std::size_t>(std::max(plane.nbContours, 0))};
}

/// Gives a contour without vertices its own copy of `points`.
void set_vertices(CGAL::Contour& contour, std::span<const Vec2> points);

/// The position of `contour` in `plane`, or -1.
int GetNumCnt(const CGAL::Contour* contour, const CGAL::ContoursPlan* plane);

/// Empties the current set without releasing anything.
int InitCurContour();

/// Releases the planes of a set and leaves it empty.
void release_planes(CGAL::ContourObj& set);
void release_label_list();

/// Releases the label list and `set`, or the current set if it is null.
int FreeContour(CGAL::ContourObj* set);

}  // namespace reconstruction
