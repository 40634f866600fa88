/*
 * Checks how AdjustWith2dGrad moves the vertices of a contour along an image gradient, and how the
 * projections beneath it sample that gradient. The fixture makes the gradient of a ball of radius
 * 15 about (24, 24, 20), so tests can predict where a vertex lands from its distance to (24, 24).
 * Some tests replace the images under the same names before adjusting.
 */
#include <random>

#include "support/host_test.h"
#include "tables/gradient_criterion.h"

namespace {

class Snapping : public HostTest {
 protected:
  Snapping() { make_ball_gradient(48, {24, 24, 20}, 15); }

  void expect_radius(double radius, double tolerance, int first = 0, int stride = 1) const {
    for (int i = first; i < contour.m_Nb; i += stride) {
      EXPECT_NEAR(std::hypot(contour.m_pX[i] - 24, contour.m_pY[i] - 24), radius, tolerance) << i;
    }
  }

  CKmxTabPoint contour{50, 0};
};

TEST_F(Snapping, PullsACircleOntoTheEdgeWithTheFittingCriterion) {
  // The disc is bright, so the outward gradient is negative.
  for (const auto& [criterion, radius] : {std::pair{0, 15.}, {2, 15.}, {5, 12.}}) {
    // The sign of the vertical radius reverses the winding, which must not change the result.
    // Criteria 0 and 2 reach the edge at 15, while 5 leaves the circle at 12.
    for (const double turn : {12, -12}) {
      fill(contour, ellipse(24, 24, 12, turn, 20));
      EXPECT_EQ(contour.AdjustWith2dGrad(20, criterion, gx, gy, 0), 1);
      expect_radius(radius, 1);
    }
  }
}

TEST_F(Snapping, ReadsDiskImagesThroughWorkingCopiesAndRestoresThePlaneState) {
  stand_in::put_on_disk("gx");
  // Six different numbers, so that a swapped or lost one shows in the final comparison.
  IpSetPlaneMode(1, 2, 3);
  IpSetCurPlaneV6("gx", 4, 5, 6);
  contour.CreateTmpImgForGrad(gx, gy);
  EXPECT_TRUE(IpImageExists("AdjustWith2dGradX", nullptr));
  EXPECT_FALSE(IpImageExists("AdjustWith2dGradY", nullptr));
  fill(contour, circle(24, 24, 15, 20));
  contour.AdjustWith2dGrad(29, 0, gx, gy, 0);
  // Slice 29 lies 9 above the centre, where the ball's radius is sqrt(225 - 81) = 12.
  expect_radius(12, 1.2);

  int state[6];
  IpGetPlaneMode(state, state + 1, state + 2);
  IpGetCurPlaneV6("gx", state + 3, state + 4, state + 5);
  EXPECT_THAT(state, ElementsAre(1, 2, 3, 4, 5, 6));
  contour.DeleteTmpImgForGrad();
  EXPECT_FALSE(IpImageExists("AdjustWith2dGradX", nullptr));
}

TEST_F(Snapping, AnotherStartMovesEverySecondVertex) {
  fill(contour, circle(24, 24, 12, 20));
  contour.AdjustWith2dGrad(20, 0, gx, gy, 2);
  expect_radius(15, 1, 2, 2);
  expect_radius(12, 1e-4, 1, 2);
}

TEST_F(Snapping, AMoveThatWouldCrossThePolygonIsHalved) {
  make_image("gx", {48, 48, 1}, 1);
  make_image("gy", {48, 48, 1}, 1, [](int, int y, int) { return y == 4 ? 100 : 0; });
  fill(contour, {{0, 7}, {40, 7}, {40, 12}, {30, 12}, {0, 12}});
  contour.AdjustWith2dGrad(0, 1, gx, gy, 3);
  // The peak at y = 4 is 8 away from the vertex at y = 12, beyond the edge at y = 7. Half the move
  // stops at y = 8, short of that edge.
  EXPECT_EQ(points_of(contour)[3], (XY{30, 8}));
}

TEST_F(Snapping, SkippingStepsOutsideTheImageChangesNoChoice) {
  using namespace reconstruction;
  std::mt19937 random(1);
  // Quarter steps from -n to n, so that points fall inside and outside the box.
  const auto within = [&](int n) { return float(int(random() % (8 * n + 1)) - 4 * n) / 4; };
  // All of one sign, so that the 0 outside can win.
  const Field positive = [&](int, int, int) { return 1 + random() % 3; };
  const image box = make_image("gx", {9, 7, 8}, 1, positive, {-4, -2, 0});
  for (int round = 0; round < 6000; ++round) {
    const std::array p{within(8), within(5), within(6)}, d{within(1), within(1), within(1)};
    const auto score = [&](int k) {
      return CKmxTabPoint::proj3d(d[0], d[1], d[2], p[0], p[1], p[2], k, gx, gx, gx);
    };
    // The 3 criteria and 20 reaches share no factor, so each of the 60 pairs comes up 100 times.
    const auto criterion = static_cast<Criterion>(round % 3);
    const int reach = round % 20;
    ASSERT_EQ(best_step(criterion, reach, steps_inside(&box, p, d, reach), score),
              best_step(criterion, reach, {-reach, reach + 1}, score))
        << round;
  }
}

TEST_F(Snapping, AHugePolygonIsSearchedOnlyWithinTheImage) {
  for (const float size : {1e9f, 1e30f}) {  // With the second, lengths overflow.
    for (const float y : {10, 11, 12}) {
      fill(contour, {{-size, size}, {24, y}, {size, size}});
      contour.AdjustWith2dGrad(20, 0, gx, gy, 0);
      // The disc's edge is at 24 - 15 = 9. When lengths overflow, the vertex stays where it was.
      EXPECT_EQ(points_of(contour)[1], (XY{24, size < 1e10 ? 9 : y}));
    }
  }
}

TEST_F(Snapping, WhatIsMissingOrOutsideCountsAsZero) {
  // Two steps from 36.6 is 38.6, whose nearest voxel, 39, is on the edge, where the gradient is
  // -1000. The next line reads the same voxel, yet one missing component makes the whole
  // projection 0.
  EXPECT_EQ(CKmxTabPoint::proj3d(1, 0, 0, 36.6f, 24, 20, 2, gx, gy, gz), -1000);
  EXPECT_EQ(CKmxTabPoint::proj3d(1, 0, 0, 39, 24, 20, 0, gx, gy, none), 0);
  EXPECT_EQ(CKmxTabPoint::proj3d(1, 0, 0, 1e30f, 24, 20, 0, gx, gy, gz), 0);
  EXPECT_EQ(contour.proj(1, 0, 39, 24, 0, none, gy), 0);
  fill(contour, circle(24, 24, 12, 20));
  EXPECT_EQ(contour.AdjustWith2dGrad(20, 0, none, gy, 0), 1);
  expect_radius(12, 1e-4);
}

}  // namespace
