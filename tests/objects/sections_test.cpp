/*
 * Checks the loops and segments that the library gives for a plane cut through a built solid. The
 * expected area comes from the solid's own tetrahedra: section_area adds up what cut_area finds
 * for one cell at a time. Sections::loops fetches the library's loops for the same plane, and
 * their even-odd area must agree. Further tests cover grazing planes, unknown axes, objects
 * already filled and the slice a height belongs to.
 */
#include <map>
#include <set>

#include "support/host_test.h"
#include "support/random_stacks.h"

namespace {

/// The area that the plane cuts from a tetrahedron lying on `side` of it (-1 or 1), or across it.
double cut_area(const Tetrahedron& corners, int axis, int level, int side) {
  // Axis 1 cuts across coordinate 2, axis 2 across coordinate 1 and axis 3 across coordinate 0; u
  // and v are the two that remain.
  const int h = 3 - axis, u = h == 0 ? 1 : 0, v = h == 2 ? 1 : 2;
  std::vector<XYZ> beyond, rest;
  // Corners in the plane go to `rest`, so the divisor below is nonzero, and a face in the plane is
  // measured only from the side its cell lies on.
  for (const XYZ& p : corners) ((p[h] - level) * side > 0 ? beyond : rest).push_back(p);
  std::vector<std::pair<double, double>> points;
  for (const XYZ& a : beyond) {
    for (const XYZ& b : rest) {
      const double t = (level - a[h]) / (b[h] - a[h]);
      points.emplace_back(std::lerp(a[u], b[u], t), std::lerp(a[v], b[v], t));
    }
  }
  if (points.empty()) return 0;
  // Half the cross product of the diagonals, which serves a triangle too.
  const auto [a, b, c, d] = std::array{points[0], points[1], points[2], points.back()};
  // One corner against three gives three points, so d equals c. Two against two give a0b0, a0b1,
  // a1b0, a1b1, where the first and the last are opposite corners.
  return std::abs((d.first - a.first) * (c.second - b.second) -
                  (d.second - a.second) * (c.first - b.first)) /
         2;
}

/// The area of the plane's cut through the tetrahedra, in which a face that two share counts once.
double section_area(const std::vector<Tetrahedron>& cells, int axis, int level) {
  std::map<std::vector<XYZ>, double> faces;
  double total = 0;
  for (const Tetrahedron& cell : cells) {
    std::vector<XYZ> in_plane;
    std::ranges::copy_if(cell, back_inserter(in_plane),
                         [&](XYZ p) { return p[3 - axis] == level; });
    // Two cells may list a shared face in different orders; sorting gives them one key.
    std::ranges::sort(in_plane);
    // A cell on one side of the plane gives 0 for the other side, so the larger value is its cut.
    // A face in the plane is set to 0 before the area is added, so the neighbour rewrites the
    // entry instead of doubling it.
    const double area = std::max(cut_area(cell, axis, level, -1), cut_area(cell, axis, level, 1));
    (in_plane.size() == 3 ? faces[in_plane] = 0 : total) += area;
  }
  for (const auto& [corners, area] : faces) total += area;
  return total;
}

class Sections : public HostTest {
 protected:
  Polygons loops(const Handle& solid, int axis, int level) {
    // An object that already holds chains is not written again, so each cut starts with none
    // stored.
    stand_in::reset_segment_objects();
    const int count = CgalGetContour2dFromSlices(solid.get(), object, axis, level, label);
    const Polygons polygons = polygons_in(object);
    EXPECT_THAT(polygons, SizeIs(count));
    return polygons;
  }

  // Needs at least one tetrahedron, as it reads both ends of `levels`. One level beyond each end
  // is cut too, where the expected area is 0 and only the absolute tolerance of 1e-4 is left.
  void expect_true_sections(const Handle& solid) {
    const std::vector<Tetrahedron> cells = tetrahedra(solid);
    for (const int axis : {kZ, kY, kX}) {
      std::set<int> levels;
      for (const Tetrahedron& cell : cells) {
        for (const XYZ& p : cell) levels.insert(int(p[3 - axis]));
      }
      for (int level = *levels.begin() - 1; level <= *levels.rbegin() + 1; ++level) {
        const double expected = section_area(cells, axis, level);
        ASSERT_NEAR(even_odd_area(loops(solid, axis, level)), expected, 1e-3 * expected + 1e-4)
            << "axis " << axis << ", level " << level;
      }
    }
  }

