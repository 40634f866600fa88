/*
 * Puts each set of contours before two judges, reconstruction::are_sound and the slice build
 * itself, and requires both to give the expected verdict. The build receives the set on plane 0
 * with a plain square on plane 1, and an unsound set must make it report an error. Touching
 * contours are sound, while crossing or nearly coinciding ones are not.
 */
#include "three_axes/sound_loops.h"

#include "support/host_test.h"

namespace {

using SoundLoops = HostTest;

TEST_F(SoundLoops, AreThoseThatTheSliceBuildTakes) {
  const Polygon square = rectangle(0, 0, 10, 10);
  const struct {
    const char* name;
    Polygons contours;
    bool is_sound;
  } cases[] = {
      {"hole", {square, rectangle(3, 3, 7, 7)}, true},
      {"shared corner", {square, rectangle(10, 10, 20, 20)}, true},
      {"corner on a side", {square, {{10, 5}, {20, 0}, {20, 10}}}, true},
      {"repeated and aligned points", {{{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 10}}}, true},
      {"narrow gap", {square, rectangle(10.05f, 1, 20, 9.3f)}, true},
      {"stroke across", {square, {{-5, 5}, {5, 5}}}, true},
      {"bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, false},
      {"two that cross", {square, rectangle(5, 5, 15, 8)}, false},
      {"two a hair apart", {square, {{0.3f, -1e-5f}, {9.1f, -1e-5f}, {5, -5}}}, false},
      {"folded back", {{{0, 0}, {10, 0}, {3.3f, 1e-5f}, {0, 10}}}, false},
      {"not finite", {rectangle(0, 0, NAN, 1)}, false},
  };
  for (const auto& [name, contours, is_sound] : cases) {
    CRecLstTabPoint loops;
    loops.SetSize(int(contours.size()));
    for (int k = 0; k < loops.m_Nb; ++k) fill(loops[k], contours[k]);
    EXPECT_EQ(reconstruction::are_sound(loops), is_sound) << name;
    // Without this, errors left by an earlier case would count against the build that follows.
    errors.clear();
    build({{0, contours}, {1, {square}}});
    EXPECT_EQ(errors.empty(), is_sound) << name;
  }
}

}  // namespace
