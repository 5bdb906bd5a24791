#include "stage/pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace heartstage::stage {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const Clock::time_point kStart{};

TEST(PacingTest, ADelayOfZeroOrBelowIsNoPause) {
  const std::pair<std::int32_t, int> cases[] = {{-2147483647 - 1, 0}, {-5, 0}, {0, 0}, {1, 1}, {300, 300}};
  for (const auto& [delay, pause_ms] : cases) EXPECT_EQ(PauseOf(delay), milliseconds(pause_ms)) << delay;
}

TEST(PacingTest, TheChaseMakesUpAtMostATwentiethOfAPointAtEachPoint) {
  const std::pair<std::int32_t, int> cases[] = {{200, 10}, {40, 2}, {39, 1}, {19, 0}, {0, 0}, {-40, 0}};
  for (const auto& [flicker, limit_ms] : cases) {
    EXPECT_EQ(ChaseCatchUpLimit(flicker), milliseconds(limit_ms)) << flicker;
  }
}

TEST(StepPacerTest, DeadlinesFollowTheStartWhateverTheStepsTake) {
  StepPacer<Clock> pacer(10, 1, kStart);
  // Steps that take 3, 9 and 0 ms of work: the waits end at 10, 20, 30 all the same.
  EXPECT_EQ(pacer.NextDeadline(kStart + milliseconds(3)), kStart + milliseconds(10));
  EXPECT_EQ(pacer.NextDeadline(kStart + milliseconds(19)), kStart + milliseconds(20));
  EXPECT_EQ(pacer.NextDeadline(kStart + milliseconds(20)), kStart + milliseconds(30));
}

TEST(StepPacerTest, ALateStepIsMadeUpWithinItsSlackButALongHoldStartsAfresh) {
  struct Case {
    int catch_up_steps;
    int now_ms;
    int deadline_ms;
  } cases[] = {
      {1, 15, 10},      // 5 ms late, within one step of slack: the next wait is shortened
      {1, 20, 10},      // exactly one step late: still made up
      {1, 21, 21},      // more than a step late: no rush, the schedule starts from now
      {1, 5000, 5000},  // a message box held the step for seconds
      {0, 11, 11},      // without slack no wait is ever shortened
      {0, 10, 10},     {0, 9, 10},
  };
  for (const Case& c : cases) {
    StepPacer<Clock> pacer(10, c.catch_up_steps, kStart);
    EXPECT_EQ(pacer.NextDeadline(kStart + milliseconds(c.now_ms)), kStart + milliseconds(c.deadline_ms))
        << "slack " << c.catch_up_steps << ", now " << c.now_ms;
    // After a fresh start the steps are whole again.
    EXPECT_EQ(pacer.NextDeadline(kStart + milliseconds(c.deadline_ms)),
              kStart + milliseconds(c.deadline_ms + 10));
  }
}

TEST(StepPacerTest, NegativeOrZeroStepNeverWaits) {
  for (int step : {0, -5}) {
    StepPacer<Clock> pacer(step, 1, kStart);
    EXPECT_EQ(pacer.NextDeadline(kStart + milliseconds(2)), kStart + milliseconds(2));
    EXPECT_EQ(pacer.NextDeadline(kStart + milliseconds(2)), kStart + milliseconds(2));
  }
}

// The positions a run of moves reaches when its moves are made at `times` (ms from the start), and when it
// is then due to move on (ms from the start).
std::pair<std::vector<std::int64_t>, int> MovesMadeAt(MoveSchedule<Clock>& schedule,
                                                      const std::vector<int>& times) {
  std::vector<std::int64_t> positions;
  std::int64_t at = 0;
  for (int time : times) {
    at = schedule.NextPosition(at, kStart + milliseconds(time));
    positions.push_back(at);
  }
  const auto due = std::chrono::duration_cast<milliseconds>(schedule.DueAfter(at) - kStart);
  return {positions, static_cast<int>(due.count())};
}

