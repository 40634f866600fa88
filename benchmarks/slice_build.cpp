/*
 * Measures the cost of building a solid from stacked slices: peak memory per point, time against a
 * plain CGAL Delaunay triangulation, and growth from 1,000 to 16,000 points per contour. Both
 * timing helpers prepare their input before the clock starts, so only the construction itself is
 * compared.
 */
#include <CGAL/Delaunay_triangulation_3.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <sys/resource.h>

#include "ratio.h"
#include "support/shapes.h"

using namespace support;

namespace {

constexpr int kSlices = 20;

double build_time(const Stack& stack) {
  make_current(stack);
  return seconds([] { return Handle(CgalCompute3DVolumeFromSlice(nullptr)); });
}

double delaunay_time(const Stack& stack) {
  std::vector<CGAL::Epick::Point_3> points;
  for (const Plane& plane : stack) {
    // Only the first contour of each plane supplies points.
    for (const XY p : plane.contours[0]) points.emplace_back(p.x, p.y, plane.z);
  }
  return seconds(
      [&] { return CGAL::Delaunay_triangulation_3<CGAL::Epick>(points.begin(), points.end()); });
}

Stack circles(int n) {
  Stack stack;
  for (int z = 0; z < kSlices; ++z) {
    // The radius swings between 90 and 110, so neighbouring circles do not coincide.
    stack.push_back({float(z), {circle(128, 128, 100 + 10 * std::sin(0.3 * z), n)}});
  }
  return stack;
}

double peak_bytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives the peak in units of 1,024 bytes.
  return 1024.0 * static_cast<double>(usage.ru_maxrss);
}

/// The peak is the process's, so this benchmark must be the first to run.
void PeakBytesPerPoint(benchmark::State& state) {
  const Stack stack = lobed_rings(kSlices, 4000);
  // Read after the stack exists, so the input's own memory is not charged to the build.
  const double before = peak_bytes();
  for (auto _ : state) state.SetIterationTime(build_time(stack));
  state.counters["bytes"] = (peak_bytes() - before) / (kSlices * 4000);
  state.counters["target"] = 1500;
}
RATIO_BENCHMARK(PeakBytesPerPoint, 1);

void against_delaunay(benchmark::State& state, const Stack& stack) {
  report_ratio(
      state, 3, [&] { return build_time(stack); }, [&] { return delaunay_time(stack); });
}

void dense_against_sparse(benchmark::State& state, const Stack& dense, const Stack& sparse) {
  // Sixteen times the points should be weighed against sixteen sparse builds: 3.2 s against 0.1 s
  // gives 3.2 / 1.6 = 2, and equal time per point gives 1.
  report_ratio(
      state, 2, [&] { return build_time(dense); }, [&] { return 16 * build_time(sparse); });
}

void LobedBuildOverPlainDelaunay(benchmark::State& state) {
  against_delaunay(state, lobed_rings(kSlices, 4000));
}
RATIO_BENCHMARK(LobedBuildOverPlainDelaunay, 5);

void CircleBuildOverPlainDelaunay(benchmark::State& state) {
  against_delaunay(state, circles(4000));
}
RATIO_BENCHMARK(CircleBuildOverPlainDelaunay, 5);

void LobedTimePerPointAt16000Over1000(benchmark::State& state) {
  dense_against_sparse(state, lobed_rings(kSlices, 16000), lobed_rings(kSlices, 1000));
}
RATIO_BENCHMARK(LobedTimePerPointAt16000Over1000, 3);

void CircleTimePerPointAt16000Over1000(benchmark::State& state) {
  dense_against_sparse(state, circles(16000), circles(1000));
}
RATIO_BENCHMARK(CircleTimePerPointAt16000Over1000, 3);

}  // namespace
