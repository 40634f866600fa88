// Take the part of the object's surface that lies below the plane, and add the floors: the faces in
// the plane with the object above them. The section's outline is the rim of that piece of surface.
// A rim is closed by its nature, and it is followed here by naming its corners after the edges and
// vertices of the triangulation, so no distance is ever compared with a tolerance.
#include "objects/section_loops.h"

#include <CGAL/Polygon_2_algorithms.h>

#include <boost/container_hash/hash.hpp>
#include <unordered_map>

namespace reconstruction {
namespace {

using Point2 = Kernel::Point_2;

/// A directed graph in which every node has as many edges coming in as going out.
class Rim {
 public:
  explicit Rim(const CuttingPlane& plane) : plane_(plane) {}

  void add(const BoundaryFace& face) {
    const auto [lowest, highest] = plane_.extent(face);
    if (lowest < plane_.level && plane_.level <= highest) {
      add_cut(face);
    } else if (lowest == plane_.level && highest == plane_.level && is_above(face.apex())) {
      for (int k = 0; k < 3; ++k) add_edge(node_at(face.vertex(k)), node_at(face.vertex(k + 1)));
    }
  }

  /// Uses up the edges. A path that comes back to one of its nodes sheds a loop there, so regions
  /// that touch at a point get a loop each.
  void for_each_loop(auto visit) {
    std::vector<int> path;
    for (int start = 0; start < std::ssize(nodes_); ++start) {
      for (int at = start; at != kNone; at = take_edge(at)) {
        if (nodes_[at].place != kNone) visit(cut_off(path, nodes_[at].place));
        nodes_[at].place = static_cast<int>(path.size());
        path.push_back(at);
      }
      cut_off(path, 0);
    }
  }

 private:
  static constexpr int kNone = -1;

  struct Node {
    Point2 point;
    boost::container::small_vector<int, 2> successors{};
    int place = kNone;  ///< In the path being followed.
  };

  /// An edge from a vertex below the plane to one above it, or twice a vertex in the plane.
  using Key = std::pair<VertexHandle, VertexHandle>;

  double height(VertexHandle v) const { return plane_.height(v->point()); }
  bool is_below(VertexHandle v) const { return height(v) < plane_.level; }
  bool is_above(VertexHandle v) const { return height(v) > plane_.level; }

  /// The rim leaves the face's border where that rises to the plane, and rejoins it where it sinks.
  void add_cut(const BoundaryFace& face) {
    int from = kNone, to = kNone;
    for (int k = 0; k < 3; ++k) {
      const VertexHandle a = face.vertex(k), b = face.vertex(k + 1);
      if (is_below(a) && !is_below(b)) from = node_on(a, b);
      if (is_below(b) && !is_below(a)) to = node_on(b, a);
    }
    if (from != to) add_edge(from, to);
  }

  /// An edge that two pieces of the surface run along in opposite directions is not on the rim.
  void add_edge(int from, int to) {
    auto& back = nodes_[to].successors;
    if (const auto opposite = std::find(back.begin(), back.end(), from); opposite != back.end()) {
      back.erase(opposite);
    } else {
      nodes_[from].successors.push_back(to);
    }
  }

  int take_edge(int from) {
    auto& successors = nodes_[from].successors;
    if (successors.empty()) return kNone;
    const int to = successors.back();
    successors.pop_back();
    return to;
  }

  int node_at(VertexHandle v) { return node({v, v}, v->point()); }

  int node_on(VertexHandle below, VertexHandle other) {
    if (!is_above(other)) return node_at(other);
    const double t = (plane_.level - height(below)) / (height(other) - height(below));
    return node({below, other}, below->point() + t * (other->point() - below->point()));
  }

  int node(const Key& key, const Point& point) {
    const auto [entry, is_new] = numbers_.try_emplace(key, static_cast<int>(nodes_.size()));
    if (is_new) nodes_.push_back({plane_.project(point)});
    return entry->second;
  }

  /// Removes the nodes from `place` on from the path, and gives their points.
  std::vector<Point2> cut_off(std::vector<int>& path, int place) {
    std::vector<Point2> points;
    for (const int number : std::span(path).subspan(place)) {
      points.push_back(nodes_[number].point);
      nodes_[number].place = kNone;
    }
    path.resize(place);
    return points;
  }

  CuttingPlane plane_;
  std::vector<Node> nodes_;
  std::unordered_map<Key, int, boost::hash<Key>> numbers_;
};

/// The loop in single precision, in which neighbouring points may have merged.
Loop rounded(const std::vector<Point2>& points) {
  Loop loop;
  std::ranges::transform(points, std::back_inserter(loop), to_vec2);
  loop.erase(std::unique(loop.begin(), loop.end()), loop.end());
  if (loop.front() == loop.back()) loop.pop_back();
  return loop;
}

bool has_area(const std::vector<Point2>& points) {
  return std::abs(CGAL::polygon_area_2(points.begin(), points.end(), Kernel())) > kSamePoint;
}

}  // namespace

std::vector<Loop> section_loops(std::span<const BoundaryFace> faces, const CuttingPlane& plane) {
  Rim rim(plane);
  for (const BoundaryFace& face : faces) rim.add(face);
  std::vector<Loop> loops;
  rim.for_each_loop([&](const std::vector<Point2>& points) {
    if (Loop loop = rounded(points); loop.size() > 2 && has_area(points)) {
      loops.push_back(std::move(loop));
    }
  });
  return loops;
}

}  // namespace reconstruction
