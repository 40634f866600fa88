/*
 * Keeps the contour sets and the label list in globals and releases them by hand. The counts
 * decide what is visited and freed, so a count must match its array at every release. Releasing a
 * set leaves it zeroed, so doing it again has no effect; FreeContour takes the label list along as
 * well.
 */
#include "contours/contour_set.h"

#include <Reconstruction/Reconstruction.h>

#include <utility>

#include "frame/reports.h"

namespace reconstruction {

CGAL::ContourObj CGAL_curContour;
CGAL::ContourObj* CGAL_pContour;
int CGAL_NbContours;
CKmxString* CGAL_pListHeadLabel;

namespace {

// Leaves the plane's pointer and count as they were, so the caller must discard the plane
// afterwards, as release_planes does.
void release_contours(const CGAL::ContoursPlan& plane) {
  for (const CGAL::Contour& contour : contours_of(plane)) {
    delete[] contour.x;
    delete[] contour.y;
  }
  if (plane.nbContours > 0) delete[] plane.pContours;
}

void print(const CGAL::Contour& contour, int index) {
  debug_line("Contour ", index);
  debug_line("   Nombre de sommets = ", contour.nbPoints);
  debug_line("   Sens\t\t\t   = ", contour.sens);
  debug_line("Liste des sommets :");
  for (int k = 0; k < contour.nbPoints; ++k) {
    debug_line("X = ", contour.x[k], "  Y = ", contour.y[k]);
  }
  debug_line();
}

}  // namespace

void set_vertices(CGAL::Contour& contour, std::span<const Vec2> points) {
  if (points.empty()) return;
  contour.x = new float[points.size()];
  contour.y = new float[points.size()];
  std::ranges::transform(points, contour.x, &Vec2::x);
  std::ranges::transform(points, contour.y, &Vec2::y);
  contour.nbPoints = static_cast<int>(points.size());
}

int GetNumCnt(const CGAL::Contour* contour, const CGAL::ContoursPlan* plane) {
  for (int j = 0; j < plane->nbContours; ++j) {
    // Compares addresses, not vertices, so a copy is not found and a null parent gives -1.
    if (&plane->pContours[j] == contour) return j;
  }
  return -1;
}

int InitCurContour() {
  CGAL_curContour = {};
  return 1;
}

void release_planes(CGAL::ContourObj& set) {
  // The contours go first, because the planes hold the pointers to them.
  std::ranges::for_each(planes_of(set), release_contours);
  if (set.nbPlans > 0) delete[] set.pPlans;
  set = {};
}

void release_label_list() { delete[] std::exchange(CGAL_pListHeadLabel, nullptr); }

int FreeContour(CGAL::ContourObj* set) {
  release_label_list();
  release_planes(set ? *set : CGAL_curContour);
  return 1;
}

}  // namespace reconstruction

using namespace reconstruction;

CGAL::ContourObj* CgalGetCurContour() { return &CGAL_curContour; }

int CgalFreeCurContour() { return FreeContour(nullptr); }

int CgalFreepContour() {
  // The first pass also frees the label list; later ones find it null. With no sets the list
  // stays.
  for (int i = 0; i < CGAL_NbContours; ++i) FreeContour(&CGAL_pContour[i]);
  CGAL_NbContours = 0;
  delete[] std::exchange(CGAL_pContour, nullptr);
  return 1;
}

int CgalPrintCurContour() {
  debug_line();
  debug_line("Affichage de l'objet CGAL::curContour");
  debug_line("-------------------------------------");
  debug_line("Nombre de plans = ", CGAL_curContour.nbPlans);
  for (const CGAL::ContoursPlan& plane : planes_of(CGAL_curContour)) {
    debug_line("Z = ", plane.z, "  Nb contour = ", plane.nbContours);
    for (int j = 0; j < plane.nbContours; ++j) print(plane.pContours[j], j);
  }
  return 1;
}
