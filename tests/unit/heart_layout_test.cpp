/*
 * Checks where HeartButtonPlace puts each of the 30 heart buttons. The fixture copies the heart
 * point tables into fresh show state, and each test sets the screen size in that state before
 * asking for a place. A point keeps its table value on 800 x 600 and moves by half of any extra
 * width and height, with no clipping.
 */
#include "show/heart_layout.h"

#include <gtest/gtest.h>

#include "exit_status.h"
#include "show/state.h"

namespace heartstage {
namespace {

class HeartButtonPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AllocateShowState();
    CopyHeartPointsToState();
  }
  void TearDown() override { ReleaseShowState(); }

  static void UseScreen(std::int32_t width, std::int32_t height) { ShowData().ScreenSize = {width, height}; }
};

TEST_F(HeartButtonPlaceTest, CopiesBothTablesWithThirtyEntries) {
  ASSERT_EQ(ShowData().HeartX.Count(), 30);
  ASSERT_EQ(ShowData().HeartY.Count(), 30);
  EXPECT_EQ(ShowData().HeartX.At(1), 342);
  EXPECT_EQ(ShowData().HeartY.At(1), 81);
  EXPECT_EQ(ShowData().HeartX.At(16), 345);
  EXPECT_EQ(ShowData().HeartY.At(16), 540);
  EXPECT_EQ(ShowData().HeartX.At(30), 400);
  EXPECT_EQ(ShowData().HeartY.At(30), 22);
}

// At 1920 x 1080, point 1 moves from (342, 81) by (1920 - 800) / 2 = 560 and (1080 - 600) / 2 =
// 240, giving (902, 321).
TEST_F(HeartButtonPlaceTest, WorkedValuesOnCommonScreens) {
  struct Case {
    std::int32_t width, height, point;
    ButtonPlace place;
  } cases[] = {
      {1920, 1080, 1, {902, 321}},   {1920, 1080, 4, {728, 199}}, {1920, 1080, 16, {905, 780}},
      {1920, 1080, 24, {1234, 372}}, {1366, 768, 1, {625, 165}},  {1366, 768, 4, {451, 43}},
      {1366, 768, 16, {628, 624}},   {1366, 768, 24, {957, 216}}, {1024, 768, 1, {454, 165}},
      {1024, 768, 4, {280, 43}},     {1024, 768, 16, {457, 624}}, {1024, 768, 24, {786, 216}},
      {800, 600, 1, {342, 81}},      {800, 600, 4, {168, -41}},   {800, 600, 16, {345, 540}},
      {800, 600, 24, {674, 132}},
  };
  for (const auto& c : cases) {
    UseScreen(c.width, c.height);
    EXPECT_EQ(HeartButtonPlace(c.point), c.place) << c.width << "x" << c.height << " point " << c.point;
  }
}

// Taking Top + 100 as the lower edge, point 16 ends at 640, past a 600-high screen.
TEST_F(HeartButtonPlaceTest, SmallScreenLetsButtonsStickOutUnclipped) {
  UseScreen(800, 600);
  const std::int32_t points_above[] = {3, 4, 5, 27, 28, 29};
  const std::int32_t tops[] = {-23, -41, -19, -20, -37, -25};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(HeartButtonPlace(points_above[i]).Top, tops[i]);
  EXPECT_EQ(HeartButtonPlace(16).Top + 100, 640);
}

TEST_F(HeartButtonPlaceTest, WholeHeartFitsOn1024x768) {
  UseScreen(1024, 768);
  std::int32_t smallest_top = 1 << 30, lowest_edge = -(1 << 30);
  for (std::int32_t k = 1; k <= 30; ++k) {
    smallest_top = std::min(smallest_top, HeartButtonPlace(k).Top);
    lowest_edge = std::max(lowest_edge, HeartButtonPlace(k).Top + 100);
  }
  EXPECT_EQ(smallest_top, 43);
  EXPECT_EQ(lowest_edge, 724);
}

// (1365 - 800) / 2 = 282.5 becomes 282, and (601 - 600) / 2 = 0.5 leaves tops whole except where
// the sum is fractional: point 4's -41 + 0.5 becomes -40.
TEST_F(HeartButtonPlaceTest, OddSizesTruncateTowardZero) {
  UseScreen(1365, 601);
  for (std::int32_t k = 1; k <= 30; ++k) {
    // HeartPoints.X is indexed from 0, while heart points count from 1.
    EXPECT_EQ(HeartButtonPlace(k).Left, HeartPoints.X[k - 1] + 282) << "point " << k;
  }
  EXPECT_EQ(HeartButtonPlace(1).Top, 81);
  EXPECT_EQ(HeartButtonPlace(4).Top, -40);  // -40.5 truncated toward zero, not floored
}

// A 0 x 0 screen shifts every point by -400 and -300, unchecked.
TEST_F(HeartButtonPlaceTest, UnmeasuredScreenIsNotGuarded) {
  UseScreen(0, 0);
  EXPECT_EQ(HeartButtonPlace(1), (ButtonPlace{342 - 400, 81 - 300}));
}

// The tables hold points 1 to 30. Both 0 and 31 end the process with status -1 and the message
// that EXPECT_EXIT matches.
TEST_F(HeartButtonPlaceTest, PointOutsideTheTablesIsAnInternalFailure) {
  EXPECT_EXIT(HeartButtonPlace(31), ::testing::ExitedWithCode(testing::kStatusOfMinusOne),
              "list index was out of range");
  EXPECT_EXIT(HeartButtonPlace(0), ::testing::ExitedWithCode(testing::kStatusOfMinusOne),
              "list index was out of range");
}

}  // namespace
}  // namespace heartstage
