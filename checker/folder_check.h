// The show folder: reaching a folder of any name through the show's own code, listing it, and the report's
// section on which of the show's files it holds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "checker/report.h"
#include "checker/show_check.h"
#include "checker/show_files.h"

namespace heartstage::checker {

// The show reads its files from RunDirectory() + "/Default/...". A folder of another name is reached
// through a link named Default in a private temporary folder, so the show's own code reads it unchanged.
class ShowFolderAccess {
 public:
  explicit ShowFolderAccess(const std::filesystem::path& folder);
  ~ShowFolderAccess();
  ShowFolderAccess(const ShowFolderAccess&) = delete;
  ShowFolderAccess& operator=(const ShowFolderAccess&) = delete;

  // False when the link could not be made: nothing can be read through it.
  bool Ready() const { return ready_; }

 private:
  std::filesystem::path link_folder_;
  bool ready_ = true;
};

// The names in `folder`, sorted; nothing, with the reason, when it cannot be listed.
std::optional<std::vector<std::string>> ListFolder(const std::filesystem::path& folder, std::string& reason);
// Makes `report` say that `folder` cannot be checked, and why.
Verdict CannotRead(const std::filesystem::path& folder, const std::string& reason, Report& report);
ShowFile ExamineFile(const ShowFileRule& rule, const std::vector<std::string>& listing);
// The section "Files": each file, what the show makes of it, and the names the show does not use.
void ReportFiles(const std::vector<ShowFile>& files, const std::vector<std::string>& listing,
                 const ScreenSize& screen, Report& report);

}  // namespace heartstage::checker
