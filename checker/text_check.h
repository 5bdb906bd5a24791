// The show's text files: what they were saved as, their line ends, and --fix, which rewrites them as the show
// reads them.
#pragma once

#include <filesystem>
#include <ostream>

#include "checker/report.h"
#include "checker/show_files.h"

namespace heartstage::checker {

void CheckTextFile(const ShowFile& file, Report& report);
bool TextNeedsFix(const ShowFile& file);
// Rewrites one text file as GBK with CR LF line ends, the original kept beside it. Says what it did.
void FixTextFile(const std::filesystem::path& folder, const ShowFile& file, std::ostream& out);

}  // namespace heartstage::checker
