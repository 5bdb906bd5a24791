// The desktop on Windows: the system manages every window itself, so activation needs no window manager's
// help and a tool window has no taskbar button.
#include "platform/windows_api.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/desktop.h"

namespace heartstage::platform::internal {
namespace {

HWND HandleOf(QWidget* window) {
  return reinterpret_cast<HWND>(window->winId());
}

}  // namespace

QRect PrimaryScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

void MarkSkipTaskbar(QWidget* window) {
  // A tool window has no taskbar button; the window stays an ordinary one in every other way.
  const HWND handle = HandleOf(window);
  const LONG style = GetWindowLongA(handle, GWL_EXSTYLE);
  SetWindowLongA(handle, GWL_EXSTYLE, (style | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW);
}

void ActivateThroughManager(QWidget* window) {
  window->activateWindow();
  // Windows lets a program that has the foreground give it to another of its own windows.
  SetForegroundWindow(HandleOf(window));
}

// Only the X11 colour key shapes windows; on Windows the system keys them (SetColorKey), and a shape asked
// for is Qt's mask.
void SetWindowShape(QWidget* window, const QRegion& device_region) {
  window->setMask(device_region.isEmpty() ? QRegion(-1, -1, 1, 1) : device_region);
}

void ClearWindowShape(QWidget* window) {
  window->clearMask();
}

}  // namespace heartstage::platform::internal
