/*
 * Runs the show once the stage is up. The subtitle scrolls first, then the stage goes topmost, the
 * name label is filled and centred, and the heart is painted one button at a time. Only if the
 * stage is still there afterwards does the name become visible, Esc close the window, the heart
 * count as complete and the chase worker start. Pauses let events through, so handlers can run in
 * the middle of the sequence.
 */
#include "stage/sequence.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/properties.h"
#include "platform/stage_windows.h"
#include "show/heart_layout.h"
#include "show/lifecycle.h"
#include "show/state.h"
#include "stage/chase.h"
#include "stage/forms.h"
#include "stage/main_window.h"
#include "stage/pacing.h"
#include "stage/subtitle.h"

namespace heartstage::stage {
namespace {

namespace property = platform::property;
using platform::ControlKind;

// The stage counts as gone once the ending has begun or MainWindow's window no longer exists.
bool StageStillThere() {
  return !EndingHasBegun() && platform::ControlExists(platform::WindowControl(MainWindow));
}

void ShowName() {
  platform::Write(platform::Find<ControlKind::TransparentLabel>(MainWindow, kNameLabel),
                  property::transparent_label::Caption, ShowData().ShowTexts.Name);
  CentreNameLabel();
}

}  // namespace

// Sleeps in slices of kLongestPauseWithoutEvents with an event pass after each, then sleeps the
// remainder straight to the deadline. With 120 ms left, that is 50 ms and events, 50 ms and
// events, then 20 ms. A deadline already past returns at once.
void PauseUntil(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return;
    if (deadline - now <= kLongestPauseWithoutEvents) {
      std::this_thread::sleep_until(deadline);
      return;
    }
    std::this_thread::sleep_for(kLongestPauseWithoutEvents);
    platform::LetPendingEventsThrough();
  }
}

void RunShowSequence() {
  ScrollSubtitle();
  if (!StageStillThere()) return;
  const auto stage = platform::WindowControl(MainWindow);
  platform::Write(stage, property::window::AlwaysOnTop, true);
  ShowName();
  PaintHeart();
  if (!StageStillThere()) return;
  // The last button and the name appear together, in the same repaint.
  ShowName();
  platform::Write(platform::FindControl(MainWindow, kNameLabel), property::Visible, true);
  platform::Write(stage, property::window::EscCloses, true);
  SetHeartComplete(true);
  StartChaseWorker();
}

// The first button sits at point 1. Copy j goes to point j + 1 and gets the Tag text j + 1, which
// OnHeartButtonClicked reads back. A HeartX count of 5 gives copies at points 2 to 5.
void PaintHeart() {
  ShowState& state = ShowData();
  const ControlRef first = platform::FindControl(MainWindow, kFirstHeartButton);
  const ButtonPlace first_place = HeartButtonPlace(1);
  platform::MoveControl(first, {.left = first_place.Left, .top = first_place.Top});
  platform::Write(first, property::Visible, true);

  const auto copies = static_cast<std::int32_t>(state.HeartX.Count() - 1.0);
  // Each button appears one pause after the one before, whatever the steps themselves take.
  StepPacer pacer(state.Delays.Painting, 1);
  for (std::int32_t j = 1; j <= copies; ++j) {
    const std::int32_t k = j + 1;
    // This pass matters when Delays.Painting is 0 or below: PauseUntil then returns at once
    // without passing events.
    platform::LetPendingEventsThrough();
    // Take a step of 100 from start 0. A call at 250 gets deadline 200, which is already past, so
    // there is no wait. A call at 350 is beyond 200 + 100, so the schedule restarts at 350.
    PauseUntil(pacer.NextDeadline());
    if (!StageStillThere()) return;
    EventButton = platform::CopyControl(first);
    if (!platform::ControlExists(EventButton)) {
      // No copy, no button for this point: nothing is left for the steps below to change or list.
      EventButton = {};
      continue;
    }
    const auto button = platform::As<ControlKind::PictureButton>(EventButton);
    platform::Write(button, property::picture_button::TransparentColor, ColorKey);
    platform::Write(button, property::picture_button::NormalPicture, state.Pictures.Normal);
    platform::Write(button, property::picture_button::HotPicture, state.Pictures.Focus);
    platform::Write(button, property::picture_button::PressedPicture, state.Pictures.Normal);
    const ButtonPlace place = HeartButtonPlace(k);
    platform::MoveControl(EventButton, {.left = place.Left, .top = place.Top});
    platform::Write(EventButton, property::Tag, NumberToText(j + 1.0));
    platform::Write(EventButton, property::Visible, true);
    state.HeartButtons.Append(EventButton);
  }
}

// Truncates towards zero: a screen width of 1920 and a label width of 301 give left 960 - 150.5,
// so 809.
void CentreNameLabel() {
  const ShowState& state = ShowData();
  const ControlRef label = platform::FindControl(MainWindow, kNameLabel);
  const double a = state.ScreenSize.Width / 2.0;
  const double w = platform::Read(label, property::Width) / 2.0;
  const double left = a - w;
  const double b = state.ScreenSize.Height / 2.0;
  const double h = platform::Read(label, property::Height) / 2.0;
  const double top = b - h;
  const auto truncated_top = static_cast<std::int32_t>(top);
  const auto truncated_left = static_cast<std::int32_t>(left);
  platform::MoveControl(label, {.left = truncated_left, .top = truncated_top});
}

}  // namespace heartstage::stage
