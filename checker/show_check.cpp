/*
 * Runs the whole check of one show folder. It settles which folder is meant, stepping into a
 * Default folder inside it when that is what the given folder holds. With --fix it first rewrites
 * the files that need it. It then reads the folder again and hands each part to its own check, in
 * the order the report gives them. Every finding goes through Report: About names the folder and
 * screen, Section and Line give the findings, Warn gives the pitfalls, and FixLine gives the --fix
 * results. UseShowFolder is called before any fix and before ReadShowFolderAt, so the show's own
 * loading code works on the settled folder.
 */
#include "checker/show_check.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "checker/folder_check.h"
#include "checker/message_check.h"
#include "checker/picture_check.h"
#include "checker/settings_check.h"
#include "checker/show_files.h"
#include "checker/subtitle_check.h"
#include "checker/text_check.h"
#include "checker/text_files.h"
#include "checker/timing_check.h"
#include "checker/translate.h"

namespace heartstage::checker {

namespace fs = std::filesystem;

namespace {

// A folder that holds none of the show's files but a folder Default: the folder that holds the program,
// given by mistake for the show folder beside it.
bool HoldsShowFolderInstead(const fs::path& folder, const std::vector<std::string>& listing) {
  // True when at least one listed name matches the path of any show file, with letter case
  // ignored, so a show saved in other letter case still counts as a show.
  const bool holds_show_file = std::any_of(listing.begin(), listing.end(), [](const std::string& name) {
    return std::any_of(ShowFiles().begin(), ShowFiles().end(),
                       [&](const ShowFileRule& rule) { return SameIgnoringCase(name, rule.relative); });
  });
  // With an error code, a path that cannot be read makes is_directory return false instead of
  // throwing, so the folder is then checked as given.
  std::error_code error;
  return !holds_show_file && fs::is_directory(folder / kShowFolderName, error);
}

// The report's line on how big the screen is and which of the three sources that size came from.
std::string ScreenLine(const CheckOptions& options) {
  const int width = options.screen.width;
  const int height = options.screen.height;
  switch (options.screen_source) {
    case ScreenSource::Display:
      return Say(Check::tr("Measured for a screen of %1 x %2 pixels, the primary monitor of this display."),
                 width, height);
    case ScreenSource::Option:
      return Say(Check::tr("Measured for a screen of %1 x %2 pixels, given with --screen."), width, height);
    // Common breaks out to the return after the switch, which also answers for any value outside
    // the enum.
    case ScreenSource::Common:
      break;
  }
  return Say(Check::tr("Measured for a screen of %1 x %2 pixels, a common screen: there is no display to "
                       "ask (give another with --screen WIDTHxHEIGHT)."),
             width, height);
}

}  // namespace

fs::path DefaultShowFolder() {
  return fs::path(DirectoryOfProgramFile(ProgramFilePath())) / kShowFolderName;
}

Verdict CheckShow(const CheckOptions& options, Report& report) {
  std::error_code error;
  // lexically_normal can leave a trailing separator, as in C:/shows/Mine/, whose filename is
  // empty. parent_path then gives C:/shows/Mine, so the filename test below compares the last real
  // name with Default.
  fs::path folder = fs::absolute(options.folder, error).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();
  // About comes before any test can fail, so even a report that ends in CannotRead names the
  // folder and the screen.
  report.About(folder.string(), options.screen.width, options.screen.height, options.screen_source);
  // status with an error code does not throw; for a missing path it gives a status for which
  // exists is false.
  const fs::file_status status = fs::status(folder, error);
  if (!fs::exists(status)) {
    return CannotRead(folder, Say(Check::tr("there is no such folder", "why a folder cannot be checked")),
                      report);
  }
  if (!fs::is_directory(status)) {
    return CannotRead(folder, Say(Check::tr("it is not a folder", "why a folder cannot be checked")), report);
  }
  std::string reason;
  auto listing = ListFolder(folder, reason);
  if (!listing) return CannotRead(folder, reason, report);

  const fs::path given = folder;
  // Only one step down is taken: the Default folder is listed afresh and used as it is, even if it
  // holds no show files either.
  if (HoldsShowFolderInstead(folder, *listing)) {
    folder /= kShowFolderName;
    // About is called again, so the report names the folder actually checked.
    report.About(folder.string(), options.screen.width, options.screen.height, options.screen_source);
    listing = ListFolder(folder, reason);
    if (!listing) return CannotRead(folder, reason, report);
  }

  // The show's own reading code reads this folder, whatever its name.
  UseShowFolder(SystemPath(folder));
  if (options.fix) {
    // What --fix does is told on lines of their own, which the report gives first.
    std::ostringstream out;
    bool fixed_any = false;
    ShowFixer fixer(folder);
    // Leftovers of an interrupted --fix are removed before any new fix, so their lines come first
    // among the fix lines.
    for (const std::string& leftover : fixer.TidyLeftovers()) {
      out << Say(Check::tr("Removed %1: it was left by a --fix that was stopped part-way."), leftover)
          << '\n';
    }
    for (const ShowFileRule& rule : ShowFiles()) {
      const ShowFile file = ExamineFile(rule, *listing);
      // continue keeps a picture away from the text tests that follow.
      if (PictureNeedsFix(file)) {
        FixPicture(file, fixer, out);
        fixed_any = true;
        continue;
      }
      if (!TextNeedsFix(file)) continue;
      FixTextFile(fixer, file, out);
      fixed_any = true;
    }
    // fixed_any is set for every file a fix was tried on, including one FixTextFile leaves as it
    // is, so this line appears only when no file needed anything.
    if (!fixed_any) {
      out << Say(Check::tr("Nothing to fix: the text files are GBK with CR LF line ends already.")) << '\n';
    }
    if (!fixer.BackupFolder().empty()) {
      out << Say(Check::tr("The originals of the fixed files are kept in %1."), fixer.BackupFolder().string())
          << '\n';
    }
    // The collected text is split at newlines into one FixLine call each; empty lines are dropped.
    std::istringstream told(out.str());
    for (std::string line; std::getline(told, line);) {
      if (!line.empty()) report.FixLine(line);
    }
    // Listed again so that the examination below sees the rewritten files rather than the old
    // listing.
    listing = ListFolder(folder, reason);
    if (!listing) return CannotRead(folder, reason, report);
  }

  // Read again after any fix, so that the report is of the folder as it is now.
  std::vector<ShowFile> files;
  for (const ShowFileRule& rule : ShowFiles()) files.push_back(ExamineFile(rule, *listing));
  // content is what the show's own loading code makes of the folder, while files holds the raw
  // bytes; the settings and messages checks get both.
  const ShowFolderContent content = ReadShowFolderAt(ShowFolder());

  report.Section(Say(Check::tr("The show in %1"), folder.string()));
  // given differs from folder only after the step into Default.
  if (given != folder) {
    report.Line(
        Say(Check::tr("(You gave %1, which is not a show folder but holds the folder Default: this is "
                      "the show in it.)"),
            given.string()));
  } else if (folder.filename() != kShowFolderName) {
    // Reached when the folder is a show but not named Default, a name the show does not look for.
    report.Line(Say(
        Check::tr("(The show reads a folder named Default beside the program: copy this one there under that "
                  "name.)")));
  }
  report.Line(ScreenLine(options));

  ReportFiles(files, *listing, options.screen, report);
  // FileOf needs the path to be among files, which holds one entry for every ShowFiles rule, so
  // kConfigFile and kMessagesFile are there.
  CheckSettings(content, FileOf(files, kConfigFile), report);
  CheckSubtitle(content, options.screen, report);
  ReportHeart(content.Delays, options.screen, report);
  // The messages count as readable only when their bytes are plain ASCII or GBK, the two non-empty
  // encodings CheckTextFile gives no encoding warning for.
  const TextEncoding messages_encoding = ClassifyTextEncoding(AsView(FileOf(files, kMessagesFile).bytes));
  CheckMessages(content.Messages,
                messages_encoding == TextEncoding::Ascii || messages_encoding == TextEncoding::Gbk, report);
  return report.Outcome();
}

}  // namespace heartstage::checker
