// The picture button: a normal, a hot and a pressed picture, shaped by a transparent colour cut out of the
// picture on show; only the left mouse button presses it, which is its Clicked event.
// Not for use outside platform/.
#pragma once

#include "platform/control_widget.h"

namespace heartstage::platform::internal {

ControlWidget* MakePictureButton(const ControlForm& form, EventReporter report, QWidget* container);

}  // namespace heartstage::platform::internal
