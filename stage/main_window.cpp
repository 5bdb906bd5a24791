/*
 * Opens the stage window and sets it up in its creation handler. That handler loads the assets,
 * stores the screen size in the show state, stretches the window and background over the primary
 * screen, gives the first heart button its pictures, copies the heart points, starts the song and
 * opens the subtitle overlay. Opening first registers EndChaseWorker for the ending. Destruction
 * stops the worker too and destroys the overlay if it still exists.
 */
#include "stage/main_window.h"

#include "platform/properties.h"
#include "platform/runtime.h"
#include "platform/song.h"
#include "platform/stage_windows.h"
#include "show/assets.h"
#include "show/heart_layout.h"
#include "show/state.h"
#include "stage/chase.h"
#include "stage/forms.h"

namespace heartstage::stage {

namespace property = platform::property;
using platform::ControlKind;

bool OpenMainWindow() {
  return OpenMainWindow(MainWindowForm());
}

bool OpenMainWindow(const platform::WindowForm& form) {
  // The ending releases the state the chase worker reads: the worker is stopped and joined first.
  platform::StopAtTheEnding(EndChaseWorker);
  // The opened window's identifier is written into MainWindow, and a result of 0 counts as
  // failure.
  return platform::OpenWindow(form, &MainWindow) != 0;
}

void OnMainWindowCreated() {
  LoadShowAssets();
  ShowState& state = ShowData();
  const platform::ScreenDimensions screen = platform::PrimaryScreenSize();
  state.ScreenSize.Width = screen.width;
  state.ScreenSize.Height = screen.height;

  // The screen size must already be in the state, because this placement and later steps read it
  // from there rather than asking the platform again.
  const platform::Placement whole_screen{0, 0, state.ScreenSize.Width, state.ScreenSize.Height};
  platform::MoveControl(platform::WindowControl(MainWindow), whole_screen);
  const auto background = platform::Find<ControlKind::PictureBox>(MainWindow, kBackground);
  platform::MoveControl(background, whole_screen);
  platform::Write(background, property::picture_box::Picture, state.Pictures.Background);

  const auto button = platform::Find<ControlKind::PictureButton>(MainWindow, kFirstHeartButton);
  platform::Write(button, property::picture_button::NormalPicture, state.Pictures.Normal);
  platform::Write(button, property::picture_button::HotPicture, state.Pictures.Focus);
  // Pressed reuses the Normal picture, so a press looks like rest and only hovering shows the
  // Focus picture.
  platform::Write(button, property::picture_button::PressedPicture, state.Pictures.Normal);
  platform::Write(button, property::picture_button::TransparentColor, ColorKey);

  CopyHeartPointsToState();
  platform::PlaySong(AssetPath(kSongFile), -1);

  // The overlay is opened from inside this handler. Its label gets the subtitle text and colour,
  // while the name label gets only the colour, not a caption.
  platform::OpenWindow(SubtitleWindowForm(), &SubtitleWindow);
  const auto subtitle = platform::Find<ControlKind::Label>(SubtitleWindow, kSubtitleLabel);
  platform::Write(subtitle, property::label::Caption, state.ShowTexts.Subtitle);
  platform::Write(subtitle, property::label::TextColor, state.ShowTexts.Color);
  platform::Write(platform::Find<ControlKind::TransparentLabel>(MainWindow, kNameLabel),
                  property::transparent_label::TextColor, state.ShowTexts.Color);
}

void OnMainWindowDestroying() {
  // The worker is stopped here as well as at the ending registered in OpenMainWindow.
  EndChaseWorker();
  // The show ends with its stage: an overlay left behind would keep the program running, topmost, over a
  // desktop that has nothing else of ours on it.
  if (platform::ControlExists(platform::WindowControl(SubtitleWindow)))
    platform::DestroyWindow(SubtitleWindow);
}

}  // namespace heartstage::stage
