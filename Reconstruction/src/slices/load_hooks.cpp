// The state of the library from load to unload.
#include <CGAL/Random.h>
#include <Reconstruction/Reconstruction.h>

#include <locale>

#include "contours/contour_set.h"
#include "slices/build_mode.h"

namespace reconstruction {

int SOLIDLIGHT;
int SOLIDHEAVY;
int HEAVY;

namespace {

int ReconstructionLoadLibrary(void*) {
  InitCurContour();
  CgalModifyTriangulationMode(1, 0, 0);
  CGAL::get_default_random();  // Its first use seeds it from the clock.
  return 1;
}

int ReconstructionUnloadLibrary() {
  CgalFreeCurContour();
  return CgalFreepContour();
}

[[gnu::constructor]] void init() { ReconstructionLoadLibrary(nullptr); }
[[gnu::destructor]] void fini() { ReconstructionUnloadLibrary(); }

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

void CgalModifyTriangulationMode(int solidLight, int solidHeavy, int heavy) {
  SOLIDLIGHT = solidLight;
  SOLIDHEAVY = solidHeavy;
  HEAVY = heavy;
}

int CgalCompute3DVolumeFromFile() {
  std::locale::global(std::locale("C"));
  return 1;
}
