// The Qt application that the targets over the platform's pictures and fonts need, started once before the
// first input on the offscreen platform: no display, and the same application the show checker runs in.
// Call from LLVMFuzzerInitialize.
#pragma once

#include <cstdlib>

#include "platform/inspection.h"

namespace heartstage::fuzz {

inline void StartGuiSession() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Kept for the whole run: libFuzzer ends the process without returning to here.
  static platform::InspectionSession session;
}

}  // namespace heartstage::fuzz
