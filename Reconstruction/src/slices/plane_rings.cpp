#include "slices/plane_rings.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Triangulation_conformer_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cstdio>
#include <set>

#include "contours/contour_set.h"
#include "frame/reports.h"

namespace reconstruction {
namespace {

using Point2 = Kernel::Point_2;
using Polygon = std::vector<Point2>;

struct VertexInfo {
  bool is_traced = false;  ///< A contour has had it as one of its points.
  int number = -1;         ///< Its place in `PlaneRings::points`.
};

using Tds2 = CGAL::Triangulation_data_structure_2<
    CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, Kernel>,
    CGAL::Constrained_triangulation_face_base_2<Kernel>>;
using Constrained =
    CGAL::Constrained_triangulation_plus_2<CGAL::Constrained_Delaunay_triangulation_2<
        Kernel, Tds2, CGAL::No_constraint_intersection_requiring_constructions_tag>>;

/// The last report of crossing contours.
char chCgalMess[500];

/// Reports crossing constraints to the host.
class PlaneTriangulation : public Constrained {
 public:
  Vertex_handle intersect(Face_handle, int, Vertex_handle vaa, Vertex_handle vbb) override {
    const Point2 &a = vaa->point(), &b = vbb->point();
    const std::string text = formatted(
        "(%.2f, %.2f) (%.2f, %.2f)\nsorry, this triangulation does not deal with\n"
        "intersecting constraints",
        a.x(), a.y(), b.x(), b.y());
    std::snprintf(chCgalMess, sizeof chCgalMess, "%s", text.c_str());
    raise_error(sites::kCrossingContours, chCgalMess);
  }
};

using Vertex2 = PlaneTriangulation::Vertex_handle;
/// The edges of a contour, in order. The hierarchy tracks the points that come to lie on each.
using Constraints = std::vector<PlaneTriangulation::Constraint_id>;

/// The contour's points as they were traced.
Polygon polygon_of(const CGAL::Contour& contour) {
  Polygon polygon;
  for (int i = 0; i < contour.nbPoints; ++i) {
    if (!std::isfinite(contour.x[i]) || !std::isfinite(contour.y[i])) {
      raise_error(sites::kUnusablePlane, "A coordinate of a contour is not finite");
    }
    polygon.emplace_back(contour.x[i], contour.y[i]);
  }
  return polygon;
}

Polygon without_stutter(Polygon polygon) {
  polygon.erase(std::unique(polygon.begin(), polygon.end()), polygon.end());
  if (polygon.size() > 1 && polygon.back() == polygon.front()) polygon.pop_back();
  return polygon;
}

bool spans_the_plane(const Polygon& outline) {
  return outline.size() > 2 && std::ranges::any_of(outline, [&](const Point2& p) {
           return !CGAL::collinear(outline[0], outline[1], p);
         });
}

struct TracedPolygon {
  Polygon points;
  bool is_repeat;  ///< Of an earlier one: the two would cancel under the even-odd rule.
};

std::vector<TracedPolygon> usable_polygons(const CGAL::ContoursPlan& plane) {
  std::vector<TracedPolygon> polygons;
  std::set<Polygon> outlines;
  for (const CGAL::Contour& contour : contours_of(plane)) {
    Polygon points = polygon_of(contour);
    Polygon outline = without_stutter(points);
    if (!spans_the_plane(outline)) continue;
    polygons.push_back({std::move(points), !outlines.insert(std::move(outline)).second});
  }
  return polygons;
}

/// Inserts the next point of a contour, with a warning if it touches what was traced before.
/// Coming back to the contour's `first` vertex is no cause for one.
Vertex2 insert_point(PlaneTriangulation& ct, const Point2& p, Vertex2 previous, Vertex2 first,
                     std::ostream& warnings) {
  const Vertex2 v = ct.insert(p, previous == nullptr ? nullptr : previous->face());
  if (std::exchange(v->info().is_traced, true)) {
    if (v != first) warnings << "Error: " << p << " on a VERTEX\n";
  } else if (ct.dimension() > 0 && ct.are_there_incident_constraints(v)) {
    warnings << "Error: " << p << " on an EDGE\n";
  }
  return v;
}

Constraints insert(PlaneTriangulation& ct, const Polygon& polygon, std::ostream& warnings) {
  Constraints edges;
  const Vertex2 first = insert_point(ct, polygon.front(), {}, {}, warnings);
  Vertex2 previous = first;
  const auto extend_to = [&](Vertex2 v) {
    if (v != previous) edges.push_back(ct.insert_constraint(previous, v));
    previous = v;
  };
  for (const Point2& p : std::span(polygon).subspan(1)) {
    extend_to(insert_point(ct, p, previous, first, warnings));
  }
  extend_to(first);
  return edges;
}

/// Whether a point computed on the edge from `a` to `b` could, by rounding, come to lie on one of
/// its ends or on the far side of a point `c` beside it.
bool is_within_rounding(const Point2& a, const Point2& b, const Point2& c) {
  constexpr double kError = 64 * std::numeric_limits<double>::epsilon();
  const double error_x = kError * std::max(std::abs(a.x()), std::abs(b.x()));
  const double error_y = kError * std::max(std::abs(a.y()), std::abs(b.y()));
  const double dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
  if (dx + dy < error_x + error_y) return true;
  return CGAL::angle(a, c, b) != CGAL::ACUTE &&
         std::abs(CGAL::determinant(b - a, c - a)) < error_x * dy + error_y * dx;
}

/// CGAL's Gabriel refinement, run step by step and watched. Two edges a hair apart need Steiner
/// points a hair apart, without end, and closer still the rounding of those points would break the
/// triangulation.
class Conformer : CGAL::Triangulation_conformer_2<Constrained> {
 public:
  using Triangulation_conformer_2::Triangulation_conformer_2;

