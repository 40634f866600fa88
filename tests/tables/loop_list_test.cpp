/*
 * Tests the table of crossings and the list of loops that work together: crossings are ranked
 * along their loops, filed into a list, compared by order, located on the nearest edge and used as
 * ends of arcs. `place` fills a table and then builds its ranks, which the order, filing and arc
 * tests rely on. The last tests pin down the logged errors and the printed text.
 */
#include "tables/loop_list.h"

#include "support/host_test.h"

namespace {

struct Place {
  int loop;
  int edge;
  // A distance from the start of the edge, not a fraction of it.
  float along;
};

/// Entry i is the point (i, 0).
void place(CRecTabInter& table, const std::vector<Place>& places) {
  table.Reset();
  for (const auto& [loop, edge, along] : places) {
    // The count before the insertion serves as x, so a point still tells its entry number after it
    // has been sorted.
    table.AddPointInter(static_cast<float>(table.m_Nb), 0, loop, edge, along);
  }
  table.CreateConvertTable(2);
}

class Crossings : public HostTest {
 protected:
  CRecTabInter table{2, 0};
  CRecTabInter other{2, 0};
  CRecLstTabPoint list;
};

TEST_F(Crossings, AreRankedAndFiledAlongEachLoop) {
  place(table, {{0, 3, 20000}, {0, 3, 0.1f}, {1, 9, 0}, {0, 0, -1}, {0, 1, 7}, {0, 3, 0.1f}});
  // Ranks go by edge, then by distance, and ties keep the order of entry: loop 0 runs through
  // entries 4, 1, 5, 0. Entry 3 has a negative distance and gets -1, no rank. Loop 1 starts again
  // from 0.
  EXPECT_THAT(std::vector(table.m_pTabConv, table.m_pTabConv + 6), ElementsAre(3, 1, 0, -1, 0, 2));
  EXPECT_EQ(table.m_pDist[1], 0.1f);
  other.Invert(table);
  list.Load(other, other, 2);
  EXPECT_EQ(points_of(list[0]), (Polygon{{4, 0}, {1, 0}, {5, 0}, {0, 0}}));
  EXPECT_EQ(points_of(list[1]), (Polygon{{2, 0}}));
}

TEST_F(Crossings, TheOrderIsCyclicDirectedAndPerLoop) {
  place(table, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}});
  // In turn: an empty table; both loops started from another entry; loop 0 reversed, running 0, 2,
  // 1; the loops exchanged; loop 1 left out.
  const std::pair<std::vector<Place>, bool> cases[] = {
      {{}, true},
      {{{0, 2, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 2, 0}, {1, 0, 0}}, true},
      {{{0, 0, 0}, {0, 2, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}}, false},
      {{{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, false},
      {{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, false}};
  for (const auto& [places, same] : cases) {
    place(other, places);
    EXPECT_EQ(table.IsSameOrder(other), same);
  }
}

TEST_F(Crossings, ArePlacedOnTheNearestEdgeOfAnyLoop) {
  list.SetSize(2);
  // The notch at (50, 8) is the nearest vertex to (48, 0), though edge 0 runs through that point.
  // This separates a search over edges from one that starts at vertices. The other loop ends in a
  // doubled point, an edge of no length.
  fill(list[0], {{0, 0}, {100, 0}, {100, 40}, {50, 8}, {0, 40}});
  fill(list[1], {{100, -20}, {60, -6}, {20, -20}, {0, -40}, {100, -40}, {100, -40}});
  const struct {
    const char* why;
    XY point;
    Place place;
    XY foot;
  } cases[] = {{"on an edge far from its ends", {48, 0}, {0, 0, 48}, {48, 0}},
               {"another loop has the nearest vertex", {60, -2}, {0, 0, 60}, {60, 0}},
               {"on the later loop", {48, -39}, {1, 3, 48}, {48, -40}},
               {"a vertex wins a tie", {50, 4}, {0, 3, 0}, {50, 8}},
               {"also from a later loop", {60, -3}, {1, 1, 0}, {60, -6}}};
  // In the ties both distances are equal: (50, 4) is 4 from edge 0 and from the notch, and (60,
  // -3) is 3 from edge 0 and from (60, -6). A vertex is reported as distance 0 on the edge that
  // starts there.
  for (const auto& [why, point, place, foot] : cases) {
    SCOPED_TRACE(why);
    fill(table, {point});
    Place on{};
    XY found{};
    ASSERT_TRUE(list.GetOrthoPoint(table, 0, found.x, found.y, 40, on.loop, on.edge, on.along));
    EXPECT_THAT(on, testing::FieldsAre(place.loop, place.edge, place.along));
    EXPECT_EQ(found, foot);
  }

  // The exported search keeps to the edges at the nearest vertex.
  fill(table, {{48, 0}});
  Place on{};
  XY found{};
  table.GetOrthoPoint(list[0], 0, found.x, found.y, on.edge, on.along, 40);
  EXPECT_EQ(found, (XY{50, 8}));
}

TEST_F(Crossings, AnArcRunsForwardToTheNextRank) {
  list.SetSize(1);
  fill(list[0], {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}});
  place(table, {{0, 0, 1}, {0, 0, 3}, {0, 3, 5}});
  // The crossings lie at (1, 0), (3, 0) and (5, 10). From rank 1 the arc is 7 + 10 + 5 = 22 long,
  // so halfway is 11, 4 up the right side. The last rank wraps to the first: 5 + 10 + 1 = 16, and
  // 8 along is (0, 7).
  const std::tuple<int, float, XY> cases[] = {{0, 0, {1, 0}},  {0, 0.5, {2, 0}}, {1, 0.5, {10, 4}},
                                              {1, 1, {5, 10}}, {2, 0.5, {0, 7}}, {2, 1, {1, 0}}};
  XY found{};
  for (const auto& [rank, t, expected] : cases) {
    EXPECT_TRUE(list.GetXYCurviligne(table, table, 0, rank, 3, t, found.x, found.y));
    EXPECT_EQ(found, expected);
  }
  // Asks for 4 crossings where the loop has 3, so the call must refuse.
  EXPECT_FALSE(list.GetXYCurviligne(table, table, 0, 2, 4, 0, found.x, found.y));
  EXPECT_TRUE(list.GetXYCurviligne(table, table, 0, 1, 3, INFINITY, found.x, found.y));
}

TEST_F(Crossings, BrokenPreconditionsAreLoggedAndThrown) {
  EXPECT_THAT([&] { list.GetCount(0); },
              testing::ThrowsMessage<ReconstructionException>(testing::StrEq("ich<m_Nb")));
  // One point against an empty table breaks the rule that both have the same length.
  table.AddPoint(0, 0);
  EXPECT_THROW(list.Load(table, other, 1), ReconstructionException);
  const auto entry = [](const char* text, int line) {
    return stand_in::LogEntry{"Kalmex.Reconstruction", 40000, text,
                              "Reconstruction/src/RecLstTabPoint", line};
  };
  // The whole log must match, including the source line of each check, so moving those checks
  // means updating the numbers here.
  EXPECT_THAT(log, ElementsAre(entry("ich<m_Nb", 61), entry("TabPt.m_Nb == TabInter.m_Nb", 152)));
}

TEST_F(Crossings, Dumps) {
  place(table, {{1, 4, 2.5}});
  table.Print();
  list.SetSize(1);
  list.Print();
  // An octal escape takes at most three digits, so "\2600" is one byte followed by the digit 0,
  // the chain's index.
  EXPECT_THAT(
      debug_lines,
      ElementsAre("*****CRecTabInter*", "m_nSize\t= \t2", "m_Nb\t= \t1", "Nim = 0  x = 0  y = 0",
                  "chaine =1", "IdPt\t =4", "Dist\t =2.5", "*****Tab de conversion*", "0 => 0",
                  "*****CRecLstTabPoint*", "m_nSize\t= \t1", "m_Nb\t= \t1", "** Chaine N\2600",
                  "*****KmxTabPoint*", "m_nSize\t= \t0", "m_Nb\t= \t0"));
}

}  // namespace
