/*
 * Works out, for each file the show expects, what the folder holds under that name, then writes
 * the report's "Files" section from those findings. ListFolder's sorted names feed both steps:
 * ExamineFile uses them to find a name that differs only in capitals, and ReportFiles uses them to
 * list the names no show file accounts for. ExamineFile sets a Presence on each ShowFile.
 * ReportFile turns every Presence except Found into one status line and one keyed warning, and
 * passes Found files to the check for their kind. CannotRead covers the case where the folder
 * cannot be listed at all.
 */
#include "checker/folder_check.h"

#include <algorithm>
#include <system_error>

#include "checker/picture_check.h"
#include "checker/show_check.h"
#include "checker/show_files.h"
#include "checker/song_check.h"
#include "checker/text_check.h"
#include "checker/translate.h"
#include "show/assets.h"

namespace heartstage::checker {

namespace fs = std::filesystem;

namespace {

// Every warning's key is the file's name plus a suffix naming the case ("Song.mp3:missing", for
// example), so each problem a file can have gets its own key.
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
      // Reached only for a kind that none of the cases above names; nothing is reported for it.
      return;
    case Presence::Missing:
      report.Line(Padded(file.name, 17) + Say(Check::tr("missing", "a show file")));
      report.Warn(Say(Check::tr("%1 is missing: %2."), file.name, file.rule->without_it),
                  Say(Check::tr("Add %1, which holds %2."), file.name, file.rule->holds),
                  file.name + ":missing");
      return;
    case Presence::OtherCase:
      report.Line(Padded(file.name, 17) + Say(Check::tr("missing; there is %1"), file.other_case_name));
      report.Warn(Say(Check::tr("There is no %1, only %2: the show looks for the name exactly as written, "
                                "capitals included, so %3."),
                      file.name, file.other_case_name, file.rule->without_it),
                  Say(Check::tr("Rename %1 to %2."), file.other_case_name, file.name),
                  file.name + ":name-case");
      return;
    case Presence::NotAFile:
      report.Line(Padded(file.name, 17) + Say(Check::tr("not a file (a folder?)")));
      report.Warn(Say(Check::tr("%1 is not a file: %2."), file.name, file.rule->without_it),
                  Say(Check::tr("Replace it with a file that holds %1."), file.rule->holds),
                  file.name + ":not-a-file");
      return;
    case Presence::Empty:
      report.Line(Padded(file.name, 17) + Say(Check::tr("empty", "a show file")));
      report.Warn(Say(Check::tr("%1 is empty: %2."), file.name, file.rule->without_it),
                  Say(Check::tr("It should hold %1."), file.rule->holds), file.name + ":empty");
      return;
    case Presence::TooLarge: {
      // Both sizes go through Megabytes, so the warning compares the file with the limit
      // LargestShowFile gives for that file's relative path, in the same unit.
      const std::string size = Megabytes(static_cast<std::int64_t>(file.size));
      const std::string largest = Megabytes(static_cast<std::int64_t>(LargestShowFile(file.rule->relative)));
      report.Line(Padded(file.name, 17) + Say(Check::tr("found, %1 MB, too large for the show"), size));
      report.Warn(
          Say(Check::tr("%1 is %2 MB, more than the %3 MB the show reads of such a file, so it leaves it "
                        "out: %4."),
              file.name, size, largest, file.rule->without_it),
          Say(Check::tr("Make it smaller than %1 MB and save it again."), largest), file.name + ":too-large");
      return;
    }
    case Presence::Unreadable:
      report.Line(Padded(file.name, 17) + Say(Check::tr("cannot be read", "a show file")));
      report.Warn(Say(Check::tr("%1 cannot be read: %2."), file.name, file.rule->without_it),
                  Say(Check::tr("Let everyone read it (chmod a+r %1)."), file.name),
                  file.name + ":unreadable");
      return;
  }
}

}  // namespace

ShowFile ExamineFile(const ShowFileRule& rule, const std::vector<std::string>& listing) {
  ShowFile file;
  file.rule = &rule;
  file.name = std::string(ShowFileName(rule.relative));
  const std::string path = AssetPath(rule.relative);
  // The bytes are read before the status is taken, for every rule, capped at the size the show
  // reads of that file.
  file.bytes = ReadAssetFile(path, LargestShowFile(rule.relative));
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Any error from fs::status also leaves the status not existing, so a file whose status cannot
  // be taken is handled like a missing one. Presence then stays as ShowFile starts it, unless the
  // case search below changes it.
  if (!fs::exists(status)) {
    // Because the listing is sorted, the first name that matches ignoring case is the one reported
    // when several do.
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
  } else if (file.size = fs::file_size(path, error); !error && file.size == 0) {
    file.presence = Presence::Empty;
  } else if (!error && file.size > LargestShowFile(rule.relative)) {
    file.presence = Presence::TooLarge;
  } else if (file.bytes.empty()) {
    file.presence = Presence::Unreadable;
  } else {
    file.presence = Presence::Found;
  }
  return file;
}

// A listed name counts as used when it equals a show file's name, or when it is the other-case
// name an OtherCase file found. That keeps "msgbox.txt", already warned about as the wrongly cased
// MsgBox.txt, out of the unused list. The unused names are joined with ", " in listing order.
void ReportFiles(const std::vector<ShowFile>& files, const std::vector<std::string>& listing,
                 const ScreenSize& screen, Report& report) {
  report.Section(Say(Check::tr("Files")));
  for (const ShowFile& file : files) ReportFile(file, screen, report);
  std::string unused;
  for (const std::string& name : listing) {
    const bool used = std::any_of(files.begin(), files.end(), [&](const ShowFile& file) {
      return file.name == name || (file.presence == Presence::OtherCase && file.other_case_name == name);
    });
    if (!used) unused += (unused.empty() ? "" : ", ") + name;
  }
  if (!unused.empty()) report.Line(Say(Check::tr("Not used by the show: %1"), unused));
}

// Only a failure to open the folder is reported through `reason`. Every entry, folders included,
// goes into the result, and the names are sorted in plain byte order.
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

Verdict CannotRead(const fs::path& folder, const std::string& reason, Report& report) {
  std::vector<std::string> sentences = {
      Say(Check::tr("Cannot check the show in %1: %2."), folder.string(), reason)};
  // A show folder in the wrong letter case is the commonest reason on Linux.
  std::error_code error;
  // The hint is looked for only when the folder's own last name is exactly kShowFolderName. Each
  // differently cased folder beside it adds one sentence. If the parent cannot be listed, the loop
  // runs zero times and only the first sentence is given.
  if (folder.filename() == kShowFolderName) {
    for (const auto& entry : fs::directory_iterator(folder.parent_path(), error)) {
      const std::string name = entry.path().filename().string();
      if (name != kShowFolderName && SameIgnoringCase(name, kShowFolderName) && entry.is_directory(error)) {
        sentences.push_back(
            Say(Check::tr("There is a folder %1 beside it: the show looks for Default exactly, "
                          "capitals included. Rename it to Default."),
                name));
      }
    }
  }
  report.CannotRead(std::move(sentences));
  return Verdict::CannotRead;
}

}  // namespace heartstage::checker
