/*
 * Fills the planes between traced Z slices of an object with the help of its X and Y slices, and
 * compares the built contours with known shapes. A test traces chains into named slice objects,
 * calls run with method 3 or 4, then reads the built chains back with built_at or turns all planes
 * into a solid with measure. Built chains stay in those objects, so tests that try several cases
 * reset the objects or destroy the built contours in between.
 */
#include "support/host_test.h"
#include "support/random_tracings.h"
#include "three_axes/tracing.h"

namespace {

// At namespace scope so that host callbacks without captures can append to it; the fixture's
// constructor empties it for each test.
std::vector<std::string> host_texts;

class ThreeAxes : public HostTest {
 protected:
  ThreeAxes() {
    host_texts.clear();
    make_image("stack", {128, 64, 64});
  }

  /// A ball of radius 20 about (32, 32, 32).
  static void trace_ball_with(const std::vector<int>& z_offsets,
                              const std::vector<int>& transverse = {-8, 0, 8}) {
    trace_ball('Z', {32, 32, 32}, 20, z_offsets);
    for (const char axis : {'X', 'Y'}) trace_ball(axis, {32, 32, 32}, 20, transverse);
  }

  bool run(int method, int step = 1, int snap = 0) {
    return CgalCreateAllSegFromSegObj3Axes(stack, base, label, step, method, snap, gx, gy);
  }

  static Polygons built_at(int z) {
    Polygons built;
    for (const StoredChain& chain : chains_in(slice_name('Z', z))) {
      // Built chains carry tag -1 and drawn ones here do not, so a plane that was only traced
      // gives an empty result.
      if (chain.tag == -1 && chain.label == "ball") built.push_back(chain.points);
    }
    return built;
  }

  static std::vector<int> built_heights() {
    std::vector<int> heights;
    for (int z = 0; z < 64; ++z) {
      if (!built_at(z).empty()) heights.push_back(z);
    }
    return heights;
  }

  /// The volume of the slice build, which must take every plane.
  float measure() {
    CgalCreateContourFromSegObj(stack, base, label, kZ);
    const Handle solid(CgalCompute3DVolumeFromSlice(nullptr));
    // The exchange empties the error list while reading it, so a later call sees only its own
    // errors.
    EXPECT_THAT(std::exchange(errors, {}), IsEmpty());
    return volume(solid);
  }

  static void expect_circle(const Polygon& contour, double x, double radius, double tolerance) {
    for (const XY p : contour) EXPECT_NEAR(std::hypot(p.x - x, p.y - 32), radius, tolerance);
    // Needed as well as the vertex check, because a contour could have all its vertices on the
    // circle and still cover only part of it.
    for (const XY p : circle(x, 32, radius)) EXPECT_LT(distance(contour, p), tolerance);
  }

  static double ball_radius_at(int z) { return std::sqrt(400 - (z - 32) * (z - 32)); }

