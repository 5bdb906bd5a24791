#include "stage/subtitle.h"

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
  // A late step of one pixel may be made up by the next; the eye does not see it, a drifting scroll it does.
  StepPacer pacer(state.Delays.Subtitle, 1);
  for (std::int64_t i = 1; i <= steps; ++i) {
    const auto top = static_cast<std::int32_t>(static_cast<double>(state.ScreenSize.Height) - i);
    platform::MoveControl(overlay, {0, top, state.ScreenSize.Width, state.ScreenSize.Height});
    platform::LetPendingEventsThrough();
    // Once the stage has gone (closed by the window manager) there is no show left to wait for.
    if (!platform::ControlExists(platform::WindowControl(MainWindow)) || EndingHasBegun()) break;
    PauseUntil(pacer.NextDeadline());
  }
  platform::DestroyWindow(SubtitleWindow);
}

}  // namespace heartstage::stage
