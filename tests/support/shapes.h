// Shapes, images and handles for the tests and the benchmarks, through the public interface only.
#pragma once

#include <Reconstruction/Reconstruction.h>

#include <array>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace support {

using std::numbers::pi;

constexpr int kZ = 1, kY = 2, kX = 3;

struct XY {
  float x;
  float y;

  bool operator==(const XY&) const = default;
  friend std::ostream& operator<<(std::ostream& out, XY p) { return out << p.x << ',' << p.y; }
};

using Polygon = std::vector<XY>;
using Polygons = std::vector<Polygon>;

struct Plane {
  float z;
  Polygons contours;

  bool operator==(const Plane&) const = default;
};

using Stack = std::vector<Plane>;

// ---- Polygons ----

Polygon rectangle(float left, float top, float right, float bottom);
Polygon ellipse(double x, double y, double rx, double ry, int n);
Polygon circle(double x, double y, double radius, int n = 48);

double area(const Polygon& polygon);
/// The area covered an odd number of times by polygons that do not cross.
double even_odd_area(const Polygons& polygons);
bool covers(const Polygons& polygons, double x, double y);
/// The distance from a point to the polygon's outline.
double distance(const Polygon& polygon, XY p);

// ---- Stacks ----

/// The same contours at the heights 0 to 10.
Stack prism(const Polygons& contours);
Stack cube();
Stack tube();
Stack ball(double x, double y, double z, int radius, int n = 48);
/// A hollow trunk that forks, and a second body that begins beside it.
Stack forked_trunk();
/// Random pixels, each outlined on its own, so that the outlines touch in every way.
Stack pixel_blobs(unsigned seed);
/// Three-lobed rings of `n` points about a pixel apart, which swell and shrink along the stack.
Stack lobed_rings(int slices, int n);

void make_current(const Stack& stack);

// ---- Handles ----

struct Clear {
  void operator()(int* handle) const { CgalClearTriangulation(handle); }
};
using Handle = std::unique_ptr<int, Clear>;

using XYZ = std::array<double, 3>;
using Tetrahedron = std::array<XYZ, 4>;

Handle build(const Stack& stack, image* box = nullptr);

float volume(const Handle& solid, const char* mode = "");
float area(const Handle& solid);
XYZ barycentre(const Handle& solid);
std::vector<Tetrahedron> tetrahedra(const Handle& solid);
std::vector<CRecTriangleNode> triangles(const Handle& solid);
/// By the divergence theorem, from the boundary triangles alone.
double enclosed_volume(const Handle& solid);

struct R3dFile {
  int result = 0;
  std::vector<CKmxString> names;
  std::vector<Handle> solids;
};

R3dFile read_r3d(const std::string& path, bool ascii);
int save_r3d(const Handle& solid, const std::string& path, bool ascii, const char* name = "solid");

// ---- The host's objects ----

using Field = std::function<double(int x, int y, int z)>;

/// A volume image, which the host keeps.
image make_image(const char* name, std::array<int, 3> size, int type = 66, const Field& value = {},
                 std::array<int, 3> origin = {});
float voxel(const char* name, int x, int y, int z);
int count_voxels(const image& box, float value);

/// "gx", "gy" and "gz": the gradient of a ball, brighter than its surroundings, with a soft edge.
void make_ball_gradient(int size, XYZ centre, double radius);

/// "seg_Z0012" and the like.
std::string slice_name(char axis, int index);

/// Appends a closed chain to a segment object. `model` supplies the other fields of its record.
void trace(const std::string& object, const char* label, const Polygon& polygon, int tag = 0,
           kchain model = {});

/// Traces a ball on the slices at the given offsets from its centre along one axis.
void trace_ball(char axis, std::array<int, 3> centre, double radius,
                const std::vector<int>& offsets, const char* label = "ball");

struct StoredChain {
  std::string label;
  int tag;
  Polygon points;

  bool operator==(const StoredChain&) const = default;
};

/// Throws unless every chain is flagged closed and each segment ends where the next one starts.
std::vector<StoredChain> chains_in(const std::string& object);
Polygons polygons_in(const std::string& object);

// ---- Files ----

/// A path in a folder of this process's own, which is removed at exit.
std::string scratch_path(const std::string& name);
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace support
