/*
 * Checks how the byte blocks behind AidbHandle are sized, cleared and refused, and how two
 * rectangle helpers set and move edges. One handle goes through a run of resizes in which each
 * expectation rests on the size the step before left, so their order matters.
 */
#include "varda_units/aidb_handle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "varda_units/as_rect.h"

namespace {

TEST(AidbHandle, SizesRoundUpToTheUnitAndNeverShrink) {
  AidbHandle h = AidbNewHandleClear(100, 64);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->size, 128u);
  for (size_t i = 0; i < h->size; ++i) ASSERT_EQ(h->data[i], 0) << i;
  h->data[5] = 'x';
  // 129 bytes need three units of 64, hence 192; the byte written above must survive the growth.
  EXPECT_EQ(AidbSetHandleSize(h, 129, 64), kNoErr);
  EXPECT_EQ(h->size, 192u);
  EXPECT_EQ(h->data[5], 'x');
  for (size_t i = 128; i < h->size; ++i) ASSERT_EQ(h->data[i], 0) << i;
  EXPECT_EQ(AidbSetHandleSize(h, 10, 64), kNoErr);
  EXPECT_EQ(h->size, 192u);
  EXPECT_EQ(AidbSetHandleSize(h, 200, 0), kNoErr);
  EXPECT_EQ(h->size, 200u);
  AidbDisposeHandle(h);

  AidbHandle exact = AidbNewHandleClear(100, 0);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->size, 100u);
  // A size whose rounding does not fit is refused, the block unchanged.
  EXPECT_NE(AidbSetHandleSize(exact, std::numeric_limits<size_t>::max() - 3, 64), kNoErr);
  EXPECT_EQ(exact->size, 100u);
  AidbDisposeHandle(exact);
  EXPECT_EQ(AidbNewHandleClear(std::numeric_limits<size_t>::max() - 3, 64), nullptr);
  EXPECT_NE(AidbSetHandleSize(nullptr, 10, 0), kNoErr);
}

TEST(ASRectHelpers, SetAndInset) {
  ASRect r{};
  SetASRect(&r, 10, 20, 110, 220);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.bottom, 110);
  EXPECT_EQ(r.right, 220);
  // The first amount moves left and right inward, 20 + 5 and 220 - 5; the negative second one
  // moves top and bottom outward, 10 - 3 and 110 + 3.
  InsetASRect(&r, 5, -3);
  EXPECT_EQ(r.left, 25);
  EXPECT_EQ(r.right, 215);
  EXPECT_EQ(r.top, 7);
  EXPECT_EQ(r.bottom, 113);
}

}  // namespace
