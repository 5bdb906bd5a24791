// The subtitle overlay: SubtitleWindow, colour-keyed so that only its letters show, parked below the screen
// when it is created and rolled up over the stage like film credits at the start of the show.
#pragma once

#include <cstdint>

#include "platform/window_form.h"

namespace heartstage::stage {

void OnSubtitleWindowCreated();

// Makes `window` (a system handle) a layered window whose pixels of `key` are not drawn and take no mouse
// input. An alpha of 0 counts as 255. True when the attributes were taken.
bool MakeColorKeyed(std::uintptr_t window, platform::Color key, std::uint8_t alpha, std::uint32_t flags);

// Moves the overlay up one pixel a step, with an event pass and a wait of Delays.Subtitle every step, until
// the text has left the top of the screen; then asks for the overlay's destruction.
void ScrollSubtitle();

}  // namespace heartstage::stage
