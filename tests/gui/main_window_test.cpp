// MainWindow opened from its form over a fixture show: the stage laid over the whole screen with the
// background stretched, the first heart button given its pictures and shape, the overlay opened with the
// subtitle, and the song started.
#include <chrono>
#include <thread>

#include "stage_fixture.h"

namespace heartstage::stage {
namespace {

namespace property = platform::property;
using platform::ControlKind;
using testing::ScreenColor;

// Each test begins with the stage already open. The fixture's own SetUp runs first, then
// OpenStage, so the tests below only read and change the opened windows.
class MainWindowTest : public testing::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    OpenStage();
  }
};

TEST_F(MainWindowTest, StageCoversTheScreenWithTheBackgroundStretched) {
  const auto screen = QGuiApplication::primaryScreen()->size();
  EXPECT_EQ(ShowData().ScreenSize.Width, screen.width());
  EXPECT_EQ(ShowData().ScreenSize.Height, screen.height());
  for (ControlRef control :
       {platform::WindowControl(MainWindow).ref, platform::FindControl(MainWindow, kBackground)}) {
    EXPECT_EQ(platform::Read(control, property::Left), 0);
    EXPECT_EQ(platform::Read(control, property::Top), 0);
    EXPECT_EQ(platform::Read(control, property::Width), screen.width());
    EXPECT_EQ(platform::Read(control, property::Height), screen.height());
  }
  // Each sample sits in the middle of its quarter across and well inside it down, away from the
  // borders where the stretch may blend two colours. On a 1920 by 1080 screen, red is read at 480,
  // 270 and yellow at 1440, 945.
  const int w = screen.width(), h = screen.height();
  EXPECT_EQ(ScreenColor(w / 4, h / 4), QColor(255, 0, 0));
  EXPECT_EQ(ScreenColor(3 * w / 4, h / 4), QColor(0, 255, 0));
  EXPECT_EQ(ScreenColor(w / 4, 7 * h / 8), QColor(0, 0, 255));
  EXPECT_EQ(ScreenColor(3 * w / 4, 7 * h / 8), QColor(255, 255, 0));
}

TEST_F(MainWindowTest, FirstButtonHasItsPicturesAndShapeButStaysHiddenWithTagOne) {
  const auto button = platform::Find<ControlKind::PictureButton>(MainWindow, kFirstHeartButton);
  EXPECT_FALSE(platform::Read(button, property::Visible));
  EXPECT_EQ(platform::Read(button, property::Tag), "1");
  EXPECT_EQ(platform::Read(button, property::picture_button::TransparentColor), ColorKey);
  EXPECT_FALSE(platform::Read(platform::FindControl(MainWindow, kNameLabel), property::Visible));

  // Once placed at 100, 100 and shown, x 170 is 70 pixels into the button, on the heart's own
  // half. x 120 is only 20 pixels in, where the cut-out shows the background's red top-left
  // quarter.
  platform::MoveControl(button, {.left = 100, .top = 100});
  platform::Write(button, property::Visible, true);
  EXPECT_EQ(ScreenColor(170, 150), testing::kNormalHeart) << "the heart's own half";
  EXPECT_EQ(ScreenColor(120, 150), QColor(255, 0, 0)) << "the cut-out half shows the background";
}

// The count checks are ASSERTs, so a table of the wrong length ends the test before any single
// entry is compared.
TEST_F(MainWindowTest, HeartTablesAreCopiedIntoTheState) {
  ASSERT_EQ(ShowData().HeartX.Count(), kHeartPointCount);
  ASSERT_EQ(ShowData().HeartY.Count(), kHeartPointCount);
  EXPECT_EQ(ShowData().HeartX.At(16), 345);
  EXPECT_EQ(ShowData().HeartY.At(4), -41);
}

// The subtitle label on the overlay and the name label on the main window must carry the same
// colour number. The caption keeps its raw bytes, including its CR LF line ends.
TEST_F(MainWindowTest, OverlayHoldsTheSubtitleInTheShowsColour) {
  ASSERT_NE(SubtitleWindow, 0u);
  const auto label = platform::Find<ControlKind::Label>(SubtitleWindow, kSubtitleLabel);
  EXPECT_EQ(platform::Read(label, property::label::Caption), "\xC4\xE3\xBA\xC3\r\nline two\r\n");
  EXPECT_EQ(platform::Read(label, property::label::TextColor), 65280);
  EXPECT_EQ(platform::Read(platform::Find<ControlKind::TransparentLabel>(MainWindow, kNameLabel),
                           property::transparent_label::TextColor),
            65280);
}

TEST_F(MainWindowTest, MissingSongIsSilentAndHarmless) {
  // The wait gives the song time to start. With the song missing, no start may be counted and the
  // main window must still exist.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(platform::SongStartCount(), 0);
  EXPECT_TRUE(platform::ControlExists(platform::WindowControl(MainWindow)));
}

}  // namespace
}  // namespace heartstage::stage