  CKmxString label = "ball";
};

TEST_F(ThreeAxes, BothMethodsFillTheGapsNearTheTrueSections) {
  trace_ball_with({-12, -4, 4, 12});
  trace("seg_Z0030", "other", rectangle(0, 0, 5, 5));
  IpSetHeaderField("stack", "Segment", "seg");
  const std::vector<StoredChain> drawn = chains_in("seg_Z0028"), other = chains_in("seg_Z0030");
  for (const auto& [method, tolerance] : {std::pair{3, 1.6}, {4, 0.5}}) {
    ASSERT_TRUE(run(method));
    for (int z = 21; z < 44; ++z) {
      SCOPED_TRACE(testing::Message() << "method " << method << ", z " << z);
      ASSERT_THAT(built_at(z), SizeIs(z % 8 == 4 ? 0 : 1));
      for (const Polygon& contour : built_at(z)) {
        expect_circle(contour, 32, ball_radius_at(z), tolerance);
      }
    }
    // The traced slices are 20, 28, 36 and 44. Method 3 stays between them, while method 4 also
    // builds below and above, guided by the transverse contours.
    EXPECT_EQ(built_heights().front(), method == 3 ? 21 : 14);
    EXPECT_EQ(built_heights().back(), method == 3 ? 43 : 50);
    CgalDestroyBuiltContour(stack, label, -1);
    EXPECT_THAT(built_heights(), IsEmpty());
    EXPECT_EQ(chains_in("seg_Z0028"), drawn);
    EXPECT_EQ(chains_in("seg_Z0030"), other);
  }
}

TEST_F(ThreeAxes, MethodFourPassesThroughTheCrossingsWhereTheObjectBulges) {
  for (const auto& [upper, extra] : {std::pair{12, 0.}, {10, 0.}, {10, 0.5}}) {
    stand_in::reset_segment_objects();
    trace_ball_with({-10}, {0});
    trace(slice_name('Z', 32 + upper), "ball", circle(32, 32, ball_radius_at(32 + upper) + extra));
    run(4);
    ASSERT_THAT(built_at(32), SizeIs(1));
    // These are the points where slices X 32 and Y 32 meet the ball at its widest. The traced
    // sections have radii below 18, so blending them alone would fall more than 2 short of 20.
    for (const XY crossing : circle(32, 32, 20, 4)) {
      EXPECT_LT(distance(built_at(32)[0], crossing), 1e-3);
    }
    expect_circle(built_at(32)[0], 32, 20, 1);
  }
}

TEST_F(ThreeAxes, TwoLobesOfOneContourKeepTheirWaist) {
  // Two overlapping balls of radius 16, 24 apart along X.
  const auto peanut = [](double v, double radius) {
    Polygon outline;
    for (const XY p : circle(0, 0, 1, 96)) {
      // Distance from the middle of the waist to the outline along p. The root needs a radius of
      // at least 12; the smallest traced section, 8 planes off centre, has sqrt(256 - 64) = 13.9.
      const double reach = 12 * std::abs(p.x) + std::sqrt(radius * radius - 144 * p.y * p.y);
      outline.push_back({float(60 + reach * p.x), float(v + reach * p.y)});
    }
    return outline;
  };
  const auto section = [&](int z) { return peanut(32, std::sqrt(256 - (z - 32) * (z - 32))); };
  for (const int z : {24, 32, 40}) trace(slice_name('Z', z), "ball", section(z));
  trace("seg_Y0032", "ball", peanut(32, 16));
  // Offset 12 cuts at x = 60, right through the waist.
  trace_ball('X', {48, 32, 32}, 16, {-8, 0, 12});
  trace_ball('X', {72, 32, 32}, 16, {0, 8});
  for (const auto& [method, tolerance] : {std::pair{3, 2.}, {4, 1.}}) {
    run(method);
    for (const int z : {26, 29, 35, 38}) {
      ASSERT_THAT(built_at(z), SizeIs(1));
      const Polygon contour = built_at(z)[0];
      for (const XY p : contour) EXPECT_LT(distance(section(z), p), tolerance) << method;
      EXPECT_NEAR(area(contour) / area(section(z)), 1, 0.05 * tolerance) << method;
    }
    IpSetHeaderField("stack", "Segment", "seg");
    CgalDestroyBuiltContour(stack, label, -1);
  }
}

TEST_F(ThreeAxes, MethodFourBuildsOneContourPerSeparateLobe) {
  for (const int x : {32, 90}) {
    trace_ball('Z', {x, 32, 32}, 20, {-10, 6});
    trace_ball('X', {x, 32, 32}, 20, {-10, 0, 10});
  }
  run(4);
  ASSERT_THAT(built_at(30), SizeIs(2));
  expect_circle(built_at(30)[0], 32, ball_radius_at(30), 1);
  expect_circle(built_at(30)[1], 90, ball_radius_at(30), 1);
}

TEST_F(ThreeAxes, MethodFourSkipsAGapWhoseEndsDoNotCorrespond) {
  const Polygon reversed = ellipse(32, 32, 19, -19, 48);
  // One case has a loop that winds the other way, the other has two loops above a single one.
  // Plane 24 lies below the gap, so it is still built.
  for (const Polygons& upper : {Polygons{reversed}, {circle(32, 32, 19), circle(90, 32, 5)}}) {
    stand_in::reset_segment_objects();
    trace_ball_with({-6});
    for (const Polygon& contour : upper) trace("seg_Z0038", "ball", contour);
    run(4);
    EXPECT_THAT(built_at(32), IsEmpty());
    EXPECT_THAT(built_at(24), SizeIs(1));
  }
}

TEST_F(ThreeAxes, MethodFourTellsDirectionsApartWithTwoCrossingsALoop) {
  for (const int turn : {1, -1}) {
    stand_in::reset_segment_objects();
    for (const int x : {30, 80}) {
      trace("seg_Z0010", "ball", circle(x, 32, 15));
      trace("seg_Z0030", "ball", ellipse(x, 32, 12, 12 * turn, 48));
      trace(slice_name('X', x), "ball", {{17, 10}, {47, 10}, {44, 30}, {20, 30}});
    }
    run(4);
    // Two crossings read the same in either direction, so they cannot reveal the reversed upper
    // ellipse. Matching loops give the mean radius (15 + 12) / 2 = 13.5 at mid height; reversed
    // ones must give no area.
    EXPECT_NEAR(even_odd_area(built_at(20)), turn > 0 ? 2 * pi * 13.5 * 13.5 : 0, 30);
  }
}

TEST_F(ThreeAxes, MethodFourFollowsTheLowerGuideBetweenPointsWhereBothMeet) {
  const Polygon lower{{13, 32}, {17, 21}, {32, 14}, {45, 21},
                      {51, 32}, {43, 46}, {32, 51}, {19, 43}};
  const Polygon upper{{13, 32}, {12, 11}, {32, 14}, {53, 12},
                      {51, 32}, {54, 55}, {32, 51}, {10, 53}};
  // Both guides pass through (13, 32), (32, 14), (51, 32) and (32, 51), where the upright
  // transverse contours cross. In between, the lower one bends inwards and the upper one outwards,
  // so an average of the two at plane 15 would miss the lower guide by several units.
  trace("seg_Z0010", "ball", lower);
  trace("seg_Z0020", "ball", upper);
  trace("seg_X0032", "ball", rectangle(14, 9, 51, 21));
  trace("seg_Y0032", "ball", rectangle(13, 9, 51, 21));
  run(4);
  ASSERT_THAT(built_at(15), SizeIs(1));
  // The contour is copied into a named variable because built_at returns a temporary, which before
  // C++23 would be gone by the time the loop ran.
  for (const Polygon contour = built_at(15)[0]; const XY p : contour)
    EXPECT_LT(distance(lower, p), 1e-3);
}

TEST_F(ThreeAxes, MethodFourKeepsTheVolumeOfAnLTracedByItsCorners) {
  // The crossing (10, 55) lies on the long edge, but its nearest vertex is the inner corner.
  for (const int corner : {0, 5000}) {
    const auto placed = [&](Polygon polygon) {
      for (XY& p : polygon) p = {p.x + float(corner), p.y + float(corner)};
      return polygon;
    };
    make_image("stack", {128, 128, 32}, 66, {}, {corner, corner, corner});
    stand_in::reset_segment_objects();
    const Polygon outline = placed({{10, 10}, {70, 10}, {70, 60}, {40, 60}, {40, 110}, {10, 110}});
    for (const int z : {10, 20}) trace(slice_name('Z', corner + z), "ball", outline);
    trace(slice_name('X', corner + 15), "ball", placed(rectangle(10, 10, 110, 20)));
    trace(slice_name('Y', corner + 55), "ball", placed(rectangle(10, 10, 70, 20)));
    run(4);
    EXPECT_THAT(built_at(corner + 15), SizeIs(1));
    // The L has area 60 * 50 + 30 * 50 = 4500, and planes 10 to 20 make 11 layers, hence 49500
    // with 1% allowed.
    EXPECT_NEAR(measure(), 49500, 495) << corner;
  }
}

TEST_F(ThreeAxes, MethodThreeUntanglesItsContours) {
  for (const int z : {10, 20}) trace(slice_name('Z', z), "ball", rectangle(10, 20, 70, 40));
  trace("seg_X0020", "ball", rectangle(20, 10, 40, 20));
  trace("seg_Y0022", "ball", rectangle(10, 10, 70, 20));
  run(3);
  EXPECT_THAT(built_heights(), SizeIs(9));
  EXPECT_GT(measure(), 13200 / 2);
}

TEST_F(ThreeAxes, APlaneWhoseLoopsCrossIsLeftAlone) {
  // Above the traced slice, the first body leans into the second.
  trace("seg_Z0010", "ball", circle(30, 15, 10));
  trace("seg_Z0010", "ball", circle(33, 40, 10));
  // The leaning side starts at y = 23 and gains 20 over 21 planes, so it reaches the second body's
  // side at y = 32 near plane 20. Plane 12 still has two separate loops; by plane 28 they overlap.
  for (const int x : {24, 36})
    trace(slice_name('X', x), "ball", {{7, 10}, {23, 10}, {43, 31}, {27, 31}});
  for (const int x : {27, 39}) trace(slice_name('X', x), "ball", rectangle(32, 10, 48, 31));
  trace("seg_Z0028", "ball", {{0, 0}, {1, 1}});
  run(4);
  EXPECT_THAT(built_at(12), SizeIs(2));
  EXPECT_THAT(polygons_in("seg_Z0028"), ElementsAre(Polygon{{0, 0}, {1, 1}}));
  EXPECT_THAT(notices, testing::Not(testing::Contains(written("seg_Z0028"))));
  measure();
}

TEST_F(ThreeAxes, ABodyOrAHoleThatNoTransverseSliceMeetsIsNotCut) {
  const std::pair<const char*, Polygon> unmet[] = {
      {"ball", circle(80, 45, 15)}, {"ball", circle(36, 26, 3)}, {"BALL", circle(80, 45, 15)}};
  for (const auto& [name, contour] : unmet) {
    for (const int method : {3, 4}) {
      stand_in::reset_segment_objects();
      for (const int z : {10, 30}) {
        trace(slice_name('Z', z), "ball", circle(30, 20, 15));
        trace(slice_name('Z', z), name, contour);
      }
      trace("seg_X0030", "ball", rectangle(5, 10, 35, 30));
      trace("seg_Y0020", "ball", rectangle(15, 10, 45, 30));
      run(method);
      // Slices X 30 and Y 20 miss the second contour. Planes 11 to 29 built from the other one
      // alone would lose this body or fill in this hole. The factor 21 counts planes 10 to 30.
      EXPECT_NEAR(measure(), 21 * even_odd_area({circle(30, 20, 15), contour}), 0.1) << method;
    }
  }
}

TEST_F(ThreeAxes, FillingInNeverSpoilsALopsidedTracing) {
  std::map<int, int> planes_built;
  for (unsigned seed = 0; seed < 48; ++seed) {
    for (const int method : {3, 4}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", method " << method);
      const int corner = seed % 4 == 3 ? 5000 : 0;
      make_image("stack", {kTracingSize, kTracingSize, kTracingSize}, 66, {},
                 {corner, corner, corner});
      stand_in::reset_segment_objects();
      trace_lopsided_shape(seed, corner);
      const float before = measure();
      // Must be taken before the next measure, which replaces the current contour with one that
      // includes the built planes.
      const Stack traced = stack_of(*CgalGetCurContour());
      run(method);
      EXPECT_NEAR(measure() / before, 1, method == 3 ? 0.75 : 0.15);
      for (const auto& [z, contours] : stack_of(*CgalGetCurContour())) {
        // Finds the first traced plane at or above z. Planes that were traced themselves or lie
        // outside the traced range are skipped; the rest have a traced neighbour on each side and
        // must have as many loops as both.
        const auto above = std::ranges::lower_bound(traced, z - 0.5f, {}, &Plane::z);
        if (above == traced.begin() || above == traced.end() || above->z <= z + 0.5f) continue;
        EXPECT_EQ(contours.size(), above[0].contours.size()) << z;
        EXPECT_EQ(contours.size(), above[-1].contours.size()) << z;
        ++planes_built[method];
      }
    }
  }
  EXPECT_GT(std::min(planes_built[3], planes_built[4]), 150);  // Building nothing spoils nothing.
}

