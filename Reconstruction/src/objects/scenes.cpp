// Saving objects as VRML 2.0 scenes.
#include <CGAL/TFS_vrml.h>
#include <Reconstruction/Reconstruction.h>

#include "objects/handle_array.h"

using namespace reconstruction;

// A null handle gives 0 before `solid_of` would dereference it.
int CgalSave3DContour(int* handle, CKmxString path) {
  return handle && CGAL::save_in_wrl_file(solid_of(handle), path, /*contours=*/true);
}

int CgalSaveAll3DContour(int** handles, CKmxString path, int n) {
  const auto solids = solids_of(handles, n);
  // The `&&` keeps an empty result of `solids_of` from being dereferenced; the call then gives 0.
  return solids && CGAL::save_all_in_wrl_file<Solid>(*solids, path, /*contours=*/false);
}
