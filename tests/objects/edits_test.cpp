/*
 * Checks scaling, axis swapping, hulls and duplication of solids built from contour planes or
 * traced outlines. Each test applies the operation through the library's C calls and then measures
 * volume, barycentre or saved files. The signed enclosed volume also shows which way the surface
 * is turned.
 */
#include "support/host_test.h"

namespace {

using Edits = HostTest;

TEST_F(Edits, ScalingWorksAboutTheCentre) {
  const Handle solid = build(cube());
  EXPECT_EQ(CgalHomothetieCoord(solid.get(), 10, 2, 0, 3, 1, -1), 1);
  EXPECT_EQ(volume(solid), 6000);
  // Arguments come as centre and factor per axis, so the cube's middle at 5 goes to 10 + 2 * (5 -
  // 10) = 0, to 3 * 5 = 15 and to 1 - (5 - 1) = -3.
  EXPECT_THAT(barycentre(solid), Pointwise(DoubleNear(1e-5), XYZ{0, 15, -3}));
  EXPECT_NEAR(enclosed_volume(solid), -6000, 1e-6);  // Mirrored.
}

TEST_F(Edits, AnObjectTracedAlongAnyAxisTurnsIntoTheImagesAxes) {
  make_image("stack", {64, 64, 64});
  CKmxString label = "ball";
  for (const auto& [letter, axis] : {std::pair{'Z', kZ}, {'Y', kY}, {'X', kX}}) {
    trace_ball(letter, {15, 30, 45}, 10, {-9, -6, -3, 0, 3, 6, 9});
    CgalCreateContourFromSegObj(stack, base, label, axis);
    const Handle solid(CgalCompute3DVolumeFromSlice(nullptr));
    EXPECT_EQ(CgalInvertCoord(solid.get(), axis), 1);
    EXPECT_THAT(barycentre(solid), Pointwise(DoubleNear(1e-3), XYZ{15, 30, 45}));
    EXPECT_NEAR(enclosed_volume(solid), volume(solid), 0.01);
  }
}

TEST_F(Edits, TheHullTakesInAllButTheFilteredCells) {
  const Handle hollow = build(tube());
  EXPECT_EQ(CgalConvexHull(hollow.get()), 1);
  EXPECT_EQ(volume(hollow), 1440);
  const Handle filtered = build(forked_trunk());
  CgalConvexHull(filtered.get());
  EXPECT_LT(volume(filtered), volume(filtered, "hull") - 1);
}

TEST_F(Edits, ACopySavesTheSameFilesAfterItsSourceIsGone) {
  const auto files_of = [](const Handle& solid) {
    CgalSave3DContour(solid.get(), scratch_path("scene"));
    save_r3d(solid, scratch_path("solid"), true);
    return read_file(scratch_path("scene")) + read_file(scratch_path("solid"));
  };
  image box = make_image("stack", {4, 5, 6});
  Handle source = build(forked_trunk(), &box);
  const Handle copy(CgalDupplicate(source.get()));
  // Taken while the source still exists. The copy is saved after reset(), so storage shared
  // between the two would show.
  const std::string expected = files_of(source);
  source.reset();
  EXPECT_TRUE(files_of(copy) == expected);
}

}  // namespace
