/*
 * Tests how the current contour set is built from the chains of an image's segment objects, for
 * one label or for a range of label numbers. The fixture supplies a small image and a label; the
 * cases trace chains into objects named by axis and slice, build the set, and compare its planes.
 * The last case checks the debug dump.
 */
#include "contours/contour_set.h"

#include "support/host_test.h"

namespace {

using namespace reconstruction;

const Polygon kTriangle{{1, 2}, {3, 2}, {3, 4}};

kchain inside_chain(int parent, int orientation) {
  kchain record{};
  record.type = 2;
  record.parent = parent;
  record.orientation = orientation;
  return record;
}

class ContourSets : public HostTest {
 protected:
  int create(int axis) { return CgalCreateContourFromSegObj(stack, base, label, axis); }
  static Stack current() { return stack_of(*CgalGetCurContour()); }

  // Ten slices starting at 2 along the third axis, so the last valid slice is 11.
  image box = make_image("stack", {10, 10, 10}, 66, {}, {0, 0, 2});
  CKmxString label = "Bone";
};

TEST_F(ContourSets, TheEndsOfTheListedObjectsMoveOutByHalfASlice) {
  // The chain with tag -2 is not taken, so creation succeeds with an empty set.
  trace("seg_Z0004", "bone", kTriangle, -2);
  EXPECT_EQ(create(kZ), 1);
  EXPECT_THAT(current(), IsEmpty());

  trace("seg_Z0005", "bone", kTriangle, -1);
  trace("seg_Z0005", "skin", kTriangle);
  trace("seg_Z0011", "BONE", kTriangle);
  trace("seg_Z0012", "bone", kTriangle);  // Beyond the image.
  EXPECT_EQ(create(kZ), 1);
  // Slice 11 is the last one and moves to 11.5. Slice 5 stays at 5, because slice 4 still counts
  // as the first although it gives no plane.
  EXPECT_EQ(current(), (Stack{{5, {kTriangle}}, {11.5, {kTriangle}}}));
}

TEST_F(ContourSets, AxisTwoNegatesTheSecondCoordinateAlsoInASeries) {
  // Slice 3 is the sole one listed, so as the first end it moves to 2.5.
  const Stack expected{{2.5, {{{1, -2}, {3, -2}, {3, -4}}}}};
  trace("seg_Y0003", "bone", kTriangle);
  create(kY);
  EXPECT_EQ(current(), expected);

  stand_in::reset();
  box.flags |= IMAGE_IS_SERIES;
  box.seriesFirst = 3;
  box.seriesCount = 1;
  IpIpOpenImage("stack", 1, &box);
  // In a series the object name has no axis letter.
  trace("seg_0003", "bone", kTriangle);
  create(kY);
  EXPECT_EQ(current(), expected);
}

TEST_F(ContourSets, EveryFailureLeavesTheSetEmpty) {
  trace("seg_Z0004", "bone", kTriangle);
  for (const auto& [name, axis] : {std::pair{"stack", 4}, {"stack", kX}, {"unknown", kZ}}) {
    // Filling the set before each call proves that the failing call itself empties it.
    make_current(cube());
    stack = name;
    EXPECT_EQ(create(axis), 0);
    EXPECT_THAT(current(), IsEmpty());
  }
}

TEST_F(ContourSets, AHoleFindsItsParentAmongTheChainsTaken) {
  trace("seg_Z0004", "skin", kTriangle);
  // Parent 3 counts all chains of the object, the skin included, and is the last one traced. Among
  // the chains taken it is contours[2]. The next chain names the skin as parent, which is not
  // taken, so it ends up with no parent.
  trace("seg_Z0004", "bone", kTriangle, 0, inside_chain(3, 0));
  trace("seg_Z0004", "bone", kTriangle, 0, inside_chain(0, 0));
  trace("seg_Z0004", "bone", kTriangle, 0, inside_chain(-1, 1));
  create(kZ);
  const CGAL::Contour* contours = CgalGetCurContour()->pPlans[0].pContours;
  EXPECT_TRUE(contours[0].sens);
  EXPECT_EQ(contours[0].pParent, &contours[2]);
  for (const int j : {1, 2}) EXPECT_TRUE(!contours[j].sens && !contours[j].pParent);
}

TEST_F(ContourSets, ChainsAreSortedByHeaderNameOrByNumber) {
  for (const auto& [field, name] : {std::pair{"Label2", "skin"}, {"Label7", "x"}, {"Label", "y"}}) {
    IpSetHeaderField("stack", field, name);
  }
  for (const char* object : {"seg_Z0002", "seg_Z0004"}) {
    // Of these seven names two count for label 2. Numbers above the limit of 3, inf and nan must
    // be ignored without harm.
    for (const char* name : {"skin", "SKIN", "Label2.9", "Label4", "Labelinf", "Labelnan", "x"}) {
      trace(object, name, kTriangle);
    }
  }
  trace("seg_Z0003", "Label1", kTriangle);
  ASSERT_EQ(CgalCreateContourFromSegObj2(stack, base, 3), 1);
  EXPECT_THAT(debug_lines,
              ElementsAre("NbContour 1 lab = 1", "NbContour 2 lab = 2", "NbContour 0 lab = 3"));
  EXPECT_THAT(stack_of(CGAL_pContour[0]), IsEmpty());
  const Stack skin = stack_of(CGAL_pContour[1]);
  ASSERT_THAT(skin, SizeIs(10));
  // Slice 3 has just a Label1 chain, so label 2 gets an empty plane there; the set has a plane for
  // each of the ten slices.
  EXPECT_EQ(skin[1], (Plane{2, {}}));
  EXPECT_EQ(skin[2], (Plane{3, {kTriangle, kTriangle}}));

  // Freeing the current contour also clears the label list. After that a limit of -1 succeeds but
  // creates no sets.
  CgalFreeCurContour();
  EXPECT_EQ(CGAL_pListHeadLabel, nullptr);
  EXPECT_EQ(CgalCreateContourFromSegObj2(stack, base, -1), 1);
  EXPECT_EQ(CGAL_pContour, nullptr);
  EXPECT_EQ(CgalCreateContourFromSegObj2(none, base, 3), 0);
}

TEST_F(ContourSets, TheDumpListsEveryVertex) {
  make_current({{3.5, {{{1, 2}}}}, {4, {}}});
  CgalPrintCurContour();
  // The line of 37 dashes is as long as the title above it. A plane without contours prints its
  // heading alone.
  EXPECT_THAT(debug_lines,
              ElementsAre("", "Affichage de l'objet CGAL::curContour", std::string(37, '-'),
                          "Nombre de plans = 2", "Z = 3.5  Nb contour = 1", "Contour 0",
                          "   Nombre de sommets = 1", "   Sens\t\t\t   = 0",
                          "Liste des sommets :", "X = 1  Y = 2", "", "Z = 4  Nb contour = 0"));
}

}  // namespace
