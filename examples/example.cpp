// Plays the host: traces two objects, and has the library complete, build, measure, cut, paint,
// mesh and save them.
#include <Reconstruction/Reconstruction.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace {

using Handle = std::unique_ptr<int, decltype(&CgalClearTriangulation)>;
using std::numbers::pi;

CKmxString stack = "stack";  // The image, which also receives the paint.
CKmxString base = "seg";     // Its slice objects are seg_X0000, seg_Y0000, seg_Z0000, ...
CKmxString none;

// Turns a false, zero or null result into an exception, which ends the run and is printed by main.
void check(bool succeeded, const char* what) {
  if (!succeeded) throw std::runtime_error(what);
}

/// What the host does when the user draws a circle on a slice.
void trace_circle(char axis, int slice, const char* label, double u, double v, double radius) {
  // The slice number is padded to four digits: axis 'Z' and slice 4 give seg_Z0004.
  char object[32];
  std::snprintf(object, sizeof object, "%s_%c%04d", base.c_str(), axis, slice);
  int chain = 0, unused = 0;
  IpSegOpen(object, 1, nullptr, &unused, &unused);
  // The chain count is also the index at which IpWriteChain appends, so a second circle on a slice
  // joins the first instead of replacing it.
  GetChainInfo(object, 14, &chain, &unused, &unused, &unused, &unused);

  kchain record{};
  // The record must set the length before any segment is written, because IpWriteSeg does not
  // lengthen a chain.
  record.nbPoints = 48;
  record.closed = 1;
  std::snprintf(record.name, sizeof record.name, "%s", label);
  IpWriteChain(object, chain, &record);
  for (int k = 0; k < record.nbPoints; ++k) {
    const double from = 2 * pi * k / record.nbPoints;
    // The remainder brings the last segment, k = 47, back to angle 0, so it ends on exactly the
    // point where segment 0 starts and the outline closes.
    const double to = 2 * pi * ((k + 1) % record.nbPoints) / record.nbPoints;
    kchainseg segment{};
    segment.x1 = static_cast<float>(u + radius * std::cos(from));
    segment.y1 = static_cast<float>(v + radius * std::sin(from));
    segment.x2 = static_cast<float>(u + radius * std::cos(to));
    segment.y2 = static_cast<float>(v + radius * std::sin(to));
    IpWriteSeg(object, chain, k, &segment);
  }
}

/// A hollow trunk that forks into two branches, traced on every fourth slice.
void trace_fork() {
  for (int z = 4; z <= 28; z += 4) {
    trace_circle('Z', z, "fork", 40, 32, 16);
    // The inner circle stops at z = 20, so the hollow does not reach slices 24 and 28.
    if (z <= 20) trace_circle('Z', z, "fork", 40, 32, 8);
  }
  for (int z = 32; z <= 56; z += 4) {
    // The branches move apart as z grows: their centres are at x = 30 and 50 on slice 32, and at x
    // = 18 and 62 on slice 56. With radius 8 they never touch.
    for (const int side : {-1, 1}) trace_circle('Z', z, "fork", 40 + side * (0.5 * z - 6), 32, 8);
  }
}

/// A ball of radius 20, traced on three slices of each axis only.
void trace_ball() {
  // Radius of the circle that a plane at this distance from the centre cuts out of the ball: 16
  // gives sqrt(400 - 256) = 12.
  const auto radius_at = [](int offset) { return std::sqrt(20 * 20 - offset * offset); };
  for (const int side : {-1, 0, 1}) {
    // The centre is (100, 32, 30). Each slice takes the two coordinates other than its own axis,
    // in x, y, z order: (y, z), (x, z), then (x, y).
    trace_circle('X', 100 + 6 * side, "ball", 32, 30, radius_at(6 * side));
    trace_circle('Y', 32 + 6 * side, "ball", 100, 30, radius_at(6 * side));
    trace_circle('Z', 30 + 16 * side, "ball", 100, 32, radius_at(16 * side));
  }
}

// Takes ownership of a solid that the library returned, so that it is cleared when the handle
// goes. Null is refused here, which spares the callers a test.
Handle adopt(void* handle) {
  check(handle, "no solid");
  return {static_cast<int*>(handle), CgalClearTriangulation};
}

Handle build(CKmxString label, image& descriptor) {
  // The contours pass to the next call through the library's current set, not through an argument,
  // so this step has to come first.
  check(CgalCreateContourFromSegObj(stack, base, label, /*axis=*/1), "no contours");
  return adopt(CgalCompute3DVolumeFromSlice(&descriptor));
}

float volume_of(const Handle& solid) {
  int whole = 0;
  float volume = 0;
  CgalComputeVolume(solid.get(), 1, 1, 1, whole, volume, "");
  return volume;
}