  CKmxString object = "cut", label = "A";
};

TEST_F(Sections, LoopsEncloseTheCutThroughTheTetrahedraAtEveryLevel) {
  std::vector<Stack> stacks{cube(),
                            tube(),
                            ball(0, 0, 0, 10),
                            forked_trunk(),
                            ball(4000, 4000, 4000, 12),
                            ball(0.3, 0.2, 0, 3, 600)};
  for (unsigned seed = 0; seed < 12; ++seed) stacks.push_back(random_stack(seed));
  for (std::size_t i = 0; i < stacks.size(); ++i) {
    SCOPED_TRACE(i);
    expect_true_sections(build(stacks[i]));
  }
  const Handle mirrored = build(forked_trunk());
  CgalHomothetieCoord(mirrored.get(), 0, 1, 0, 1, 0, -1);
  expect_true_sections(mirrored);
}

TEST_F(Sections, ATracedSliceGivesBackItsContours) {
  for (const Stack& planes : {forked_trunk(), tube(), ball(0, 0, 0, 6)}) {
    const Handle solid = build(planes);
    for (const auto& [z, contours] : planes) {
      const Polygons found = loops(solid, kZ, int(z));
      EXPECT_THAT(found, SizeIs(contours.size())) << z;
      EXPECT_NEAR(even_odd_area(found), even_odd_area(contours), 1e-3) << z;
    }
  }
}

TEST_F(Sections, ChainsAreTaggedAnnouncedAndNeverOverwritten) {
  const Handle solid = build(prism({rectangle(20, 40, 22, 44)}));
  notices.clear();
  CKmxSettingDoc::getInstance()->spacing = 0;
  // An axis outside 1 to 3, and a plane at x = 5 beside a box that starts at 20, store nothing and
  // send no notice.
  EXPECT_THAT(loops(solid, 4, 5), IsEmpty());
  EXPECT_THAT(loops(solid, kX, 5), IsEmpty());
  EXPECT_THAT(notices, IsEmpty());

  EXPECT_TRUE(covers(loops(solid, kY, 41), 21, 9));
  EXPECT_TRUE(covers(loops(solid, kX, 21), 43, 9));
  const std::vector<StoredChain> chains = chains_in(object);
  EXPECT_EQ(std::pair(chains[0].label, chains[0].tag), std::pair(std::string("A"), -2));
  // Called without the reset in loops(), so `object` still holds the chains of the kX cut: the
  // result is 0 and no third notice follows.
  EXPECT_EQ(CgalGetContour2dFromSlices(solid.get(), object, kZ, 5, label), 0);
  EXPECT_EQ(chains_in(object), chains);
  EXPECT_THAT(notices, ElementsAre(written("cut"), written("cut")));
  EXPECT_EQ(CKmxSettingDoc::getInstance()->spacing, 1);
}

TEST_F(Sections, GrazingAnEdgeGivesNoLoop) {
  const Handle solid = build(prism({{{0, 0}, {5, -3}, {5, 3}}}));
  EXPECT_THAT(loops(solid, kX, 0), IsEmpty());
}

TEST_F(Sections, RawSegmentsAreAppendedAndRunAlongTheOutline) {
  const Polygon square = rectangle(0, 0, 10, 10);
  const Handle solid = build({{0, {square}}, {4, {square}}});
  CKmxTabSegment table(50);
  const auto length = [&] {
    double sum = 0;
    for (int i = 0; i < table.m_Nb; ++i) {
      sum += std::hypot(table.m_pX2[i] - table.m_pX1[i], table.m_pY2[i] - table.m_pY1[i]);
    }
    return sum;
  };
  EXPECT_EQ(CgalGetTabSegmentFromSlices(solid.get(), table, kZ, 5, none), 0);
  EXPECT_EQ(table.m_bNoDoublon, 1);
  EXPECT_EQ(CgalGetTabSegmentFromSlices(solid.get(), table, kZ, 1, none), 1);
  EXPECT_NEAR(length(), 40, 1e-5);
  EXPECT_EQ(table.Sort(), 1);
  CgalGetTabSegmentFromSlices(solid.get(), table, kZ, 4, none);  // The top face adds its rim only.
  EXPECT_NEAR(length(), 80, 1e-5);
  // The cut at x = 3 is 10 wide and 4 high, so its outline adds 28 to the 80.
  CgalGetTabSegmentFromSlices(solid.get(), table, kX, 3, none);
  EXPECT_NEAR(length(), 108, 1e-5);
  EXPECT_EQ(CgalGetTabSegmentFromSlices(solid.get(), table, 0, 1, none), 1);
}

TEST_F(Sections, BoundaryPointsAreRoundedToTheirSlice) {
  const Polygon low = rectangle(0, 0, 4, 4), high = rectangle(1, 1, 3, 3);
  const Handle solid = build({{-0.7f, {low}}, {2.5, {high}}});
  CKmxTabPoint points(50, 0);
  // The slices are those that adding 0.5 and dropping the fraction gives: -0.7 becomes -0.2 and
  // then 0, 2.5 becomes 3. Slice 2 must come back empty although the pass before filled the table,
  // so points are replaced where segments are appended.
  for (const auto& [slice, expected] : {std::pair{0, low}, {2, {}}, {3, high}}) {
    EXPECT_EQ(CgalGetZPointFromSegObj(solid.get(), points, none, kZ, slice), 1);
    EXPECT_THAT(points_of(points), testing::UnorderedElementsAreArray(expected));
  }
}

}  // namespace
