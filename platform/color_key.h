// Colour-keyed windows: a window with a colour key shows, and takes the mouse, only where its pixels differ
// from the key. Its shape is derived from the window's rendered content, again whenever that content
// changes (not when the window merely moves), and is cut to the primary monitor where the window reaches
// onto another one.
#pragma once

#include <cstdint>

#include "platform/window_form.h"

namespace heartstage::platform {

// The flag word of SetColorKey, numbered as the layered-window attributes of the show's own system.
inline constexpr std::uint32_t kUseColorKey = 0x1;
inline constexpr std::uint32_t kUseAlpha = 0x2;

// Gives the window with the system handle `handle` the colour key `key` (kUseColorKey in `flags`), or takes
// its key away (without it), and the opacity alpha / 255 when `flags` has kUseAlpha. False, changing
// nothing, when the handle is not one of our windows.
bool SetColorKey(std::uintptr_t handle, Color key, std::uint8_t alpha, std::uint32_t flags);

namespace internal {
// For the platform's own files.

// Tells a colour-keyed window that what it shows has changed, so its shape is derived again at the next
// event pass (once, however many changes come before it). Nothing for a window without a key.
void ContentChanged(std::uint32_t window);

// Called after a window moved without changing size: the shape moves with the window, and only one cut to
// the primary monitor must be cut again.
void ShapeFollowsMove(std::uint32_t window);
}  // namespace internal

}  // namespace heartstage::platform
