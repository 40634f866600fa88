/*
 * Exercises CKmxTabPoint, a growable table of 2D points treated as a polygon, by calling its
 * methods and then reading its fields. The tests cover growth, bad arguments, sorting, crossings,
 * signed area, arc length, distances to a second polygon and resampling. Each test gets fresh
 * tables, but within a test later steps rely on what earlier ones left behind.
 */
#include <climits>

#include "support/host_test.h"

namespace {

class PointTable : public HostTest {
 protected:
  CKmxTabPoint table{50, 1};
  CKmxTabPoint other{50, 0};
  XY found{-9, -9};
};

TEST_F(PointTable, GrowsByItsStepOrToTheSizeAskedFor) {
  table.SetSize(3);
  EXPECT_EQ(table.m_nSize, 50);
  fill(table, circle(0, 0, 1, 51));
  EXPECT_EQ(table.m_nSize, 100);
  // Index 120 needs 121 entries, and the table grows to just that instead of a further step to
  // 150. Shrinking afterwards lowers m_Nb alone.
  table.SetPoint(120, 1, 2);
  EXPECT_EQ(std::pair(table.m_nSize, table.m_Nb), std::pair(121, 121));
  table.SetSize(3);
  EXPECT_EQ(std::pair(table.m_nSize, table.m_Nb), std::pair(121, 3));
}

TEST_F(PointTable, SurvivesBadStepsSizesAndIndices) {
  for (const int step : {0, -5}) {
    CKmxTabPoint stepless(step, 0);
    fill(stepless, rectangle(0, 0, 1, 1));
    stepless.SetSize(-1);
    stepless.SetPoint(-1, 5, 5);
    // Index INT_MAX would need a count beyond int, so the call must throw and leave the four
    // points as they were.
    EXPECT_THROW(stepless.SetPoint(INT_MAX, 5, 5), std::bad_alloc);
    EXPECT_EQ(points_of(stepless), rectangle(0, 0, 1, 1));
  }
}

TEST_F(PointTable, RefusesNearDuplicatesOnRequest) {
  // 2.0001 is refused for being near the first point, not the last, so comparing with the previous
  // point would not be enough.
  for (const float y : {2.f, 5.f, 2.0001f, 2.001f}) table.AddPointNoDoublon(1, y);
  table.Print();
  EXPECT_THAT(debug_lines, ElementsAre("*****KmxTabPoint*", "m_nSize\t= \t50", "m_Nb\t= \t3",
                                       "1  2", "1  5", "1  2.001"));
}

TEST_F(PointTable, SortsBySelectionAndExchangesContents) {
  fill(table, {{2, 0}, {2, 1}, {1, 2}});
  table.Sort(1);
  table.m_nStart = 2;
  table.Invert(other);
  // This is a selection sort's order on x: (1, 2) trades places with (2, 0), which reverses the
  // two points of equal x.
  EXPECT_EQ(points_of(other), (Polygon{{1, 2}, {2, 1}, {2, 0}}));
  EXPECT_EQ(std::tuple(table.m_Nb, other.m_nStart, other.m_bKeepLength), std::tuple(0, 2, 1));
  other.Sort(0);
  EXPECT_EQ(points_of(other), (Polygon{{2, 0}, {2, 1}, {1, 2}}));
}

TEST_F(PointTable, OnlyProperCrossingsCountAndCanBeRemoved) {
  fill(table, {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}});
  EXPECT_FALSE(table.HasIntersect());
  fill(table, {{0, 0}, {1, 0}, {1, 0}, {0, 1}, {1, 1}});  // The closing edge crosses.
  EXPECT_TRUE(table.HasIntersect());
  table.RemoveCross();
  EXPECT_EQ(points_of(table), rectangle(0, 0, 1, 1));
  EXPECT_EQ(table.SngPolygArea(), 1);
  fill(table, rectangle(2, 0, 0, 3));
  EXPECT_EQ(table.SngPolygArea(), -6);
}

