/*
 * Builds the same stack under different triangulation modes and compares the volumes, to show
 * which weakly attached parts each filter cuts and that a prism loses nothing.
 */
#include "support/host_test.h"

namespace {

class Solidity : public HostTest {
 protected:
  static float volume_in_mode(const Stack& planes, int light, int heavy, int repeated) {
    // The mode outlasts the build, so it is set anew each time, before the build that it governs.
    CgalModifyTriangulationMode(light, heavy, repeated);
    return volume(build(planes));
  }
};

TEST_F(Solidity, TheClusterTestCutsABodyThatMeetsTheNextSliceWithoutAFace) {
  const Polygon square = rectangle(0, 0, 10, 10);
  const Stack planes{{0, {square}}, {1, {square, rectangle(30, 0, 36, 6)}}};
  // The 6 by 6 block, joined to the other slice by a cone of height 1, adds at least 36 / 3 = 12.
  EXPECT_GE(volume_in_mode(planes, 0, 0, 0), 100 + 36 / 3.f);  // With a cone to the far body.
  EXPECT_EQ(volume_in_mode(planes, 1, 0, 0), 100);
  EXPECT_EQ(volume_in_mode(planes, 0, 1, 0), 100);
}

TEST_F(Solidity, TheEdgeTestCutsWhatHangsOnAnEdgeAlone) {
  // A U, and over its opening a block that reaches in.
  const Stack planes{{0, {{{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}}}},
                     {1, {rectangle(3, 4, 7, 12)}}};
  const float light = volume_in_mode(planes, 1, 0, 0);
  // A nonzero light flag, here -1, takes precedence over the heavy one.
  EXPECT_EQ(volume_in_mode(planes, -1, 1, 0), light);
  EXPECT_LT(volume_in_mode(planes, 0, 1, 0), light - 1);
  EXPECT_LT(volume_in_mode(planes, 1, 0, 1), light - 1);
  EXPECT_LT(volume_in_mode(planes, 0, 0, 1), volume_in_mode(planes, 0, 0, 0) - 1);
}

TEST_F(Solidity, NoFilterTouchesAPrism) {
  for (int mode = 0; mode < 8; ++mode) {
    // The masks pass 0, 1, 2 or 4, so the flags must work for nonzero values other than 1.
    EXPECT_EQ(volume_in_mode(tube(), mode & 1, mode & 2, mode & 4), 1280);
  }
}

}  // namespace
