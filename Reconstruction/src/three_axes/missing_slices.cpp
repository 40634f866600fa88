// The entry to the three-axis building.
#include <Reconstruction/Reconstruction.h>

#include "three_axes/methods.h"

using namespace reconstruction;

namespace {

constexpr int kPulledPolygons = 3;
constexpr int kFollowedArcs = 4;

void warn_of_no_transverse_contour() {
  constexpr int kWarningIcon = 0x30;
  if (const auto message_box = KmxExternalFunction::getInstance()->messageBox) {
    message_box("Aucun contour transverse.\r\nReconstruction impossible", kWarningIcon);
  }
}

}  // namespace

bool CgalCreateAllSegFromSegObj3Axes(CKmxString& imageName, CKmxString& baseName, CKmxString& label,
                                     int zStep, int method, int snap, CKmxString& gradX,
                                     CKmxString& gradY) {
  // Comes before the checks, so a call that then returns false has done this too.
  CgalFreeCurContour();
  const image* volume = find_image(imageName);
  // A step of 0 would keep heights_between on the same height for ever.
  if (!volume || !(volume->flags & IMAGE_IS_VOLUME) || zStep < 1) return false;

  const auto along = [&](Axis axis) { return find_slice_objects(*volume, baseName, axis, label); };
  const Tracing tracing{baseName, label, along(Axis::kZ), along(Axis::kX), along(Axis::kY)};
  // range_to_build takes the front and back of this list without looking whether it is empty.
  if (tracing.z_objects.empty()) return false;
  if (tracing.x_objects.empty() && tracing.y_objects.empty()) {
    warn_of_no_transverse_contour();
    return false;
  }

  // Another method number builds nothing, and the -1 of a method with nothing to build is dropped;
  // both still end in true.
  if (method == kPulledPolygons) ComputeNewContour2(tracing, zStep);
  if (method == kFollowedArcs) {
    ComputeNewContour4(tracing, zStep,
                       snap ? std::optional(GradientImages{gradX, gradY}) : std::nullopt);
  }
  return true;
}
