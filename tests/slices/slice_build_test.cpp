/*
 * Builds solids from stacks of planar contours and compares volumes, surfaces, notices and errors
 * with expected values. Prisms come first, since their volume is height times even-odd area;
 * random stacks then check that the boundary closes. The later tests put a bad plane into a stack:
 * the build stops there, keeps the cells between the planes before it and reports two errors,
 * first the cause and then the height of the plane.
 */
#include <map>

#include "support/host_test.h"
#include "support/random_stacks.h"

namespace {

using SliceBuild = HostTest;

TEST_F(SliceBuild, PrismsMeasureTheirClosedForms) {
  const Polygon square = rectangle(0, 0, 10, 10);
  // Contours combine by the even-odd rule: the hole gives 100 - 16 = 84, the island 100 - 36 + 4 =
  // 68. A side that two contours share is no boundary, so two squares side by side have a
  // perimeter of 60, not 80. A contour listed twice counts once.
  const struct {
    const char* name;
    Polygons contours;
    float base_area;
    float perimeter;
  } cases[] = {
      {"square", {square}, 100, 40},
      {"hole", {square, rectangle(3, 3, 7, 7)}, 84, 56},
      {"island in a hole", {square, rectangle(2, 2, 8, 8), rectangle(4, 4, 6, 6)}, 68, 72},
      {"two bodies", {square, rectangle(11, 0, 14, 30)}, 190, 106},
      {"concave", {{{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}}}, 36, 40},
      {"sharp", {{{0, 0}, {24, 0}, {0, 7}}}, 84, 56},
      {"shared side", {square, rectangle(10, 0, 20, 10)}, 200, 60},
      {"partly shared side", {square, rectangle(10, 3, 20, 7)}, 140, 60},
      {"shared corner", {square, rectangle(10, 10, 20, 20)}, 200, 80},
      {"spike", {{{0, 0}, {10, 0}, {10, 5}, {15, 5}, {10, 5}, {10, 10}, {0, 10}}}, 100, 40},
      {"keyhole",
       {{{0, 0},
         {3, 0},
         {3, 3},
         {3, 7},
         {7, 7},
         {7, 3},
         {3, 3},
         {3, 0},
         {10, 0},
         {10, 10},
         {0, 10}}},
       84,
       56},
      {"repeated contour", {square, square}, 100, 40},
      {"repeated points", {{{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, 100, 40},
      {"flat contours", {{{-5, 5}, {5, 5}, {20, 5}}, {{1, 1}, {30, 2}}, {}, square}, 100, 40},
  };
  for (const auto& [name, contours, base_area, perimeter] : cases) {
    SCOPED_TRACE(name);
    const Handle solid = build(prism(contours));
    // The prisms are 10 high, so the hole case has volume 840 and surface 2 * 84 + 10 * 56 = 728.
    EXPECT_NEAR(volume(solid), 10 * base_area, 1e-3);
    EXPECT_NEAR(area(solid), 2 * base_area + 10 * perimeter, 1e-3);
  }
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(SliceBuild, ConcaveCornersOfAPrismStayEmpty) {
  for (unsigned seed = 0; seed < 24; ++seed) {
    const Polygons contours = random_stack(seed)[0].contours;
    if (seed % 4 == 2) continue;  // Tiles can repeat, which the area below does not allow for.
    EXPECT_NEAR(volume(build(prism(contours))), 10 * even_odd_area(contours), 1e-3) << seed;
  }
}

TEST_F(SliceBuild, TheBoundaryIsClosedAndEnclosesTheMeasuredVolume) {
  for (unsigned seed = 0; seed < 48; ++seed) {
    // Cycles through light, heavy and no filter, with the repeated flag on each fifth seed: seed 0
    // gives (1, 0, 1), seed 1 gives (0, 1, 0) and seed 5 gives (0, 0, 1).
    CgalModifyTriangulationMode(seed % 3 == 0, seed % 3 == 1, seed % 5 == 0);
    const Handle solid = build(random_stack(seed));
    std::map<std::pair<XYZ, XYZ>, int> runs;
    for (const CRecTriangleNode& t : triangles(solid)) {
      const float* corners[] = {t.m_pt1, t.m_pt2, t.m_pt3, t.m_pt1};
      for (int k = 0; k < 3; ++k) {
        const float *a = corners[k], *b = corners[k + 1];
        // An edge adds 1 to its own direction and takes 1 from the reverse. On a closed surface
        // with consistent winding, neighbours run a shared edge in opposite directions, so the
        // entries cancel to 0. The keys are compared exactly, so shared corners must have equal
        // coordinates.
        ++runs[{{a[0], a[1], a[2]}, {b[0], b[1], b[2]}}];
        --runs[{{b[0], b[1], b[2]}, {a[0], a[1], a[2]}}];
      }
    }
    EXPECT_THAT(runs, testing::Each(testing::Pair(testing::_, 0))) << seed;
    EXPECT_NEAR(enclosed_volume(solid), volume(solid), 1e-3) << seed;
  }
}

TEST_F(SliceBuild, TooFewPlanesGiveNullAndTooFewSlicesNoObject) {
  const Polygon square = rectangle(0, 0, 10, 10), line{{0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(build({{0, {square}}}), nullptr);
  EXPECT_THAT(notices, IsEmpty());
  // Progress is the whole percentage of planes done, here thirds cut to 33 and 66, and a 0 follows
  // the 100.
  EXPECT_EQ(CgalNumberOfTetra(build({{0, {line}}, {1, {}}, {2, {square}}}).get()), 0);
  EXPECT_THAT(notices, ElementsAre(progress(33), progress(66), progress(100), progress(0)));
  // The line in the middle plane encloses nothing, so the squares are joined straight across it:
  // 100 * 2 = 200.
  EXPECT_EQ(volume(build({{0, {square}}, {1, {line}}, {2, {square}}})), 200);
}

TEST_F(SliceBuild, TouchingContoursAreWarnedOf) {
  const Polygon closed_twice{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (const int far_points : {3, 600}) {  // A large plane takes another route.
    warnings.str({});
    const Polygon touching{{10, 10}, {20, 5}, {10, 2.5}};
    build({{0, {closed_twice, touching, circle(200, 0, 90, far_points)}}, {1, {closed_twice}}});
    EXPECT_EQ(warnings.str(), "Error: 10 10 on a VERTEX\nError: 10 2.5 on an EDGE\n");
  }
}

TEST_F(SliceBuild, CrossingContoursEndTheBuildAndKeepTheEarlierPlanes) {
  use_decimal_comma();
  Stack planes = cube();
  // The rectangle crosses the side x = 10 of the square. Planes 0 to 2 stay, which span a height
  // of 2 and give 200; progress ends at 27, three planes of eleven.
  planes[3].contours.push_back(rectangle(5, 5, 15.5, 8));
  EXPECT_EQ(volume(build(planes)), 200);
  EXPECT_THAT(notices, ElementsAre(progress(9), progress(18), progress(27)));
  using testing::FieldsAre;
  // The coordinates must be printed with decimal points although the global locale asks for
  // commas.
  EXPECT_THAT(
      errors,
      ElementsAre(FieldsAre(-1, "Reconstruction/include/CGAL/Constrained_triangulation_plus_2", 443,
                            "intersect", true, 7, 8,
                            "(5.00, 5.00) (15.50, 5.00)\nsorry, this triangulation does not deal "
                            "with\nintersecting constraints"),
                  FieldsAre(-1, "Reconstruction/src/reconstruct", 411, "insert", false, 16, 4,
                            "Plan Z = 3.000000")));
}

TEST_F(SliceBuild, UnusablePlanesAreRefusedTheSameWay) {
  const Polygon square = rectangle(0, 0, 10, 10);
  // Its upper side runs 1e-5 below the lower side of the square without touching it.
  const Polygon hair_below{{0.3f, -1e-5f}, {9.1f, -1e-5f}, {5, -5}};
  const std::pair<Plane, const char*> cases[] = {{{3, {rectangle(0, 0, NAN, 1)}}, "not finite"},
                                                 {{INFINITY, {square}}, "not finite"},
                                                 {{2, {square}}, "not above"},
                                                 {{3, {square, hair_below}}, "too close"}};
  for (const auto& [plane, reason] : cases) {
    errors.clear();
    Stack planes = cube();
    planes[3] = plane;
    EXPECT_EQ(volume(build(planes)), 200);
    ASSERT_THAT(errors, SizeIs(2));
    EXPECT_THAT(errors[0].message, HasSubstr(reason));
    EXPECT_THAT(errors[1].message, HasSubstr("Plan Z = "));
  }
}

TEST_F(SliceBuild, APlaneThatNeedsTooManyCellsIsRefusedAndTheEarlierOnesStay) {
  // Two needles, each with thousands of Steiner points, that lie across each other.
  const Polygon needle{{0, 0}, {61, 60}, {60, 59}}, across{{61, 0}, {0, 60}, {1, 59}};
  const Polygon square = rectangle(0, 0, 10, 10);
  // The corner shared at (10, 10) causes a warning, so the comparison below can tell whether the
  // second build loses or adds one.
  Stack planes{{0, {square, rectangle(10, 10, 20, 20)}}, {1, {square}}, {2, {needle}}};
  const std::vector<Tetrahedron> earlier = tetrahedra(build(planes));
  const std::string warned = warnings.str();
  warnings.str({});
  notices.clear();

  planes.insert(planes.end(), {{3, {across}}, {4, {square}}});
  // The refused plane must leave no cell, warning or progress step behind.
  EXPECT_TRUE(tetrahedra(build(planes)) == earlier);
  EXPECT_THAT(notices, ElementsAre(progress(20), progress(40), progress(60)));
  EXPECT_EQ(warnings.str(), warned);
  ASSERT_THAT(errors, SizeIs(2));
  EXPECT_THAT(errors[0].message, HasSubstr("too many tetrahedra"));
  EXPECT_EQ(errors[1].message, "Plan Z = 3.000000");
}

TEST_F(SliceBuild, SliversThinnerThanRoundingAreRefusedAndDoNotCrash) {
  for (int k = 0; k < 20; ++k) {
    Stack planes = cube();
    planes[3].contours = {{{0, 0}, {1, 1}, {0.7f + 0.31f * float(k), 0.7f + 0.31f * float(k)}}};
    // With y = 0 the three points would lie on one line, and a flat contour is passed over rather
    // than refused.
    planes[3].contours[0][0].y = 1e-20f;
    EXPECT_EQ(volume(build(planes)), 200);
  }
}

TEST_F(SliceBuild, AnExceptionFromTheHostLeavesWithoutALeak) {
  // This replaces the recording listener, so the exception travels from the callback through the
  // library to the test. Only its arrival is asserted; a leak would show in a run under a leak
  // detector.
  stand_in::listeners().notice = [](const Notice&) { throw std::runtime_error("host"); };
  EXPECT_THROW(build(cube()), std::runtime_error);
}

}  // namespace
