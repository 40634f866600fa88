/*
 * Tests the text format in which contours are saved and read back. The fixture parses text into
 * the current contour set and notes whether the stream failed, so a case can check both the planes
 * recovered and the error state. Inputs range from a clean round trip to flawed contours, false
 * counts and truncated text.
 */
#include "contours/contour_reader.h"
#include "support/host_test.h"

namespace {

const Polygon kTriangle{{0, 0}, {1, 0}, {0, 1}};

class ContourFile : public HostTest {
 protected:
  // Returns whatever was parsed even when reading failed; failed tells the two cases apart.
  Stack read(const std::string& text) {
    CgalFreeCurContour();
    std::istringstream in(text);
    failed = !(in >> *CgalGetCurContour());
    return stack_of(*CgalGetCurContour());
  }

  // Does not repeat the first point, so a caller that wants a closed contour adds that row itself.
  static std::string lines(int index, const Polygon& points) {
    std::ostringstream out;
    for (const XY p : points) out << index << '\t' << p.x << '\t' << p.y << "\t1\t-1\n";
    return out.str();
  }

  std::string path = scratch_path("contours.txt");
  bool failed = false;
};

TEST_F(ContourFile, NumbersOnlyTheContoursThatHaveVerticesInAnyLocale) {
  use_decimal_comma();
  // The empty contour gets no number, so contours[1] is written as 0 and contours[2] as 1 with
  // parent 0. Heights lose their fraction, and the first vertex is repeated to close the contour.
  make_current({{-0.5, {}}, {1200.5, {{}, {{1000, 2.5}}, {{3, 4}, {5, 6.126f}}}}});
  CGAL::Contour* contours = CgalGetCurContour()->pPlans[1].pContours;
  contours[2].sens = true;
  contours[2].pParent = &contours[1];
  ASSERT_TRUE(CgalSaveContour(path));
  EXPECT_EQ(read_file(path),
            "2\nZ0\n0\nZ1200\n2\n"
            "0\t1000.00\t2.50\t1\t-1\n0\t1000.00\t2.50\t1\t-1\n"
            "1\t3.00\t4.00\t-1\t0\n1\t5.00\t6.13\t-1\t0\n1\t3.00\t4.00\t-1\t0\n\n");
}

TEST_F(ContourFile, AFailedOpenOrWriteIsReported) {
  make_current(cube());
  EXPECT_FALSE(CgalSaveContour(scratch_path("no/such/folder")));
  // On Linux this device opens normally but fails on writing, which tests the second kind of
  // error.
  EXPECT_FALSE(CgalSaveContour("/dev/full"));
}

TEST_F(ContourFile, ReadsBackWithThePlanesSorted) {
  use_decimal_comma();
  const Polygons contours{rectangle(0.25, 0, 1500, 9), kTriangle};
  make_current({{6.5, contours}, {3.5, {{}, kTriangle}}});
  CgalSaveContour(path);
  EXPECT_EQ(read(read_file(path)), (Stack{{3, {kTriangle}}, {6, contours}}));
  EXPECT_FALSE(failed);
}

TEST_F(ContourFile, FlawedContoursKeepTheirPlaceWithoutVertices) {
  // Contour 0 merely repeats a point and survives; contour 1 has two distinct points; 2 and 3 do
  // not return to their start. The last three must come back empty but still hold their places.
  const std::string text = "2\nZ1\n4\n" + lines(0, {{0, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 0}}) +
                           lines(1, {{0, 0}, {1, 0}, {0, 0}}) + lines(2, kTriangle) +
                           lines(3, kTriangle) + "Z2\n1\n" + lines(0, kTriangle) +
                           lines(0, {{0, 0}});
  EXPECT_EQ(read(text), (Stack{{1, {kTriangle, {}, {}, {}}}, {2, {kTriangle}}}));
  EXPECT_EQ(warnings.str(),
            "Warning: Ignore zero length segment 1  0\nWarning: Ignore contour which is not 2D\n");
}

TEST_F(ContourFile, CountsAreNotTrusted) {
  const std::string contour = lines(0, kTriangle) + lines(0, {{0, 0}});
  const std::string text = "2000000000\nZ1\n2000000000\n" + contour;
  EXPECT_EQ(read(text), (Stack{{1, {kTriangle}}}));
  EXPECT_TRUE(failed);
  // Cuts the text at every length, so that reading stops once at each possible position.
  for (std::size_t length = 0; length < text.size(); ++length) {
    EXPECT_LE(read(text.substr(0, length)).size(), 1u);
  }
  EXPECT_LE(read("1\nZ1\n2000000000\n0 1 1 1 1 5\n")[0].contours.size(), 1u);
  EXPECT_THAT(read("-3\nZ1\n1\n" + contour), IsEmpty());
  EXPECT_TRUE(failed);
}

}  // namespace
