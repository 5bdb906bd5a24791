/*
 * Holds the table of the seven show files and the small helpers that the checks share. These cover
 * views and sizes of bytes, comparing names with case ignored, turning show text into UTF-8, and
 * the common line and warning for a file the show cannot use. ShowFiles is built once and handed
 * out by reference. Each ShowFile points into it through its rule, so those pointers stay valid
 * for the rest of the program.
 */
#include "checker/show_files.h"

#include <QString>
#include <algorithm>

#include "checker/translate.h"
#include "platform/inspection.h"
#include "show/assets.h"
#include "show/settings.h"
#include "show/stage_rules.h"

namespace heartstage::checker {

// The function-local static is built on the first call, so every translated text in the table is
// fixed in the language set at that moment; a translator must be installed before the first call.
// An empty string marks a field that does not apply: broken_lines is empty for all but the two CR
// LF texts, and save_again is empty for the three text files.
const std::array<ShowFileRule, 7>& ShowFiles() {
  static const std::array<ShowFileRule, 7> files = {{
      {kConfigFile, FileKind::Settings, Say(Check::tr("the name, the text colour and the delays")),
       Say(Check::tr("every setting takes its default, and the centre of the heart says %1 (\"no name "
                     "imported\")"),
           Quote(Utf8(Text(kNameSetting.default_value)))),
       "", ""},
      {kSubtitleFile, FileKind::Text, Say(Check::tr("the subtitle's text")),
       Say(Check::tr("no subtitle rolls up at the start")),
       Say(Check::tr("Lines that are not ended by CR LF run into the next.")), ""},
      {kMessagesFile, FileKind::Text, Say(Check::tr("one message|title line for each heart button")),
       Say(Check::tr("every heart button shows %1"), DefaultMessageDescription()),
       Say(Check::tr("Lines that are not ended by CR LF run into the next, and their buttons show the wrong "
                     "message.")),
       ""},
      {kBackgroundFile, FileKind::Background,
       Say(Check::tr("the background picture (a GIF, animated or still)")),
       Say(Check::tr("the stage is plain grey")), "",
       Say(Check::tr("Save the picture again as a GIF from a drawing program."))},
      {kNormalPictureFile, FileKind::ButtonPicture,
       Say(Check::tr("the heart button's picture (a BMP with magenta around the heart)")),
       Say(Check::tr("the heart buttons are black squares")), "",
       Say(Check::tr("Save the picture again as a BMP from a drawing program."))},
      {kFocusPictureFile, FileKind::ButtonPicture,
       Say(Check::tr("the lit heart button's picture (a BMP with magenta around the heart)")),
       Say(Check::tr("a lit button looks like the others, so the running light cannot be seen")), "",
       Say(Check::tr("Save the picture again as a BMP from a drawing program."))},
      {kSongFile, FileKind::Song, Say(Check::tr("the song (an MP3)")), Say(Check::tr("the show is silent")),
       "", Say(Check::tr("Save the song as an MP3 file (MPEG audio layer III) from a sound program."))},
  }};
  return files;
}

// A view on the same bytes, with no copy made: it holds only while the buffer lives and is
// unchanged.
std::string_view AsView(const ByteBuffer& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Example: 2621440 bytes is 2.5 and is shown with one decimal as 2.5; 16777216 bytes is 16.0 and
// is shown as 16. 9.96 keeps one decimal and rounds to 10.0, because the test is made on the
// unrounded value.
std::string Megabytes(std::int64_t bytes) {
  const double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
  return QString::number(megabytes, 'f', megabytes < 10 ? 1 : 0).toStdString();
}

std::string ByteCount(std::size_t count) {
  return Count(static_cast<long long>(count), Check::tr("1 byte"), Check::tr("%1 bytes"));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Only the ASCII letters A to Z are folded, so bytes of GBK or UTF-8 characters must match
  // exactly. Strings of different lengths are unequal before any byte is compared.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string Utf8(const Text& show_text) {
  return platform::ShowTextToUtf8(show_text);
}

void ReportUnusable(const ShowFile& file, std::string_view what_is_wrong, std::string_view problem,
                    Report& report) {
  // The name is padded to 17 characters so that file names line up in one column of the report.
  report.Line(Padded(file.name, 17) +
              Say(Check::tr("found, %1, but %2"), ByteCount(file.bytes.size()), what_is_wrong));
  report.Warn(Say(Check::tr("%1 %2: %3.", "a file's name, what is wrong with it, what the show does then"),
                  file.name, problem, file.rule->without_it),
              file.rule->save_again);
}

std::string DefaultMessageDescription() {
  return Say(Check::tr("%1 titled %2"), Quote(Utf8(Text(kDefaultMessage))),
             Quote(std::string(kDefaultTitle)));
}

const ShowFile& FileOf(const std::vector<ShowFile>& files, std::string_view relative) {
  // Needs relative to be the path of one of files; find_if gives the first entry that matches.
  return *std::find_if(files.begin(), files.end(),
                       [&](const ShowFile& file) { return file.rule->relative == relative; });
}

}  // namespace heartstage::checker
