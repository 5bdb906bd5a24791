#include "checker/show_check.h"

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

namespace heartstage::checker {

namespace fs = std::filesystem;

fs::path DefaultShowFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return fs::path(DirectoryOfProgramFile(error ? std::string() : program.string())) / kShowFolderName;
}

Verdict CheckShow(const CheckOptions& options, std::ostream& out) {
  std::error_code error;
  fs::path folder = fs::absolute(options.folder, error).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();
  const fs::file_status status = fs::status(folder, error);
  if (!fs::exists(status)) return CannotRead(folder, "there is no such folder", out);
  if (!fs::is_directory(status)) return CannotRead(folder, "it is not a folder", out);
  std::string reason;
  auto listing = ListFolder(folder, reason);
  if (!listing) return CannotRead(folder, reason, out);

  const ShowFolderAccess access(folder);
  if (!access.Ready()) return CannotRead(folder, "no temporary folder could be made to read it through", out);
  if (options.fix) {
    ShowFixer fixer(folder);
    bool fixed_any = false;
    for (const ShowFileRule& rule : ShowFiles()) {
      const ShowFile file = ExamineFile(rule, *listing);
      if (PictureNeedsFix(file)) {
        FixPicture(file, fixer, out);
        fixed_any = true;
        continue;
      }
      if (!TextNeedsFix(file)) continue;
      FixTextFile(folder, file, out);
      fixed_any = true;
    }
    if (!fixed_any) out << "Nothing to fix: the text files are GBK with CR LF line ends already.\n";
    out << '\n';
    listing = ListFolder(folder, reason);
    if (!listing) return CannotRead(folder, reason, out);
  }

  // Read again after any fix, so that the report is of the folder as it is now.
  std::vector<ShowFile> files;
  for (const ShowFileRule& rule : ShowFiles()) files.push_back(ExamineFile(rule, *listing));
  const ShowFolderContent content = ReadShowFolder(RunDirectory());

  Report report;
  report.Section("The show in " + folder.string());
  if (folder.filename() != kShowFolderName) {
    report.Line(
        "(The show reads a folder named Default beside the program: copy this one there under that name.)");
  }
  report.Line("Measured for a screen of " + std::to_string(kAssumedScreenWidth) + " x " +
              std::to_string(kAssumedScreenHeight) + " pixels, the commonest laptop screen.");

  ReportFiles(files, *listing, ScreenSize{}, report);
  CheckSettings(content, FileOf(files, kConfigFile), report);
  CheckSubtitle(content, report);
  ReportTiming(content.Delays, report);
  const TextEncoding messages_encoding = ClassifyTextEncoding(AsView(FileOf(files, kMessagesFile).bytes));
  CheckMessages(content.Messages,
                messages_encoding == TextEncoding::Ascii || messages_encoding == TextEncoding::Gbk, report);

  report.Print(out);
  return report.WarningCount() == 0 ? Verdict::Sound : Verdict::Warnings;
}

}  // namespace heartstage::checker
