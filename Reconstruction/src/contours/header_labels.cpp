/*
 * Builds the label list from the numbered fields of an image header and searches it by name.
 */
#include "contours/header_labels.h"

#include "contours/contour_set.h"
#include "frame/host_access.h"

namespace reconstruction {

void ComputeListOfHeaderLabel(const CKmxString& image_name, int nLabels) {
  release_label_list();
  if (nLabels < 1) return;
  CGAL_pListHeadLabel = new CKmxString[nLabels];
  for (const std::string& field : header_field_names(image_name)) {
    if (!field.starts_with(kLabelPrefix)) continue;
    CKmxString digits = field;
    digits.Replace(kLabelPrefix.data(), "");
    // "Label3" leaves "3" and fills entry 2; a field without a number gives 0 and is skipped.
    const long number = std::strtol(digits, nullptr, 10);
    const std::optional<std::string> name = header_field(image_name, field.c_str());
    if (name && number >= 1 && number <= nLabels) CGAL_pListHeadLabel[number - 1] = *name;
  }
}

int GetHeaderLabel(const char* name, int n) {
  for (int j = 0; CGAL_pListHeadLabel && j < n; ++j) {
    // Of equal names the lowest number wins.
    if (CGAL_pListHeadLabel[j].compare(name) == 0) return j + 1;
  }
  return 0;
}

}  // namespace reconstruction
