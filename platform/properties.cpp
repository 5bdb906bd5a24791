/*
 * Carries out the stage's property reads and writes: each call runs its body on the user-interface
 * thread and waits for it, looks up the window or control record, and either handles the
 * properties shared by all kinds (place, size, visibility, tag and the window flags) here or hands
 * the number to the kind's ControlWidget. Place and size writes go through MoveControl, which
 * clamps them and converts a window's place from primary-monitor coordinates. Writes that a widget
 * accepts, and any change beyond a window move, mark the window's content changed. A read of a
 * missing control or of the wrong kind yields zero, false or the empty text.
 */
#include "platform/properties.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/color_key.h"
#include "platform/desktop.h"
#include "platform/registry_records.h"
#include "platform/stage_windows.h"
#include "platform/ui_thread.h"

namespace heartstage::platform {

using namespace internal;

namespace {

// With kPlaceLimit 32627, Clamp(40000, 0) gives 32627 and Clamp(-5, 0) gives 0, so sizes never
// turn negative.
std::int32_t Clamp(std::int32_t value, std::int32_t low) {
  return std::clamp(value, low, kPlaceLimit);
}

QWidget* WidgetOf(ControlRef control) {
  // Control number 0 stands for the window itself, whose widget lives in the window record.
  if (control.Control == 0) {
    WindowRecord* window = FindWindow(control.Window);
    return window ? window->widget.data() : nullptr;
  }
  ControlRecord* record = FindRecord(control);
  return record ? record->widget.data() : nullptr;
}

// The control's widget as its kind sees it, when it has one and is of `kind` (when given).
ControlWidget* ControlWidgetOf(ControlRef control, std::optional<ControlKind> kind) {
  ControlRecord* record = FindRecord(control);
  // The kind's interface is handed out only while the record still has its widget.
  if (!record || !record->widget || (kind && record->kind != *kind)) return nullptr;
  return record->control;
}

bool OfKind(ControlRef control, std::optional<ControlKind> kind) {
  // KindOf is asked rather than a control record, so the check applies to windows as well.
  return !kind || KindOf(control) == *kind;
}

}  // namespace

namespace detail {

void Write(ControlRef control, std::optional<ControlKind> kind, int number, std::int32_t value) {
  RunOnUserInterfaceThreadAndWait([&] {
    // Untyped integer writes are place and size only, passed to MoveControl so that clamping and
    // change notification happen there; other numbers are ignored.
    if (!kind) {
      switch (number) {
        case property::Left.number:
          MoveControl(control, {.left = value});
          return;
        case property::Top.number:
          MoveControl(control, {.top = value});
          return;
        case property::Width.number:
          MoveControl(control, {.width = value});
          return;
        case property::Height.number:
          MoveControl(control, {.height = value});
          return;
        default:
          return;
      }
    }
    ControlWidget* widget = ControlWidgetOf(control, kind);
    // Content is marked changed only when the widget reports that it took the number.
    if (widget && widget->WriteInt(number, value)) ContentChanged(control.Window);
  });
}

std::int32_t ReadInt(ControlRef control, std::optional<ControlKind> kind, int number) {
  std::int32_t value = 0;
  RunOnUserInterfaceThreadAndWait([&] {
    QWidget* widget = WidgetOf(control);
    if (!widget || !OfKind(control, kind)) return;
    if (!kind) {
      switch (number) {
        case property::Left.number:
          // The inverse of MoveControl's origin: with the primary monitor at x 1920, a window at
          // desktop x 2020 reads Left 100.
          value = widget->x() - (control.Control == 0 ? PrimaryScreenArea().x() : 0);
          return;
        case property::Top.number:
          value = widget->y() - (control.Control == 0 ? PrimaryScreenArea().y() : 0);
          return;
        case property::Width.number:
          // Width and Height come from the frame geometry, which for a top-level window includes
          // any frame.
          value = widget->frameGeometry().width();
          return;
        case property::Height.number:
          value = widget->frameGeometry().height();
          return;
        default:
          return;
      }
    }
    // A number the kind does not know reads as 0.
    if (ControlWidget* own = ControlWidgetOf(control, kind)) value = own->ReadInt(number).value_or(0);
  });
  return value;
}

void Write(ControlRef control, std::optional<ControlKind> kind, int number, bool value) {
  RunOnUserInterfaceThreadAndWait([&] {
    QWidget* widget = WidgetOf(control);
    if (!widget || !OfKind(control, kind)) return;
    if (number == property::Visible.number && !kind) {
      // Showing a window goes through ShowWindow; hiding it, or showing or hiding a control,
      // toggles the widget and marks the content changed.
      if (control.Control == 0 && value) {
        ShowWindow(control.Window);
      } else {
        widget->setVisible(value);
        ContentChanged(control.Window);
      }
      return;
    }
    // The remaining truth values belong to a window addressed as a window through a typed
    // reference.
    if (control.Control != 0 || kind != ControlKind::Window) return;
    // Not null: WidgetOf has just found this window through the same lookup.
    WindowRecord* window = FindWindow(control.Window);
    if (number == property::window::EscCloses.number) {
      window->esc_closes = value;
    } else if (number == property::window::AlwaysOnTop.number) {
      window->always_on_top = value;
      // Through the native window: QWidget::setWindowFlag would hide and re-map the window.
      if (QWindow* native = widget->windowHandle()) native->setFlag(Qt::WindowStaysOnTopHint, value);
      if (value) RaiseTopmostWindows();
    }
  });
}

bool ReadBool(ControlRef control, std::optional<ControlKind> kind, int number) {
  bool value = false;
  RunOnUserInterfaceThreadAndWait([&] {
    QWidget* widget = WidgetOf(control);
    if (!widget || !OfKind(control, kind)) return;
    if (number == property::Visible.number && !kind) {
      // isVisible is false also when an ancestor is hidden.
      value = widget->isVisible();
    } else if (control.Control == 0 && kind == ControlKind::Window) {
      const WindowRecord* window = FindWindow(control.Window);
      if (number == property::window::EscCloses.number) value = window->esc_closes;
      if (number == property::window::AlwaysOnTop.number) value = window->always_on_top;
    }
  });
  return value;
}

void Write(ControlRef control, std::optional<ControlKind> kind, int number, const Text& value) {
  RunOnUserInterfaceThreadAndWait([&] {
    ControlRecord* record = FindRecord(control);
    if (!record || (kind && record->kind != *kind)) return;
    // The tag is kept in the record for every kind and only through an untyped write; a typed
    // write of the same number goes to the widget.
    if (number == property::Tag.number && !kind) {
      record->tag = value;
      return;
    }
    if (ControlWidget* widget = ControlWidgetOf(control, kind)) widget->WriteText(number, value);
  });
}

Text ReadText(ControlRef control, std::optional<ControlKind> kind, int number) {
  Text value;
  RunOnUserInterfaceThreadAndWait([&] {
    ControlRecord* record = FindRecord(control);
    if (!record || (kind && record->kind != *kind)) return;
    if (number == property::Tag.number && !kind) {
      value = record->tag;
    } else if (ControlWidget* widget = ControlWidgetOf(control, kind)) {
      // A number the kind does not know reads as the empty text.
      value = widget->ReadText(number).value_or(Text());
    }
  });
  return value;
}

void Write(ControlRef control, std::optional<ControlKind> kind, int number, const ByteBuffer& value) {
  RunOnUserInterfaceThreadAndWait([&] {
    ControlWidget* widget = ControlWidgetOf(control, kind);
    if (widget && widget->WritePicture(number, value)) ContentChanged(control.Window);
  });
}

}  // namespace detail

void MoveControl(ControlRef control, const Placement& placement) {
  RunOnUserInterfaceThreadAndWait([&] {
    QWidget* widget = WidgetOf(control);
    if (!widget) return;
    // A window's place counts from the primary monitor's corner, wherever that monitor lies on the desktop.
    const QPoint origin = control.Control == 0 ? PrimaryScreenArea().topLeft() : QPoint();
    const QRect current = widget->geometry().translated(-origin);
    // Each field not given keeps its current value; places are clamped to plus or minus the limit,
    // sizes to between 0 and the limit.
    const QRect wanted(placement.left ? Clamp(*placement.left, -kPlaceLimit) : current.x(),
                       placement.top ? Clamp(*placement.top, -kPlaceLimit) : current.y(),
                       placement.width ? Clamp(*placement.width, 0) : current.width(),
                       placement.height ? Clamp(*placement.height, 0) : current.height());
    // An unchanged rectangle returns before any geometry, content or stacking work.
    if (wanted == current) return;
    widget->setGeometry(wanted.translated(origin));
    // Only a pure move of a window, with its size unchanged, goes on past this point.
    if (control.Control != 0 || wanted.size() != current.size()) {
      // Anything but a move changes what the window shows.
      ContentChanged(control.Window);
      return;
    }
    ShapeFollowsMove(control.Window);
    // Not null: WidgetOf found a widget for this window through the same lookup.
    const WindowRecord* window = FindWindow(control.Window);
    // A window manager restacks the windows it manages as it likes (a full-screen one above the rest); one
    // that bypasses it and should stay on top is put back each time it moves.
    if (window->always_on_top && !window->form->takes_focus && widget->isVisible()) widget->raise();
  });
}

}  // namespace heartstage::platform
