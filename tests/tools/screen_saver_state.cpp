// Prints the X screen saver's state ("on", "off" or "disabled") and the milliseconds since the last input,
// as the MIT-SCREEN-SAVER extension reports them: screen_saver_state -> "off 1234"
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "screen_saver_state: cannot connect to the X server\n");
    return 1;
  }
  int event_base = 0;
  int error_base = 0;
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (info == nullptr || !XScreenSaverQueryExtension(display, &event_base, &error_base) ||
      !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) {
    std::fprintf(stderr, "screen_saver_state: the X server has no screen saver extension\n");
    return 1;
  }
  const char* state = info->state == ScreenSaverOn    ? "on"
                      : info->state == ScreenSaverOff ? "off"
                                                      : "disabled";
  std::printf("%s %lu\n", state, info->idle);
  XFree(info);
  XCloseDisplay(display);
  return 0;
}
