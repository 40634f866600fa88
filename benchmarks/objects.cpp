/*
 * Times three operations on one large solid as ratios to a reference from the same run: painting
 * and binary reading against rebuilding, and a single cut against counting boundary faces.
 * Creating the solid also leaves its contours current, and the rebuild takes its input from there,
 * so a benchmark that uses it must create the solid first.
 */
#include <Kalmex/StandIn.h>

#include "ratio.h"
#include "support/shapes.h"

using namespace support;

namespace {

/// 200 slices of 1,000 points, which are also the current contour set.
Handle tall_object() { return build(lobed_rings(200, 1000)); }

double rebuild_time() {
  return seconds([] { return Handle(CgalCompute3DVolumeFromSlice(nullptr)); });
}

void PaintingOverBuilding(benchmark::State& state) {
  const Handle solid = tall_object();
  CKmxString labels = "labels", label = "organ", base = "untraced";
  make_image(labels, {400, 400, 200});
  const auto paint = [&] { return CgalAddLabelFromSlices(solid.get(), labels, 1, label, base); };
  report_ratio(
      state, 1, [&] { return seconds(paint); }, rebuild_time);
}
RATIO_BENCHMARK(PaintingOverBuilding, 3);

void OneCutOverCountingFaces(benchmark::State& state) {
  const Handle solid = tall_object();
  CKmxString object = "cut", label = "organ";
  // The counter lives on in the lambda, so the axis runs 1, 2, 3, 1, ... and 15 rounds cut five
  // times along each.
  const auto cut = [&, round = 0]() mutable {
    // Outside the timed call, so clearing the previous cut costs nothing.
    stand_in::reset_segment_objects();
    const int axis = 1 + round++ % 3;
    return seconds(
        [&] { return CgalGetContour2dFromSlices(solid.get(), object, axis, 100, label); });
  };
  const auto count = [&] { return CgalNumberOfExternalFaces(solid.get()); };
  report_ratio(state, 2, cut, [&] { return seconds(count); });
}
RATIO_BENCHMARK(OneCutOverCountingFaces, 15);

void ReadingBinaryOverBuilding(benchmark::State& state) {
  const std::string path = scratch_path("object.r3d");
  save_r3d(tall_object(), path, false);
  const auto read = [&] { return read_r3d(path, false); };
  report_ratio(
      state, 1, [&] { return seconds(read); }, rebuild_time);
}
RATIO_BENCHMARK(ReadingBinaryOverBuilding, 3);

}  // namespace
