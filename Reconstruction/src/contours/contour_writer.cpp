// Writes the contour text file.
#include <Reconstruction/Reconstruction.h>

#include <fstream>
#include <vector>

#include "contours/contour_set.h"

namespace reconstruction {
namespace {

void write_contour(std::ostream& out, const CGAL::Contour& contour, int index, int parent) {
  boost::format line("%d\t%.2f\t%.2f\t%d\t%d\n", std::locale::classic());
  for (int i = 0; i <= contour.nbPoints; ++i) {
    const int k = i % contour.nbPoints;  // The first vertex again closes the contour.
    out << line % index % contour.x[k] % contour.y[k] % (contour.sens ? -1 : 1) % parent;
  }
}

void write_plane(std::ostream& out, const CGAL::ContoursPlan& plane) {
  // A contour without vertices has no line, so it gets no number either.
  std::vector<int> numbers;
  int count = 0;
  for (const CGAL::Contour& contour : contours_of(plane)) {
    numbers.push_back(contour.nbPoints > 0 ? count++ : -1);
  }
  out << formatted("Z%d\n%d\n", to_int(plane.z), count);
  for (int j = 0; j < plane.nbContours; ++j) {
    if (numbers[j] < 0) continue;
    const int parent = GetNumCnt(plane.pContours[j].pParent, &plane);
    write_contour(out, plane.pContours[j], numbers[j], parent < 0 ? -1 : numbers[parent]);
  }
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

bool CgalSaveContour(CKmxString path) {
  std::ofstream out(path.c_str());
  out << formatted("%d\n", planes_of(CGAL_curContour).size());
  for (const CGAL::ContoursPlan& plane : planes_of(CGAL_curContour)) write_plane(out, plane);
  out << '\n';
  out.close();
  return !out.fail();
}
