// The messages of the heart buttons: what each of the 30 buttons shows, by the stage's own rule.
#pragma once

#include <vector>

#include "checker/report.h"
#include "show/text.h"

namespace heartstage::checker {

// `judge_lines` is false when the file is not GBK: its lines are then judged after it is
// converted.
void CheckMessages(const std::vector<Text>& messages, bool judge_lines, Report& report);

}  // namespace heartstage::checker
