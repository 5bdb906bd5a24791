// The subtitle: its lines laid out as the subtitle label lays them out on the screen measured for, the lines
// wider than the screen, and how long the scroll takes.
#pragma once

#include "checker/report.h"
#include "checker/show_files.h"
#include "show/assets.h"

namespace heartstage::checker {

void CheckSubtitle(const ShowFolderContent& content, const ScreenSize& screen, Report& report);

}  // namespace heartstage::checker
