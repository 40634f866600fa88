/*
 * Meshes regions of voxel images and compares the solids with voxel counts. Tests describe an
 * image by a function of host coordinates, which include the image's origin, and pass it to
 * mesh(), or call the library directly where label zero or bad arguments matter. The fixture
 * installs a stop query that counts its calls and lets meshing go on; the count in `queries` shows
 * whether the host was asked at all. Where the outcome depends on random starting points, the
 * tests seed CGAL's default generator.
 */
#include <CGAL/Random.h>

#include <climits>

#include "support/host_test.h"

namespace {

int queries = 0;

// The centre (30, -20, 15) lies well inside the usual image, which starts at (10, -42, 3) and
// measures 40 x 40 x 24.
bool in_ball(int x, int y, int z) { return std::hypot(x - 30, y + 20, z - 15) < 9; }
bool in_ring(int x, int y, int z) {
  return std::hypot(std::hypot(x - 30, y + 20) - 10, z - 15) < 5.5;
}

class ImageMeshing : public HostTest {
 protected:
  ImageMeshing() {
    queries = 0;
    // The comma expression counts the call and then answers 0, which lets the meshing continue.
    KmxExternalFunction::getInstance()->stopQuery = [] { return ++queries, 0; };
  }

  /// `inside` in the shape; around it 2 on one side and `beside` on the other.
  static image image_of(bool (*shape)(int, int, int), int type, int inside, int beside) {
    const auto value = [&](int x, int y, int z) {
      return shape(x, y, z) ? inside : x < 30 ? 2 : beside;
    };
    return make_image("stack", {40, 40, 24}, type, value, {10, -42, 3});
  }

