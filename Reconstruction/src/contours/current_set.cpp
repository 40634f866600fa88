// Builds the current contour set from the chains of one label.
#include <Reconstruction/Reconstruction.h>

#include "contours/chains.h"
#include "contours/contour_set.h"
#include "contours/slice_objects.h"

namespace reconstruction {
namespace {

SliceObjects objects_of_label(const image& stack, const CKmxString& base, const CKmxString& label,
                              std::optional<Axis> axis) {
  if (stack.flags & IMAGE_IS_SERIES) return find_series_objects(stack, base, label);
  if (stack.flags & IMAGE_IS_VOLUME && axis) return find_slice_objects(stack, base, *axis, label);
  return {};
}

/// The end slices move outward by half a slice, so that the object fills its end voxels.
float height_of(const SliceObject& object, const SliceObjects& all) {
  const auto z = static_cast<float>(object.index);
  if (&object == &all.front()) return z - 0.5f;
  return &object == &all.back() ? z + 0.5f : z;
}

/// Contour j was made from `chains[j]`. An enclosing chain that was not taken encloses nothing.
void link_holes(std::span<CGAL::Contour> contours, const std::vector<Chain>& chains) {
  for (std::size_t j = 0; j < chains.size(); ++j) {
    const std::optional<int> enclosing = chains[j].enclosing_chain();
    if (!enclosing) continue;
    const auto parent = std::ranges::find(chains, *enclosing, &Chain::index);
    if (parent == chains.end()) continue;
    contours[j].pParent = &contours[parent - chains.begin()];
    contours[j].sens = chains[j].is_hole();
  }
}

/// Fills an empty plane from an object. It stays empty if no chain qualifies.
void CreateContourFromOneSeg(CGAL::ContoursPlan& plane, const CKmxString& object,
                             const CKmxString& label, std::optional<Axis> axis) {
  std::vector<Chain> chains = read_chains(object);
  std::erase_if(chains, [&](const Chain& chain) {
    return chain.record.nbPoints < 2 || !chain.is_contour_of(label);
  });
  if (chains.empty()) return;
  plane.pContours = new CGAL::Contour[chains.size()]();
  plane.nbContours = static_cast<int>(chains.size());
  for (std::size_t j = 0; j < chains.size(); ++j) {
    std::vector<Vec2> points = chains[j].points();
    // (x, -z, y) is a rotation of the image's axes, where (x, z, y) would mirror the object.
    if (axis == Axis::kY) std::ranges::for_each(points, [](Vec2& p) { p.y = -p.y; });
    set_vertices(plane.pContours[j], points);
  }
  link_holes(contours_of(plane), chains);
}

void fill_set(CGAL::ContourObj& set, const SliceObjects& objects, const CKmxString& label,
              std::optional<Axis> axis) {
  // All the planes count while they are being filled, so the set can be freed at any moment.
  set.pPlans = new CGAL::ContoursPlan[objects.size()]();
  set.nbPlans = static_cast<float>(objects.size());
  int kept = 0;
  for (const SliceObject& object : objects) {
    CGAL::ContoursPlan& plane = set.pPlans[kept];
    plane.z = height_of(object, objects);
    CreateContourFromOneSeg(plane, object.name, label, axis);
    if (plane.nbContours > 0) ++kept;
  }
  if (kept == 0) release_planes(set);
  set.nbPlans = static_cast<float>(kept);
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

int CgalCreateContourFromSegObj(CKmxString& imageName, CKmxString& baseName, CKmxString& label,
                                int axis) {
  CgalFreeCurContour();
  const image* stack = find_image(imageName);
  if (!stack) return 0;
  const SliceObjects objects = objects_of_label(*stack, baseName, label, axis_of_code(axis));
  if (objects.empty()) return 0;
  fill_set(CGAL_curContour, objects, label, axis_of_code(axis));
  return 1;
}
