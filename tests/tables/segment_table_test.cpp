/*
 * Exercises CKmxTabSegment, a table of loose segments that Sort arranges end to end into loops.
 * The sorted rows can then be written to a segment object or split into one point table per loop,
 * and GetTabSegFromSegObj goes the other way, from stored chains back to rows. Sort or that loader
 * supplies the loop count that CreateListSeg needs.
 */
#include "support/host_test.h"
#include "tables/drawn_chains.h"
#include "tables/loop_list.h"

namespace {

using Rows = std::vector<std::array<float, 4>>;

class SegmentTable : public HostTest {
 protected:
  void add(const Rows& segments) {
    for (const auto& [x1, y1, x2, y2] : segments) table.AddSegment(x1, y1, x2, y2);
  }

  Rows rows() const {
    Rows all;
    for (int i = 0; i < table.m_Nb; ++i) {
      all.push_back({table.m_pX1[i], table.m_pY1[i], table.m_pX2[i], table.m_pY2[i]});
    }
    return all;
  }

  CKmxTabSegment table{50};
  CKmxString label = "A";
};

TEST_F(SegmentTable, GrowsByItsOwnRules) {
  table.SetSegment(70, 0, 0, 0, 0);
  EXPECT_EQ(std::pair(table.m_nSize, table.m_Nb), std::pair(71, 71));
  table.AddSegment(0, 0, 0, 0);
  EXPECT_EQ(table.m_nSize, 121);
  table.SetSegment(130, 0, 0, 0, 0);
  // 251 is the old size 121 plus the index 130, well over the 131 entries needed.
  EXPECT_EQ(table.m_nSize, 251);
  table.SetSize(260);
  EXPECT_EQ(table.m_nSize, 260);
}

TEST_F(SegmentTable, SurvivesBadStepsSizesAndIndices) {
  const Rows segments{{1, 2, 3, 4}, {5, 6, 7, 8}};
  table.m_nGrowBy = 0;
  add(segments);
  table.SetSize(-1);
  table.SetSegment(-1, 0, 0, 0, 0);
  table.Invert(0, 2, 1);
  table.Invert(-1, 0, 0);
  EXPECT_EQ(rows(), segments);
  table.Invert(0, 1, 1);
  EXPECT_EQ(rows(), (Rows{{7, 8, 5, 6}, {3, 4, 1, 2}}));
}

TEST_F(SegmentTable, RefusesOnlyARepeatOfTheLastSegment) {
  table.m_bNoDoublon = 1;
  add({{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 0}, {2, 2, 3, 3}, {0, 0, 1, 1}});
  // The reversed copy (1, 1)-(0, 0) counts as a repeat, but the final row stays because another
  // segment came in between.
  EXPECT_EQ(rows(), (Rows{{0, 0, 1, 1}, {2, 2, 3, 3}, {0, 0, 1, 1}}));
}

TEST_F(SegmentTable, SortedLoopsBecomeChainsOrPointTables) {
  add({{0, 0, 1, 0}, {5, 5, 6, 5}, {0, 0, 0, 1}, {5, 6, 6, 5}, {1, 0, 0, 1}, {5, 5, 5, 6}});
  ASSERT_EQ(table.Sort(), 2);
  EXPECT_EQ(debug_lines[0], "Before");
  EXPECT_EQ(debug_lines[10], "************  After");
  // The second loop starts at (5, 6) because sorting the first one swapped (5, 5)-(6, 5) out of
  // its way. Each loop lists three points, as its last segment returns to the first.
  const Polygon first{{0, 0}, {1, 0}, {0, 1}}, second{{5, 6}, {6, 5}, {5, 5}};

  CKmxString object = "object";
  trace(object, "A", rectangle(0, 0, 9, 9));
  table.CreateSegObj(object, 3, label);
  EXPECT_THAT(chains_in(object),
              ElementsAre(StoredChain{"A", -2, first}, StoredChain{"A", -2, second}));
  EXPECT_THAT(notices, ElementsAre(written("object")));

  CRecLstTabPoint list;
  table.CreateListSeg(list, 2);
  EXPECT_EQ(points_of(list[0]), first);
  EXPECT_EQ(points_of(list[1]), second);
}

TEST_F(SegmentTable, SortStopsAtAGap) {
  EXPECT_EQ(table.Sort(), 1);
  EXPECT_THAT(debug_lines, IsEmpty());
  add({{1, 0, 2, 0}, {0, 0, 1, 0}, {3, 0, 2, 0}});
  EXPECT_EQ(table.Sort(), 1);
  // Nothing continues from (3, 0), so the last row is left over, turned round by an earlier swap.
  // The result is still 1, so a count of 1 does not prove a closed loop.
  EXPECT_EQ(rows(), (Rows{{1, 0, 2, 0}, {2, 0, 3, 0}, {1, 0, 0, 0}}));
  EXPECT_EQ(debug_lines[7], "************  Exit i = 2 j-1 =2");
}

TEST_F(SegmentTable, LoadedChainsComeBackWhole) {
  const Polygon square = rectangle(10, 10, 20, 20), triangle{{1, 2}, {5, 2}, {5, 7}};
  trace("seg_Z0003", "A", square);
  trace("seg_Z0003", "a", square);
  trace("seg_Z0003", "A", square, -2);
  trace("seg_Z0003", "A", {triangle[0], triangle[1]}, -1);
  const kchainseg open_end{0, 5, 2, 5, 7, {}};
  IpWriteSeg("seg_Z0003", 3, 1, &open_end);

  int chains = 0;
  // The square gives 4 segments and the triangle 3; the chain labelled "a" and the one tagged -2
  // are passed over.
  EXPECT_EQ(reconstruction::GetTabSegFromSegObj(base, 1, 3, table, label, chains), 7);
  ASSERT_EQ(chains, 2);
  CRecLstTabPoint list;
  table.CreateListSeg(list, chains);
  EXPECT_EQ(points_of(list[0]), square);
  EXPECT_EQ(points_of(list[1]), triangle);

  // Nothing was traced on slice 4, yet the result is again 7, so the chain count is what tells
  // that nothing was loaded.
  EXPECT_EQ(reconstruction::GetTabSegFromSegObj(base, 1, 4, table, label, chains), 7);
  EXPECT_EQ(chains, 0);
}

}  // namespace
