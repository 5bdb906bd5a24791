// heartstage-check: reads a show folder with the show's own loading code and tells whoever prepares the
// show, in plain language, what the show will do with each file, and warns of the pitfalls that silently
// give a wrong show, each with its fix. With --fix it first rewrites the text files as the show reads them.
#pragma once

#include <filesystem>

#include "checker/report.h"
#include "checker/show_files.h"

namespace heartstage::checker {

// A message line longer than this would not fit the report's line; the show's message box shows it whole.
inline constexpr int kMessageReportCharacters = 48;

struct CheckOptions {
  std::filesystem::path folder;
  bool fix = false;
  // The screen the show is measured for, and where that size came from.
  ScreenSize screen;
  ScreenSource screen_source = ScreenSource::Common;
};

// Checks the show in `options.folder` (or in the folder Default it holds, when it is not a show itself),
// after rewriting its text files when `options.fix` asks, into `report`. Needs an InspectionSession for the
// pictures and the font.
Verdict CheckShow(const CheckOptions& options, Report& report);

// The folder Default beside this program file, where the show looks for its files.
std::filesystem::path DefaultShowFolder();

}  // namespace heartstage::checker
