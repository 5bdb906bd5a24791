// Windows keeps the display on while a thread of the program asks for it: the ask is the thread's state,
// so it is made and taken back on the user-interface thread.
#include "platform/windows_api.h"

#include <atomic>

#include "platform/screen_awake.h"

namespace heartstage::platform {
namespace {

std::atomic<bool> kept_awake{false};

}  // namespace

void KeepScreenAwake() {
  if (SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) != 0) {
    kept_awake = true;
  }
}

void LetScreenSleep() {
  // The system forgets the ask when the program ends in any case.
  if (kept_awake.exchange(false)) SetThreadExecutionState(ES_CONTINUOUS);
}

}  // namespace heartstage::platform
