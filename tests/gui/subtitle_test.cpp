// The subtitle overlay: colour-keyed so only its letters show and take the mouse, parked below the screen,
// rolled up one pixel a step until the text has left the top, then destroyed.
#include <QApplication>
#include <QMoveEvent>
#include <QProcess>
#include <chrono>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "platform/color_key.h"
#include "show/stage_rules.h"
#include "stage/subtitle.h"
#include "stage_fixture.h"

namespace heartstage::stage {
namespace {

namespace property = platform::property;
using testing::ScreenColor;

// Records the top edge of every move the overlay makes; where told, holds the user-interface thread up at
// one of them, as a slow repaint or a busy machine would.
class MoveRecorder : public QObject {
 public:
  std::vector<int> tops;
  // The hold comes at the first move to this top or above it; `held` is that move's index in `tops`.
  int hold_at_top = std::numeric_limits<int>::min();
  std::chrono::milliseconds hold{0};
  std::optional<std::size_t> held;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Move) return false;
    tops.push_back(static_cast<QMoveEvent*>(event)->pos().y());
    if (!held && tops.back() <= hold_at_top) {
      held = tops.size() - 1;
      std::this_thread::sleep_for(hold);
    }
    return false;
  }
};

QWidget* Overlay() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("SubtitleWindow")) return widget;
  }
  return nullptr;
}

// The X window under the pointer at (x, y): what a click there would reach.
std::uintptr_t WindowUnderPointer(int x, int y) {
  QProcess::execute("xdotool", {"mousemove", QString::number(x), QString::number(y)});
  QProcess xdotool;
  xdotool.start("xdotool", {"getmouselocation", "--shell"});
  xdotool.waitForFinished();
  for (const QByteArray& line : xdotool.readAllStandardOutput().split('\n')) {
    if (line.startsWith("WINDOW=")) return line.mid(7).toULongLong();
  }
  return 0;
}

class SubtitleTest : public testing::StageFixture {};

TEST_F(SubtitleTest, OverlayIsParkedJustBelowTheScreenCoveringItsWidth) {
  OpenStage();
  const ShowState& state = ShowData();
  const ControlRef overlay = platform::WindowControl(SubtitleWindow);
  EXPECT_TRUE(platform::Read(overlay, property::Visible));
  EXPECT_EQ(platform::Read(overlay, property::Left), 0);
  EXPECT_EQ(platform::Read(overlay, property::Top), state.ScreenSize.Height);
  EXPECT_EQ(platform::Read(overlay, property::Width), state.ScreenSize.Width);
  EXPECT_EQ(platform::Read(overlay, property::Height), state.ScreenSize.Height);
  const ControlRef label = platform::FindControl(SubtitleWindow, kSubtitleLabel);
  EXPECT_EQ(platform::Read(label, property::Width), state.ScreenSize.Width);
  EXPECT_EQ(platform::Read(label, property::Height), state.ScreenSize.Height);
}

TEST_F(SubtitleTest, OnlyTheLettersShowAndTakeTheMouse) {
  subtitle = "\xA1\xF6\xA1\xF6\xA1\xF6\xA1\xF6\xA1\xF6\r\n";  // "■■■■■": solid squares in the text colour
  OpenStage();
  platform::MoveControl(platform::WindowControl(SubtitleWindow), {.top = 0});
  platform::LetPendingEventsThrough();
  const int width = ShowData().ScreenSize.Width;
  // The squares are centred at the top; find a pixel of one in the text colour (0x00FF00 here).
  int letter_x = -1;
  for (int x = width / 2 - 40; x < width / 2 + 40 && letter_x < 0; ++x) {
    if (ScreenColor(x, 9) == QColor(0, 255, 0)) letter_x = x;
  }
  ASSERT_GE(letter_x, 0) << "no letter pixel in the text colour on screen";
  // Everywhere else the stage beneath shows: the background's top-left quadrant is red.
  const int height = ShowData().ScreenSize.Height;
  EXPECT_EQ(ScreenColor(width / 4, height / 4), QColor(255, 0, 0));
  EXPECT_EQ(WindowUnderPointer(letter_x, 9), platform::SystemHandle(SubtitleWindow));
  EXPECT_EQ(WindowUnderPointer(width / 4, height / 4), platform::SystemHandle(MainWindow));
}

TEST_F(SubtitleTest, TextInTheKeyColourLeavesNothingOfTheOverlay) {
  config = "[Color]\r\nColor=16711935\r\n";  // 0xFF00FF
  subtitle = "\xA1\xF6\xA1\xF6\xA1\xF6\r\n";
  OpenStage();
  platform::MoveControl(platform::WindowControl(SubtitleWindow), {.top = 0});
  platform::LetPendingEventsThrough();
  const int width = ShowData().ScreenSize.Width;
  for (int x = width / 2 - 30; x < width / 2 + 30; x += 3) {
    EXPECT_NE(WindowUnderPointer(x, 9), platform::SystemHandle(SubtitleWindow)) << x;
  }
}