void print_measures(const Handle& solid) {
  int whole = 0;
  float area = 0, centre[3], m[6];
  CgalComputeArea3d(solid.get(), 1, 1, 1, whole, area);
  for (int i = 0; const char* axis : {"X", "Y", "Z"}) {
    CgalGetBary3dCoord(solid.get(), 1, 1, 1, whole, centre[i++], axis);
  }
  CgalGet3DInertia(solid.get(), 1, 1, 1, m);
  std::printf("  %d tetrahedra, %d boundary faces\n", CgalNumberOfTetra(solid.get()),
              CgalNumberOfExternalFaces(solid.get()));
  std::printf("  volume %.0f, area %.0f, barycentre (%.1f, %.1f, %.1f)\n", volume_of(solid), area,
              centre[0], centre[1], centre[2]);
  std::printf("  second moments xx %.1f, xy %.1f, xz %.1f, yy %.1f, yz %.1f, zz %.1f\n", m[0], m[1],
              m[2], m[3], m[4], m[5]);
}

// Paints the solid, then counts the voxels of the whole image that hold the value. The count is
// the object's own only if no other object uses that value, hence 1 for the fork and 2 for the
// ball.
int paint(const Handle& solid, CKmxString label, int value, const image& box) {
  check(CgalAddLabelFromSlices(solid.get(), stack, value, label, base), "cannot paint");
  int count = 0;
  for (int i = 0; i < box.dimx * box.dimy * box.dimz; ++i) {
    float voxel = 0;
    // Splits the running index into x, y and z, with x fastest. In a 128 x 64 x 64 image, 16773
    // gives x = 5, y = 131 % 64 = 3 and z = 131 / 64 = 2.
    IpReadPix3D(stack, i % box.dimx, i / box.dimx % box.dimy, i / box.dimx / box.dimy, &voxel);
    count += voxel == static_cast<float>(value);
  }
  return count;
}

void save_and_reload(const Handle& fork, const Handle& ball) {
  // Borrowed pointers: the two handles keep ownership while the files are written.
  int* handles[] = {fork.get(), ball.get()};
  std::vector<CKmxString> names{"fork", "ball"};
  check(CgalSaveAll3DContour(handles, "example.wrl", 2), "cannot save the scene");
  check(CgalSaveR3D(handles, "example.r3d", 2, names, /*ascii=*/0), "cannot save the solids");

  void** read = nullptr;
  int count = 0;
  // Compared with 1 itself, so any other non-zero result is a failure too.
  check(CgalReadR3D(&read, "example.r3d", count, names, /*ascii=*/0) == 1, "cannot read them");
  std::printf("Saved example.wrl and example.r3d, and read back:\n");
  for (int i = 0; i < count; ++i) {
    // The temporary handle clears each solid once its line is printed, which leaves only the array
    // of pointers to delete.
    std::printf("  %s, volume %.0f\n", names[i].c_str(), volume_of(adopt(read[i])));
  }
  delete[] read;
}

void run() {
  image box{};
  box.dimx = 128;
  box.dimy = box.dimz = 64;
  box.type = 66;  // 16-bit labels.
  box.flags = IMAGE_IS_VOLUME;
  // Mode 1 creates the image and fills the descriptor, whose name and plane pointers then refer to
  // that image and stay valid until it is closed or replaced.
  IpIpOpenImage(stack, 1, &box);

  trace_fork();
  const Handle fork = build("fork", box);
  std::printf("A hollow trunk with two branches, traced on 14 slices:\n");
  print_measures(fork);
  CKmxString cut = "cut", fork_label = "fork";
  std::printf("  %d loops in the section at x = 40\n",
              CgalGetContour2dFromSlices(fork.get(), cut, /*axis=*/3, 40, fork_label));
  std::printf("  %d voxels painted\n", paint(fork, fork_label, 1, box));

  trace_ball();
  CKmxString ball_label = "ball";
  // The fork is built straight from its traced slices, but the ball has only nine outlines, so
  // slices are filled in before its contours are collected.
  check(CgalCreateAllSegFromSegObj3Axes(stack, base, ball_label, /*zStep=*/1, /*method=*/4,
                                        /*snap=*/0, none, none),
        "cannot fill in the slices");
  const Handle ball = build(ball_label, box);
  // The exact volume is 4 * pi / 3 * 8000, about 33510, to compare with the measured values that
  // follow.
  std::printf("A ball of volume %.0f, traced on 3 slices of each axis and filled in to %.0f:\n",
              4 * pi / 3 * 20 * 20 * 20, CgalGetCurContour()->nbPlans);
  print_measures(ball);
  std::printf("  %d voxels painted\n", paint(ball, ball_label, 2, box));
  KmxExternalFunction::getInstance()->stopQuery = [] { return 0; };  // Lets the meshing go on.
  // Label 2 is the value just painted for the ball, so this must follow that painting.
  std::printf("  volume %.0f when meshed from those voxels\n",
              volume_of(adopt(CgalCompute3DVolumeByLabel(2, &box, 1.5, 0.5))));

  save_and_reload(fork, ball);
}

}  // namespace

// The handler covers the whole body of main: a failed check gives status 1, and a normal end gives
// 0.
int main() try { run(); } catch (const std::exception& error) {
  std::fprintf(stderr, "example: %s\n", error.what());
  return 1;
}
