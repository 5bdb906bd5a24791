// The program's top-level windows, opened from their forms: showing and activating them, destroying them,
// taking them off the screen at the ending, their system handles, the primary screen's size, and the event
// loop that runs while any of them is open.
#pragma once

#include <cstdint>

#include "platform/window_form.h"

class QWidget;

namespace heartstage::platform {

// Opens a window from its form: builds its controls, stores its identifier in `identifier` (the creation
// handler addresses its own window), runs the creation handler, then shows it if the form says visible.
// Returns the identifier, or 0 when the window could not be opened.
std::uint32_t OpenWindow(const WindowForm& form, std::uint32_t* identifier);

std::int32_t OpenWindowCount();

// Runs the event loop until the last window of the program has been destroyed.
void RunEventLoopWhileWindowsAreOpen();

// Handles every event waiting on the user-interface thread, then returns.
void LetPendingEventsThrough();

// Queues the window's destruction: it happens, with its about-to-be-destroyed handler, at the next event
// pass.
void DestroyWindow(std::uint32_t window);

// Takes every window off the screen at once, without running any handler; the process is about to end.
void HideAllWindowsForEnding();

// The system handle of a window (the X11 window identifier here).
std::uintptr_t SystemHandle(std::uint32_t window);

struct ScreenDimensions {
  std::int32_t width = 0;
  std::int32_t height = 0;
};
ScreenDimensions PrimaryScreenSize();

namespace internal {
// For the platform's own files.

// Shows a window, activating it through the window manager when it takes the keyboard.
void ShowWindow(std::uint32_t window);

// Puts the always-on-top windows back above the others, in case a window manager does not.
void RaiseTopmostWindows();

// The stage: the first window of the program on screen that takes the keyboard; null when there is none.
QWidget* StageWidget();
}  // namespace internal

}  // namespace heartstage::platform
