// The segment objects of an image, one per slice: their names, and which of them hold a label.
#pragma once

#include <Kalmex/KmxUtil.h>

#include <vector>

#include "frame/host_access.h"

namespace reconstruction {

struct SliceObject {
  CKmxString name;
  int index;
};

/// In ascending index.
using SliceObjects = std::vector<SliceObject>;

CKmxString slice_object_name(const CKmxString& base, Axis axis, int index);

/// The objects along one axis of a volume that hold a polygon of `label`, ignoring case.
SliceObjects find_slice_objects(const image& volume, const CKmxString& base, Axis axis,
                                const CKmxString& label);

/// The same for the images of a series.
SliceObjects find_series_objects(const image& series, const CKmxString& base,
                                 const CKmxString& label);

}  // namespace reconstruction
