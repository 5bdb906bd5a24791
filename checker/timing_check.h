// The show's timing: how long the painting of the heart and one round of the light take with its delays.
#pragma once

#include "checker/report.h"
#include "show/state.h"

namespace heartstage::checker {

void ReportTiming(const DelaysRecord& delays, Report& report);

}  // namespace heartstage::checker
