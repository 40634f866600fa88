// From a region of a 3-D image to a solid, by CGAL's Delaunay refinement of its surface.
#include <CGAL/Complex_2_in_triangulation_3.h>
#include <CGAL/Random.h>
#include <CGAL/Surface_mesh_default_criteria_3.h>
#include <CGAL/Surface_mesher/Implicit_surface_oracle_3.h>
#include <CGAL/Surface_mesher_generator.h>
#include <Reconstruction/Reconstruction.h>

#include <span>

#include "objects/image_surface.h"
#include "slices/solid.h"

namespace reconstruction {
namespace {

using ImageMesh = CGAL::TFS::Delaunay_triangulation_3<Kernel, Tds>;
using Sampler = CGAL::Kalmex_image<double, Point>;
using Surface = CGAL::Kalmex_surface<Kernel, Sampler>;
using Complex = CGAL::Complex_2_in_triangulation_3<ImageMesh>;
using Criteria = CGAL::Surface_mesh_default_criteria_3<ImageMesh>;

enum ImageType { kGrey32 = 1, kLabel = 34, kLabel32 = 65, kLabel16 = 66 };

bool holds_labels(int type) { return type == kLabel || type == kLabel32 || type == kLabel16; }

CGAL::Voxel_kind CpuPixelType(int type) {
  if (type == kGrey32 || type == kLabel32) return CGAL::signed_32_bit;
  if (type == kLabel && CKmxSettingDoc::getInstance()->use8BitVoxels) return CGAL::unsigned_8_bit;
  return CGAL::unsigned_16_bit;
}

/// Whether there are indices, and the sampler can address the points on both sides of each.
bool can_be_sampled(IndexRange range) {
  constexpr long kLimit = std::numeric_limits<int>::max();
  return range.count > 0 && range.first > -kLimit && long{range.first} + range.count <= kLimit;
}

bool has_voxels(const image* img) {
  if (!img || !img->data || !img->data->planes) return false;
  for (const Axis axis : {Axis::kX, Axis::kY, Axis::kZ}) {
    if (!can_be_sampled(index_range(*img, axis))) return false;
  }
  return std::ranges::count(std::span(img->data->planes, img->dimz), nullptr) == 0;
}

/// The middle of the points that truncate toward zero to a voxel's indices.
Point voxel_centre(int i, int j, int k) {
  const auto middle = [](int index) { return index == 0 ? 0 : index + std::copysign(0.5, index); };
  return {middle(i), middle(j), middle(k)};
}

Point box_centre(const image& box) {
  return {box.x0 + 0.5 * box.dimx, box.y0 + 0.5 * box.dimy, box.z0 + 0.5 * box.dimz};
}

/// The image's surface within a sphere that holds the whole box, wherever in it `centre` lies.
Surface surface_around(const Point& centre, const Sampler& sampler) {
  constexpr double kRelativeError = 1e-6;
  const image& box = sampler.descriptor();
  const double radius = 2.0 * std::max({box.dimx, box.dimy, box.dimz, 2});
  return {sampler, {centre, radius * radius}, kRelativeError};
}

bool has_object(const Solid& solid) {
  return std::ranges::any_of(solid.finite_cell_handles(),
                             [](CellHandle cell) { return in_object(*cell); });
}

struct Bounds {
  double radius;
  double distance;
};

/// The voxels that `Functor` tells apart from the space around the image. For label 0 these are
/// the non-zero ones.
template <class Functor>
class Region {
 public:
  Region(const Sampler& sampler, Functor functor)
      : sampler_(sampler), functor_(functor), start_(find_start()) {}

  /// Null if the region is empty or eludes every attempt, or if `refine`, given CGAL's mesher and
  /// the mesh, gives up.
  std::unique_ptr<ImageMesh> mesh(Bounds bounds, auto tag, auto refine) const {
    if (!start_) return nullptr;
    // Points that all land on the outer wall of a hollow region have their circumcentres in its
    // cavity. CGAL then sees no surface between them, and nothing to refine.
    for (const int initial_points : {20, 80, 320, 1280}) {
      std::unique_ptr<ImageMesh> solid = mesh_from(initial_points, bounds, tag, refine);
      if (!solid || has_object(*solid)) return solid;
    }
    return nullptr;
  }

 private:
  template <class Tag>
  std::unique_ptr<ImageMesh> mesh_from(int initial_points, Bounds bounds, Tag, auto refine) const {
    constexpr double kAngleBound = 30;
    using Oracle = CGAL::Surface_mesher::Implicit_surface_oracle_3<Kernel, Surface, Functor>;
    const Oracle oracle(functor_);
    const Surface surface = surface_around(box_centre(sampler_.descriptor()), sampler_);
    const Criteria criteria(kAngleBound, bounds.radius, bounds.distance);

    auto solid = std::make_unique<ImageMesh>();
    // CGAL shoots rays from the sphere's centre, and searches blindly if that is not in the region.
    oracle.construct_initial_points_object()(surface_around(*start_, sampler_),
                                             CGAL::inserter(*solid), initial_points);
    Complex complex(*solid);
    typename CGAL::Surface_mesher_generator<Complex, Oracle, Criteria, Tag>::type mesher(
        complex, surface, oracle, criteria);
    mesher.init();
    if (!refine(mesher, *solid)) return nullptr;

    solid->set_box(sampler_.descriptor());
    for (const CellHandle cell : solid->finite_cell_handles()) {
      if (contains(sampler_(cell->circumcenter()))) cell->mark_inner();
    }
    return solid;
  }

