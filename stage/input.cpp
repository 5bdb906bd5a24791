/*
 * Handles the viewer's input on the stage. A heart button's click shows the message chosen by the
 * number in its Tag, a background double-click pauses or resumes the chase, a right-release pops
 * up the menu, and the exit item ends the program.
 */
#include "stage/input.h"

#include "platform/boxes.h"
#include "platform/properties.h"
#include "show/lifecycle.h"
#include "show/stage_rules.h"
#include "show/state.h"
#include "stage/chase.h"
#include "stage/forms.h"
#include "stage/main_window.h"

namespace heartstage::stage {

void OnHeartButtonClicked() {
  if (platform::EventSourceKind() != platform::ControlKind::PictureButton) {
    ReportFatalError(FatalFailure::EventNotFromPictureButton);
  }
  EventButton = platform::EventSource();
  const std::int32_t number = TextToInt(platform::Read(EventButton, platform::property::Tag));
  const MessageBoxTexts texts = MessageForButton(number);
  platform::ShowMessageBox(texts.message, texts.title);
}

void OnBackgroundDoubleClicked() {
  // A ChaseStop of 0 means the chase is running, so the double-click asks it to stop; otherwise
  // the flag is cleared and a fresh worker is started.
  if (ChaseStop.load() == 0) {
    ChaseStop = kChaseStopRequested;
  } else {
    ChaseStop = 0;
    StartChaseWorker();
  }
}

void OnBackgroundRightReleased() {
  const platform::ScreenPoint cursor = platform::CursorPosition();
  platform::PopupMenu(platform::FindControl(MainWindow, kMenu), cursor.x + 3, cursor.y + 3);
}

void OnExitChosen() {
  EndProgram(0);
}

}  // namespace heartstage::stage
