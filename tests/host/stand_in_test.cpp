/*
 * Tests the simulated host itself: polygon filling, the addressing of chains and segments, and the
 * queueing of errors. The other tests rely on this behaviour.
 */
#include "support/host_test.h"

namespace {

using StandIn = HostTest;

void fill_polygon(const Polygon& polygon, float value) {
  CKmxTabPoint table(10, 0);
  fill(table, polygon);
  IpIFillPolygonFl("stack", table.m_pX, table.m_pY, table.m_Nb, value);
}

TEST_F(StandIn, FillIsClippedAndCombinesByEvenOddOnlyWhileTheFieldIsSet) {
  // The image covers 5 to 14 in x and y, and planes 3 and 4.
  const image box =
      make_image("stack", {10, 10, 2}, 66, [](int, int, int) { return 9; }, {5, 5, 3});
  IpSetHeaderField("stack", "InvFillPolygon", "0");
  fill_polygon(rectangle(-1e20f, 6, 11, 12), 1);
  fill_polygon(rectangle(7, 7, 9, 9), 1);
  // The first rectangle is clipped to x 5 to 10 and y 6 to 11, 36 voxels; the second overlaps it
  // and clears 4, which get their old value 9 back.
  EXPECT_EQ(count_voxels(box, 1), 6 * 6 - 2 * 2);
  EXPECT_EQ(voxel("stack", 8, 8, 3), 9);

  IpDeleteHeaderField("stack", "InvFillPolygon");
  fill_polygon(rectangle(6, 6, 10, 10), 1);
  // Without the field the fill simply paints, closing the hole; even-odd would have cleared the
  // overlap.
  EXPECT_EQ(count_voxels(box, 1), 6 * 6);

  // Plane 5 lies outside the image, so the fill must change nothing.
  IpSetCurPlaneV6("stack", 5, 1, 1);
  fill_polygon(rectangle(0, 0, 20, 20), 2);
  EXPECT_EQ(count_voxels(box, 2), 0);
}

TEST_F(StandIn, ChainsAppendAtMinusOneAndBadAddressesChangeNothing) {
  trace("object", "a", rectangle(0, 0, 1, 1));
  kchain record{};
  kchainseg segment{};
  // An all-zero record at -1 is accepted but adds no chain; once closed is set, the same call
  // appends.
  IpWriteChain("object", -1, &record);
  record.closed = 1;
  EXPECT_NE(IpWriteChain("object", 5, &record), 0);
  EXPECT_NE(IpWriteChain("unknown", 0, &record), 0);
  EXPECT_NE(IpWriteSeg("object", 0, 4, &segment), 0);
  EXPECT_NE(IpDeleteOneChain("object", -1), 0);
  EXPECT_THAT(chains_in("object"), SizeIs(1));
  IpWriteChain("object", -1, &record);
  EXPECT_THAT(chains_in("object"), SizeIs(2));
}

TEST_F(StandIn, ErrorsThatNobodyListensToAreNotKept) {
  // The listener is back before ProcessError, so an error that had been kept would show up in
  // errors.
  const auto listener = std::exchange(stand_in::listeners().error, nullptr);
  CKmxErrorHandler::getInstance()->CreateError(-1, "file", 1, "function", false, 1, 8, "text");
  stand_in::listeners().error = listener;
  CKmxErrorHandler::getInstance()->ProcessError(0);
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