  /// False if it had to give up.
  bool make_conforming_Gabriel(std::size_t max_steiner_points) {
    const std::size_t vertex_limit = tr.number_of_vertices() + max_steiner_points;
    for (init_Gabriel(); !is_conforming_done(); try_one_step_conforming_Gabriel()) {
      const auto [face, i] = edges_level_Gabriel.get_next_element();
      if (tr.number_of_vertices() >= vertex_limit || is_pinched(face) ||
          is_pinched(face->neighbor(i))) {
        return false;
      }
    }
    return true;
  }

 private:
  bool is_pinched(Constrained::Face_handle face) const {
    if (tr.is_infinite(face)) return false;
    const auto corner = [&](int k) { return face->vertex(k % 3)->point(); };
    return std::ranges::any_of(std::array{0, 1, 2}, [&](int k) {
      return face->is_constrained(k) && is_within_rounding(corner(k + 1), corner(k + 2), corner(k));
    });
  }
};

void add_ring(PlaneRings& result, const PlaneTriangulation& ct, const Constraints& edges, float z) {
  std::vector<int>& ring = result.rings.emplace_back();
  for (const PlaneTriangulation::Constraint_id edge : edges) {
    for (const Vertex2 v : ct.vertices_in_constraint(edge)) {
      int& number = v->info().number;
      if (number < 0) {
        number = static_cast<int>(result.points.size());
        result.points.emplace_back(v->point().x(), v->point().y(), z);
      }
      ring.push_back(number);
    }
    ring.pop_back();  // The next edge starts there.
  }
}

}  // namespace

PlaneRings conforming_rings(const CGAL::ContoursPlan& plane, std::ostream& warnings) {
  if (!std::isfinite(plane.z)) raise_error(sites::kUnusablePlane, "The height is not finite");
  const std::vector<TracedPolygon> polygons = usable_polygons(plane);
  if (polygons.empty()) return {};

  PlaneTriangulation ct;
  Polygon all_points;
  for (const TracedPolygon& polygon : polygons) {
    all_points.insert(all_points.end(), polygon.points.begin(), polygon.points.end());
  }
  // In contour order, many points on a smooth curve take quadratic time. As a range they do not.
  constexpr std::size_t kManyPoints = 500;
  if (all_points.size() > kManyPoints) ct.insert(all_points.begin(), all_points.end());

  std::vector<Constraints> contours;
  for (const TracedPolygon& polygon : polygons) {
    Constraints edges = insert(ct, polygon.points, warnings);
    if (!polygon.is_repeat) contours.push_back(std::move(edges));
  }
  if (!Conformer(ct).make_conforming_Gabriel(20'000 + 10 * all_points.size())) {
    raise_error(sites::kUnusablePlane, "Contour edges come too close to each other");
  }

  PlaneRings result;
  for (const Constraints& edges : contours) add_ring(result, ct, edges, plane.z);
  return result;
}

}  // namespace reconstruction
