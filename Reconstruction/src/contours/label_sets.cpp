// Builds one contour set per label from the Z slice objects of an image.
#include <Reconstruction/Reconstruction.h>

#include <clocale>

#include "contours/chains.h"
#include "contours/contour_set.h"
#include "contours/header_labels.h"
#include "contours/slice_objects.h"
#include "frame/reports.h"

namespace reconstruction {
namespace {

double classic_strtod(const char* text) {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(text, nullptr, classic);
}

/// The set of a chain: by its name in the label list, or else by a default name such as "Label3".
std::optional<int> set_of(const Chain& chain) {
  const std::string name = chain.name();
  if (!chain.is_polygon() || name.empty()) return {};
  int number = GetHeaderLabel(name.c_str(), CGAL_NbContours);
  if (number == 0 && name.size() > kLabelPrefix.size()) {
    number = to_int(classic_strtod(&name[kLabelPrefix.size()]));
  }
  if (number < 1 || number > CGAL_NbContours) return {};
  return number - 1;
}

void allocate_sets(int nLabels, int nPlanes) {
  CGAL_pContour = new CGAL::ContourObj[nLabels]();
  CGAL_NbContours = nLabels;
  if (nPlanes < 1) return;
  for (CGAL::ContourObj& set : std::span(CGAL_pContour, nLabels)) {
    set.pPlans = new CGAL::ContoursPlan[nPlanes]();
    set.nbPlans = static_cast<float>(nPlanes);
    for (int k = 0; k < nPlanes; ++k) set.pPlans[k].z = static_cast<float>(k + 1);
  }
}

/// Files the chains of an object under plane `k` of their sets.
void sort_chains(const char* object, int k) {
  const std::vector<Chain> chains = read_chains(object);
  std::vector<int> room(CGAL_NbContours);
  for (const Chain& chain : chains) {
    if (const std::optional<int> j = set_of(chain)) ++room[*j];
  }
  for (int j = 0; j < CGAL_NbContours; ++j) {
    if (room[j] > 0) CGAL_pContour[j].pPlans[k].pContours = new CGAL::Contour[room[j]]();
  }
  for (const Chain& chain : chains) {
    const std::optional<int> j = set_of(chain);
    if (!j) continue;
    CGAL::ContoursPlan& plane = CGAL_pContour[*j].pPlans[k];
    require(plane.pContours != nullptr, sites::kRoomForContour);
    CGAL::Contour& contour = plane.pContours[plane.nbContours++];
    contour.sens = chain.is_hole();
    set_vertices(contour, chain.points());
  }
}

/// A label needs contours on two planes to have a volume.
void drop_flat_sets() {
  for (int j = 0; j < CGAL_NbContours; ++j) {
    const auto traced =
        std::ranges::count_if(planes_of(CGAL_pContour[j]),
                              [](const CGAL::ContoursPlan& plane) { return plane.nbContours > 0; });
    debug_line("NbContour ", static_cast<int>(traced), " lab = ", j + 1);
    if (traced < 2) release_planes(CGAL_pContour[j]);
  }
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

int CgalCreateContourFromSegObj2(CKmxString& imageName, CKmxString& baseName, int nLabels) {
  CgalFreepContour();
  const image* stack = find_image(imageName);
  if (!stack) return 0;
  if (nLabels < 1) return 1;
  allocate_sets(nLabels, stack->dimz);
  ComputeListOfHeaderLabel(imageName, nLabels);
  for (int k = 0; k < stack->dimz; ++k) {
    const CKmxString object = slice_object_name(baseName, Axis::kZ, stack->z0 + k);
    if (object_exists(object)) sort_chains(object, k);
  }
  drop_flat_sets();
  return 1;
}
