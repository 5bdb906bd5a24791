// The subtitle: its lines laid out as the subtitle label lays them out, the lines wider than the screen, and
// how long the scroll takes.
#pragma once

#include "checker/report.h"
#include "show/assets.h"

namespace heartstage::checker {

void CheckSubtitle(const ShowFolderContent& content, Report& report);

}  // namespace heartstage::checker
