#include "platform/windows_api.h"

#include "platform/display_size.h"

namespace heartstage::platform {

std::optional<MonitorSize> PrimaryMonitorOfDisplay() {
  // The primary monitor's size in the screen's own pixels.
  const MonitorSize size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  return size;
}

}  // namespace heartstage::platform