TEST_F(PointTable, ArcLengthsRunFromTheStartVertex) {
  fill(table, {{0, 0}, {4, 3}, {0, 6}});
  EXPECT_EQ(table.GetFirstFromAngle(), 1);
  EXPECT_FALSE(table.GetXYFromLength(1, found.x, found.y));  // No length table yet.
  EXPECT_EQ(table.GetLength(), 16);
  // Entries count from vertex 0 and end with the perimeter, whereas GetXYFromLength counts from
  // start vertex 1: length 7 spends 5 reaching (0, 6) and 2 more going down to (0, 4).
  EXPECT_THAT(std::vector(table.m_pLength, table.m_pLength + 4), ElementsAre(0, 5, 10, 16));
  for (const auto& [length, point] :
       {std::pair{0.f, XY{4, 3}}, {7, {0, 4}}, {13.5, {2, 1.5}}, {16, {4, 3}}}) {
    EXPECT_TRUE(table.GetXYFromLength(length, found.x, found.y));
    EXPECT_EQ(found, point);
  }
  EXPECT_FALSE(table.GetXYFromLength(16.5, found.x, found.y));
}

TEST_F(PointTable, TheNormalLineFindsItsFootPastEdgesWithoutLength) {
  fill(table, {{4, 4}, {5, 3}, {6, 4}});
  fill(other, {{5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_EQ(table.GetOrthoPoint2(other, 1, found.x, found.y, 50), 3);
  // The foot is exactly 3 away, so the limit itself is excluded.
  EXPECT_EQ(table.GetOrthoPoint2(other, 1, found.x, found.y, 3), -1);
  EXPECT_EQ(found, (XY{5, 0}));
  fill(other, rectangle(20, 0, 30, 10));
  EXPECT_EQ(table.GetOrthoPoint2(other, 1, found.x, found.y, 50), -1);
  EXPECT_EQ(found, (XY{5, 3}));
}

TEST_F(PointTable, RoundingNeverTurnsAFootIntoNaN) {
  fill(other, {{0, 0}, {600, 800}});
  for (int k = 1; k < 200; ++k) {
    const float x = -0.296f * float(k),
                y = 0.222f * float(k);  // Its foot is the edge's very start.
    fill(table, {{x - 1, y - 2}, {x, y}, {x + 1, y + 2}});
    table.GetOrthoPoint2(other, 1, found.x, found.y, 1000);
    // The points lie square to the edge at its start, since -0.296 * 600 + 0.222 * 800 = 0. A NaN
    // fails this comparison too.
    EXPECT_LT(std::hypot(found.x, found.y), 0.1) << k;
  }
}

TEST_F(PointTable, TheNearestPointLiesOnAnEdgeAtTheNearestVertex) {
  fill(other, rectangle(0, 0, 10, 10));
  fill(table, {{3, -4}, {-4, 3}, {13, 14}});
  // The corner (10, 10) is reported as the start of edge 2, not as the end of edge 1.
  const std::tuple<float, XY, int, float> expected[] = {
      {4, {3, 0}, 0, 3}, {4, {0, 3}, 3, 7}, {5, {10, 10}, 2, 0}};
  for (int i = 0; i < 3; ++i) {
    int edge = -1;
    float along = -1;
    const float distance = table.GetOrthoPoint(other, i, found.x, found.y, edge, along, 0);
    EXPECT_EQ(std::tuple(distance, found, edge, along), expected[i]);
  }
  EXPECT_EQ(table.GetDistMin(2, other.m_pX, other.m_pY, 4), 5);
  EXPECT_EQ(table.GetDistMin(3, other.m_pX, other.m_pY, 4), -1);
}

TEST_F(PointTable, ResamplesItselfAndSimplifiesBack) {
  fill(table, rectangle(0, 0, 4, 2));
  table.EquiDist(table, 2, 1);
  EXPECT_EQ(points_of(table), (Polygon{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 2}, {0, 2}}));
  other.EquiDist(table, 0, 1);
  EXPECT_EQ(other.m_Nb, 12);
  other.Approx(0.1f);
  EXPECT_EQ(points_of(other), rectangle(0, 0, 4, 2));
}

}  // namespace
