#include "checker/folder_check.h"

#include <stdlib.h>

#include <algorithm>
#include <system_error>

#include "checker/picture_check.h"
#include "checker/show_check.h"
#include "checker/show_files.h"
#include "checker/song_check.h"
#include "checker/text_check.h"
#include "show/assets.h"

namespace heartstage::checker {

namespace fs = std::filesystem;

namespace {

void ReportFile(const ShowFile& file, const ScreenSize& screen, Report& report) {
  switch (file.presence) {
    case Presence::Found:
      switch (file.rule->kind) {
        case FileKind::Settings:
        case FileKind::Text:
          CheckTextFile(file, report);
          return;
        case FileKind::Background:
        case FileKind::ButtonPicture:
          CheckPicture(file, screen, report);
          return;
        case FileKind::Song:
          CheckSong(file, report);
          return;
      }
      return;
    case Presence::Missing:
      report.Line(Padded(file.name, 17) + "missing");
      report.Warn(file.name + " is missing: " + file.rule->without_it + ".",
                  "Add " + file.name + ", which holds " + file.rule->holds + ".");
      return;
    case Presence::OtherCase:
      report.Line(Padded(file.name, 17) + "missing; there is " + file.other_case_name);
      report.Warn("There is no " + file.name + ", only " + file.other_case_name +
                      ": the show looks for the name exactly as written, capitals included, so " +
                      file.rule->without_it + ".",
                  "Rename " + file.other_case_name + " to " + file.name + ".");
      return;
    case Presence::NotAFile:
      report.Line(Padded(file.name, 17) + "not a file (a folder?)");
      report.Warn(file.name + " is not a file: " + file.rule->without_it + ".",
                  "Replace it with a file that holds " + file.rule->holds + ".");
      return;
    case Presence::Empty:
      report.Line(Padded(file.name, 17) + "empty");
      report.Warn(file.name + " is empty: " + file.rule->without_it + ".",
                  "It should hold " + file.rule->holds + ".");
      return;
    case Presence::Unreadable:
      report.Line(Padded(file.name, 17) + "cannot be read");
      report.Warn(file.name + " cannot be read: " + file.rule->without_it + ".",
                  "Let everyone read it (chmod a+r " + file.name + ").");
      return;
  }
}

}  // namespace

ShowFolderAccess::ShowFolderAccess(const fs::path& folder) {
  if (folder.filename() == kShowFolderName) {
    const std::string parent = folder.parent_path().string();
    UseRunDirectory(parent == "/" ? std::string() : parent);
    return;
  }
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / "heartstage-check-XXXXXX").string();
  if (error || mkdtemp(pattern.data()) == nullptr) {
    ready_ = false;
    return;
  }
  link_folder_ = pattern;
  fs::create_directory_symlink(folder, link_folder_ / kShowFolderName, error);
  ready_ = !error;
  UseRunDirectory(link_folder_.string());
}

ShowFolderAccess::~ShowFolderAccess() {
  std::error_code ignored;
  if (!link_folder_.empty()) fs::remove_all(link_folder_, ignored);
}

ShowFile ExamineFile(const ShowFileRule& rule, const std::vector<std::string>& listing) {
  ShowFile file;
  file.rule = &rule;
  file.name = std::string(rule.relative.substr(rule.relative.rfind('/') + 1));
  const std::string path = AssetPath(rule.relative);
  file.bytes = ReadAssetFile(path);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) {
    const auto other = std::find_if(listing.begin(), listing.end(), [&](const std::string& name) {
      return SameIgnoringCase(name, file.name);
    });
    if (other != listing.end()) {
      file.presence = Presence::OtherCase;
      file.other_case_name = *other;
    }
    return file;
  }
  if (!fs::is_regular_file(status)) {
    file.presence = Presence::NotAFile;
  } else if (fs::file_size(path, error) == 0) {
    file.presence = Presence::Empty;
  } else if (file.bytes.empty()) {
    file.presence = Presence::Unreadable;
  } else {
    file.presence = Presence::Found;
  }
  return file;
}

void ReportFiles(const std::vector<ShowFile>& files, const std::vector<std::string>& listing,
                 const ScreenSize& screen, Report& report) {
  report.Section("Files");
  for (const ShowFile& file : files) ReportFile(file, screen, report);
  std::string unused;
  for (const std::string& name : listing) {
    const bool used = std::any_of(files.begin(), files.end(), [&](const ShowFile& file) {
      return file.name == name || (file.presence == Presence::OtherCase && file.other_case_name == name);
    });
    if (!used) unused += (unused.empty() ? "" : ", ") + name;
  }
  if (!unused.empty()) report.Line("Not used by the show: " + unused);
}

std::optional<std::vector<std::string>> ListFolder(const fs::path& folder, std::string& reason) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    reason = error.message();
    return std::nullopt;
  }
  for (const fs::directory_entry& entry : entries) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

Verdict CannotRead(const fs::path& folder, const std::string& reason, std::ostream& out) {
  out << "Cannot check the show in " << folder.string() << ": " << reason << ".\n";
  // A show folder in the wrong letter case is the commonest reason on Linux.
  std::error_code error;
  if (folder.filename() == kShowFolderName) {
    for (const auto& entry : fs::directory_iterator(folder.parent_path(), error)) {
      const std::string name = entry.path().filename().string();
      if (name != kShowFolderName && SameIgnoringCase(name, kShowFolderName) && entry.is_directory(error)) {
        out << "There is a folder " << name << " beside it: the show looks for " << kShowFolderName
            << " exactly, capitals included. Rename it to " << kShowFolderName << ".\n";
      }
    }
  }
  return Verdict::CannotRead;
}

}  // namespace heartstage::checker