  bool contains(double value) const { return functor_(value) != functor_(sampler_.outside()); }

  /// A point of the region: the middle of the image, or else any of its voxels.
  std::optional<Point> find_start() const {
    constexpr int kRandomTries = 10'000;
    const image& box = sampler_.descriptor();
    CGAL::Random& random = CGAL::get_default_random();
    Point guess = box_centre(box);
    for (int tries = 0; tries < kRandomTries; ++tries) {
      if (contains(sampler_(guess))) return guess;
      guess =
          voxel_centre(box.x0 + random.get_int(0, box.dimx), box.y0 + random.get_int(0, box.dimy),
                       box.z0 + random.get_int(0, box.dimz));
    }
    return draw_voxel(random);
  }

  /// One of the region's voxels, each as likely as any other, so that a stray one hardly ever
  /// stands for the whole. One pass: a row takes over by its share of the voxels met so far.
  std::optional<Point> draw_voxel(CGAL::Random& random) const {
    const image& box = sampler_.descriptor();
    std::optional<Point> drawn;
    long met = 0;
    for (int k = box.z0; k - box.z0 < box.dimz; ++k) {
      for (int j = box.y0; j - box.y0 < box.dimy; ++j) {
        const int count =
            sampler_.count_in_row(j, k, [&](double value) { return contains(value); });
        if (count == 0) continue;
        met += count;
        const long rank = random.uniform_int(0L, met - 1);
        if (rank < count) drawn = voxel_in_row(j, k, rank);
      }
    }
    return drawn;
  }

  /// The row must hold more than `rank` voxels of the region.
  Point voxel_in_row(int j, int k, long rank) const {
    for (int i = sampler_.descriptor().x0;; ++i) {
      if (contains(sampler_.voxel(i, j, k)) && rank-- == 0) return voxel_centre(i, j, k);
    }
  }

  Sampler sampler_;
  Functor functor_;
  std::optional<Point> start_;
};

/// Refines to the end, unless `should_stop`, asked after every step, says so.
bool refine_unless(auto& mesher, auto should_stop) {
  while (!mesher.is_algorithm_done()) {
    mesher.one_step(CGAL::Null_mesh_visitor());
    if (should_stop()) return false;
  }
  return true;
}

constexpr auto refine_to_the_end = [](auto& mesher, const ImageMesh&) {
  return refine_unless(mesher, [] { return false; });
};

constexpr auto refine_while_the_host_allows = [](auto& mesher, const ImageMesh&) {
  constexpr int kStepsPerQuery = 100;
  return refine_unless(mesher, [steps = 0L]() mutable {
    if (++steps % kStepsPerQuery != 0) return false;
    const auto stop_query = KmxExternalFunction::getInstance()->stopQuery;
    return !stop_query || stop_query() != 0;
  });
};

/// Whether CGAL failed because its points came closer than the surface is known.
bool is_collapse(const CGAL::Failure_exception& failure) {
  const std::string message = failure.message();
  return message.find("is already inserted on surface") != message.npos ||
         message.find("is not in conflict with its refinement point") != message.npos;
}

/// Where voxels touch along an edge the surface is no manifold, and the refinement would close in
/// on that edge for ever. So once the ordinary criteria are met it may only about double the mesh.
constexpr auto refine_to_a_manifold = []<class Mesher>(Mesher& mesher, const ImageMesh& solid) {
  constexpr std::size_t kSlack = 100;
  std::optional<std::size_t> limit;
  try {
    return refine_unless(mesher, [&] {
      if (!limit && mesher.Mesher::SMB::no_longer_element_to_refine_impl()) {
        limit = 2 * solid.number_of_vertices() + kSlack;
      }
      return limit && solid.number_of_vertices() > *limit;
    });
  } catch (const CGAL::Failure_exception& failure) {
    if (!is_collapse(failure)) throw;
    return false;
  }
};

std::unique_ptr<ImageMesh> mesh_label(const Sampler& sampler, int label, Bounds bounds) {
  const Region region(sampler, CGAL::Indicatrice{label});
  return region.mesh(bounds, CGAL::Non_manifold_tag(), refine_while_the_host_allows);
}

std::unique_ptr<ImageMesh> mesh_above_threshold(const Sampler& sampler, Bounds bounds) {
  constexpr float kThreshold = 2.8f;
  const Region region(sampler, CGAL::Seuil{kThreshold});
  if (auto manifold = region.mesh(bounds, CGAL::Manifold_tag(), refine_to_a_manifold)) {
    return manifold;
  }
  return region.mesh(bounds, CGAL::Non_manifold_tag(), refine_to_the_end);
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

int* CgalCompute3DVolumeByLabel(int label, image* img, double radiusBound, double distanceBound) {
  const auto is_length = [](double bound) { return std::isfinite(bound) && bound >= 0; };
  if (!has_voxels(img) || !is_length(radiusBound) || !is_length(distanceBound)) return nullptr;
  const Sampler sampler(0, img->data->planes, CpuPixelType(img->type), img);
  const Bounds bounds{radiusBound, distanceBound};
  return release_as_handle(holds_labels(img->type) ? mesh_label(sampler, label, bounds)
                                                   : mesh_above_threshold(sampler, bounds));
}

int* CgalCompute3DVolume(image* img, double radiusBound, double distanceBound) {
  return CgalCompute3DVolumeByLabel(0, img, radiusBound, distanceBound);
}
