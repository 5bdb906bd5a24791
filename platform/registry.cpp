/*
 * Keeps the window records in a map keyed by a counter-issued identifier, and each window keeps
 * its own map of control records with its own counter. Look-ups treat a window marked destroying
 * as gone, along with all of its controls. An event from a control widget runs the binding named
 * after the control whose handlers it uses, so a copy fires its original's handler. The event
 * source is set only while that handler runs. Copies are built on the user-interface thread
 * through a hand-off that waits for it.
 */
#include "platform/registry.h"

#include <QWidget>
#include <string>

#include "platform/dispatch.h"
#include "platform/registry_records.h"
#include "platform/ui_thread.h"

namespace heartstage::platform {
namespace internal {
namespace {

std::map<std::uint32_t, WindowRecord> windows;
std::uint32_t last_window = 0;

// Saved and restored around each handler in RaiseEvent, so a handler that raises another event
// sees its own source again once the inner handler returns.
ControlRef event_source;
ControlKind event_source_kind = ControlKind::Window;

}  // namespace

std::map<std::uint32_t, WindowRecord>& Windows() {
  return windows;
}

WindowRecord& AddWindow(const WindowForm& form) {
  // Pre-increment, so the first window gets 1 and 0 stays free to mean no window.
  const std::uint32_t identifier = ++last_window;
  WindowRecord& window = windows[identifier];
  window.identifier = identifier;
  window.form = std::make_unique<WindowForm>(form);
  window.always_on_top = form.always_on_top;
  window.esc_closes = form.esc_closes;
  return window;
}

ControlRecord& AddControl(WindowRecord& window, const ControlForm& form, QWidget* container,
                          std::uint32_t handlers_of) {
  // Starts at 1 in each window, since control 0 stands for the window itself.
  const std::uint32_t identifier = ++window.last_control;
  ControlRecord& record = window.controls[identifier];
  record.kind = form.kind;
  record.identifier = identifier;
  // A pointer, not a copy: the form must outlive the record.
  record.form = &form;
  // For example, the fifth control made with 0 gets handlers_of 5, and a copy of it made later
  // also gets 5.
  record.handlers_of = handlers_of != 0 ? handlers_of : identifier;
  record.tag = form.tag;
  const std::uint32_t window_identifier = window.identifier;
  // The callback captures identifiers rather than references, so an event raised after the record
  // is gone is dropped by RaiseEvent.
  record.control = MakeControlWidget(
      form,
      [window_identifier, identifier](Event event) { RaiseEvent(window_identifier, identifier, event); },
      container);
  record.widget = record.control ? record.control->Widget() : nullptr;
  return record;
}

WindowRecord* FindWindow(std::uint32_t window) {
  auto found = windows.find(window);
  return found == windows.end() || found->second.destroying ? nullptr : &found->second;
}

ControlRecord* FindRecord(ControlRef control) {
  WindowRecord* window = FindWindow(control.Window);
  if (!window) return nullptr;
  auto found = window->controls.find(control.Control);
  return found == window->controls.end() ? nullptr : &found->second;
}

void RaiseEvent(std::uint32_t window, std::uint32_t control, Event event) {
  WindowRecord* record = FindWindow(window);
  if (!record) return;
  std::string_view name;
  ControlKind kind = ControlKind::Window;
  if (control != 0) {
    ControlRecord* source = FindRecord({window, control});
    // For a copy this finds the original, whose form names the binding; if the original is gone,
    // the event is dropped.
    ControlRecord* bound = source ? FindRecord({window, source->handlers_of}) : nullptr;
    if (!bound) return;
    name = bound->form->name;
    // The kind is the source's own, even though the name comes from the original.
    kind = source->kind;
  }
  for (const EventBinding& binding : record->form->bindings) {
    // Only the first matching binding runs; the return below ends the search.
    if (binding.event != event || binding.control != name) continue;
    const ControlRef outer_source = event_source;
    const ControlKind outer_kind = event_source_kind;
    event_source = {window, control};
    event_source_kind = kind;
    RunHandler(binding.handler);
    event_source = outer_source;
    event_source_kind = outer_kind;
    return;
  }
}

}  // namespace internal

using namespace internal;

ControlRef FindControl(std::uint32_t window, std::string_view name) {
  WindowRecord* record = FindWindow(window);
  if (!record) return {};
  for (const auto& [identifier, control] : record->controls) {
    // The handlers_of check skips copies, which share the original's form and name, so only the
    // original is returned.
    if (control.form->name == name && control.handlers_of == identifier) return {window, identifier};
  }
  return {};
}

ControlKind KindOf(ControlRef control) {
  if (control.Control == 0) return ControlKind::Window;
  const ControlRecord* record = FindRecord(control);
  return record ? record->kind : ControlKind::Window;
}

bool ControlExists(ControlRef control) {
  return control.Control == 0 ? FindWindow(control.Window) != nullptr : FindRecord(control) != nullptr;
}

ControlRef CopyControl(ControlRef original) {
  ControlRef copy;
  RunOnUserInterfaceThreadAndWait([&] {
    WindowRecord* window = FindWindow(original.Window);
    ControlRecord* source = FindRecord(original);
    if (!window || !source || !source->widget) return;
    QWidget* source_widget = source->widget.data();
    ControlRecord& record =
        AddControl(*window, *source->form, source_widget->parentWidget(), source->handlers_of);
    // A record without a widget is erased again, so no half-made copy stays listed.
    if (!record.widget) {
      window->controls.erase(record.identifier);
      return;
    }
    record.widget->stackUnder(source_widget);
    copy = {original.Window, record.identifier};
  });
  return copy;
}

ControlRef EventSource() {
  return event_source;
}

ControlKind EventSourceKind() {
  return event_source_kind;
}

}  // namespace heartstage::platform
