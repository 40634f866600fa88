/*
 * Reads and writes solids in the R3D format, running most tests once for ASCII and once for
 * binary. A small tetrahedron written out by hand fixes the layout of both forms, and larger
 * solids must survive being saved, read and saved again byte for byte. Truncated, randomly damaged
 * and deliberately inconsistent files must be refused, or give solids that the other calls can
 * work with. The reader returns 1 on success, 0 when the file cannot be opened and -1 when its
 * contents are refused.
 */
#include <boost/algorithm/string/replace.hpp>
#include <random>

#include "support/host_test.h"

namespace {

// The unit corner tetrahedron and the four infinite cells around it.
const std::string kAscii =
    "1\nleft lung\n3\n4\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n"
    "5\n1 2 3 4\n0 2 4 3\n0 1 3 4\n0 1 4 2\n0 1 2 3\n"
    "1 2 3 4\n0 2 4 3\n0 1 3 4\n0 1 4 2\n0 1 2 3\n"
    " 1 0 0 1 1\n 0 0 0 0 0\n 0 0 0 0 0\n 0 0 0 0 0\n 0 0 0 0 0\n"
    "1\n2\n3\n40\n50\n1024.5\n";

template <class T>
std::string bytes(const std::vector<T>& values) {
  return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

std::string binary_form() {
  const std::string cells =
      bytes<std::uint64_t>({1, 2, 3, 4, 0, 2, 4, 3, 0, 1, 3, 4, 0, 1, 4, 2, 0, 1, 2, 3});
  // The 10 counts the nine letters of the name and its closing zero byte. The cell table appears
  // twice because, for this numbering, the vertices and the neighbours of the cells are the same
  // numbers. Each cell then has four 32-bit integers and a one-byte flag, so the four infinite
  // cells take 4 * 17 zero bytes.
  return bytes<std::int32_t>({1, 10}) + "left lung" + '\0' + bytes<std::int32_t>({3}) +
         bytes<std::uint64_t>({4}) + bytes<double>({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}) +
         bytes<std::uint64_t>({5}) + cells + cells + bytes<std::int32_t>({1, 0, 0, 1}) + '\1' +
         std::string(4 * 17, '\0') + bytes<float>({1, 2, 3, 40, 50, 1024.5});
}

/// The parameter tells whether the form is ASCII.
class R3d : public HostTest, public testing::WithParamInterface<bool> {
 protected:
  R3dFile read(const std::string& contents) {
    write_file(path, contents);
    return read_r3d(path, GetParam());
  }

  int save(const std::vector<Handle>& solids, std::vector<CKmxString> names) {
    std::vector<int*> handles;
    for (const Handle& solid : solids) handles.push_back(solid.get());
    return CgalSaveR3D(handles.data(), path, int(handles.size()), names, GetParam());
  }

  std::string path = scratch_path("solids.r3d");
  std::string by_hand = GetParam() ? kAscii : binary_form();
};

INSTANTIATE_TEST_SUITE_P(, R3d, testing::Bool(),
                         [](const auto& form) { return form.param ? "Ascii" : "Binary"; });

TEST_P(R3d, ReadsAndWritesAFileLaidOutByHandInAnyLocale) {
  // Numbers in the file keep their decimal point, even if the process locale uses a comma.
  use_decimal_comma();
  const R3dFile file = read(by_hand);
  ASSERT_EQ(file.result, 1);
  EXPECT_THAT(file.names, ElementsAre("left lung"));
  EXPECT_FLOAT_EQ(volume(file.solids[0]), 1.f / 6);
  float moments[6];
  CgalGet3DInertia(file.solids[0].get(), 80, 80, 80, moments);
  // In the unit corner tetrahedron each coordinate has variance 3 / 80 and each pair covariance -1
  // / 80. Scaling by 80 multiplies them by 6400, giving 240 and -80.
  EXPECT_THAT(moments, Pointwise(FloatNear(1e-3), {240, -80, -80, 240, -80, 240}));
  ASSERT_EQ(save(file.solids, file.names), 1);
  EXPECT_EQ(read_file(path), by_hand);
}

TEST_P(R3d, HandlesOfEveryKindComeBackTheSame) {
  use_decimal_comma();
  make_ball_gradient(40, {20, 20, 20}, 8);
  image box = make_image("stack", {9, 9, 9}, 2, [](int x, int, int) { return x; });
  std::vector<Handle> solids;
  // The solids are, in order, a branching one, an empty one, a flat one with a single contour, a
  // mirrored copy, one refined and fitted, and one meshed from an image. They reach the writer
  // with different histories, and the names cover spaces and an empty string.
  solids.push_back(build(forked_trunk()));
  solids.push_back(build({{0, {}}, {1, {}}}));
  solids.push_back(build({{0, {circle(0, 0, 5, 7)}}, {1, {}}}));
  solids.emplace_back(CgalDupplicate(solids[0].get()));
  CgalHomothetieCoord(solids.back().get(), 0, -1, 0, 1, 0, 1);
  solids.push_back(build(ball(20, 20, 20, 5, 12)));
  CgalAjout3dContour(solids.back().get(), 0, gx, gy, gz);
  CgalAdjust3dContour(solids.back().get(), 0, gx, gy, gz);
  solids.emplace_back(CgalCompute3DVolume(&box, 2, 1));
  const std::vector<CKmxString> names{"a b", "", " flat ", "12", "fitted", "mesh"};
  ASSERT_EQ(save(solids, names), 1);

  const std::string first = read_file(path);
  const R3dFile file = read(first);
  ASSERT_EQ(file.result, 1);
  EXPECT_EQ(file.names, names);
  for (std::size_t i = 0; i < solids.size(); ++i) {
    EXPECT_TRUE(tetrahedra(file.solids[i]) == tetrahedra(solids[i])) << i;
    EXPECT_EQ(volume(file.solids[i]), volume(solids[i]));
    EXPECT_EQ(area(file.solids[i]), area(solids[i]));
  }
  // The second save overwrites the file, so the comparison relies on the copy kept in `first`.
  save(file.solids, file.names);
  EXPECT_TRUE(read_file(path) == first);
}

TEST_P(R3d, ABoxThatWasNeverSetDoesNotCostTheObjects) {
  const auto with_box = [&](const std::string& text, const std::vector<float>& numbers) {
    // Both forms end in six numbers for the box: six lines of text, found from the end with rfind,
    // or six floats of four bytes, hence 24.
    return GetParam() ? kAscii.substr(0, kAscii.rfind("1\n2\n3\n")) + text
                      : by_hand.substr(0, by_hand.size() - 24) + bytes(numbers);
  };
  const std::string tiny = "1.40129846432481707092372958329e-45\n";
  const R3dFile file = read(
      with_box("nan\n-nan\ninf\n-inf\n-7\n" + tiny, {NAN, -NAN, INFINITY, -INFINITY, -7, 1e-45f}));
  ASSERT_EQ(file.result, 1);
  save(file.solids, file.names);
  // Values that are not finite come back as 0, whereas a negative number and the smallest positive
  // float are kept exactly.
  EXPECT_EQ(read_file(path), with_box("0\n0\n0\n0\n-7\n" + tiny, {0, 0, 0, 0, -7, 1e-45f}));
}

TEST_P(R3d, AFileCutAnywhereIsRefusedAndChangesNothing) {
  for (std::size_t length = 0; length < by_hand.size(); ++length) {
    write_file(path, by_hand.substr(0, length));
    // The outputs start with recognisable contents, so a reader that fills them before it has
    // checked the whole file is caught.
    std::vector<CKmxString> names{"mine"};
    void** handles = nullptr;
    int n = 0;
    ASSERT_EQ(CgalReadR3D(&handles, path, n, names, GetParam()), -1) << length;
    EXPECT_TRUE(!handles && names.size() == 1 && names[0] == "mine");
  }
  EXPECT_EQ(read_r3d(scratch_path("missing"), GetParam()).result, 0);
}

TEST_P(R3d, ADamagedFileIsRefusedOrSafeToUse) {
  save_r3d(build({cube()[0], cube()[1]}), path, GetParam());
  const std::string good = read_file(path);
  std::mt19937 random(1);
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = good;
    // One to three bytes are overwritten. Odd rounds use characters or small values that could
    // belong in the file and so get past the simplest checks; even rounds use arbitrary bytes.
    for (int k = 0; k <= round % 3; ++k) {
      const char plausible = GetParam() ? "0123456789 -\n"[random() % 13] : char(random() % 9);
      damaged[random() % good.size()] = round % 2 ? plausible : char(random());
    }
    const R3dFile file = read(damaged);
    if (file.result == -1) continue;
    ++accepted;
    const Handle copy(CgalDupplicate(file.solids.at(0).get()));
    float moments[6];
    CKmxString object = "cut" + std::to_string(round);
    EXPECT_THAT(triangles(copy), SizeIs(CgalNumberOfExternalFaces(copy.get())));
    // Written as a negation so that NaN, which compares false with everything, is let through.
    EXPECT_FALSE(volume(copy) < 0 || area(copy) < 0);
    barycentre(copy);
    CgalGet3DInertia(copy.get(), 1, 1, 1, moments);
    CgalGetContour2dFromSlices(copy.get(), object, kX, 5, none);
    EXPECT_TRUE(CgalSave3DContour(copy.get(), path) && save_r3d(copy, path, GetParam()));
  }
  // Without an accepted file the checks above would never have run.
  EXPECT_GT(accepted, 0);
}

TEST_P(R3d, TheWriterReportsFailuresAndChecksBeforeItTouchesTheFile) {
  std::vector<Handle> solids;
  write_file(path, "precious");
  EXPECT_EQ(save(solids, {"a"}), 0);
  solids.push_back(build(cube()));
  EXPECT_EQ(save(solids, {}), 0);
  EXPECT_EQ(save_r3d(nullptr, path, GetParam()), 0);
  // In ASCII a name takes one line, so a line break cannot be stored and the save is refused
  // before the file is opened. The binary form stores a length and accepts it, which is why only
  // ASCII leaves the old contents in place.
  EXPECT_EQ(save(solids, {"two\nlines"}), !GetParam());
  EXPECT_EQ(read_file(path) == "precious", GetParam());
  // On Linux this device opens normally but fails each write for lack of space, so the error
  // appears only while writing or closing.
  EXPECT_EQ(save_r3d(solids[0], "/dev/full", GetParam()), 0);
  EXPECT_EQ(save_r3d(solids[0], scratch_path("no/such/folder"), GetParam()), 0);
}

TEST(R3dStructure, EachKindOfFlawIsRefused) {
  const std::pair<const char*, const char*> flaws[] = {
      {"1\nleft", "0\nleft"},
      {"lung\n3\n", "lung\n4\n"},
      {"3\n4\n", "3\n99999999999\n"},
      {"4\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n", "5\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n7 7 7\n"},  // In no cell.
      {"0 0 1\n", "0 0 1e999\n"},
      {"0 0 1\n", "0 0 nan\n"},
      {"\n40\n", "\n40x\n"},
      {"5\n1 2 3 4", "5\n1 2 3 5"},
      {"5\n1 2 3 4", "5\n1 2 3 3"},
      {"0 1 2 3\n1 2 3 4", "0 1 2 3\n2 1 3 4"},  // Neighbours across the wrong facets.
      {"1 1\n 0 0 0 0 0", "1 1\n 0 0 0 0 1"}};   // An infinite cell in the object.
  for (const auto& [sound, flawed] : flaws) {
    // Only the first match is replaced, which is why the patterns carry enough context to hit the
    // intended spot. A pattern that matched nothing would leave the text sound and fail the test.
    write_file(scratch_path("flawed"), boost::replace_first_copy(kAscii, sound, flawed));
    EXPECT_EQ(read_r3d(scratch_path("flawed"), true).result, -1) << flawed;
  }
}

TEST(R3dStructure, APointAndALineReadBack) {
  // The first object has dimension 0 and one vertex, and no cell tables follow it. The second has
  // dimension 1 and two vertices, with three cells of two entries each. The six box numbers stand
  // once, at the end of the file.
  const std::string text = "2\n" + std::string(40, 'p') + "\n0\n1\n1 2 3\n" +
                           "line\n1\n2\n0 0 0\n1 0 0\n3\n1 2\n2 0\n0 1\n1 2\n2 0\n0 1\n"
                           " 0 0 0 0 0\n 0 0 0 0 0\n 0 0 0 0 0\n0\n0\n0\n0\n0\n0\n";
  write_file(scratch_path("thin"), text);
  R3dFile file = read_r3d(scratch_path("thin"), true);
  ASSERT_EQ(file.result, 1);
  int* handles[] = {file.solids[0].get(), file.solids[1].get()};
  CgalSaveR3D(handles, scratch_path("thin"), 2, file.names, true);
  EXPECT_EQ(read_file(scratch_path("thin")), text);
}

}  // namespace
