/*
 * Tests how chains are added to, listed from and deleted from segment objects. Most cases put
 * chains in place with trace, call the function under test, then compare the labels or polygons
 * left in the object, or the notices sent. Labels get most of the attention: their length, their
 * case, and the empty label, which stands for any.
 */
#include "contours/chains.h"

#include <climits>

#include "support/host_test.h"

namespace {

using namespace reconstruction;
using Chains = HostTest;

const Polygon kTriangle{{10, 20}, {30, 20}, {30, 40}};

// Joins the labels in chain order, so that one string checks which chains are left and in what
// order.
std::string labels_in(const std::string& object) {
  std::string labels;
  for (const StoredChain& chain : chains_in(object)) labels += chain.label;
  return labels;
}

TEST_F(Chains, NewChainsReplaceThoseOfExactlyTheirLabel) {
  const float x[] = {10, 30, 30}, y[] = {20, 20, 40};
  // Starting from A, B, A: label A replaces both A chains and lands at the end, giving BA; a
  // differs in case and replaces none; the empty label clears the object, and the new chain's own
  // empty label adds no letter.
  for (const auto& [label, expected] : {std::pair{"A", "BA"}, {"a", "ABAa"}, {"", ""}}) {
    stand_in::reset();
    for (const char* name : {"A", "B", "A"}) trace("object", name, rectangle(0, 0, 1, 1));
    AddContourOnContour("object", label, ReinitContour("object", 1, label), x, y, 3, true,
                        ChainTag::kTables);
    EXPECT_EQ(labels_in("object"), expected);
    EXPECT_EQ(chains_in("object").back(), (StoredChain{label, -2, kTriangle}));
  }
}

TEST_F(Chains, NamesStayWithinTheirField) {
  const CKmxString long_label = std::string(100, 'n');
  const float x[] = {1};
  // The 100 characters are cut to 63 when stored, yet the lookup with the uncut label must
  // succeed.
  AddContourOnContour("cut", long_label, ReinitContour("cut", 1, long_label), x, x, 1, true, {});
  EXPECT_EQ(labels_in("cut"), std::string(63, 'n'));
  EXPECT_TRUE(HasUserContourForLabel("cut", long_label));

  trace("unterminated", long_label, kTriangle);
  EXPECT_TRUE(HasUserContourForLabel("unterminated", std::string(64, 'n')));
}

TEST_F(Chains, ASectionUnderALongLabelIsListedAndDeleted) {
  make_image("stack", {16, 16, 16});
  IpSetHeaderField("stack", "Segment", "seg");
  CKmxString object = "seg_Z0005", label = std::string(100, 'n');
  ASSERT_EQ(CgalGetContour2dFromSlices(build(cube()).get(), object, kZ, 5, label), 1);
  // Capitals match because case is ignored, and 100 of them match because they are cut to 63 as
  // well. 62 must fail, which shows that a mere prefix is not enough.
  for (const auto& [length, count] : {std::pair{100, 1}, {63, 1}, {62, 0}}) {
    CKmxString *names = nullptr, capitals = std::string(length, 'N');
    int* indices = nullptr;
    EXPECT_EQ(FindSegObj(&names, &indices, capitals, "seg_Z", 0, 16), count) << length;
    delete[] names;
    delete[] indices;
  }
  CgalDestroyContourFromLabel(stack.data(), label);
  EXPECT_THAT(chains_in(object), IsEmpty());
}

TEST_F(Chains, CanBeBuiltPointByPoint) {
  ReinitContour("object", 1, "");
  for (int round = 0; round < 2; ++round) {
    AddPointOnContour("object", 10, 20, true);
    // The repeated point and the return to the start must add no vertices. The second round starts
    // with true again and so must give a second polygon.
    for (const XY p : Polygon{{30, 20}, {30, 20}, {30, 40}, {10, 20}}) {
      AddPointOnContour("object", p.x, p.y, false);
    }
  }
  EXPECT_THAT(polygons_in("object"), ElementsAre(kTriangle, kTriangle));
}

TEST_F(Chains, ListingIgnoresCaseShortChainsAndTheLocale) {
  use_decimal_comma();
  trace("seg_Z0999", "a", kTriangle);
  trace("seg_Z1000", "A", {{0, 0}, {1, 1}});
  trace("seg_Z1001", "B", kTriangle);
  trace("seg_Z10000", "A", kTriangle);
  CKmxString *names = nullptr, label = "A";
  int* indices = nullptr;
  // The last argument is a count: 9002 slices from 999 reach exactly 10000. Slice 1000 is left out
  // because its chain has two points, and 1001 because of its label.
  ASSERT_EQ(FindSegObj(&names, &indices, label, "seg_Z", 999, 9002), 2);
  EXPECT_THAT(std::vector(names, names + 2), ElementsAre("seg_Z0999", "seg_Z10000"));
  EXPECT_THAT(std::vector(indices, indices + 2), ElementsAre(999, 10000));
  // The caller owns both arrays and must release them, also after a call that found nothing.
  delete[] names;
  delete[] indices;

  EXPECT_EQ(FindSegObj(&names, &indices, label, "seg_Z", 999, -1), 0);
  delete[] names;
  delete[] indices;

  for (const int index : {INT_MAX, INT_MIN}) trace(slice_name('Z', index), "A", kTriangle);
  // Four slices from INT_MAX - 1 would run past the largest int. Just the chain at INT_MAX may be
  // found, not the one at INT_MIN that a wrapped index would reach.
  EXPECT_EQ(FindSegObj(&names, &indices, label, "seg_Z", INT_MAX - 1, 4), 1);
  delete[] names;
  delete[] indices;
}

TEST_F(Chains, DeletionChoosesByLabelAndTag) {
  make_image("stack", {4, 4, 4});
  IpSetHeaderField("stack", "Segment", "seg");
  CKmxString label = "A";
  for (const char* name : {"A", "a"}) {
    for (const int tag : {-1, -2, 0}) trace("seg_Z0001", name, kTriangle, tag);
  }
  // The calls build on each other: from AAAaaa each mode takes away one A, and the chains labelled
  // a survive because deletion respects case.
  for (const auto& [mode, left] : {std::pair{-1, "AAaaa"}, {0, "Aaaa"}, {5, "aaa"}}) {
    CgalDestroyBuiltContour(stack, label, mode);
    EXPECT_EQ(labels_in("seg_Z0001"), left);
  }
  // Chains remain after each call, so no object was emptied and none is reported.
  EXPECT_THAT(notices, IsEmpty());
}

TEST_F(Chains, EmptiedObjectsAreReportedAxisByAxis) {
  for (const char* object : {"seg_Z0000", "seg_Y0003", "seg_X0002"}) trace(object, "A", kTriangle);
  CgalDestroyContourFromLabel(stack.data(), none);  // No such image.
  make_image("stack", {4, 4, 4});
  CgalDestroyContourFromLabel(stack.data(), none);  // No base name.
  EXPECT_THAT(notices, IsEmpty());

  IpSetHeaderField("stack", "Segment", "seg");
  CgalDestroyContourFromLabel(stack.data(), none);
  // The notices come in the order X, Y, Z, although the chains were traced in the order Z, Y, X.
  EXPECT_THAT(notices,
              ElementsAre(Notice{6, 4201, {"seg_X0002", 5}}, Notice{6, 4201, {"seg_Y0003", 5}},
                          Notice{6, 4201, {"seg_Z0000", 5}}));
  EXPECT_THAT(chains_in("seg_Y0003"), IsEmpty());
}

TEST_F(Chains, AnObjectThatTheHostEmptiedMeanwhileIsNotReported) {
  make_image("stack", {4, 4, 4});
  IpSetHeaderField("stack", "Segment", "seg");
  for (const char* object : {"seg_Z0000", "seg_Z0001"}) trace(object, "A", kTriangle);
  // The listener runs in the middle of the deletion and empties the second object itself, so the
  // deletion finds nothing left there to report.
  stand_in::listeners().notice = [&](const Notice& notice) {
    notices.push_back(notice);
    IpDeleteOneChain("seg_Z0001", 0);
  };
  CgalDestroyContourFromLabel(stack.data(), none);
  EXPECT_THAT(notices, ElementsAre(Notice{6, 4201, {"seg_Z0000", 5}}));
}

}  // namespace
