/*
 * Walks the cells, outer faces and triangles of a solid through the library's iterator and list
 * interfaces. The walks are checked against the library's own counts and against the volume their
 * triangles enclose. Iterators and list nodes are allocated by the library but released here with
 * operator delete.
 */
#include "support/host_test.h"

namespace {

using Queries = HostTest;

/// Six times the signed volume of the cone from the origin to a triangle.
double cone(const CKmxPoint& a, const CKmxPoint& b, const CKmxPoint& c) {
  // Widening the first factor to double carries the whole sum in double, if the coordinates are
  // floats.
  return double{a.x} * (b.y * c.z - b.z * c.y) + double{a.y} * (b.z * c.x - b.x * c.z) +
         double{a.z} * (b.x * c.y - b.y * c.x);
}

TEST_F(Queries, TheWalksAgreeWithTheCountsAndTheVolume) {
  const Handle solid = build(tube());
  EXPECT_THAT(tetrahedra(solid), SizeIs(CgalNumberOfTetra(solid.get())));

  int *iterator = nullptr, face = 0, count = 0;
  double enclosed = 0;
  ASSERT_EQ(CgalSetFirstExternalFace(solid.get(), &iterator), 1);
  for (CKmxPoint3dN a, b, c; CgalGetNextExternalFace(&iterator, &face, solid.get(), &a, &b, &c);) {
    ++count;
    enclosed -= cone(a, b, c) / 6;  // These triangles face inward.
    EXPECT_THAT((std::array{a.nx, a.ny, a.nz}), ElementsAre(0, 0, 0));
  }
  operator delete(iterator);
  EXPECT_EQ(count, CgalNumberOfExternalFaces(solid.get()));
  EXPECT_THAT(triangles(solid), SizeIs(count));
  EXPECT_NEAR(enclosed, 1280, 1e-6);
}

TEST_F(Queries, ABadIteratorOrFaceCounterGivesNoFace) {
  const Handle solid = build(cube());
  CKmxPoint3dN p;
  int *iterator = nullptr, first = 0;
  EXPECT_EQ(CgalGetNextExternalFace(&iterator, &first, solid.get(), &p, &p, &p), 0);
  EXPECT_EQ(CgalGetNextCell(nullptr, solid.get(), nullptr), 0);
  CgalSetFirstCell(solid.get(), &iterator);
  // The order matters: 0 is a valid face number, but it comes after 4 has used up the iterator, so
  // it yields nothing either.
  for (int face : {-1, 4, 0}) {  // 4 runs the iterator to its end.
    EXPECT_EQ(CgalGetNextExternalFace(&iterator, &face, solid.get(), &p, &p, &p), 0);
  }
  operator delete(iterator);
}

TEST_F(Queries, TriangleNormalsPointInwardOrAreZero) {
  const Handle solid = build(cube());
  for (const CRecTriangleNode& t : triangles(solid)) {
    float to_centre = 0;
    // The cube's centre is 5 away from each face, so a sum of exactly 5 means a normal of unit
    // length that points inward.
    for (int i = 0; i < 3; ++i) to_centre += t.m_normal[i] * (5 - t.m_pt1[i]);
    EXPECT_EQ(to_centre, 5);
    EXPECT_EQ(std::tuple(t.m_bDefault, t.m_value1, t.m_value2, t.m_value3), std::tuple(1, 1, 1, 1));
  }
  // Factors of 0 in x and y squeeze the cube onto the z axis, which leaves triangles without area
  // and hence without a direction.
  CgalHomothetieCoord(solid.get(), 0, 0, 0, 0, 0, 1);
  for (const CRecTriangleNode& t : triangles(solid)) EXPECT_THAT(t.m_normal, ElementsAre(0, 0, 0));
}

TEST_F(Queries, TrianglesAreLinkedBehindTheCallersNode) {
  CRecTriangleNode own{};
  // Pointing the node at itself shows that the call ends the list even when there is nothing to
  // add.
  own.m_pNext = &own;
  int *list = reinterpret_cast<int*>(&own), *const head = list, count = 0;
  EXPECT_EQ(CgalGetTrianglesFromSlices(build({{0, {}}, {1, {}}}).get(), count, list, 5), head);
  EXPECT_EQ(own.m_pNext, nullptr);

  EXPECT_EQ(CgalGetTrianglesFromSlices(build(cube()).get(), count, list, 5), head);
  // The exchange steps to the next node before the old one is deleted.
  for (CRecTriangleNode* node = own.m_pNext; node;
       operator delete(std::exchange(node, node->m_pNext))) {
    EXPECT_EQ(std::tuple(node->m_bDefault, node->m_value3), std::tuple(0, 5));
    // `list` was moved on to the last node, so it may match only when the count runs out.
    EXPECT_EQ(reinterpret_cast<int*>(node) == list, --count == 0);
  }
  EXPECT_EQ(count, 0);
}

}  // namespace
