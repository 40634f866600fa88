// Loads and unloads the shared object as the host does. This program is not linked against it.
#include <Reconstruction/Reconstruction.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

class Plugin {
 public:
  Plugin() : library_(dlopen(LIBRARY_PATH, RTLD_NOW)) {
    if (!library_) throw std::runtime_error(dlerror());
  }
  Plugin(const Plugin&) = delete;
  ~Plugin() { dlclose(library_); }

  CGAL::ContourObj& contours() const {
    return *find<decltype(CgalGetCurContour)>("_Z17CgalGetCurContourv")();
  }

  void set_mode(int light, int heavy, int repeated) const {
    find<decltype(CgalModifyTriangulationMode)>("_Z27CgalModifyTriangulationModeiii")(light, heavy,
                                                                                      repeated);
  }

  /// Builds the current contour set and gives the number of tetrahedra.
  int build() const {
    int* handle =
        find<decltype(CgalCompute3DVolumeFromSlice)>("_Z28CgalCompute3DVolumeFromSliceP5image")({});
    const int count = find<decltype(CgalNumberOfTetra)>("_Z17CgalNumberOfTetraPi")(handle);
    find<decltype(CgalClearTriangulation)>("_Z22CgalClearTriangulationPi")(handle);
    return count;
  }

 private:
  template <class Function>
  Function* find(const char* symbol) const {
    return reinterpret_cast<Function*>(dlsym(library_, symbol));
  }

  void* library_;
};

CGAL::Contour square(float x) {
  return {4, new float[]{x, x + 1, x + 1, x}, new float[]{0, 0, 1, 1}, false, nullptr};
}

/// A box, and far from it a contour that only a connection without thickness reaches.
CGAL::ContourObj box_and_stray_contour() {
  return {2, new CGAL::ContoursPlan[]{{0, 1, new CGAL::Contour[]{square(0)}},
                                      {1, 2, new CGAL::Contour[]{square(0), square(9)}}}};
}

TEST(Reload, StartsWithTheDefaultModeAndTheFirstPass) {
  for (int load = 0; load < 2; ++load) {
    {
      const Plugin plugin;
      EXPECT_EQ(plugin.contours().nbPlans, 0);
      plugin.contours() = box_and_stray_contour();  // The unload hook frees it.
      testing::internal::CaptureStderr();
      const int filtered = plugin.build();
      plugin.set_mode(1, 0, 1);
      plugin.build();
      plugin.build();
      EXPECT_EQ(testing::internal::GetCapturedStderr(),
                "Info: Heavy solid removal 1\nInfo: Heavy solid removal 2\n");
      plugin.set_mode(0, 0, 0);
      EXPECT_GT(plugin.build(), filtered);
    }
    EXPECT_EQ(dlopen(LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
  }
}

}  // namespace
