/*
 * Fits surfaces to the edge of a synthetic ball, described by three gradient images. The fixture
 * creates the images and a solid of radius 10 inside the ball's radius of 13; adjust() then moves
 * vertices and refine() adds new ones, each taking a mode. The tests look at where the vertices
 * end up, and at what the calls report and leave alone.
 */
#include "support/host_test.h"

namespace {

class Fitting : public HostTest {
 protected:
  Fitting() { make_ball_gradient(40, {20, 20, 20}, 13); }

  int adjust(int mode) { return CgalAdjust3dContour(solid.get(), mode, gx, gy, gz); }
  int refine(int mode) { return CgalAjout3dContour(solid.get(), mode, gx, gy, gz); }

  Handle solid = build(ball(20, 20, 20, 10, 24));
};

TEST_F(Fitting, MovesABallTracedTooSmallOntoTheEdge) {
  for (const int mode : {0, 2}) {
    solid = build(ball(20, 20, 20, 10, 24));
    ASSERT_EQ(adjust(mode), 1);
    int *iterator = nullptr, face = 0;
    CgalSetFirstExternalFace(solid.get(), &iterator);
    for (CKmxPoint3dN p, q; CgalGetNextExternalFace(&iterator, &face, solid.get(), &p, &q, &q);) {
      const double radius = std::hypot(p.x - 20, p.y - 20, p.z - 20);
      EXPECT_NEAR(radius, 13, 1.1);
      // The normal's share along the outward radius is near 1, so fitted normals have unit length
      // and point away from the centre.
      EXPECT_NEAR((p.nx * (p.x - 20) + p.ny * (p.y - 20) + p.nz * (p.z - 20)) / radius, 1, 0.05);
    }
    operator delete(iterator);
  }
}

TEST_F(Fitting, SplittingWithoutACriterionKeepsVolumeAndArea) {
  solid = build(forked_trunk());
  const float volume_before = volume(solid), area_before = area(solid);
  const int faces_before = CgalNumberOfExternalFaces(solid.get());
  CKmxSettingDoc::getInstance()->statusFlag = 7;
  notices.clear();
  EXPECT_EQ(refine(3), 1);
  EXPECT_GT(CgalNumberOfExternalFaces(solid.get()), 2 * faces_before);
  EXPECT_NEAR(volume(solid), volume_before, 0.01);
  EXPECT_NEAR(area(solid), area_before, 0.01);
  // The total in the first notice equals the number of notices before the closing blank one.
  EXPECT_EQ(notices[0], status(("Add Vertex 0/" + std::to_string(notices.size() - 1)).c_str()));
  EXPECT_EQ(notices.back(), status(""));
  EXPECT_EQ(CKmxSettingDoc::getInstance()->statusFlag, 7);
}

TEST_F(Fitting, NewVerticesGoToTheEdgeAndStayThere) {
  const Polygon square = rectangle(15, 15, 25, 25);
  solid = build({{20, {square}}, {30, {square}}});
  refine(0);
  const auto top = [&] {
    float highest = 0;
    for (const CRecTriangleNode& t : triangles(solid)) {
      highest = std::max({highest, t.m_pt1[2], t.m_pt2[2], t.m_pt3[2]});
    }
    return highest;
  };
  // The ball's edge stands at 20 + 13 = 33 above its centre, so a vertex added on the top face at
  // 30 has moved up by 3.
  EXPECT_EQ(top(), 33);
  // This ball's edge crosses the same vertical at 32 and 36, near enough to tempt the vertex at 33
  // if it were still free to move.
  make_ball_gradient(40, {20, 20, 34}, 2);
  adjust(0);
  EXPECT_EQ(top(), 33);
}

TEST_F(Fitting, AHugeFaceIsSearchedOnlyWithinTheImages) {
  // The triangle is 4e9 wide, more than an int can hold, so a search over its whole extent could
  // neither be counted in int nor finish.
  const Polygon triangle{{-2e9, -1e9}, {2e9, -1e9}, {0, 2e9}};
  solid = build({{-1, {triangle}}, {0, {triangle}}});
  const int faces = CgalNumberOfExternalFaces(solid.get());
  EXPECT_EQ(refine(0), 1);
  EXPECT_GT(CgalNumberOfExternalFaces(solid.get()), faces);
}

TEST_F(Fitting, AMissingImageChangesNothing) {
  const std::vector<Tetrahedron> before = tetrahedra(solid);
  IpCloseImage("gz");
  EXPECT_EQ(adjust(0), 0);
  EXPECT_EQ(refine(0), 0);
  EXPECT_EQ(tetrahedra(solid), before);
}

}  // namespace