TEST_F(ThreeAxes, FilledInBeansMeasureNearTheirVoxelCounts) {
  const struct {
    int method;
    std::vector<int> transverse;
    double tolerance;
  } cases[] = {{3, {29}, 0.14}, {3, {27, 37}, 0.11}, {4, {29}, 0.01}, {4, {27, 37}, 0.02}};
  std::map<unsigned, int> voxels;
  for (unsigned seed = 0; seed < 27; seed += 3) {
    const auto inside = [bean = lopsided_shape(seed)](int x, int y, int z) {
      return bean(x, y, z) > 0;
    };
    voxels[seed] = count_voxels(make_image("stack", {64, 64, 64}, 66, inside), 1);
  }
  for (const auto& [method, transverse, tolerance] : cases) {
    std::vector<double> misses;
    for (const auto& [seed, count] : voxels) {
      stand_in::reset_segment_objects();
      const Field bean = lopsided_shape(seed);
      for (int z = 0; z < kTracingSize; z += 4) trace_slice(bean, 'Z', z, {});
      for (const int index : transverse) {
        trace_slice(bean, 'X', index, {});
        trace_slice(bean, 'Y', index + 1, {});
      }
      run(method);
      misses.push_back(std::abs(measure() / count - 1));
    }
    std::ranges::sort(misses);
    // Nine seeds give nine misses and the middle one is judged, so a few poor shapes do not decide
    // the result.
    EXPECT_LT(misses[misses.size() / 2], tolerance) << method;
  }
}

