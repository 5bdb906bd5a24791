/*
 * Opens its own Xlib connection to $DISPLAY, apart from Qt, and takes the default screen's size as
 * the fallback answer. Where the server has RandR 1.5 or later, a monitor's size replaces it. The
 * connection closes through the unique_ptr when the function returns.
 */
#include "platform/display_size.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <memory>

namespace heartstage::platform {

std::optional<MonitorSize> PrimaryMonitorOfDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return std::nullopt;
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(name), XCloseDisplay);
  if (!display) return std::nullopt;
  const int screen = DefaultScreen(display.get());
  MonitorSize size{DisplayWidth(display.get(), screen), DisplayHeight(display.get(), screen)};

  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  // Monitors came with RandR 1.5; an older server tells only its whole screen.
  if (!XRRQueryExtension(display.get(), &event_base, &error_base) ||
      !XRRQueryVersion(display.get(), &major, &minor) || major < 1 || (major == 1 && minor < 5)) {
    return size;
  }
  int count = 0;
  // Asks only for active monitors (the True argument).
  XRRMonitorInfo* monitors = XRRGetMonitors(display.get(), RootWindow(display.get(), screen), True, &count);
  if (monitors == nullptr) return size;
  // Starts with the first monitor, so a server that marks none as primary still yields one; an
  // empty list leaves the whole-screen size.
  const XRRMonitorInfo* chosen = count > 0 ? &monitors[0] : nullptr;
  for (int i = 0; i < count; ++i) {
    if (monitors[i].primary) {
      chosen = &monitors[i];
      break;
    }
  }
  // A chosen monitor reporting zero width or height keeps the whole-screen size.
  if (chosen != nullptr && chosen->width > 0 && chosen->height > 0) size = {chosen->width, chosen->height};
  XRRFreeMonitors(monitors);
  return size;
}

}  // namespace heartstage::platform
