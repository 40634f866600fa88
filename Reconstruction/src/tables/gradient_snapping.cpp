// CKmxTabPoint's vertices moved along their normals to the edge that an image gradient shows.
#include <Reconstruction/KmxTabPoint.h>

#include "frame/host_access.h"
#include "frame/numbers.h"
#include "tables/gradient_criterion.h"
#include "tables/table_access.h"

using namespace reconstruction;

namespace {

/// `name` if a one-plane working image was made for a gradient image on disk, else empty.
CKmxString create_working_image(const CKmxString& gradient, const char* name) {
  // An empty name tells `load_plane` to read the gradient itself, so only an image on disk costs a
  // working copy.
  if (!isDiskPath(gradient)) return {};
  constexpr int kCreate = 1;
  image descriptor = read_descriptor(gradient);
  // The working image has the size and pixel type of the gradient but a single plane, because
  // `AdjustWith2dGrad` works on one plane at a time.
  descriptor.dimz = 1;
  descriptor.flags &= ~IMAGE_IS_SERIES;
  IpIpOpenImage(name, kCreate, &descriptor);
  return name;
}

/// The image from which to read the gradient's current plane.
CKmxString& load_plane(CKmxString& gradient, CKmxString& working_image) {
  // `IpCopy` fills the working image anew on each call, so the caller has to select the wanted
  // plane beforehand.
  if (working_image.empty()) return gradient;
  IpCopy(gradient, working_image);
  return working_image;
}

/// Moves vertex `i`, halving the move, up to seven times, while the polygon crosses itself.
void move_without_crossing(CKmxTabPoint& polygon, int i, Vec2 move) {
  constexpr int kMaxHalvings = 7;
  const Vec2 origin = vertex(polygon, i);
  // Each try starts again from `origin`, with the whole move, then 1/2, 1/4 and so on down to
  // 1/128 of it.
  for (int halvings = 0; halvings <= kMaxHalvings; ++halvings, move = move / 2) {
    store(origin + move, polygon.m_pX[i], polygon.m_pY[i]);
    if (!polygon.HasIntersect()) return;
  }
}

}  // namespace

float CKmxTabPoint::proj(float dx, float dy, float x, float y, int k, CKmxString& imgX,
                         CKmxString& imgY) {
  const int px = pixel_at(x, dx, k), py = pixel_at(y, dy, k);
  // A pixel that either component lacks scores 0, which is what `best_step` requires of steps
  // outside the image.
  for (const image* component : {find_image(imgX), find_image(imgY)}) {
    if (!component || !has_pixel(*component, px, py)) return 0;
  }
  Vec2 gradient;
  IpReadPix(imgX, px, py, &gradient.x);
  IpReadPix(imgY, px, py, &gradient.y);
  return dot({dx, dy}, gradient);
}

float CKmxTabPoint::proj3d(float dx, float dy, float dz, float x, float y, float z, int k,
                           CKmxString& imgX, CKmxString& imgY, CKmxString& imgZ) {
  const int px = pixel_at(x, dx, k), py = pixel_at(y, dy, k), pz = pixel_at(z, dz, k);
  for (const image* component : {find_image(imgX), find_image(imgY), find_image(imgZ)}) {
    if (!component || !has_voxel(*component, px, py, pz)) return 0;
  }
  float gx = 0, gy = 0, gz = 0;
  IpReadPix3D(imgX, px, py, pz, &gx);
  IpReadPix3D(imgY, px, py, pz, &gy);
  IpReadPix3D(imgZ, px, py, pz, &gz);
  return dx * gx + dy * gy + dz * gz;
}

int CKmxTabPoint::AdjustWith2dGrad(int plane, int type, CKmxString& gradX, CKmxString& gradY,
                                   int start) {
  // The result is 1 whether or not anything moved, so it does not tell a caller that an image was
  // absent.
  if (start < 0 || !image_exists(gradX) || !image_exists(gradY)) return 1;
  const ScopedPlaneMode plane_mode;
  // The planes are selected before `load_plane` runs, since that copies whichever plane is
  // current.
  const ScopedCurrentPlane x_plane(gradX, plane), y_plane(gradY, plane);
  CKmxString& x_image = load_plane(gradX, m_strGradXTmp);
  CKmxString& y_image = load_plane(gradY, m_strGradYTmp);
  // The sign makes the normal point out of the polygon for either direction of travel. For the
  // square (0,0), (1,0), (1,1), (0,1) the area is +1, and at (1,0) the chord (1,1) gives the
  // normal (1,-1), away from the centre.
  const float outward = SngPolygArea() >= 0 ? 1 : -1;

  // A start of 0 visits every vertex, any other start every second one: 1 gives 1, 3, 5. Vertices
  // move at once, so a later chord already uses its moved neighbour.
  for (int i = start; i < m_Nb; i += start == 0 ? 1 : 2) {
    const Vec2 chord = vertex(*this, i + 1) - vertex(*this, i - 1);
    const float length = dist({}, chord);
    const int reach = to_int(length);
    // This also keeps a chord of length zero, whose neighbours coincide, from reaching the
    // division below.
    if (reach == 0) continue;
    const Vec2 normal = Vec2{chord.y, -chord.x} * outward / length;
    const Steps inside = steps_inside(find_image(x_image), std::array{m_pX[i], m_pY[i]},
                                      std::array{normal.x, normal.y}, reach);
    // Samples fade with their distance, so that a near edge beats an equal one farther off.
    const int step = best_step(static_cast<Criterion>(type), reach, inside, [&](int k) {
      const float value = proj(normal.x, normal.y, m_pX[i], m_pY[i], k, x_image, y_image);
      if (k == 0) return value;
      // With a reach of 4, a sample one step away counts 3/4, and one four steps away counts
      // nothing.
      return value * static_cast<float>(reach - std::abs(k)) / static_cast<float>(reach);
    });
    if (step != 0) move_without_crossing(*this, i, normal * static_cast<float>(step));
  }
  return 1;
}

// Call this before `AdjustWith2dGrad` and `DeleteTmpImgForGrad` afterwards. The stored names are
// what links the three.
void CKmxTabPoint::CreateTmpImgForGrad(CKmxString& gradX, CKmxString& gradY) {
  m_strGradXTmp = create_working_image(gradX, "AdjustWith2dGradX");
  m_strGradYTmp = create_working_image(gradY, "AdjustWith2dGradY");
}

void CKmxTabPoint::DeleteTmpImgForGrad() {
  for (CKmxString* name : {&m_strGradXTmp, &m_strGradYTmp}) {
    if (!name->empty() && image_exists(*name)) IpCloseImage(*name);
    // With the name cleared, a second call does nothing, and the destructor can call this too.
    name->clear();
  }
}
