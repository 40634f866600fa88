// The label list: the names that an image's header gives to its labels 1, 2, ...
#pragma once

#include <Kalmex/KmxUtil.h>

#include <string_view>

namespace reconstruction {

/// Followed by a label's number, it is both the header field and the label's default name.
constexpr std::string_view kLabelPrefix = "Label";

/// Replaces the label list by `nLabels` entries; those that the header does not name are empty.
void ComputeListOfHeaderLabel(const CKmxString& image_name, int nLabels);

/// The number of the label called exactly `name` among the first `n` of the list, or 0.
int GetHeaderLabel(const char* name, int n);

}  // namespace reconstruction
