// The desktop on Windows: the system manages every window itself, so there is always a "window manager";
// shapes are window regions, set in the screen's own pixels as on X11.
#include "platform/windows_api.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstring>
#include <vector>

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

bool WindowManagerRuns() {
  return true;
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

void SetWindowShape(QWidget* window, const QRegion& device_region) {
  std::vector<RECT> rectangles;
  rectangles.reserve(static_cast<std::size_t>(device_region.rectCount()));
  for (const QRect& rectangle : device_region) {
    rectangles.push_back({rectangle.left(), rectangle.top(), rectangle.right() + 1, rectangle.bottom() + 1});
  }
  // One region from all the rectangles at once: RGNDATA's header followed by its rectangles.
  std::vector<char> data(sizeof(RGNDATAHEADER) + rectangles.size() * sizeof(RECT));
  auto* region_data = reinterpret_cast<RGNDATA*>(data.data());
  region_data->rdh.dwSize = sizeof(RGNDATAHEADER);
  region_data->rdh.iType = RDH_RECTANGLES;
  region_data->rdh.nCount = static_cast<DWORD>(rectangles.size());
  region_data->rdh.nRgnSize = static_cast<DWORD>(rectangles.size() * sizeof(RECT));
  const QRect bounds = device_region.boundingRect();
  region_data->rdh.rcBound = {bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
  if (!rectangles.empty())
    std::memcpy(region_data->Buffer, rectangles.data(), rectangles.size() * sizeof(RECT));
  HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), region_data);
  if (region == nullptr) region = CreateRectRgn(0, 0, 0, 0);
  // The window owns the region from here on.
  SetWindowRgn(HandleOf(window), region, TRUE);
}

void ClearWindowShape(QWidget* window) {
  SetWindowRgn(HandleOf(window), nullptr, TRUE);
}

}  // namespace heartstage::platform::internal
