// A label traced along three axes: what both methods of building the missing Z contours share.
//
// On an X slice a chain's coordinates are (y, z), on a Y slice (x, z): the second is the height.
#pragma once

#include <Reconstruction/KmxTabPoint.h>

#include <optional>
#include <vector>

#include "contours/chains.h"
#include "contours/slice_objects.h"
#include "tables/loop_list.h"

namespace reconstruction {

struct Tracing {
  CKmxString base;
  CKmxString label;
  SliceObjects z_objects;  ///< Never empty.
  SliceObjects x_objects;
  SliceObjects y_objects;
};

struct HeightRange {
  int zmin;
  int zmax;
};

/// The segments of the first chain named exactly `label`; none if there is no such chain.
std::vector<kchainseg> first_contour(const CKmxString& object, const CKmxString& label);

/// Widens `range` to the heights that the transverse contours reach.
void FindMinMaxZ(const CKmxString& label, HeightRange& range, const SliceObjects& transverse);

/// The heights that the tracing spans, unless at most one of them lacks a Z object.
std::optional<HeightRange> range_to_build(const Tracing& tracing);

/// Appends the points, not yet in `crossings`, where the objects of one axis cross height `z`.
void FindInter(const CKmxString& label, const SliceObjects& transverse, int z,
               CKmxTabPoint& crossings, Axis axis);

/// Replaces `crossings` by those of both transverse axes. The order is the same at every height, so
/// two heights with equally many crossings correspond entry by entry.
void find_crossings(const Tracing& tracing, int z, CKmxTabPoint& crossings);

/// Every `step`-th height strictly between two others.
std::vector<int> heights_between(long lower, long upper, int step);

/// The number of bodies and holes that the slice build finds on a Z object.
int count_traced_loops(const SliceObject& object, const CKmxString& label);

/// Replaces the label's chains at a missing height by the polygons among `loops`, and gives the
/// name of their object. Nothing is touched if they are not sound, which would end the slice build,
/// or fewer than `least`, which would cut a body in two: the slice build bridges a gap instead.
std::optional<CKmxString> write_plane(const Tracing& tracing, int z, const CRecLstTabPoint& loops,
                                      int least);

}  // namespace reconstruction
