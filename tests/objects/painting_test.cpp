/*
 * Paints a solid, slice by slice, into an image as a label, and watches what the host sees
 * meanwhile. Contours come from cutting the solid, unless chains traced on a slice take their
 * place. The wrapper below records the fill codes on their way to the host, while the base
 * fixture's `notices` collects the progress messages. Marks set in the fixture's constructor, a
 * plane mode and a status flag, must be found again after painting, even when an exception ends
 * it.
 */
#include "support/host_test.h"

namespace {

/// The fill codes that the library has written, seen on their way to the host.
std::vector<std::string> fill_codes;

}  // namespace

// The linker routes the library's calls of IpSetHeaderField through here.
extern "C" int __real__Z16IpSetHeaderFieldPKcS0_S0_(const char*, const char*, const char*);
// The real function still runs, so the host behaves as it would without the wrapper. The mangled
// name must match the library's declaration exactly, or the linker finds nothing to route.
extern "C" int __wrap__Z16IpSetHeaderFieldPKcS0_S0_(const char* name, const char* field,
                                                    const char* value) {
  if (field == std::string("InvFillPolygon")) fill_codes.push_back(value);
  return __real__Z16IpSetHeaderFieldPKcS0_S0_(name, field, value);
}

namespace {

class Painting : public HostTest {
 protected:
  Painting() {
    fill_codes.clear();
    // These marks are distinctive enough that a default put back in their place would be noticed
    // by expect_host_state_restored().
    IpSetPlaneMode(1, 2, 3);
    CKmxSettingDoc::getInstance()->statusFlag = 7;
  }

  int paint(const Handle& solid) {
    notices.clear();
    return CgalAddLabelFromSlices(solid.get(), stack, 5, label, base);
  }

  static void expect_host_state_restored() {
    int mode[3];
    IpGetPlaneMode(mode, mode + 1, mode + 2);
    EXPECT_THAT(mode, ElementsAre(1, 2, 3));
    EXPECT_EQ(CKmxSettingDoc::getInstance()->statusFlag, 7);
    char* field = nullptr;
    EXPECT_NE(IpGetHeaderField("stack", "InvFillPolygon", &field), 0);
  }

  image box = make_image("stack", {20, 20, 20});
  CKmxString label = "A";
};

TEST_F(Painting, ATubeKeepsItsHoleFromCutsAndFromChains) {
  const auto before = [](int x, int y, int) { return (x + y) % 3; };
  for (const bool is_drawn : {false, true}) {
    // The old values vary between 0, 1 and 2, so a voxel changed outside the tube, or inside its
    // hole, is noticed.
    box = make_image("stack", {20, 20, 20}, 66, before);
    // Drawn chains win over the object, which is then a mere cube.
    for (const auto& [z, contours] : is_drawn ? tube() : Stack{}) {
      for (const Polygon& contour : contours) trace(slice_name('Z', int(z)), "A", contour);
    }
    EXPECT_EQ(paint(build(is_drawn ? cube() : tube())), 1);
    for (int i = 0; i < 8000; ++i) {
      // The index runs through 20 * 20 voxels per slice, x fastest.
      const int x = i % 20, y = i / 20 % 20, z = i / 400;
      const bool inside = z >= 1 && z <= 9 && covers(tube()[0].contours, x, y);
      ASSERT_EQ(voxel("stack", x, y, z), inside ? 5 : before(x, y, z)) << x << ' ' << y << ' ' << z;
    }
    expect_host_state_restored();
  }
}

TEST_F(Painting, AChainThroughItsOwnStartIsFilledWholeAndSoIsTheNext) {
  // This chain returns to (4, 4) halfway and so outlines two squares of 4 x 4 that touch at a
  // corner. Stopping at the first return would lose the second 16 voxels.
  trace("seg_Z0001", "A", {{4, 4}, {4, 0}, {0, 0}, {0, 4}, {4, 4}, {8, 4}, {8, 8}, {4, 8}});
  trace("seg_Z0001", "A", rectangle(10, 10, 13, 13));
  // This chain, traced with -2, must add neither voxels nor a fill code.
  trace("seg_Z0001", "A", rectangle(15, 15, 19, 19), -2);
  paint(build({cube()[0], cube()[2]}));
  EXPECT_EQ(count_voxels(box, 5), 16 + 16 + 9);
  EXPECT_THAT(fill_codes, ElementsAre("1", "14"));
}

TEST_F(Painting, TellsTheHostWhereEachPolygonStands) {
  const Polygons square = cube()[0].contours;
  for (const float x : {0, 4, 8}) trace("seg_Z0011", "A", rectangle(x, 0, x + 2, 2));
  paint(build({{9.5, square}, {13.5, square}}));
  // One code is written per polygon, in painting order: one for slice 10, three for the chains on
  // slice 11 and one for slice 12.
  EXPECT_THAT(fill_codes, ElementsAre("9", "0", "2", "10", "12"));
  EXPECT_THAT(notices, ElementsAre(status("Label generation 0/2"), status("Label generation 1/2"),
                                   status("Label generation 2/2"), status("")));
  // The three traced squares of 2 x 2 replace the cut of 100 voxels on the middle slice.
  EXPECT_EQ(count_voxels(box, 5), 100 + 12 + 100);
}

TEST_F(Painting, RefusesAnImageThatIsTooSmallOrMissing) {
  const Polygons square = cube()[0].contours;
  EXPECT_EQ(paint(build({{18, square}, {21, square}})), 1);
  EXPECT_EQ(paint(build({{18, square}, {22, square}})), 0);
  EXPECT_EQ(paint(build({{-2, square}, {5, square}})), 0);
  stack = "unknown";
  EXPECT_EQ(paint(build({{-1, square}, {1, square}})), 0);
  CKmxErrorHandler::getInstance()->ProcessError(0);
  ASSERT_THAT(errors, SizeIs(3));
  EXPECT_THAT(errors, testing::Each(testing::FieldsAre(
                          -1, "Reconstruction/src/reconstruct", 1232, "CgalAddLabelFromSlices",
                          false, 1, 8, "Invalid image size\r\nCan't add new label")));
  // Just the first call painted, and only one slice of 10 x 10; the refused calls added nothing.
  EXPECT_EQ(count_voxels(box, 5), 100);
}

TEST_F(Painting, AHandleWithoutContourVerticesPaintsNothing) {
  save_r3d(build(cube()), scratch_path("cube.r3d"), false);
  // Painting needs the contour vertices, which a solid read back from a file does not carry. The
  // call still counts as a success.
  EXPECT_EQ(paint(read_r3d(scratch_path("cube.r3d"), false).solids.at(0)), 1);
  EXPECT_EQ(count_voxels(box, 5), 0);
}

TEST_F(Painting, RestoresTheHostsStateWhenAnExceptionLeaves) {
  const Handle solid = build(cube());
  stand_in::listeners().notice = [](const Notice& notice) {
    EXPECT_EQ(CKmxSettingDoc::getInstance()->statusFlag, 1);
    // Throwing from the fourth notice interrupts the work when some slices are done and others are
    // not.
    if (notice == status("Label generation 3/8")) throw std::runtime_error("host");
  };
  EXPECT_THROW(paint(solid), std::runtime_error);
  expect_host_state_restored();
}

}  // namespace