TEST_F(ThreeAxes, MethodFourSnapsOnlyBetweenTracedSlices) {
  make_ball_gradient(64, {32, 32, 32}, 22);
  stand_in::put_on_disk("gy");
  trace_ball_with({-6, 6});
  run(4, 1, 1);
  expect_circle(built_at(32).at(0), 32, 22, 1.2);
  // Plane 40 is above the last traced slice, 38, so it keeps the traced ball's radius of 18.3
  // although the gradient's ball has 20.5 there.
  expect_circle(built_at(40).at(0), 32, ball_radius_at(40), 1);
  EXPECT_FALSE(IpImageExists("AdjustWith2dGradY", nullptr));
}

TEST_F(ThreeAxes, MethodFourStopsWhenTheQueryGivesZero) {
  trace_ball_with({-14, -13, 0});
  trace("seg_Z0018", "other", rectangle(0, 0, 5, 5));
  KmxExternalFunction& host = *KmxExternalFunction::getInstance();
  host.statusText = [](const char* text) { host_texts.push_back(text); };
  host.stopQuery = [] { return host_texts.size() < 2 ? 1 : 0; };
  EXPECT_TRUE(run(4, 2));
  // The traced slices are 18, 19 and 32. Text -1/3 goes with the planes below 18, where 14 and 16
  // are written; no plane fits between 18 and 19; at the second text the query gives 0, before
  // anything above 19 is built. The run still returns true.
  EXPECT_THAT(host_texts, ElementsAre("Process -1/3", "Process 1/3"));
  EXPECT_THAT(notices, ElementsAre(written("seg_Z0014"), written("seg_Z0016"), progress(0)));
  EXPECT_THAT(error_log, ElementsAre("Read", "Read", "Read"));
}

