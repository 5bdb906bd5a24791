#include "checker/timing_check.h"

#include <algorithm>

#include "checker/show_files.h"
#include "show/heart_layout.h"

namespace heartstage::checker {

void ReportTiming(const DelaysRecord& delays, Report& report) {
  report.Section("Timing");
  const double painting = (kHeartPointCount - 1) * std::max(delays.Painting, 0) / 1000.0;
  const double round = (kHeartPointCount - 1) * std::max(delays.Flicker, 0) / 1000.0;
  report.Line("The heart is painted in " + Duration(painting) + ", a button every " +
              std::to_string(std::max(delays.Painting, 0)) + " ms; then the name appears.");
  report.Line("The running light goes round the heart in " + Duration(round) + ", again and again.");
}

}  // namespace heartstage::checker
