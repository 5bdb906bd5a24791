// The settings of Config.ini as the show reads them: the name, the colour and the three delays, and the
// sections and keys the show does not read.
#pragma once

#include "checker/report.h"
#include "checker/show_files.h"
#include "show/assets.h"

namespace heartstage::checker {

void CheckSettings(const ShowFolderContent& content, const ShowFile& config, Report& report);

}  // namespace heartstage::checker
