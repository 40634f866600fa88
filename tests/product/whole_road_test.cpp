// The shared object itself, through the public header alone.
#include "support/host_test.h"

namespace {

using WholeRoad = HostTest;

TEST_F(WholeRoad, AllTheVolumesOfABallAgree) {
  image box = make_image("stack", {64, 64, 64});
  CKmxString label = "ball";
  trace_ball('Z', {32, 32, 32}, 20, {-12, -4, 4, 12});
  for (const char axis : {'X', 'Y'}) trace_ball(axis, {32, 32, 32}, 20, {-6, 0, 6});
  // The later steps build on what this call and the next one store, so a failure ends the test.
  ASSERT_TRUE(CgalCreateAllSegFromSegObj3Axes(stack, base, label, 1, 4, 0, none, none));
  ASSERT_EQ(CgalCreateContourFromSegObj(stack, base, label, kZ), 1);
  const Handle solid(CgalCompute3DVolumeFromSlice(&box));
  const double built = volume(solid);
  EXPECT_NEAR(built / (4 * pi / 3 * 8000), 1, 0.04);

  // Levels lie one unit apart, so the sum of the areas approximates the volume. Each cut needs a
  // name of its own, because a filled object is not overwritten: 64 * axis + level keeps the axes
  // apart, and the two solids are cut along different axes.
  const auto sum_of_sections = [&](const Handle& object, int axis) {
    double sum = 0;
    for (int level = 0; level < 64; ++level) {
      CKmxString cut = "cut" + std::to_string(64 * axis + level);
      CgalGetContour2dFromSlices(object.get(), cut, axis, level, label);
      sum += even_odd_area(polygons_in(cut));
    }
    return sum;
  };
  EXPECT_NEAR(sum_of_sections(solid, kX) / built, 1, 0.005);

  // Writes label 3 into the voxels of the box, from which the mesh below is built.
  ASSERT_EQ(CgalAddLabelFromSlices(solid.get(), stack, 3, label, base), 1);
  EXPECT_NEAR(count_voxels(box, 3) / built, 1, 0.02);

  KmxExternalFunction::getInstance()->stopQuery = [] { return 0; };
  const Handle mesh(CgalCompute3DVolumeByLabel(3, &box, 1.5, 0.5));
  EXPECT_NEAR(volume(mesh) / count_voxels(box, 3), 1, 0.01);
  EXPECT_NEAR(sum_of_sections(mesh, kY) / volume(mesh), 1, 0.02);

  // The volumes must match exactly, so a format that lost digits of the coordinates would show
  // here.
  for (const Handle* saved : {&solid, &mesh}) {
    ASSERT_EQ(save_r3d(*saved, scratch_path("ball"), false), 1);
    EXPECT_EQ(volume(read_r3d(scratch_path("ball"), false).solids.at(0)), volume(*saved));
  }
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(WholeRoad, EveryOperationSurvivesANullHandleAndAnEmptyObject) {
  make_image("stack", {8, 8, 8});
  make_ball_gradient(8, {4, 4, 4}, 2);
  const Polygon square = rectangle(0, 0, 1, 1);
  // Together with null these handles have nothing to measure: one has no vertices, one has a
  // contour in a single plane, and in the last the two outlines cancel.
  const Handle no_vertex = build({{0, {}}, {1, {}}}), flat = build({{1, {square}}, {2, {}}});
  const Polygons cancelling{square, rectangle(1, 0, 0, 1)};  // The same outline, run backward.
  const Handle all_outside = build({{1, cancelling}, {2, cancelling}});
  for (const CKmxString path = scratch_path("out");
       int* handle : {static_cast<int*>(nullptr), no_vertex.get(), flat.get(), all_outside.get()}) {
    // This is 1 for a handle and 0 for null, so `ok - 1` below stands for a count of 0 or the
    // error value -1.
    const int ok = handle != nullptr;
    int whole = 9, face = 0, *iterator = nullptr, *list = nullptr;
    // `value` starts at 9, so the 0 expected below shows that the volume call writes it, for null
    // as well.
    float value = 9, moments[6];
    CKmxTetra cell;
    CKmxPoint3dN p;
    CKmxTabSegment segments(50);
    CKmxTabPoint points(50, 0);
    std::vector<CKmxString> names{"name"};

    EXPECT_EQ(CgalAdjust3dContour(handle, 0, gx, gy, gz), ok);
    EXPECT_EQ(CgalAjout3dContour(handle, 0, gx, gy, gz), ok);
    EXPECT_EQ(CgalHomothetieCoord(handle, 0, 1, 0, 1, 0, 2), ok);
    EXPECT_EQ(CgalNumberOfTetra(handle), ok - 1);
    EXPECT_EQ(CgalNumberOfExternalFaces(handle), ok - 1);
    EXPECT_EQ(CgalSetFirstExternalFace(handle, &iterator), ok);
    EXPECT_EQ(CgalGetNextCell(&iterator, handle, &cell), 0);
    EXPECT_EQ(CgalGetNextExternalFace(&iterator, &face, handle, &p, &p, &p), 0);
    // The caller has to free the iterator; if it is still null, operator delete does nothing.
    operator delete(iterator);
    EXPECT_EQ(CgalGetTrianglesFromSlices(handle, whole, list, 0), nullptr);
    EXPECT_EQ(CgalComputeVolume(handle, 1, 1, 1, whole, value, ""), ok);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(CgalComputeArea3d(handle, 1, 1, 1, whole, value), ok);
    EXPECT_EQ(CgalGet3DInertia(handle, 1, 1, 1, moments), ok ? 1 : -1);
    EXPECT_EQ(CgalGetBary3dCoord(handle, 1, 1, 1, whole, value, "Z"), 1);
    EXPECT_EQ(CgalGetTabSegmentFromSlices(handle, segments, kZ, 2, none), 0);
    EXPECT_EQ(CgalGetContour2dFromSlices(handle, base, kZ, 2, none), 0);
    EXPECT_EQ(CgalGetZPointFromSegObj(handle, points, none, kZ, 2), ok);
    EXPECT_EQ(CgalAddLabelFromSlices(handle, stack, 1, none, base), ok);
    EXPECT_EQ(CgalSave3DContour(handle, path), ok);
    EXPECT_EQ(CgalSaveAll3DContour(&handle, path, 1), ok);
    EXPECT_EQ(CgalSaveR3D(&handle, path, 1, names, 0), ok);
    EXPECT_EQ(CgalInvertCoord(handle, 2), ok);
    EXPECT_EQ(CgalConvexHull(handle), ok);
    int* copy = CgalDupplicate(handle);
    EXPECT_EQ(copy != nullptr, ok);
    // The copy belongs to the caller. For the null handle this also passes null to the clearing
    // call.
    CgalClearTriangulation(copy);
  }
}

TEST_F(WholeRoad, TheHostCanDeriveFromTheTablesAndResetItsLocale) {
  struct Counting : CKmxTabPoint {
    using CKmxTabPoint::CKmxTabPoint;
    // The count shows whether AddPointNoDoublon reaches this override through virtual dispatch.
    void AddPoint(float, float) override { ++calls; }
    int calls = 0;
  } table(50, 0);
  table.AddPointNoDoublon(1, 2);
  EXPECT_EQ(table.calls, 1);

  // The call below must leave the classic locale as the global one, in place of the one set here.
  use_decimal_comma();
  EXPECT_EQ(CgalCompute3DVolumeFromFile(), 1);
  EXPECT_EQ(std::locale(), std::locale::classic());
}

}  // namespace
