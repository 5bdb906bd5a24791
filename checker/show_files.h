// The table of a show's files (what each holds, what the show does without it, how to save it again), a file
// as the checker found it, and the small helpers every check of heartstage-check uses.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "checker/report.h"
#include "show/text.h"

namespace heartstage::checker {

inline constexpr std::string_view kShowFolderName = "Default";

// The screen the show is measured for: the widths of the subtitle's lines, its scroll, the heart's place and
// what an animated background costs all depend on it.
struct ScreenSize {
  int width = 1920;
  int height = 1080;
};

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
  // For a text split at CR LF: what the show makes of lines not ended by CR LF, a sentence.
  std::string broken_lines;
  // For a picture or the song: how to save a file the show cannot read.
  std::string save_again;
};

// Every file of a show, in the order the report lists them.
const std::array<ShowFileRule, 7>& ShowFiles();

// TooLarge: larger than the show reads of such a file (LargestShowFile), so it is left out; not read here.
enum class Presence { Found, Missing, OtherCase, NotAFile, Empty, TooLarge, Unreadable };

// A file of the show as the checker found it.
struct ShowFile {
  const ShowFileRule* rule = nullptr;
  std::string name;
  Presence presence = Presence::Missing;
  std::string other_case_name;  // the name it has in another letter case, for OtherCase
  ByteBuffer bytes;             // what the show reads
  std::uintmax_t size = 0;      // of the file, in bytes
};

std::string_view AsView(const ByteBuffer& bytes);
// "1 byte", "20 bytes", in the reader's language.
std::string ByteCount(std::size_t count);
// Megabytes of 1024 x 1024 bytes, with one decimal below 10 and a point whatever the locale: "2.5", "16".
std::string Megabytes(std::int64_t bytes);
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

}  // namespace heartstage::checker
