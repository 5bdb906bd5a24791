// The program's windows and controls by identifier: finding a control by name and knowing its kind, typed
// references to controls of one kind, copies of controls, and the control whose event is being handled.
// A window is control 0 of itself. User-interface thread, except where a routine says otherwise.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window_form.h"
#include "show/state.h"

namespace heartstage::platform {

// The control named `name` in `window`, or (0, 0) when there is none. The window itself has control 0.
ControlRef FindControl(std::uint32_t window, std::string_view name);
ControlKind KindOf(ControlRef control);
bool ControlExists(ControlRef control);

// A reference to a control of kind K: the kind's own properties can be written only through one (see
// properties.h). It stands for the same control as the untyped reference it converts to.
template <ControlKind K>
struct Control {
  ControlRef ref;
  // Implicit: a typed reference goes wherever an untyped one does.
  constexpr operator ControlRef() const { return ref; }
};

// The control named `name` in `window` when it is of kind K; otherwise (0, 0).
template <ControlKind K>
Control<K> Find(std::uint32_t window, std::string_view name) {
  const ControlRef found = FindControl(window, name);
  return {KindOf(found) == K ? found : ControlRef{}};
}

// `control` taken as one of kind K, without a look-up, so any thread may make one. The kind is checked where
// the reference is used, on the user-interface thread: a control of another kind is left alone.
template <ControlKind K>
constexpr Control<K> As(ControlRef control) {
  return {control};
}

inline Control<ControlKind::Window> WindowControl(std::uint32_t window) {
  return {{window, 0}};
}

// A new control made from the form of `original` (not its run-time settings): same kind, window and
// container, the original's handlers, directly behind the original in the stacking order. (0, 0) when it
// cannot be made. Any thread.
ControlRef CopyControl(ControlRef original);

// The control whose event is being handled, and its kind; (0, 0) outside a handler.
ControlRef EventSource();
ControlKind EventSourceKind();

}  // namespace heartstage::platform
