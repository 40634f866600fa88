/*
 * Compares volume, area, barycentre and second moments with values worked out by hand. Solids come
 * from contour planes, and the library hands back a float together with a whole number, which the
 * fixture keeps in `value` and `whole`. Several tests aim at numerical trouble: truncation just
 * below an integer, objects far from the origin, overflow, and division by a zero volume.
 */
#include <climits>

#include "support/host_test.h"

namespace {

class Measures : public HostTest {
 protected:
  static std::array<float, 6> moments(const Handle& solid, float sx = 1, float sy = 1,
                                      float sz = 1) {
    // The preset -1 shows whether the library wrote anything: for an empty object the call still
    // returns 1 but leaves the array alone.
    std::array<float, 6> values{-1, -1, -1, -1, -1, -1};
    EXPECT_EQ(CgalGet3DInertia(solid.get(), sx, sy, sz, values.data()), 1);
    return values;
  }

  int whole = -1;
  float value = -1;
};

TEST_F(Measures, AShearedBoxHasItsClosedFormMoments) {
  // A 12 x 6 x 6 box, moved by (z / 4, -z / 8) at height z.
  Stack planes;
  for (int z = 0; z <= 6; ++z) {
    const float x = 100 + float(z) / 4, y = -6 - float(z) / 8;
    planes.push_back({float(z), {rectangle(x, y, x + 12, y + 6)}});
  }
  const Handle solid = build(planes);
  EXPECT_THAT(barycentre(solid), Pointwise(DoubleNear(1e-5), XYZ{106.75, -3.375, 3}));
  // A uniform length L has variance L * L / 12, so the box gives 12, 3 and 3, and z varies by 3.
  // The shear adds 3 / 16 to xx and 3 / 64 to yy, and the mixed terms are 3 times the slopes: 3 /
  // 4, -3 / 8 and their product -3 / 32.
  const float xx = 12 + 3.f / 16, xy = -3.f / 32, xz = 0.75, yy = 3 + 3.f / 64, yz = -0.375, zz = 3;
  EXPECT_THAT(moments(solid), Pointwise(FloatNear(1e-3), std::array{xx, xy, xz, yy, yz, zz}));
  EXPECT_THAT(moments(solid, 1, 2, 3),
              Pointwise(FloatNear(1e-3), std::array{xx, 2 * xy, 3 * xz, 4 * yy, 6 * yz, 9 * zz}));
  // The scales of 2 leave the result at -3.375, and the whole number is cut towards zero. A
  // lower-case axis is not recognised and gives zeros.
  CgalGetBary3dCoord(solid.get(), 2, 2, 2, whole, value, "Y");
  EXPECT_EQ(std::pair(whole, value), std::pair(-3, -3.375f));
  CgalGetBary3dCoord(solid.get(), 1, 1, 1, whole, value, "y");
  EXPECT_EQ(std::pair(whole, value), std::pair(0, 0.f));
}

TEST_F(Measures, ABallFarFromTheOriginMeasuresAsABall) {
  const Handle solid = build(ball(2000, 2000, 500, 30, 128));
  EXPECT_NEAR(volume(solid) / (4 * pi / 3 * 27000), 1, 0.004);
  EXPECT_NEAR(area(solid) / (4 * pi * 900), 1, 0.004);
  // Not 180 each, since the slices end one short of the poles.
  EXPECT_THAT(moments(solid),
              Pointwise(FloatNear(0.25), std::array{180.3, 0., 0., 180.3, 0., 178.9}));
}

TEST_F(Measures, MomentsDoNotDependOnWhereTheObjectLies) {
  const Handle solid = build(lobed_rings(30, 500));
  const std::array<float, 6> at_home = moments(solid);
  // A mirror about (c, c, c), and another about the origin, move it by -2c along each axis.
  CgalHomothetieCoord(solid.get(), 5000, -1, 5000, -1, 5000, -1);
  CgalHomothetieCoord(solid.get(), 0, -1, 0, -1, 0, -1);
  EXPECT_THAT(moments(solid), Pointwise(FloatNear(0.01), at_home));
}

TEST_F(Measures, WholeNumbersDoNotTruncateToOneLess) {
  for (const int left : {3, -3000}) {
    for (int i = 0; i < 32; ++i) {
      const int a = 1 + i % 4, b = 1 + 4 * (i / 4 % 4), h = i < 16 ? 1 : 9;
      SCOPED_TRACE(testing::Message() << a << " x " << b << " x " << h << " at " << left);
      Stack planes = prism({rectangle(left, 5, left + a, 5 + b)});
      // Planes stand one apart, so h + 1 of them enclose a height of h.
      planes.resize(h + 1);
      const Handle solid = build(planes);
      CgalComputeVolume(solid.get(), 1, 1, 1, whole, value, "");
      EXPECT_EQ(whole, a * b * h);
      CgalComputeArea3d(solid.get(), 1, 1, 1, whole, value);
      EXPECT_EQ(whole, 2 * (a * b + b * h + h * a));
      CgalGetBary3dCoord(solid.get(), 1, 1, 1, whole, value, "X");
      EXPECT_EQ(whole, (2 * left + a) / 2);
    }
  }
  // The true volume is 1000 - 1e-7, which a float would round to 1000. Correcting for truncation
  // must not hide such a real shortfall.
  const Handle just_short = build(prism({rectangle(1e-9f, 0, 10, 10)}));
  CgalComputeVolume(just_short.get(), 1, 1, 1, whole, value, "");
  EXPECT_EQ(whole, 999);
}

TEST_F(Measures, ScalesApplyToTheAreaButNotToTheVolume) {
  const Handle solid = build(cube());
  CgalComputeArea3d(solid.get(), 1, 2, 3, whole, value);
  // Pairs of faces of 10 x 10 grow by 1 * 2, 1 * 3 and 2 * 3.
  EXPECT_EQ(whole, 2 * (200 + 300 + 600));
  CgalComputeVolume(solid.get(), 1, 2, 3, whole, value, "");
  EXPECT_EQ(whole, 1000);
  CgalComputeArea3d(solid.get(), 1e6, 1e6, 1, whole, value);
  EXPECT_EQ(whole, INT_MAX);
}

TEST_F(Measures, ModeHullFillsHolesButKeepsAWaist) {
  EXPECT_EQ(volume(build(tube()), "hull"), 1440);
  EXPECT_EQ(volume(build(tube()), "Hull"), 1280);
  const Polygon wide = rectangle(-3, -3, 3, 3), narrow = rectangle(-1, -1, 1, 1);
  // Each half is a frustum of height 3 with volume 36 + sqrt(36 * 4) + 4 = 52. A true convex hull
  // would fill the waist and give 36 * 6 = 216.
  EXPECT_EQ(volume(build({{0, {wide}}, {3, {narrow}}, {6, {wide}}}), "hull"), 2 * (36 + 12 + 4));
}

TEST_F(Measures, BodiesWithoutVolumeDoNotSpoilTheMoments) {
  EXPECT_THAT(moments(build(cube()), 1, 1, 0), testing::Each(testing::Not(testing::IsNan())));
}

TEST_F(Measures, AnEmptyObjectHasNoMomentsAndNoBarycentre) {
  const Handle empty = build({{0, {}}, {1, {}}});
  EXPECT_THAT(moments(empty), testing::Each(-1));
  EXPECT_EQ(CgalGetBary3dCoord(empty.get(), 1, 1, 1, whole, value, "X"), 1);
  EXPECT_TRUE(whole == 0 && std::isnan(value));
}

}  // namespace
