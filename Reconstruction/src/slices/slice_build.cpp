// From the current contour set to a solid.
#include <CGAL/TFS_solidity.h>
#include <CGAL/TFS_tagging.h>
#include <CGAL/Triangulation_from_slices_3.h>
#include <Reconstruction/Reconstruction.h>

#include "contours/contour_set.h"
#include "frame/notices.h"
#include "frame/reports.h"
#include "slices/build_mode.h"
#include "slices/plane_rings.h"

namespace reconstruction {
namespace {

using SliceSolid = CGAL::Triangulation_from_slices_3<Kernel, Tds>;

/// Adds a plane as the top slice, unless it has no usable contour. A refused plane leaves no trace.
void insert(const CGAL::ContoursPlan& plane, SliceSolid& solid) {
  const PlaneRings contours = conforming_rings(plane);
  if (contours.rings.empty()) return;
  if (!solid.slices.empty() && plane.z <= solid.slices.back().height()) {
    raise_error(sites::kUnusablePlane, "The plane is not above the slice before it");
  }
  const int k = solid.push_slice(plane.z);
  solid.link_rings(k, solid.insert(contours.points, k), contours.rings);
}

/// Inserts the planes up to the first that is refused, and tells whether that was all of them.
bool insert(SliceSolid& solid, const CGAL::ContourObj& set) {
  HeightSpan heights;
  int done = 0;
  for (const CGAL::ContoursPlan& plane : planes_of(set)) {
    try {
      insert(plane, solid);
      notify_progress(to_int(static_cast<float>(++done * 100) / set.nbPlans));
    } catch (CKmxError*) {
      record_error(sites::kBuildStopped, formatted("Plan Z = %f", plane.z));
      return false;
    }
    if (plane.nbContours > 0) heights.include(plane.z);
  }
  heights.store_in(solid);
  return true;
}

void remove_non_solid_connections(SliceSolid& solid) {
  if (SOLIDLIGHT || SOLIDHEAVY) CGAL::non_solid_connections_removal(solid, !SOLIDLIGHT);
  if (HEAVY) CGAL::stable_non_solid_connections_heavy_removal(solid);
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

int* CgalCompute3DVolumeFromSlice(image* img) {
  if (planes_of(CGAL_curContour).size() < 2) return nullptr;
  auto solid = std::make_unique<SliceSolid>();
  if (img) solid->set_box(*img);
  if (insert(*solid, CGAL_curContour)) notify_progress(0);
  CKmxErrorHandler::getInstance()->ProcessError(0);
  CGAL::tag_inner_outer(*solid);
  remove_non_solid_connections(*solid);
  return release_as_handle(std::move(solid));
}

void CgalClearTriangulation(int* handle) {
  if (!handle) return;
  const std::unique_ptr<Solid> solid(&solid_of(handle));
  solid->clear();
}
