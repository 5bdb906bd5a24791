#include "checker/timing_check.h"

#include <algorithm>
#include <vector>

#include "checker/show_files.h"
#include "checker/translate.h"
#include "show/heart_layout.h"
#include "show/stage_rules.h"

namespace heartstage::checker {

namespace {

// The smallest screen that holds every button. The reference area is centred, so each side must reach as far
// from the centre as the farthest button: its place on a screen of no size is its offset from the centre.
ScreenSize SmallestScreen() {
  int half_width = 0;
  int half_height = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kHeartPointCount); ++i) {
    const ButtonPlace offset = PlaceInReferenceArea(HeartPoints.X[i], HeartPoints.Y[i], 0, 0);
    half_width = std::max({half_width, -offset.Left, offset.Left + kHeartButtonSize});
    half_height = std::max({half_height, -offset.Top, offset.Top + kHeartButtonSize});
  }
  return {2 * half_width, 2 * half_height};
}

}  // namespace

void ReportHeart(const DelaysRecord& delays, const ScreenSize& screen, Report& report) {
  report.Section(Say(Check::tr("The heart")));
  int left = screen.width;
  int top = screen.height;
  int right = 0;
  int bottom = 0;
  std::vector<int> off_screen;
  for (int k = 1; k <= kHeartPointCount; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // The stage's own rule for the place of a button on a screen of this size.
    const ButtonPlace place =
        PlaceInReferenceArea(HeartPoints.X[i], HeartPoints.Y[i], screen.width, screen.height);
    left = std::min(left, place.Left);
    top = std::min(top, place.Top);
    right = std::max(right, place.Left + kHeartButtonSize);
    bottom = std::max(bottom, place.Top + kHeartButtonSize);
    if (place.Left < 0 || place.Top < 0 || place.Left + kHeartButtonSize > screen.width ||
        place.Top + kHeartButtonSize > screen.height) {
      off_screen.push_back(k);
    }
  }
  report.Line(Say(Check::tr("Its buttons take %1 x %2 pixels in the middle of the screen, from (%3, %4) to "
                            "(%5, %6)."),
                  right - left, bottom - top, left, top, right, bottom));
  if (!off_screen.empty()) {
    const ScreenSize smallest = SmallestScreen();
    report.Warn(
        Say(Check::tr("On a screen of %1 x %2 pixels the heart does not fit: %3 of its %4 buttons fall "
                      "partly or wholly off the screen (%5), where no one can see or click them."),
            screen.width, screen.height, off_screen.size(), kHeartPointCount, ButtonList(off_screen)),
        Say(Check::tr("Show it on a screen of at least %1 x %2 pixels."), smallest.width, smallest.height),
        "screen:heart-off-screen");
  }

  const double painting = (kHeartPointCount - 1) * std::max(delays.Painting, 0) / 1000.0;
  const double round = (kHeartPointCount - 1) * std::max(delays.Flicker, 0) / 1000.0;
  report.Line(Say(Check::tr("It is painted in %1, a button every %2 ms; then the name appears."),
                  Duration(painting), std::max(delays.Painting, 0)));
  report.Line(Say(Check::tr("The running light goes round it in %1, again and again."), Duration(round)));
}

}  // namespace heartstage::checker