TEST_F(ThreeAxes, MethodThreeReportsProgressAndMendsTheSpacing) {
  trace_ball_with({-4, 0, 2});
  CKmxSettingDoc::getInstance()->spacing = 0.005f;
  run(3, 2);
  // The step of 2 starts afresh above each traced slice: 28 leads to 29 and 31, then 32 leads to
  // 33.
  EXPECT_THAT(notices, ElementsAre(progress(0), written("seg_Z0029"), written("seg_Z0031"),
                                   progress(50), written("seg_Z0033"), progress(0)));
  EXPECT_EQ(CKmxSettingDoc::getInstance()->spacing, 1);
}

TEST_F(ThreeAxes, OneMissingHeightAloneIsNotBuilt) {
  for (const int z : {10, 11, 12, 14}) trace(slice_name('Z', z), "ball", rectangle(0, 0, 9, 9));
  // Plane 13 is the one height missing, and these contours end at 9.6 and 14.9, so no plane below
  // 10 or above 14 is due. The previous test does build a lone plane 33, but along with two
  // others.
  for (const int x : {2, 6}) trace(slice_name('X', x), "ball", rectangle(0, 9.6f, 9, 14.9f));
  EXPECT_TRUE(run(3) && run(4));
  EXPECT_THAT(notices, IsEmpty());
}

TEST_F(ThreeAxes, RefusesWhatItCannotStart) {
  KmxExternalFunction::getInstance()->messageBox = [](const char* text, int flags) {
    host_texts.push_back(text + std::to_string(flags));
  };
  make_current(cube());
  EXPECT_FALSE(run(4));
  EXPECT_EQ(CgalGetCurContour()->nbPlans, 0);
  trace_ball('Z', {32, 32, 32}, 20, {-6, 6});
  EXPECT_FALSE(run(4));
  EXPECT_THAT(host_texts, ElementsAre("Aucun contour transverse.\r\nReconstruction impossible48"));
  trace_ball_with({});
  EXPECT_FALSE(run(4, 0));
  // A method other than 3 or 4 still returns true, so the result alone does not show that anything
  // was built.
  EXPECT_TRUE(run(5));
  EXPECT_THAT(built_heights(), IsEmpty());
}

TEST_F(ThreeAxes, ContoursThatMatchOnlyIgnoringCaseGuideNothing) {
  trace_ball_with({});
  trace_ball('Z', {32, 32, 32}, 20, {-6, 6}, "BALL");
  EXPECT_TRUE(run(4));
  EXPECT_THAT(built_heights(), IsEmpty());
}

TEST_F(ThreeAxes, CrossingsComeSortedFromTheFirstChainOfEachObject) {
  trace("seg_X0020", "ball", {{60, 0}, {60, 5}, {50, 5}, {40, 6}, {30, 4}, {20, 5}, {10, 0}});
  trace("seg_X0020", "ball", rectangle(0, 0, 9, 9));
  CKmxTabPoint crossings(50, 0);
  FindInter(label, {{"seg_X0020", 20}}, 5, crossings, reconstruction::Axis::kX);
  // The chain holds (y, z) pairs. At z = 5 it passes through y = 35, and both ends of its flat
  // edge, 50 and 60, count; y = 20 is only touched from below and does not. The second chain would
  // have added 0 and 9.
  EXPECT_EQ(points_of(crossings), (Polygon{{20, 35}, {20, 50}, {20, 60}}));
}

}  // namespace
