/*
 * Builds the widget of one control according to its kind: labels get a flag choosing the
 * transparent variant, and only picture boxes and picture buttons receive the event reporter. The
 * new widget is then given the form's rectangle and visibility.
 */
#include "platform/control_widget.h"

#include <QWidget>
#include <utility>

#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/picture_button.h"

namespace heartstage::platform::internal {

ControlWidget* MakeControlWidget(const ControlForm& form, EventReporter report, QWidget* container) {
  ControlWidget* control = nullptr;
  switch (form.kind) {
    case ControlKind::PictureBox:
      control = MakePictureBox(form, std::move(report), container);
      break;
    case ControlKind::Label:
      control = MakeLabel(form, false, container);
      break;
    case ControlKind::TransparentLabel:
      control = MakeLabel(form, true, container);
      break;
    case ControlKind::PictureButton:
      control = MakePictureButton(form, std::move(report), container);
      break;
    // These kinds have no widget of their own here, and returning early keeps the geometry step
    // below from dereferencing a null control.
    case ControlKind::Window:
    case ControlKind::Menu:
    case ControlKind::MenuItem:
      return nullptr;
  }
  QWidget* widget = control->Widget();
  widget->setGeometry(form.left, form.top, form.width, form.height);
  widget->setVisible(form.visible);
  return control;
}

}  // namespace heartstage::platform::internal
