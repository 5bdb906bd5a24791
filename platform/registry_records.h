// The registry's records of the windows and controls, as the platform's own files reach them; implemented
// in registry.cpp with the public side in registry.h.
// Not for use outside platform/.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/control_widget.h"
#include "platform/window_form.h"
#include "show/state.h"

namespace heartstage::platform::internal {

struct ControlRecord {
  ControlKind kind = ControlKind::PictureBox;
  std::uint32_t identifier = 0;
  const ControlForm* form = nullptr;  // points into the window's form
  // The control whose handlers this one runs: itself, or the original of a copy.
  std::uint32_t handlers_of = 0;
  QPointer<QWidget> widget;          // none for menus and menu items
  ControlWidget* control = nullptr;  // the same widget as its kind sees it; only while `widget` is there
  Text tag;
};

struct WindowRecord {
  std::uint32_t identifier = 0;
  std::unique_ptr<WindowForm> form;
  QPointer<QWidget> widget;
  std::map<std::uint32_t, ControlRecord> controls;
  std::uint32_t last_control = 0;
  bool always_on_top = false;
  bool esc_closes = false;
  // Its about-to-be-destroyed handler has run: the window counts as gone while its widget waits to go.
  bool destroying = false;
};

// Every window, the destroying ones included.
std::map<std::uint32_t, WindowRecord>& Windows();

// A new window's record for `form`, with a fresh identifier and no widget yet.
WindowRecord& AddWindow(const WindowForm& form);

// Builds a control of `window` from `form` (which must outlive it) inside `container`, with a fresh
// identifier, running the handlers of control `handlers_of` (0: its own), and records it.
ControlRecord& AddControl(WindowRecord& window, const ControlForm& form, QWidget* container,
                          std::uint32_t handlers_of = 0);

// The records of a window or control that exists and is not going; null otherwise.
WindowRecord* FindWindow(std::uint32_t window);
ControlRecord* FindRecord(ControlRef control);

// Runs the handler bound to `event` of the control (or of the control it was copied from), reporting the
// control as the source of the event. Dropped once an ending has begun.
void RaiseEvent(std::uint32_t window, std::uint32_t control, Event event);

}  // namespace heartstage::platform::internal
