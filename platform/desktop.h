// How the program's top-level windows meet the desktop they run on: the hints a window manager reads (no
// taskbar entry), activation through the manager, the primary monitor, and window shapes set in the
// screen's own pixels. On X11 this talks to the server directly where Qt has no call for it; elsewhere (the
// offscreen platform of tests) it falls back to what Qt offers.
// Not for use outside platform/.
#pragma once

#include <QRect>
#include <QRegion>

class QWidget;

namespace heartstage::platform::internal {

// The primary monitor in Qt's logical pixels, with its place on the whole desktop.
QRect PrimaryScreenArea();

// True when a window manager runs on the display.
bool WindowManagerRuns();

// Marks a top-level window, before it is first shown, as one a taskbar or pager does not list.
void MarkSkipTaskbar(QWidget* window);

// Asks for the window to become the active one, as a pager or a click would: window managers that keep the
// keyboard with the application that had it (focus-stealing prevention) let such a request through. Asks
// again a few times while the manager maps the window, until it is active or about two seconds have passed.
void ActivateThroughManager(QWidget* window);

// Sets a top-level window's shape to `device_region`, given in the screen's own pixels relative to the
// window's top-left corner (a scaled screen has more of them than Qt's logical pixels). Only the pixels of
// the region are drawn and take the mouse; an empty region shows nothing.
void SetWindowShape(QWidget* window, const QRegion& device_region);
void ClearWindowShape(QWidget* window);

}  // namespace heartstage::platform::internal
