// The show folder: listing it, and the report's section on which of the show's files it holds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "checker/report.h"
#include "checker/show_check.h"
#include "checker/show_files.h"

namespace heartstage::checker {

// The names in `folder`, sorted; nothing, with the reason, when it cannot be listed.
std::optional<std::vector<std::string>> ListFolder(const std::filesystem::path& folder, std::string& reason);
// Makes `report` say that `folder` cannot be checked, and why.
Verdict CannotRead(const std::filesystem::path& folder, const std::string& reason, Report& report);
ShowFile ExamineFile(const ShowFileRule& rule, const std::vector<std::string>& listing);
// The section "Files": each file, what the show makes of it, and the names the show does not use.
void ReportFiles(const std::vector<ShowFile>& files, const std::vector<std::string>& listing,
                 const ScreenSize& screen, Report& report);

}  // namespace heartstage::checker
