// The size of the primary monitor of the X display the program was started on, asked of the X server itself
// (RandR), so that it is known even where the program runs with Qt's offscreen platform and sees no screen.
#pragma once

#include <optional>

namespace heartstage::platform {

struct MonitorSize {
  int width = 0;
  int height = 0;
};

// The primary monitor of $DISPLAY (or, where none is marked primary, its first monitor; where the server has
// no monitors to tell, its whole screen). Nothing when DISPLAY is unset or empty or the display does not
// answer.
std::optional<MonitorSize> PrimaryMonitorOfDisplay();

}  // namespace heartstage::platform