TEST(MoveScheduleTest, ALateMoveCatchesUpWithTheScheduleUpToItsBoundAndALongHoldStartsAfresh) {
  struct Case {
    const char* what;
    std::vector<int> times;
    std::vector<std::int64_t> positions;
    int next_due_ms;
  } cases[] = {
      {"on time: one unit a step", {0, 10, 20, 30}, {1, 2, 3, 4}, 40},
      {"less than a step late: still every unit", {0, 19, 25, 39}, {1, 2, 3, 4}, 40},
      {"woken early: still one unit on", {0, 0, 0}, {1, 2, 3}, 30},
      // Four and a half steps late: the run goes where it should be, and the schedule, hence the end, holds.
      {"late: several units at once", {0, 10, 65, 70}, {1, 2, 7, 8}, 80},
      {"late twice", {0, 31, 55, 60}, {1, 4, 6, 7}, 70},
      {"exactly the bound behind: ten units at once", {0, 100, 110}, {1, 11, 12}, 120},
      // Beyond the bound the run does not jump: one unit on, and the schedule counts from there.
      {"held up past the bound", {0, 110, 120, 130}, {1, 2, 3, 4}, 140},
      {"a message box", {0, 10, 5000, 5010, 5025}, {1, 2, 3, 4, 5}, 5030},
      {"late after a fresh start", {0, 500, 540}, {1, 2, 6}, 550},
  };
  for (const Case& c : cases) {
    MoveSchedule<Clock> schedule(10, 10, kStart);
    const auto [positions, next_due_ms] = MovesMadeAt(schedule, c.times);
    EXPECT_EQ(positions, c.positions) << c.what;
    EXPECT_EQ(next_due_ms, c.next_due_ms) << c.what;
  }
}

TEST(MoveScheduleTest, ZeroOrNegativeStepMovesOneUnitAtATimeAndNeverWaits) {
  for (int step : {0, -5}) {
    MoveSchedule<Clock> schedule(step, 10, kStart);
    const auto [positions, next_due_ms] = MovesMadeAt(schedule, {0, 1000, 1000, 90000});
    EXPECT_EQ(positions, (std::vector<std::int64_t>{1, 2, 3, 4})) << step;
    EXPECT_EQ(next_due_ms, 0) << step;
  }
}

// The times `schedule` gives a run of points, each of which appears at the time its predecessor was given,
// except where `appears` names a time of its own (a point that appeared late).
std::vector<int> ShownUntil(PointSchedule<Clock>& schedule, std::vector<std::pair<int, int>> appears,
                            int points) {
  std::vector<int> until;
  int shown = 0;
  for (int point = 0; point < points; ++point) {
    for (const auto& [index, at] : appears) {
      if (index == point) shown = at;
    }
    const auto end = schedule.ShownUntil(kStart + milliseconds(shown));
    until.push_back(static_cast<int>(std::chrono::duration_cast<milliseconds>(end - kStart).count()));
    shown = until.back();
  }
  return until;
}

TEST(PointScheduleTest, PointsOnTimeKeepTheScheduleWhateverTheyTakeToAppear) {
  PointSchedule<Clock> schedule(40, milliseconds(2));
  // Points that take 0, 1 and 2 ms to appear after they were due still give way on the schedule: the time
  // of a picture change does not add up.
  EXPECT_EQ(schedule.ShownUntil(kStart), kStart + milliseconds(40));
  EXPECT_EQ(schedule.ShownUntil(kStart + milliseconds(41)), kStart + milliseconds(80));
  EXPECT_EQ(schedule.ShownUntil(kStart + milliseconds(82)), kStart + milliseconds(120));
  EXPECT_EQ(schedule.ShownUntil(kStart + milliseconds(120)), kStart + milliseconds(160));
}

TEST(PointScheduleTest, ALatePointIsMadeUpALittleAtEachPointAfterAndALongHoldStartsAfresh) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> appears;
    std::vector<int> until;
  } cases[] = {
      {"on time", {}, {40, 80, 120, 160}},
      // 5 ms late: 2 ms are made up at each of the following points, the last 1 ms at the third.
      {"5 ms late", {{1, 45}}, {40, 83, 121, 160, 200}},
      // Exactly a step late is still made up, 2 ms a point.
      {"a step late", {{1, 80}}, {40, 118, 156, 194}},
      // More than a step late: shown for a whole step from then on, nothing rushed.
      {"held up", {{1, 81}}, {40, 121, 161, 201}},
      {"a message box", {{2, 5000}}, {40, 80, 5040, 5080}},
  };
  for (const Case& c : cases) {
    PointSchedule<Clock> schedule(40, milliseconds(2));
    EXPECT_EQ(ShownUntil(schedule, c.appears, static_cast<int>(c.until.size())), c.until) << c.what;
  }
}

TEST(PointScheduleTest, ZeroOrNegativeStepShowsEachPointForNoTime) {
  for (int step : {0, -5}) {
    PointSchedule<Clock> schedule(step, milliseconds(2));
    EXPECT_EQ(schedule.ShownUntil(kStart + milliseconds(7)), kStart + milliseconds(7));
    EXPECT_EQ(schedule.ShownUntil(kStart + milliseconds(9)), kStart + milliseconds(9));
  }
}

}  // namespace
}  // namespace heartstage::stage
