// The heart on the screen measured for: where its 30 buttons fall (and whether all of them are on the
// screen), and how long the painting of the heart and one round of the light take with the show's delays.
#pragma once

#include "checker/report.h"
#include "checker/show_files.h"
#include "show/state.h"

namespace heartstage::checker {

void ReportHeart(const DelaysRecord& delays, const ScreenSize& screen, Report& report);

}  // namespace heartstage::checker
