// The boxes and menus the stage opens over itself: the message box, the popup menu, and where the mouse
// cursor is for placing one.
#pragma once

#include <cstdint>

#include "show/state.h"
#include "show/text.h"

class QMessageBox;
class QString;

namespace heartstage::platform {

// A box with the message as plain text, a title, one OK button and no icon, above every other window;
// no owner, application-modal; the windows repaint while it is open. Returns when it is closed.
void ShowMessageBox(const Text& message, const Text& title);

// Pops up the items of `menu` at the screen point (x, y) and returns when the menu closes; a chosen item
// raises its Chosen event before this returns. Either mouse button chooses.
void PopupMenu(ControlRef menu, std::int32_t x, std::int32_t y);

// The mouse cursor's position on the screen.
struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
ScreenPoint CursorPosition();

namespace internal {
// Shows a box over the stage, application-modal and with the keyboard, and returns when it is closed; the
// keyboard then goes back to the window that had it. For the platform's own files.
void RunBoxOverTheStage(QMessageBox& box);

#ifdef _WIN32
// On Windows, boxes are the system's own: this shows one with an OK button, an error's icon where `error`
// says so, and returns when it is closed; the keyboard then goes back as above.
void ShowSystemBox(const QString& message, const QString& title, bool error);
#endif
}  // namespace internal

}  // namespace heartstage::platform
