// What the checks of heartstage-check share: the table of the show's files (what each holds, what the show
// does without it, how to save it again), a file as the checker found it, and one check routine for each
// concern, each in a file of its own: the folder, the texts, the settings, the pictures, the song, the
// subtitle, the messages and the timing.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "checker/report.h"
#include "checker/show_check.h"
#include "show/assets.h"
#include "show/text.h"

namespace heartstage::checker {

inline constexpr std::string_view kShowFolderName = "Default";
inline constexpr std::string_view kBackupSuffix = ".bak";

enum class FileKind {
  Settings,       // Config.ini: a text, read line by line at any line end
  Text,           // a text split at CR LF
  Background,     // the GIF stretched over the stage
  ButtonPicture,  // a BMP cut out at magenta
  Song,
};

// One file of a show.
struct ShowFileRule {
  std::string_view relative;  // the show's path, from the program's directory
  FileKind kind;
  std::string holds;       // what it holds
  std::string without_it;  // what the show does without it
  // For a text split at CR LF: what the show makes of lines not ended by CR LF.
  std::string broken_lines;
  // For a picture or the song: how to save a file the show cannot read.
  std::string save_again;
};

// Every file of a show, in the order the report lists them.
const std::array<ShowFileRule, 7>& ShowFiles();

enum class Presence { Found, Missing, OtherCase, NotAFile, Empty, Unreadable };

// A file of the show as the checker found it.
struct ShowFile {
  const ShowFileRule* rule = nullptr;
  std::string name;
  Presence presence = Presence::Missing;
  std::string other_case_name;  // the name it has in another letter case, for OtherCase
  ByteBuffer bytes;             // what the show reads
};

std::string_view AsView(const ByteBuffer& bytes);
bool SameIgnoringCase(std::string_view a, std::string_view b);
// A show text (GBK) as the stage shows it, in UTF-8.
std::string Utf8(const Text& show_text);
// The default message box, for the report: “...” titled “Love”.
std::string DefaultMessageDescription();
const ShowFile& FileOf(const std::vector<ShowFile>& files, std::string_view relative);
// A file that is there but that the show cannot use: its line ("found, N bytes, but <what_is_wrong>") and the
// warning ("<name> <problem>: <what the show does without it>.") with the file's advice for saving it again.
void ReportUnusable(const ShowFile& file, std::string_view what_is_wrong, std::string_view problem,
                    Report& report);

// folder_check.cpp: the folder and which of the show's files it holds.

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
Verdict CannotRead(const std::filesystem::path& folder, const std::string& reason, std::ostream& out);
ShowFile ExamineFile(const ShowFileRule& rule, const std::vector<std::string>& listing);
// The section "Files": each file, what the show makes of it, and the names the show does not use.
void ReportFiles(const std::vector<ShowFile>& files, const std::vector<std::string>& listing, Report& report);

// text_check.cpp: encoding and line ends of the text files, and --fix.
void CheckTextFile(const ShowFile& file, Report& report);
bool TextNeedsFix(const ShowFile& file);
// Rewrites one text file as GBK with CR LF line ends, the original kept beside it. Says what it did.
void FixTextFile(const std::filesystem::path& folder, const ShowFile& file, std::ostream& out);

// picture_check.cpp
void CheckPicture(const ShowFile& file, Report& report);

// song_check.cpp
void CheckSong(const ShowFile& file, Report& report);

// settings_check.cpp
void CheckSettings(const ShowFolderContent& content, const ShowFile& config, Report& report);

// subtitle_check.cpp
void CheckSubtitle(const ShowFolderContent& content, Report& report);

// message_check.cpp. `judge_lines` is false when the file is not GBK: its lines are then judged after it is
// converted.
void CheckMessages(const std::vector<Text>& messages, bool judge_lines, Report& report);

// timing_check.cpp
void ReportTiming(const DelaysRecord& delays, Report& report);

}  // namespace heartstage::checker