TEST_F(SubtitleTest, ColourKeyIsTakenOnlyByOurWindowsAndCanBeTakenAwayAndGivenBack) {
  subtitle = "\xA1\xF6\xA1\xF6\xA1\xF6\r\n";
  OpenStage();
  platform::MoveControl(platform::WindowControl(SubtitleWindow), {.top = 0});
  platform::LetPendingEventsThrough();
  const std::uintptr_t overlay = platform::SystemHandle(SubtitleWindow);
  const int x = ShowData().ScreenSize.Width / 4, y = ShowData().ScreenSize.Height / 4;
  ASSERT_EQ(WindowUnderPointer(x, y), platform::SystemHandle(MainWindow)) << "keyed: the stage shows through";

  QWidget stranger;
  EXPECT_FALSE(
      MakeColorKeyed(static_cast<std::uintptr_t>(stranger.winId()), ColorKey, 255, platform::kUseColorKey))
      << "a window that is not one of the program's";

  // Without the key flag the key is taken away: the whole overlay shows and takes the mouse.
  EXPECT_TRUE(MakeColorKeyed(overlay, ColorKey, 255, 0));
  platform::LetPendingEventsThrough();
  EXPECT_EQ(WindowUnderPointer(x, y), overlay);

  // Given back, with an alpha of 0 that counts as 255 (opaque).
  EXPECT_TRUE(MakeColorKeyed(overlay, ColorKey, 0, platform::kUseColorKey | platform::kUseAlpha));
  platform::LetPendingEventsThrough();
  EXPECT_EQ(WindowUnderPointer(x, y), platform::SystemHandle(MainWindow));
  EXPECT_EQ(Overlay()->windowOpacity(), 1.0);
}

TEST_F(SubtitleTest, ScrollMovesOnePixelAStepUntilTheTextHasLeft) {
  struct Case {
    const char* name;
    std::string subtitle;
    int lines;
  } cases[] = {
      {"three lines", "one\r\ntwo\r\nthree\r\n", 3},
      {"a final CR LF adds no line", "one\r\ntwo\r\nthree", 3},
      {"an empty line counts", "one\r\n\r\nthree", 3},
      {"empty subtitle still rises one screen", "", 0},
  };
  for (const Case& c : cases) {
    subtitle = c.subtitle;
    config = "[Delay]\r\nSubtitle=0\r\n";
    OpenStage();
    MoveRecorder recorder;
    Overlay()->installEventFilter(&recorder);
    const std::int32_t height = ShowData().ScreenSize.Height;
    ScrollSubtitle();
    EXPECT_EQ(SubtitleScrollSteps(c.lines, height), c.lines * 21 + height) << c.name;
    ASSERT_EQ(recorder.tops.size(), static_cast<std::size_t>(c.lines * 21 + height)) << c.name;
    EXPECT_EQ(recorder.tops.front(), height - 1) << c.name;
    EXPECT_EQ(recorder.tops.back(), -c.lines * 21) << c.name;
    EXPECT_TRUE(platform::ControlExists(platform::WindowControl(SubtitleWindow)))
        << "destroyed at the next pass";
    platform::LetPendingEventsThrough();
    EXPECT_FALSE(platform::ControlExists(platform::WindowControl(SubtitleWindow))) << c.name;
    TearDown();
  }
}

TEST_F(SubtitleTest, AHeldUpScrollCatchesUpBySeveralPixelsAtOnceButNotAfterALongHold) {
  struct Case {
    const char* what;
    int hold_ms;
    int least_after, most_after;  // the pixels of the move after the hold
  } cases[] = {
      // Four steps and more behind: the overlay goes where the schedule says, ten pixels at most.
      {"a short hold is made up at once", 45, 4, 10},
      // Thirty steps behind: the schedule starts afresh from where the overlay is.
      {"a long hold is not made up", 300, 1, 1},
  };
  for (const Case& c : cases) {
    subtitle = "one\r\n";
    config = "[Delay]\r\nSubtitle=10\r\n";
    OpenStage();
    // A low screen keeps the scroll short: 21 + 60 steps.
    ShowData().ScreenSize.Height = 60;
    MoveRecorder recorder;
    recorder.hold_at_top = 40;
    recorder.hold = std::chrono::milliseconds(c.hold_ms);
    Overlay()->installEventFilter(&recorder);
    ScrollSubtitle();
    const std::vector<int>& tops = recorder.tops;
    ASSERT_GE(tops.size(), 2u) << c.what;
    EXPECT_EQ(tops.front(), 59) << c.what;
    EXPECT_EQ(tops.back(), -21) << "the same final position: " << c.what;
    for (std::size_t i = 1; i < tops.size(); ++i) {
      EXPECT_GE(tops[i - 1] - tops[i], 1) << c.what << ", move " << i;
      EXPECT_LE(tops[i - 1] - tops[i], 10) << c.what << ", move " << i;
    }
    ASSERT_TRUE(recorder.held.has_value()) << c.what;
    const std::size_t held = *recorder.held;
    ASSERT_LT(held + 1, tops.size()) << c.what;
    EXPECT_GE(tops[held] - tops[held + 1], c.least_after) << c.what;
    EXPECT_LE(tops[held] - tops[held + 1], c.most_after) << c.what;
    TearDown();
  }
}

TEST_F(SubtitleTest, ScrollStopsWhenTheStageHasGone) {
  subtitle = "one\r\n";
  config = "[Delay]\r\nSubtitle=5\r\n";
  OpenStage();
  MoveRecorder recorder;
  Overlay()->installEventFilter(&recorder);
  platform::DestroyWindow(MainWindow);  // as a window manager's close would, during the scroll
  ScrollSubtitle();
  EXPECT_LE(recorder.tops.size(), 2u);
  platform::LetPendingEventsThrough();
  EXPECT_FALSE(platform::ControlExists(platform::WindowControl(SubtitleWindow)));
}

}  // namespace
}  // namespace heartstage::stage
