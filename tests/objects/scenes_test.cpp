/*
 * Saves solids as VRML scenes and checks them in three ways: against literal text, by summing the
 * volume their faces enclose, and by running an external reader. The fixture holds the scene's
 * path, and its helpers return the part between header and footer or whatever the reader prints as
 * errors. Failed saves have to be reported, and a null handle must be noticed before the file is
 * opened.
 */
#include <cstdlib>

#include "support/host_test.h"

namespace {

class Scenes : public HostTest {
 protected:
  /// The scene between CGAL's header and footer.
  std::string body() const {
    const std::string text = read_file(path), header_end = "#-- End of file header\n";
    const std::size_t begin = text.find(header_end) + header_end.size();
    return text.substr(begin, text.find("        #-- Begin of file footer") - begin);
  }

  /// What a real VRML reader has to say about the file.
  std::string complaints() const {
    const std::string output = scratch_path("complaints");
    // The reader must be installed and on the path. Its converted scene is thrown away, and its
    // messages on standard error are kept.
    EXPECT_EQ(std::system(("tovrmlx3d " + path + " 2>" + output + " >/dev/null").c_str()), 0);
    return read_file(output);
  }

  std::string path = scratch_path("scene.wrl");
};

TEST_F(Scenes, AFlatHandleGivesPointsAndARingInAnyLocale) {
  use_decimal_comma();
  const Handle flat = build({{0.5, {rectangle(0, 0, 1234.5678f, 1000)}}, {1, {}}});
  ASSERT_EQ(CgalSave3DContour(flat.get(), path), 1);
  // Coordinates have six significant digits, so 1234.5678 appears as 1234.57. There are no cells,
  // hence the empty face list, and the ring repeats index 0 to close itself.
  EXPECT_EQ(body(), R"(                Shape {
                    appearance Appearance { material USE Material }
                    geometry IndexedFaceSet {
                        convex FALSE
                        solid  FALSE
                        coord DEF TheCoordinates Coordinate {
                            point [
0 0 0.5,
1234.57 0 0.5,
1234.57 1000 0.5,
0 1000 0.5,
] #point
   } #coord Coordinate
 coordIndex  [
        ] #coordIndex
      } #geometry
    } #Shape
     Shape {
       geometry IndexedLineSet {
         coord USE TheCoordinates
         coordIndex [
0 1 2 3 0         ]
       }
     } #Shape
)");
}

TEST_F(Scenes, TheFacesOfEachObjectEncloseItsVolume) {
  const Handle first = build(cube()), second = build(tube());
  int* handles[] = {first.get(), second.get()};
  ASSERT_EQ(CgalSaveAll3DContour(handles, path, 2), 1);
  std::vector<double> volumes;
  std::vector<XYZ> points;
  std::istringstream lines(body());
  for (std::string line; std::getline(lines, line);) {
    XYZ p;
    int a, b, c;
    // The heading must carry the next number in sequence. Points are cleared with it because each
    // object's faces count their vertices from zero again.
    if (line == "# Objet " + std::to_string(volumes.size() + 1)) {
      volumes.push_back(0);
      points.clear();
    } else if (std::sscanf(line.c_str(), " %d,  %d,  %d, -1,", &a, &b, &c) == 3) {
      // Using at() makes an index beyond the object's points throw instead of reading stray
      // memory.
      const XYZ u = points.at(a), v = points.at(b), w = points.at(c);
      const double shadow = (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0]);
      // `shadow` is twice the signed area of the triangle seen along z, and the mean height is a
      // third of the z sum, so the prism below the triangle has volume shadow * sum / 6. Over a
      // closed surface facing outward these add up to the enclosed volume; inward faces would make
      // it negative.
      volumes.back() += shadow * (u[2] + v[2] + w[2]) / 6;
    } else if (std::sscanf(line.c_str(), "%lf %lf %lf,", &p[0], &p[1], &p[2]) == 3) {
      points.push_back(p);
    }
  }
  EXPECT_THAT(volumes, Pointwise(DoubleNear(1e-6), {1000, 1280}));
  EXPECT_THAT(body(), testing::Not(HasSubstr("IndexedLineSet")));
}

TEST_F(Scenes, ARealReaderAcceptsThem) {
  const Handle trunk = build(forked_trunk()), touching = build(pixel_blobs(1));
  int* handles[] = {trunk.get(), touching.get()};
  for (int* handle : handles) {
    CgalSave3DContour(handle, path);
    EXPECT_EQ(complaints(), "");
  }
  // A count of 0 must still give a complete scene that the reader accepts.
  for (const int count : {0, 2}) {
    CgalSaveAll3DContour(handles, path, count);
    EXPECT_EQ(complaints(), "");
  }
}

TEST_F(Scenes, FailuresAreReportedAndANullHandleSparesTheFile) {
  const Handle solid = build(cube());
  int* handles[] = {solid.get(), nullptr};
  EXPECT_EQ(CgalSave3DContour(solid.get(), "/dev/full"), 0);
  EXPECT_EQ(CgalSaveAll3DContour(handles, scratch_path("no/such/folder"), 1), 0);
  write_file(path, "precious");
  EXPECT_EQ(CgalSave3DContour(nullptr, path), 0);
  // The null handle comes second, so the writer has to look through the whole array before it
  // touches the file.
  EXPECT_EQ(CgalSaveAll3DContour(handles, path, 2), 0);
  EXPECT_EQ(read_file(path), "precious");
}

}  // namespace
