// The label and the transparent label: a caption in the form's font and a text colour. The label (the
// subtitle) wraps its caption into centred rows on its background colour; the transparent one (the name)
// draws one centred line over what lies beneath it and lets the mouse through to it.
// Not for use outside platform/.
#pragma once

#include "platform/control_widget.h"

namespace heartstage::platform::internal {

ControlWidget* MakeLabel(const ControlForm& form, bool transparent, QWidget* container);

}  // namespace heartstage::platform::internal
