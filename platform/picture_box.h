// The picture box: a picture stretched over the whole box, animated when the picture has frames, on the
// form's background colour where the picture is missing or transparent. Its double-clicks and right-button
// releases are its events.
// Not for use outside platform/.
#pragma once

#include "platform/control_widget.h"

namespace heartstage::platform::internal {

ControlWidget* MakePictureBox(const ControlForm& form, EventReporter report, QWidget* container);

}  // namespace heartstage::platform::internal
