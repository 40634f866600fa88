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

/// Stacks planes on a solid, from the bottom up.
class Stacker {
 public:
  explicit Stacker(SliceSolid& solid) : solid_(solid) {}

  /// Adds a plane as the top slice, unless it has no usable contour. A refused one leaves no trace.
  void insert(const CGAL::ContoursPlan& plane) {
    const PlaneRings contours = conforming_rings(plane);
    if (contours.rings.empty()) return;
    if (!solid_.slices.empty() && plane.z <= solid_.slices.back().height()) {
      raise_error(sites::kUnusablePlane, "The plane is not above the slice before it");
    }
    for (const CGAL::Contour& contour : contours_of(plane)) {
      max_cells_ += kCellsPerTracedPoint * std::max(contour.nbPoints, 0);
    }
    if (!add_slice(contours, max_cells_)) {
      rebuild();
      raise_error(sites::kUnusablePlane, "The plane needs too many tetrahedra");
    }
    stacked_.push_back(&plane);
  }

 private:
  // Close edges take many Steiner points, and where such rows of points lie askew on two slices the
  // cells between them number their product. Left to grow, they would exhaust the host's memory.
  static constexpr std::size_t kCellsForAnyBuild = 2'000'000;
  static constexpr std::size_t kCellsPerTracedPoint = 1'000;

  bool add_slice(const PlaneRings& contours, std::size_t max_cells) {
    const int k = solid_.push_slice(contours.points.front().z());
    const auto vertices = solid_.insert(contours.points, k, max_cells);
    if (vertices) solid_.link_rings(k, *vertices, contours.rings);
    return vertices.has_value();
  }

  /// The way back from a slice left half done. Those below it have fitted, and been warned of.
  void rebuild() {
    solid_.clear();
    solid_.nb_started_slices = 0;
    std::ostream unheard(nullptr);
    for (const CGAL::ContoursPlan* plane : stacked_) {
      add_slice(conforming_rings(*plane, unheard), std::numeric_limits<std::size_t>::max());
    }
  }

  SliceSolid& solid_;
  std::vector<const CGAL::ContoursPlan*> stacked_;
  std::size_t max_cells_ = kCellsForAnyBuild;
};

/// Inserts the planes up to the first that is refused, and tells whether that was all of them.
bool insert(SliceSolid& solid, const CGAL::ContourObj& set) {
  Stacker stacker(solid);
  HeightSpan heights;
  int done = 0;
  for (const CGAL::ContoursPlan& plane : planes_of(set)) {
    try {
      stacker.insert(plane);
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
