// The stage's timing in one place: how the heart's painting keeps its steps on schedule (StepPacer), how the
// subtitle's scroll keeps its total time (MoveSchedule), how the chase keeps its points on schedule and how
// much of a late point it may make up (PointSchedule, ChaseCatchUpLimit), what a delay of 0 or below means,
// and how long a pause may keep the stage from its events.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace heartstage::stage {

// A delay of the settings file as a pause: 0 or below means no pause at all.
constexpr std::chrono::milliseconds PauseOf(std::int32_t milliseconds) {
  return std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
}

// The longest the stage goes without an event pass during a pause (PauseUntil): long enough not to cost a
// core, short enough that a click or a repaint is never seen to wait.
inline constexpr auto kLongestPauseWithoutEvents = std::chrono::milliseconds(50);

// Keeps a loop of timed steps on schedule: each wait ends at the step's deadline, counted from the start,
// so the time the steps themselves take does not add up. A step that ran late may be made up by shortening
// the waits that follow, but by no more than `catch_up_steps` steps: beyond that (a message box or a menu
// opened in the middle) the schedule starts afresh instead of rushing. With 0, no wait is ever shortened.
template <typename Clock = std::chrono::steady_clock>
class StepPacer {
 public:
  StepPacer(std::int32_t step_milliseconds, int catch_up_steps,
            typename Clock::time_point start = Clock::now())
      : step_(PauseOf(step_milliseconds)), slack_(step_ * catch_up_steps), deadline_(start) {}

  // The moment the current step's wait should end; moves the schedule on by one step.
  typename Clock::time_point NextDeadline(typename Clock::time_point now = Clock::now()) {
    deadline_ += step_;
    if (now > deadline_ + slack_) deadline_ = now;
    return deadline_;
  }

 private:
  typename Clock::duration step_;
  typename Clock::duration slack_;
  typename Clock::time_point deadline_;
};

// Keeps a run of moves of one unit each (the subtitle's pixels) on a schedule of one step a unit, counted
// from the start. A move that comes late goes straight to where the schedule says the run should be by now,
// several units at once, so that neither late wake-ups nor the work of each move (a window move, an event
// pass, a repaint: dearer on a busy machine) add up to a longer run. But no move covers more than
// `most_at_once` units: further behind than that (a menu held the stage), the schedule starts afresh from
// where the run is, one unit on, rather than jumping. On time, or less than a step late, every unit is
// visited.
template <typename Clock = std::chrono::steady_clock>
class MoveSchedule {
 public:
  MoveSchedule(std::int32_t step_milliseconds, std::int64_t most_at_once,
               typename Clock::time_point start = Clock::now())
      : step_(PauseOf(step_milliseconds)),
        most_at_once_(std::max<std::int64_t>(most_at_once, 1)),
        start_(start) {}

  // Where the run moves next, having reached `at` (units done): at + 1 on time, further when late.
  std::int64_t NextPosition(std::int64_t at, typename Clock::time_point now = Clock::now()) {
    if (step_ <= Clock::duration::zero()) return at + 1;
    // Unit n is due n - 1 steps after the start: the first move is made at once.
    const std::int64_t due = (now - start_) / step_ + 1;
    if (due - at > most_at_once_) {
      start_ = now - step_ * at;
      return at + 1;
    }
    return std::max(at + 1, due);
  }

  // When the run, having moved to `at`, is due to move on: the end of the wait after that move.
  typename Clock::time_point DueAfter(std::int64_t at) const { return start_ + step_ * at; }

 private:
  typename Clock::duration step_;
  std::int64_t most_at_once_;
  typename Clock::time_point start_;  // when unit 1 was (or would have been) due
};

// Keeps a run of points, each shown for one step, on a schedule counted from the first point's appearance,
// so that neither the time a point takes to appear nor late wake-ups make the run drift. A point that
// appeared late is made up by shortening the points after it, each by no more than `most_made_up`; one that
// appeared more than a whole step late starts the schedule afresh from its appearance.
template <typename Clock = std::chrono::steady_clock>
class PointSchedule {
 public:
  PointSchedule(std::int32_t step_milliseconds, typename Clock::duration most_made_up)
      : step_(PauseOf(step_milliseconds)),
        shortest_(std::max(step_ - most_made_up, Clock::duration::zero())) {}

  // A point appeared at `shown`: the moment it is due to give way to the next one.
  typename Clock::time_point ShownUntil(typename Clock::time_point shown) {
    if (!due_ || shown - *due_ > step_) due_ = shown;
    *due_ += step_;
    return std::max(*due_, shown + shortest_);
  }

 private:
  typename Clock::duration step_;
  typename Clock::duration shortest_;
  std::optional<typename Clock::time_point> due_;  // when the point being shown was due, then the next one
};

// The chase keeps time on a schedule of one Delays.Flicker a point. A point lit late is made up by
// shortening the points after it, each by no more than this, a twentieth of Delays.Flicker: the eye sees a
// point cut short, not a few milliseconds. One lit more than a whole Delays.Flicker late (the machine was
// held up) starts the schedule afresh instead.
constexpr std::chrono::milliseconds ChaseCatchUpLimit(std::int32_t flicker_milliseconds) {
  return PauseOf(flicker_milliseconds) / 20;
}

}  // namespace heartstage::stage
