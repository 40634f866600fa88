/*
 * Looks at the triangulation behind a handle: its cells, tags, vertices and ring links. The tags
 * are compared with the even-odd rule on the input contours. The vertices and object cells are
 * compared with a second solid, put together step by step through push_slice, insert and
 * link_rings. That second route reads the current contour set, so it must run after the build it
 * is compared with and before the next one.
 */
#include <CGAL/TFS_solidity.h>
#include <CGAL/TFS_tagging.h>
#include <CGAL/Triangulation_from_slices_3.h>

#include <set>

#include "slices/plane_rings.h"
#include "support/host_test.h"
#include "support/random_stacks.h"

namespace {

using namespace reconstruction;
using SliceSolid = CGAL::Triangulation_from_slices_3<Kernel, Tds>;
using Slabs = HostTest;

// Drops a contour only if it has the same points in the same order; one that runs backward stays
// and cancels under the even-odd rule.
Polygons without_repeats(const Polygons& contours) {
  Polygons distinct;
  for (const Polygon& contour : contours) {
    if (std::ranges::count(distinct, contour) == 0) distinct.push_back(contour);
  }
  return distinct;
}

// Slice numbers serve as indices into `stack`, which holds only if each plane started a slice; the
// caller checks that first.
void expect_tagged_by_even_odd(const SliceSolid& solid, const Stack& stack) {
  for (const CellHandle cell : solid.finite_cell_handles()) {
    std::map<int, std::vector<Point>> by_slice;
    for (int k = 0; k < 4; ++k)
      by_slice[cell->vertex(k)->slice].push_back(cell->vertex(k)->point());
    ASSERT_EQ(by_slice.size(), 2u);
    ASSERT_EQ(by_slice.begin()->first + 1, by_slice.rbegin()->first);
    // Three corners in one slice form a face there, whose centre is tested against the contours. A
    // cell with two corners in each slice has no such face and is not compared.
    for (const auto& [slice, p] : by_slice) {
      // Steiner points lie a rounding error off their edge, which leaves slivers on either side.
      if (p.size() != 3 || CGAL::squared_area(p[0], p[1], p[2]) < 1e-18) continue;
      const Point centre = CGAL::centroid(p[0], p[1], p[2]);
      ASSERT_EQ(is_inner(*cell),
                covers(without_repeats(stack[slice].contours), centre.x(), centre.y()));
    }
  }
}

TEST_F(Slabs, CellsSpanOneSlabAndFollowTheEvenOddRule) {
  for (unsigned seed = 0; seed < 400; ++seed) {
    SCOPED_TRACE(seed);
    const Stack planes = random_stack(seed);
    const Handle handle = build(planes);
    const auto& solid = dynamic_cast<const SliceSolid&>(solid_of(handle.get()));
    ASSERT_EQ(solid.nb_started_slices, std::ssize(planes));
    ASSERT_TRUE(solid.tds().is_valid());
    expect_tagged_by_even_odd(solid, planes);
  }
  EXPECT_THAT(warnings.str(), testing::Not(HasSubstr("should not happen")));
}

/// The current contour set, inserted point by point in ring order.
void build_in_ring_order(SliceSolid& solid) {
  const CGAL::ContourObj& set = *CgalGetCurContour();
  for (const CGAL::ContoursPlan& plane : std::span(set.pPlans, int(set.nbPlans))) {
    const PlaneRings contours = conforming_rings(plane);
    const int k = solid.push_slice(plane.z);
    std::vector<VertexHandle> vertices;
    for (const Point& p : contours.points) vertices.push_back(solid.insert(p, k));
    // Inserting a point again must return its first vertex, not make a second one.
    EXPECT_EQ(solid.insert(contours.points[0], k), vertices[0]);
    // Linking comes after the whole slice is inserted, with `vertices` in the order of
    // `contours.points`.
    solid.link_rings(k, vertices, contours.rings);
  }
  CGAL::tag_inner_outer(solid);
  CGAL::non_solid_connections_removal(solid, false);
}

std::set<std::set<Point>> object_cells(const Solid& solid) {
  // Sets of points make the comparison independent of the order of the cells and of the corners
  // within a cell.
  std::set<std::set<Point>> cells;
  for_each_object_cell(solid, [&](CellHandle c) {
    cells.insert({c->vertex(0)->point(), c->vertex(1)->point(), c->vertex(2)->point(),
                  c->vertex(3)->point()});
  });
  return cells;
}

TEST_F(Slabs, TheSortedRouteGivesTheSameVerticesAndObjectAsRingOrder) {
  std::vector<Stack> stacks{forked_trunk(), tube(), lobed_rings(3, 600)};
  for (unsigned seed = 0; seed < 20; ++seed) stacks.push_back(random_stack(seed));
  for (const Stack& planes : stacks) {
    const Handle handle = build(planes);
    const Solid& sorted = solid_of(handle.get());
    SliceSolid plain;
    build_in_ring_order(plain);
    // Compares in sequence, so both routes must also store the vertices in the same order.
    EXPECT_TRUE(std::equal(sorted.points_begin(), sorted.points_end(), plain.points_begin(),
                           plain.points_end()));
    EXPECT_TRUE(object_cells(sorted) == object_cells(plain));
  }
}

TEST_F(Slabs, TheHandleKeepsRingsHeightsAndBox) {
  image box = make_image("stack", {4, 5, 6}, 66, {}, {1, 2, 3});
  const Polygon obtuse{{0, 0}, {10, 0}, {5, 1}};
  // The lone point at -1 still sets zmin, while the empty plane at 9 does not raise zmax.
  const Handle handle = build({{-1, {{{0, 0}}}}, {2, {obtuse}}, {3, {obtuse}}, {9, {}}}, &box);
  const Solid& solid = solid_of(handle.get());
  EXPECT_THAT((std::array{solid.zmin, solid.zmax, solid.x0, solid.y0, solid.z0, solid.dimx,
                          solid.dimy, solid.dimz}),
              ElementsAre(-1, 3, 1, 2, 3, 4, 5, 6));

  // The long side needs Steiner points, which the ring must take in order.
  double length = 0;
  for (const VertexHandle v : solid.finite_vertex_handles()) {
    // Links out of order would make a ring double back and raise the sum above 2 * 20.198.
    length += std::sqrt(CGAL::squared_distance(v->point(), v->next->point()));
  }
  EXPECT_GT(solid.number_of_vertices(), 6u);
  EXPECT_NEAR(length, 2 * (10 + 2 * std::hypot(5, 1)), 1e-9);
}

TEST_F(Slabs, OppositeIndicesCountOnFromTheFirst) {
  using CGAL::get_opposite_index_pair;
  EXPECT_EQ(get_opposite_index_pair(0, 2), std::pair(1, 3));
  // Counting up from 1 and starting over after 3 skips the given 2 and yields 3, then 0.
  EXPECT_EQ(get_opposite_index_pair(1, 2), std::pair(3, 0));
  EXPECT_EQ(get_opposite_index_pair(2, 1), std::pair(3, 0));
}

}  // namespace