  static Handle mesh(image box, int label) {
    return Handle(CgalCompute3DVolumeByLabel(label, &box, 1.5, 0.5));
  }
};

TEST_F(ImageMeshing, ABallAndARingMeasureTheirVoxelCounts) {
  const struct {
    int type, eight_bits, inside, beside;
    bool by_label;
  } cases[] = {{34, 1, 200, 7, true},  {34, 0, 300, 44, true},   {65, 1, -70000, 7, true},
               {66, 1, 300, 44, true}, {1, 1, 70000, -9, false}, {2, 1, 3, 0, false}};
  // For types 1 and 2 the label passed below is 2, the value of the voxels on the left, yet the
  // solid has to match the shape. The label therefore does not select the region there, and no
  // stop query is made.
  for (const auto& [type, eight_bits, inside, beside, by_label] : cases) {
    for (const auto shape : {in_ball, in_ring}) {
      queries = 0;
      CKmxSettingDoc::getInstance()->use8BitVoxels = eight_bits;
      const image box = image_of(shape, type, inside, beside);
      const Handle solid = mesh(box, by_label ? inside : 2);
      EXPECT_NEAR(volume(solid) / count_voxels(box, inside), 1, 0.02) << type;
      // A voxel lies between its index and the next one away from zero.
      EXPECT_THAT(barycentre(solid), Pointwise(DoubleNear(0.2), XYZ{30.5, -20.5, 15.5}));
      EXPECT_EQ(queries > 0, by_label);
    }
  }
}

TEST_F(ImageMeshing, LabelZeroMeansEveryLabel) {
  image box = make_image("stack", {40, 40, 24}, 66,
                         [](int x, int y, int z) { return in_ball(x, y, z) ? 1 + x % 5 : 0; },
                         {10, -42, 3});
  const Handle solid(CgalCompute3DVolume(&box, 1.5, 0.5));
  EXPECT_NEAR(volume(solid) / (40 * 40 * 24 - count_voxels(box, 0)), 1, 0.02);
  save_r3d(solid, scratch_path("mesh"), true);
  EXPECT_THAT(read_file(scratch_path("mesh")), testing::EndsWith("\n10\n-42\n3\n40\n40\n24\n"));
}

TEST_F(ImageMeshing, BlocksThatTouchAlongAnEdgeAreMeshed) {
  const image box =
      make_image("stack", {12, 12, 8}, 2,
                 [](int x, int y, int) { return (x < 7) == (y < 7) ? 9 : 0; }, {1, 1, 1});
  // Only what the starting points reach is meshed: one block, or both.
  const float measured = volume(mesh(box, 0));
  // Each block measures 6 x 6 x 8 = 288, since coordinates start at 1 and those below 7 are 1 to
  // 6. The margins allow for the mesh cutting or rounding corners.
  EXPECT_GT(measured, 0.9 * 288);
  EXPECT_LT(measured, 1.05 * 576);
}

TEST_F(ImageMeshing, EvenASingleVoxelIsFound) {
  for (const int type : {66, 2}) {
    for (const int size : {1, 100}) {
      // Coordinates run from 1 to size, so the sum reaches 3 * size only in the far corner.
      const auto last_voxel = [&](int x, int y, int z) { return x + y + z == 3 * size ? 5 : 0; };
      const Handle solid =
          mesh(make_image("stack", {size, size, size}, type, last_voxel, {1, 1, 1}), 5);
      EXPECT_GT(volume(solid), 0.1);
      EXPECT_LT(volume(solid), 1.01);
    }
  }
}

TEST_F(ImageMeshing, AStrayVoxelDoesNotStandForASmallRegion) {
  // Too small a share of the image for the random search to be likely to meet it.
  const image box = make_image("stack", {400, 400, 100}, 66, [](int x, int y, int z) {
    // Integer division picks x from 300 to 305, y from 60 to 65 and z from 72 to 77, a block of 6
    // * 6 * 6 = 216 voxels. A mesh grown from the stray voxel alone would measure about 1.
    const bool in_block = x / 6 == 50 && y / 6 == 10 && z / 6 == 12;
    return in_block || (x == 7 && y == 9 && z == 3) ? 5 : 0;
  });
  // Seeded once before the loop, so the four runs draw different points but the test repeats
  // exactly.
  CGAL::get_default_random() = CGAL::Random(1);
  for (int run = 0; run < 4; ++run) EXPECT_NEAR(volume(mesh(box, 5)), 216, 30);
}

TEST_F(ImageMeshing, AHollowRegionIsMeshedWhereverTheFirstPointsLand) {
  for (const int type : {66, 2}) {
    const image box = make_image("stack", {64, 64, 64}, type, [](int x, int y, int z) {
      const double r = std::hypot(x - 32, y - 32, z - 32);
      return 14 < r && r < 20 ? 5 : 0;
    });
    CGAL::get_default_random() = CGAL::Random(2);  // The first twenty land on the outer wall.
    EXPECT_NEAR(volume(mesh(box, 5)) / count_voxels(box, 5), 1, 0.02);
  }
}

TEST_F(ImageMeshing, AMissingQueryOrANonZeroAnswerStopsALabel) {
  const image box = image_of(in_ball, 66, 5, 0);
  // The first query answers 0 and the second 1, so meshing must stop there without asking a third
  // time.
  KmxExternalFunction::getInstance()->stopQuery = [] { return ++queries == 2 ? 1 : 0; };
  EXPECT_EQ(mesh(box, 5), nullptr);
  EXPECT_EQ(queries, 2);
  KmxExternalFunction::getInstance()->stopQuery = nullptr;
  EXPECT_EQ(mesh(box, 5), nullptr);
}

TEST_F(ImageMeshing, NoRegionOrABadArgumentGivesNull) {
  EXPECT_EQ(mesh(make_image("stack", {8, 8, 8}), 0), nullptr);
  // The image holds the values 0, 1 and 2, none of which counts as inside for type 2, so a
  // non-zero voxel is not enough.
  EXPECT_EQ(mesh(image_of(in_ball, 2, 1, 0), 0), nullptr);
  image box = image_of(in_ball, 66, 5, 0);
  EXPECT_EQ(mesh(box, 6), nullptr);
  EXPECT_EQ(CgalCompute3DVolume(nullptr, 1, 1), nullptr);
  for (const double bound : {-1., double{NAN}, double{INFINITY}}) {
    EXPECT_EQ(CgalCompute3DVolume(&box, bound, 1), nullptr);
    EXPECT_EQ(CgalCompute3DVolume(&box, 1, bound), nullptr);
  }
  image flat = box, planeless = box, lowest = box, highest = box;
  lowest.x0 = INT_MIN;
  // With 40 voxels along x, the far side of the image would pass INT_MAX.
  highest.x0 = INT_MAX - 20;
  flat.dimy = 0;
  planeless.data = nullptr;
  for (const image& bad : {flat, planeless, lowest, highest}) EXPECT_EQ(mesh(bad, 5), nullptr);
}

}  // namespace
