// What the viewer can do to the running show: click a heart button for its message, double-click the
// background to pause or resume the chase, right-click it for the menu whose one item ends the program.
// (Esc closes the stage once the heart is complete; the window does that itself.) The handlers run from the
// event loop and also inside the event passes of the subtitle scroll and the painting.
#pragma once

namespace heartstage::stage {

void OnHeartButtonClicked();
void OnBackgroundDoubleClicked();
void OnBackgroundRightReleased();
void OnExitChosen();

}  // namespace heartstage::stage
