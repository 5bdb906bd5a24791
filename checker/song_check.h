// The song: whether the player finds MP3 sound in it, and how long it plays before it starts again.
#pragma once

#include "checker/report.h"
#include "checker/show_files.h"

namespace heartstage::checker {

void CheckSong(const ShowFile& file, Report& report);

}  // namespace heartstage::checker
