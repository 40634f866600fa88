// Painting an object into a label image, plane by plane along Z.
#include <Reconstruction/Reconstruction.h>

#include "frame/host_access.h"
#include "frame/messages.h"
#include "frame/notices.h"
#include "frame/numbers.h"
#include "frame/reports.h"
#include "objects/section_loops.h"
#include "tables/drawn_chains.h"

namespace reconstruction {
namespace {

/// Sets the solid's height range to that of its contour vertices.
void CgalUpdateZMinMax(Solid& solid) {
  HeightSpan heights;
  for (const VertexHandle v : solid.finite_vertex_handles()) {
    if (v->is_from_contour()) heights.include(v->point().z());
  }
  heights.store_in(solid);
}

/// Both ends included; empty when `first` is above `last`.
struct PlaneRun {
  int first;
  int last;

  long size() const { return std::max(long{last} - first + 1, 0L); }
};

bool fits(PlaneRun run, const char* image_name) {
  if (!image_exists(image_name)) return false;
  const image box = read_descriptor(image_name);
  return run.first >= box.z0 && run.last <= long{box.z0} + box.dimz;
}

/// For each plane of the run, the boundary faces that meet it; one walk serves them all.
std::vector<std::vector<BoundaryFace>> faces_by_plane(const Solid& solid, PlaneRun run) {
  std::vector<std::vector<BoundaryFace>> faces(run.size());
  for_each_boundary_face(solid, [&](const BoundaryFace& face) {
    const auto [lowest, highest] = CuttingPlane{Axis::kZ, 0}.extent(face);
    const int top = std::min(to_int(std::floor(highest)), run.last);
    for (long z = std::max(to_int(std::ceil(lowest)), run.first); z <= top; ++z) {
      faces[z - run.first].push_back(face);
    }
  });
  return faces;
}

std::vector<Loop> drawn_loops(const CKmxString& base, int z, const CKmxString& label) {
  std::vector<Loop> loops;
  for (const std::vector<kchainseg>& segments : drawn_chains(base, z, label)) {
    std::ranges::transform(segments, std::back_inserter(loops.emplace_back()), start_of);
  }
  return loops;
}

/// Fills polygons through the host, which learns from a header field where each one stands in its
/// plane and in the run. The field, and the plane mode, last as long as the brush.
class Brush {
 public:
  Brush(const char* image_name, int value, PlaneRun run)
      : image_name_(image_name), value_(static_cast<float>(value)), run_(run) {}
  Brush(const Brush&) = delete;
  ~Brush() { IpDeleteHeaderField(image_name_, kCodeField); }

  void paint_plane(int z, const std::vector<Loop>& loops) const {
    IpSetCurPlaneV6(image_name_, z, 1, 1);
    for (const Loop& loop : loops) {
      const int code = fill_code(z, &loop == &loops.front(), &loop == &loops.back());
      IpSetHeaderField(image_name_, kCodeField, std::to_string(code).c_str());
      fill(loop);
    }
  }

 private:
  static constexpr const char* kCodeField = "InvFillPolygon";
  enum FillCode { kOpensRun = 1, kContinuesPlane = 2, kClosesRun = 4, kClosesPlane = 8 };

  int fill_code(int z, bool opens_plane, bool closes_plane) const {
    int code = opens_plane ? 0 : kContinuesPlane;
    if (opens_plane && z == run_.first) code |= kOpensRun;
    if (closes_plane) code |= kClosesPlane;
    if (closes_plane && z == run_.last) code |= kClosesRun;
    return code;
  }

  void fill(const Loop& loop) const {
    std::vector<float> x(loop.size()), y(loop.size());
    std::ranges::transform(loop, x.begin(), &Vec2::x);
    std::ranges::transform(loop, y.begin(), &Vec2::y);
    IpIFillPolygonFl(image_name_, x.data(), y.data(), static_cast<int>(loop.size()), value_);
  }

  const char* image_name_;
  float value_;
  PlaneRun run_;
  ScopedPlaneMode plane_mode_;
};

void paint(const Solid& solid, PlaneRun run, const Brush& brush, const CKmxString& base,
           const CKmxString& label, StatusLine& status) {
  const std::vector<std::vector<BoundaryFace>> faces = faces_by_plane(solid, run);
  for (int i = 0; i < run.size(); ++i) {
    status.show(formatted("Label generation %d/%d", i, run.size() - 1));
    const int z = run.first + i;
    std::vector<Loop> loops = drawn_loops(base, z, label);
    if (loops.empty()) loops = section_loops(faces[i], {Axis::kZ, z});
    brush.paint_plane(z, loops);
  }
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

int CgalAddLabelFromSlices(int* handle, CKmxString& labelImage, int value, CKmxString& label,
                           CKmxString& baseName) {
  if (!handle) return 0;
  Solid& solid = solid_of(handle);
  CgalUpdateZMinMax(solid);
  const PlaneRun run{to_int(solid.zmin + 1), to_int(solid.zmax - 1)};
  if (!fits(run, labelImage)) {
    record_error(sites::kLabelImageTooSmall,
                 message_text(IDS_REC_BAD_IMGSIZE, sites::kLabelImageMessage));
    return 0;
  }
  StatusLine status;
  paint(solid, run, Brush(labelImage, value, run), baseName, label, status);
  status.clear();
  return 1;
}
