/*
 * Times CgalCompute3DVolumeByLabel on synthetic images and reports each time against a yardstick.
 * For a ball the yardstick is CGAL's own surface mesher, for touching blocks the same call on
 * another image type, and for a tiny region one plain pass over the voxels. Each benchmark makes
 * its images first and gives report_ratio two callables, so making them is not part of either
 * measured callable.
 */
#include <CGAL/Implicit_surface_3.h>
#include <CGAL/Surface_mesh_default_triangulation_3.h>
#include <CGAL/make_surface_mesh.h>

#include <cstdint>
#include <numeric>

#include "ratio.h"
#include "support/shapes.h"

using namespace support;

namespace {

using Triangulation = CGAL::Surface_mesh_default_triangulation_3;
using Kernel = Triangulation::Geom_traits;

constexpr int kGrey = 2, kLabels = 66;

const std::uint16_t* plane_of(const image& box, int z) {
  return static_cast<const std::uint16_t*>(box.data->planes[z]);
}

// Passes the same 1.5 and 0.5 that direct_time gives to its criteria, so the two mesh to like
// bounds; a change to one needs the other.
double mesh_time(image box) {
  KmxExternalFunction::getInstance()->stopQuery = [] { return 0; };
  return seconds([&] { return Handle(CgalCompute3DVolumeByLabel(9, &box, 1.5, 0.5)); });
}

/// CGAL on its own, on a cubic image whose first indices are 0.
double direct_time(const image& box, auto tag) {
  const double size = box.dimx;
  const auto side = [&](const Kernel::Point_3& p) {
    const auto [least, most] = std::minmax({p.x(), p.y(), p.z()});
    // Keeps the lookup below inside the planes, and outside counts as empty. In a cube of 80, the
    // point (3.7, 2.1, 5.9) reads plane 5 at index 2 * 80 + 3 = 163.
    if (least < 0 || most >= size) return 1.0;
    return plane_of(box, int(p.z()))[int(p.y()) * box.dimx + int(p.x())] ? -1.0 : 1.0;
  };
  // The second argument is a squared radius: for size 80 the sphere has radius 160 about (40, 40,
  // 40). CGAL needs that centre inside the surface, so the middle voxel must not be 0.
  const Kernel::Sphere_3 sphere({size / 2, size / 2, size / 2}, 4 * size * size);
  const CGAL::Implicit_surface_3<Kernel, decltype(side)> surface(side, sphere, 1e-6);
  const CGAL::Surface_mesh_default_criteria_3<Triangulation> criteria(30, 1.5, 0.5);
  return seconds([&] {
    auto triangulation = std::make_unique<Triangulation>();
    CGAL::Surface_mesh_complex_2_in_triangulation_3<Triangulation> complex(*triangulation);
    CGAL::make_surface_mesh(complex, surface, criteria, tag);
    // Handing the triangulation out keeps its destruction out of this lambda.
    return triangulation;
  });
}

void ball_against_direct(benchmark::State& state, int type, auto tag) {
  // The ball fills 11 to 69 on each axis, clear of the image's border.
  const image box = make_image("ball", {80, 80, 80}, type, [](int x, int y, int z) {
    return std::hypot(x - 40, y - 40, z - 40) < 30 ? 9 : 0;
  });
  report_ratio(
      state, 1.2, [&] { return mesh_time(box); }, [&] { return direct_time(box, tag); });
}

void LabelBallOverDirectMeshing(benchmark::State& state) {
  ball_against_direct(state, kLabels, CGAL::Non_manifold_tag());
}
RATIO_BENCHMARK(LabelBallOverDirectMeshing, 9);

void ThresholdBallOverDirectMeshing(benchmark::State& state) {
  ball_against_direct(state, kGrey, CGAL::Manifold_tag());
}
RATIO_BENCHMARK(ThresholdBallOverDirectMeshing, 9);

void TouchingBlocksOverNonManifoldMeshing(benchmark::State& state) {
  // Fills two diagonally opposite blocks that share just an upright edge, where the surface is not
  // manifold: (5, 5) and (15, 15) give 9, (5, 15) gives 0.
  const auto blocks = [](int x, int y, int) { return (x < 11) == (y < 11) ? 9 : 0; };
  const image grey = make_image("grey", {20, 20, 10}, kGrey, blocks, {1, 1, 1});
  const image labels = make_image("labels", {20, 20, 10}, kLabels, blocks, {1, 1, 1});
  report_ratio(
      state, 20, [&] { return mesh_time(grey); }, [&] { return mesh_time(labels); });
}
RATIO_BENCHMARK(TouchingBlocksOverNonManifoldMeshing, 15);

void TinyRegionOverOnePass(benchmark::State& state) {
  constexpr int kSize = 512;
  // Just 3 * 3 * 3 = 27 of the 512 * 512 * 512 voxels are set, so finding them should outweigh
  // meshing them.
  const image box = make_image("large", {kSize, kSize, kSize}, kLabels, [](int x, int y, int z) {
    return std::min({x, y, z}) >= kSize - 3 ? 9 : 0;  // The last place that a search looks.
  });
  const auto pass = [&] {
    long count = 0;
    for (int z = 0; z < kSize; ++z)
      count += std::count(plane_of(box, z), plane_of(box, z) + kSize * kSize, 9);
    return count;
  };
  report_ratio(
      state, 5, [&] { return mesh_time(box); }, [&] { return seconds(pass); });
}
RATIO_BENCHMARK(TinyRegionOverOnePass, 5);

}  // namespace
