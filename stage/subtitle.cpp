#include "stage/subtitle.h"

#include <algorithm>

#include "platform/color_key.h"
#include "platform/properties.h"
#include "platform/stage_windows.h"
#include "show/lifecycle.h"
#include "show/stage_rules.h"
#include "show/state.h"
#include "stage/forms.h"
#include "stage/main_window.h"
#include "stage/pacing.h"
#include "stage/sequence.h"

namespace heartstage::stage {

namespace property = platform::property;

namespace {

// The most pixels the subtitle moves in one step to catch up with its schedule: a tenth of a second's worth
// at the default delay, half a line of text.
constexpr std::int64_t kMostSubtitleStepsAtOnce = 10;

}  // namespace

void OnSubtitleWindowCreated() {
  const std::uintptr_t handle = platform::SystemHandle(SubtitleWindow);
  MakeColorKeyed(handle, ColorKey, 255, platform::kUseColorKey);
  const ControlRef window = platform::WindowControl(SubtitleWindow);
  platform::Write(window, property::Visible, true);
  const platform::ScreenDimensions screen = platform::PrimaryScreenSize();
  platform::MoveControl(window, {0, screen.height, screen.width, screen.height});
  platform::MoveControl(platform::FindControl(SubtitleWindow, kSubtitleLabel),
                        {0, 0, screen.width, screen.height});
}

bool MakeColorKeyed(std::uintptr_t window, platform::Color key, std::uint8_t alpha, std::uint32_t flags) {
  if (alpha == 0) alpha = 255;
  return platform::SetColorKey(window, key, alpha, flags);
}

void ScrollSubtitle() {
  const ShowState& state = ShowData();
  const std::int32_t lines = CountLines(state.ShowTexts.Subtitle);
  const std::int64_t steps = SubtitleScrollSteps(lines, state.ScreenSize.Height);
  const ControlRef overlay = platform::WindowControl(SubtitleWindow);
  // Late steps are made up by moving several pixels at once: the eye does not see a few pixels skipped, a
  // scroll that drifts it does. A hold-up longer than kMostSubtitleStepsAtOnce steps is not made up.
  MoveSchedule schedule(state.Delays.Subtitle, kMostSubtitleStepsAtOnce);
  for (std::int64_t i = 0; i < steps;) {
    i = std::min(schedule.NextPosition(i), steps);
    const auto top = static_cast<std::int32_t>(static_cast<double>(state.ScreenSize.Height) - i);
    platform::MoveControl(overlay, {0, top, state.ScreenSize.Width, state.ScreenSize.Height});
    platform::LetPendingEventsThrough();
    // Once the stage has gone (closed by the window manager) there is no show left to wait for.
    if (!platform::ControlExists(platform::WindowControl(MainWindow)) || EndingHasBegun()) break;
    PauseUntil(schedule.DueAfter(i));
  }
  platform::DestroyWindow(SubtitleWindow);
}

}  // namespace heartstage::stage
