// The two ways of building missing Z contours. Each gives -1 if there is nothing to build, else 1.
#pragma once

#include <optional>

#include "three_axes/tracing.h"

namespace reconstruction {

/// Method 3: resamples the polygon of a plane's crossings and pulls it toward the Z contours below
/// and above.
int ComputeNewContour2(const Tracing& tracing, int zStep);

struct GradientImages {
  CKmxString x;
  CKmxString y;
};

/// Method 4: follows the arcs of the Z contours below and above from one crossing to the next. With
/// gradient images, the contours between two Z objects are then snapped to them.
int ComputeNewContour4(const Tracing& tracing, int zStep, std::optional<GradientImages> gradient);

}  // namespace reconstruction
