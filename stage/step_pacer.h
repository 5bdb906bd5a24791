// Keeps a loop of timed steps on schedule: each wait ends at the step's deadline, counted from the start,
// so the time the steps themselves take does not add up. A step that ran late may be made up by shortening
// the waits that follow, but by no more than `catch_up_steps` steps: beyond that (a message box or a menu
// opened in the middle) the schedule starts afresh instead of rushing. With 0, no wait is ever shortened.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

namespace heartstage::stage {

template <typename Clock = std::chrono::steady_clock>
class StepPacer {
 public:
  // A negative step waits 0 ms.
  StepPacer(std::int32_t step_milliseconds, int catch_up_steps,
            typename Clock::time_point start = Clock::now())
      : step_(std::chrono::milliseconds(step_milliseconds > 0 ? step_milliseconds : 0)),
        slack_(step_ * catch_up_steps),
        deadline_(start) {}

  // The moment the current step's wait should end; moves the schedule on by one step.
  typename Clock::time_point NextDeadline(typename Clock::time_point now = Clock::now()) {
    deadline_ += step_;
    if (now > deadline_ + slack_) deadline_ = now;
    return deadline_;
  }

  void WaitForNextStep() { std::this_thread::sleep_until(NextDeadline()); }

 private:
  typename Clock::duration step_;
  typename Clock::duration slack_;
  typename Clock::time_point deadline_;
};

// Keeps a run of points, each shown for one step, on a schedule counted from the first point's appearance,
// so that neither the time a point takes to appear nor late wake-ups make the run drift. A point that
// appeared late is made up by shortening the points after it, each by no more than `most_made_up`; one that
// appeared more than a whole step late starts the schedule afresh from its appearance.
template <typename Clock = std::chrono::steady_clock>
class PointSchedule {
 public:
  // A negative step shows each point for 0 ms.
  PointSchedule(std::int32_t step_milliseconds, typename Clock::duration most_made_up)
      : step_(std::chrono::milliseconds(step_milliseconds > 0 ? step_milliseconds : 0)),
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

}  // namespace heartstage::stage
