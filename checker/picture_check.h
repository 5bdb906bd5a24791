// The stage's pictures: whether the show can decode them, their size, and the button pictures' key colour.
#pragma once

#include "checker/report.h"
#include "checker/show_files.h"

namespace heartstage::checker {

void CheckPicture(const ShowFile& file, Report& report);

}  // namespace heartstage::checker
