// What the registry and the property code need from the widget of a control, whatever its kind: the widget
// itself, and the reading and writing of the control's own numbered properties. Each kind answers only for
// its own numbers; the numbers every kind has (place, size, tag, visibility) are not asked of it. A widget
// reports its events through the callback it is made with, and never knows which window or control it is.
// Not for use outside platform/.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/window_form.h"
#include "show/text.h"

class QWidget;

namespace heartstage::platform::internal {

using EventReporter = std::function<void(Event)>;

class ControlWidget {
 public:
  virtual ~ControlWidget() = default;
  virtual QWidget* Widget() = 0;

  // Each returns false, or nothing, and changes nothing when this kind has no property of that number.
  // A write returns true when it was taken.
  virtual bool WriteInt(int /*number*/, std::int32_t /*value*/) { return false; }
  virtual std::optional<std::int32_t> ReadInt(int /*number*/) const { return std::nullopt; }
  virtual bool WriteText(int /*number*/, const Text& /*value*/) { return false; }
  virtual std::optional<Text> ReadText(int /*number*/) const { return std::nullopt; }
  // The whole content of an image file; an empty buffer means no picture.
  virtual bool WritePicture(int /*number*/, const ByteBuffer& /*picture*/) { return false; }
};

// Builds the widget of a control from its form inside `container`, placed and shown as the form says; null
// for the kinds without one (menus and their items).
ControlWidget* MakeControlWidget(const ControlForm& form, EventReporter report, QWidget* container);

}  // namespace heartstage::platform::internal
