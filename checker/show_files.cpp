#include "checker/show_files.h"

#include <algorithm>

#include "platform/inspection.h"
#include "show/assets.h"
#include "show/settings.h"
#include "show/stage_rules.h"

namespace heartstage::checker {

const std::array<ShowFileRule, 7>& ShowFiles() {
  static const std::array<ShowFileRule, 7> files = {{
      {kConfigFile, FileKind::Settings, "the name, the text colour and the delays",
       "every setting takes its default, and the centre of the heart says " +
           Quote(Utf8(Text(kNameSetting.default_value))) + " (\"no name imported\")",
       "", ""},
      {kSubtitleFile, FileKind::Text, "the subtitle's text", "no subtitle rolls up at the start",
       "; lines that are not ended by CR LF run into the next", ""},
      {kMessagesFile, FileKind::Text, "one message|title line for each heart button",
       "every heart button shows " + DefaultMessageDescription(),
       "; lines that are not ended by CR LF run into the next, and their buttons show the wrong message", ""},
      {kBackgroundFile, FileKind::Background, "the background picture (a GIF, animated or still)",
       "the stage is plain grey", "", "Save the picture again as a GIF from a drawing program."},
      {kNormalPictureFile, FileKind::ButtonPicture,
       "the heart button's picture (a BMP with magenta around the heart)",
       "the heart buttons are black squares", "", "Save the picture again as a BMP from a drawing program."},
      {kFocusPictureFile, FileKind::ButtonPicture,
       "the lit heart button's picture (a BMP with magenta around the heart)",
       "a lit button looks like the others, so the running light cannot be seen", "",
       "Save the picture again as a BMP from a drawing program."},
      {kSongFile, FileKind::Song, "the song (an MP3)", "the show is silent", "",
       "Save the song as an MP3 file (MPEG audio layer III) from a sound program."},
  }};
  return files;
}

std::string_view AsView(const ByteBuffer& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string Utf8(const Text& show_text) {
  return platform::ShowTextToUtf8(show_text);
}

void ReportUnusable(const ShowFile& file, std::string_view what_is_wrong, std::string_view problem,
                    Report& report) {
  report.Line(Padded(file.name, 17) + "found, " +
              Count(static_cast<long long>(file.bytes.size()), "byte", "bytes") + ", but " +
              std::string(what_is_wrong));
  report.Warn(file.name + " " + std::string(problem) + ": " + file.rule->without_it + ".",
              file.rule->save_again);
}

std::string DefaultMessageDescription() {
  return Quote(Utf8(Text(kDefaultMessage))) + " titled " + Quote(std::string(kDefaultTitle));
}

const ShowFile& FileOf(const std::vector<ShowFile>& files, std::string_view relative) {
  return *std::find_if(files.begin(), files.end(),
                       [&](const ShowFile& file) { return file.rule->relative == relative; });
}

}  // namespace heartstage::checker
