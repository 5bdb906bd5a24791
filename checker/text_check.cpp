/*
 * Checks and rewrites the show's text files. It sorts each text by encoding and line ends, finds
 * the characters an editor replaced with U+FFFD, and turns each problem into a warning that says
 * what the show will make of the file. CheckTextFile writes the found line and the warnings. It
 * looks at damage first and passes the damage key to every later warning of the same file as the
 * cause those warnings depend on. TextNeedsFix picks the files --fix touches, and FixTextFile
 * rewrites one of them through a ShowFixer that keeps the original before replacing it.
 */
#include "checker/text_check.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "checker/translate.h"
#include "show/assets.h"

namespace heartstage::checker {

namespace fs = std::filesystem;

namespace {

// The lines as an editor shows them: any line end counts.
std::size_t EditorLineCount(std::string_view text) {
  // Counts lines as an editor shows them: CR LF counts once, a lone LF or CR counts once each, and
  // a line end at the very end starts no new line. Example: a\r\nb gives 2, a\nb\n gives 2, a\n
  // gives 1, and empty text gives 0.
  std::size_t lines = text.empty() ? 0 : 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Steps onto the LF of a CR LF, so the pair is counted once.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if ((text[i] == '\n' || text[i] == '\r') && i + 1 < text.size()) ++lines;
  }
  return lines;
}

bool HasNonAscii(std::string_view text) {
  // The char is cast to unsigned first because char may be signed; a byte of 0x80 or more belongs
  // to a GBK, UTF-8 or Western character.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The first line with more than ASCII in it, as the show would show it.
std::string FirstGarbledLine(std::string_view bytes) {
  // Splits at any CR or LF, so the empty piece between the CR and LF of a pair is passed over. The
  // result is empty when every line is ASCII.
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    // The raw bytes are turned into UTF-8 as the show turns its GBK texts, so the quote shows the
    // wrong characters the reader will see on stage.
    if (HasNonAscii(line)) return Utf8(Text(line));
    start = end + 1;
  }
  return {};
}

// The fix of every encoding and line-end warning, word for word the same, so that the report gives it once.
std::string FixTexts() {
  return Say(
      Check::tr("Run heartstage-check --fix, which converts the text files to GBK with CR LF line ends and "
                "keeps the originals in a folder beside the show folder; or save them from your editor as "
                "GBK (also called \"Chinese Simplified\", GB2312 or code page 936) with Windows (CR LF) line "
                "ends."));
}

std::string ReadWhole(const fs::path& path) {
  const ByteBuffer bytes = ReadAssetFile(SystemPath(path));
  return {bytes.begin(), bytes.end()};
}

// The lines that lost characters, a few of them quoted as the show shows them.
std::string DamagedLines(std::string_view bytes, TextEncoding encoding, const TextDamage& damage) {
  // At most three lines are quoted: with five damaged lines, the text ends with "and 2 more
  // lines".
  constexpr std::size_t kQuoted = 3;
  const bool utf16 = encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
  std::string lines;
  for (std::size_t i = 0; i < damage.lines.size() && i < kQuoted; ++i) {
    if (!lines.empty()) lines += "; ";
    // UTF-16 lines are only numbered, because a quote made from their raw bytes as a show text
    // would not show their words.
    if (utf16) {
      lines += Say(Check::tr("line %1"), damage.lines[i]);
    } else {
      const std::string shown = Utf8(Text(EditorLine(bytes, damage.lines[i])));
      lines += Say(Check::tr("line %1, %2"), damage.lines[i], Quote(shown));
    }
  }
  if (damage.lines.size() > kQuoted) {
    lines += "; " + Say(Check::tr("and %1 more lines"), damage.lines.size() - kQuoted);
  }
  return lines;
}

// How to get a damaged text back: from a copy that --fix kept earlier when one is undamaged, else from
// wherever the text came from.
std::string Recovery(const ShowFixer& fixer, const std::string& name) {
  // Backups are tried in the order EarlierBackupsOf gives. An empty copy, or one with damage of
  // its own, is passed over, and the first undamaged copy is named.
  for (const fs::path& copy : fixer.EarlierBackupsOf(name)) {
    const std::string bytes = ReadWhole(copy);
    if (bytes.empty() || FindDamage(bytes, ClassifyTextEncoding(bytes)).Any()) continue;
    return Say(Check::tr("Put back the text as it was before the editor saved it: the copy that --fix kept "
                         "earlier, %1, is undamaged. Copy it into the show folder as %2 and run "
                         "heartstage-check --fix again, which cannot bring lost characters back by itself."),
               copy.string(), name);
  }
  // Reached when no earlier backup exists or every one of them is empty or damaged.
  return Say(
      Check::tr("Put back the text as it was before the editor saved it (the file as you first wrote "
                "or received it: in an e-mail, on another computer, on a USB stick), as %1 in the show "
                "folder, and run heartstage-check --fix, which cannot bring lost characters back by "
                "itself. Next time open the texts in your editor as GBK (\"Chinese Simplified\")."),
      name);
}

std::string DamageProblem(const ShowFile& file, std::string_view bytes, TextEncoding encoding,
                          const TextDamage& damage) {
  const std::string lines = DamagedLines(bytes, encoding, damage);
  // One lost character gets the singular wording, and any other count gets the plural one.
  if (damage.lost_characters == 1) {
    return Say(Check::tr("%1 has lost a character: an editor that could not read it saved the replacement "
                         "mark U+FFFD in its place, which the show shows as “锟斤拷” or “�”. It is on %2."),
               file.name, lines);
  }
  return Say(
      Check::tr("%1 has lost %2 characters: an editor that could not read them saved the replacement "
                "mark U+FFFD in their place, which the show shows as “锟斤拷” or “�”. They are on %3."),
      file.name, damage.lost_characters, lines);
}

// Four wordings for two facts. In a settings file the mark spoils the first section heading, and
// in a file with non-ASCII after the mark the Chinese also turns into wrong characters.
std::string BomProblem(const ShowFile& file, bool settings, bool chinese) {
  if (settings && chinese) {
    return Say(Check::tr("%1 is UTF-8 and starts with a byte-order mark (the bytes EF BB BF): the show reads "
                         "GBK and takes the mark for characters of the first line, so the first section "
                         "heading is not recognised and its settings take their defaults; its Chinese turns "
                         "into other, wrong characters too."),
               file.name);
  }
  if (settings) {
    return Say(Check::tr("%1 is UTF-8 and starts with a byte-order mark (the bytes EF BB BF): the show reads "
                         "GBK and takes the mark for characters of the first line, so the first section "
                         "heading is not recognised and its settings take their defaults."),
               file.name);
  }
  if (chinese) {
    return Say(Check::tr("%1 is UTF-8 and starts with a byte-order mark (the bytes EF BB BF): the show reads "
                         "GBK and takes the mark for characters of the first line; its Chinese turns into "
                         "other, wrong characters too."),
               file.name);
  }
  return Say(
      Check::tr("%1 is UTF-8 and starts with a byte-order mark (the bytes EF BB BF): the show reads GBK "
                "and takes the mark for characters of the first line."),
      file.name);
}

}  // namespace

std::string EncodingWords(TextEncoding encoding) {
  // Each encoding in the enum has a translated phrase; a value outside the enum reaches
  // DescribeEncoding after the switch.
  switch (encoding) {
    case TextEncoding::Empty:
      return Say(Check::tr("empty"));
    case TextEncoding::Ascii:
      return Say(Check::tr("plain ASCII"));
    case TextEncoding::Gbk:
      return Say(Check::tr("GBK"));
    case TextEncoding::Utf8:
      return Say(Check::tr("UTF-8"));
    case TextEncoding::Utf8WithBom:
      return Say(Check::tr("UTF-8 with a byte-order mark"));
    case TextEncoding::Utf16LittleEndian:
      return Say(Check::tr("UTF-16 (little-endian)"));
    case TextEncoding::Utf16BigEndian:
      return Say(Check::tr("UTF-16 (big-endian)"));
    case TextEncoding::Windows1252:
      return Say(Check::tr("Windows-1252 (Western)"));
    case TextEncoding::Unknown:
      return Say(Check::tr("neither GBK, UTF-8 nor Western text"));
  }
  return std::string(DescribeEncoding(encoding));
}

std::string LineEndWords(LineEnds line_ends) {
  // Works as EncodingWords does, for line ends, with DescribeLineEnds for a value outside the
  // enum.
  switch (line_ends) {
    case LineEnds::None:
      return Say(Check::tr("a single line"));
    case LineEnds::CrLf:
      return Say(Check::tr("CR LF line ends"));
    case LineEnds::LfOnly:
      return Say(Check::tr("LF line ends"));
    case LineEnds::CrOnly:
      return Say(Check::tr("CR line ends"));
    case LineEnds::Mixed:
      return Say(Check::tr("mixed line ends"));
  }
  return std::string(DescribeLineEnds(line_ends));
}

std::string EncodingKey(const ShowFile& file) {
  // Keys take the form name:kind. The subtitle check lists Subtitle.txt:encoding among its causes,
  // so the two must agree.
  return file.name + ":encoding";
}

std::string DamageKey(const ShowFile& file) {
  // CheckTextFile passes this key to every later warning of a damaged file as their cause.
  return file.name + ":damaged";
}

fs::path ShowFolderOf(const ShowFile& file) {
  // The directory that holds the file at its asset path, which is the show folder a ShowFixer is
  // made for.
  return fs::path(AssetPath(file.rule->relative)).parent_path();
}

// Encoding, lost characters and line ends of one text file; what the show makes of them.
void CheckTextFile(const ShowFile& file, Report& report) {
  const std::string_view bytes = AsView(file.bytes);
  const TextEncoding encoding = ClassifyTextEncoding(bytes);
  const bool utf16 = encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
  // In UTF-16, zero bytes sit between the CR and LF bytes, so line ends are not sorted out and the
  // found line gives the encoding alone.
  const LineEnds line_ends = utf16 ? LineEnds::None : ClassifyLineEnds(bytes);

  if (utf16) {
    report.Line(Padded(file.name, 17) +
                Say(Check::tr("found, %1: %2"), ByteCount(bytes.size()), EncodingWords(encoding)));
  } else {
    report.Line(Padded(file.name, 17) + Say(Check::tr("found, %1: %2, %3"), ByteCount(bytes.size()),
                                            EncodingWords(encoding), LineEndWords(line_ends)));
  }

  const std::string& name = file.name;
  // Lost characters come first: converting the file or its line ends cannot help them, so every other
  // warning of the file waits for the text to be put back.
  const TextDamage damage = FindDamage(bytes, encoding);
  std::string because_of;
  if (damage.Any()) {
    // The ShowFixer made here is used only for the earlier backups that Recovery looks through.
    report.Warn(DamageProblem(file, bytes, encoding, damage), Recovery(ShowFixer(ShowFolderOf(file)), name),
                DamageKey(file));
    // Every later warning of this file carries this key as its cause; the key stays empty when no
    // character was lost.
    because_of = DamageKey(file);
  }

  switch (encoding) {
    case TextEncoding::Utf8:
      report.Warn(
          Say(Check::tr("%1 is saved as UTF-8, but the show reads its texts as GBK: its Chinese turns "
                        "into other, wrong characters (for instance %2)."),
              name, Quote(FirstGarbledLine(bytes))),
          FixTexts(), EncodingKey(file), because_of);
      break;
    case TextEncoding::Utf8WithBom:
      // substr(3) skips the three-byte mark, so only the text after it decides whether there is
      // Chinese.
      report.Warn(BomProblem(file, file.rule->kind == FileKind::Settings, HasNonAscii(bytes.substr(3))),
                  FixTexts(), EncodingKey(file), because_of);
      break;
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
      report.Warn(Say(Check::tr("%1 is saved as UTF-16, whose characters are made of two bytes, often one of "
                                "them zero: the show reads a text only up to its first zero byte, so it sees "
                                "%2 of it."),
                      name, ByteCount(BytesToText(file.bytes).size())),
                  FixTexts(), EncodingKey(file), because_of);
      break;
    case TextEncoding::Windows1252:
      report.Warn(Say(Check::tr("%1 is saved as Windows-1252, the Western code page, but the show reads its "
                                "texts as GBK: its accented letters turn into Chinese characters (for "
                                "instance %2)."),
                      name, Quote(FirstGarbledLine(bytes))),
                  FixTexts(), EncodingKey(file), because_of);
      break;
    case TextEncoding::Unknown:
      report.Warn(Say(Check::tr("%1 has bytes that are neither GBK, UTF-8 nor Western text (saved in another "
                                "code page?): they show as wrong characters."),
                      name),
                  Say(Check::tr("Open it in your editor, check the text, and save it as GBK (\"Chinese "
                                "Simplified\") with Windows (CR LF) line ends.")),
                  EncodingKey(file), because_of);
      break;
    // These encodings get no encoding warning: empty, plain ASCII and GBK text are read as they
    // are.
    case TextEncoding::Empty:
    case TextEncoding::Ascii:
    case TextEncoding::Gbk:
      break;
  }
  // Skipped for UTF-16, whose zero bytes the UTF-16 warning already explains.
  if (!utf16) {
    if (const std::size_t zero = FirstZeroByte(bytes); zero != std::string_view::npos) {
      // zero + 1 makes the position count from one, so a zero as the very first byte is reported
      // as byte 1.
      report.Warn(Say(Check::tr("%1 has a zero byte at byte %2 of %3: the show reads nothing after it."),
                      name, zero + 1, bytes.size()),
                  Say(Check::tr("Remove the zero byte (an editor that shows invisible characters finds it), "
                                "or copy the text into a new file.")),
                  name + ":zero-byte");
    }
  }

  // The settings file is read line by line at any line end; the two texts are split at CR LF only.
  if (file.rule->kind == FileKind::Settings || utf16) return;
  // The show's count comes from CountLines on the text as the show reads it, and the editor's
  // count comes from EditorLineCount. Example: a\nb\n is 2 lines in an editor, while the show does
  // not break at a lone LF.
  const std::string show_lines =
      Count(CountLines(BytesToText(file.bytes)), Check::tr("1 line"), Check::tr("%1 lines"));
  const std::size_t editor_lines = EditorLineCount(BytesToText(file.bytes));
  const std::string& consequence = file.rule->broken_lines;
  // All three line-end warnings share one key and the file's broken_lines sentence.
  const std::string key = name + ":line-ends";
  switch (line_ends) {
    case LineEnds::LfOnly:
      report.Warn(Say(Check::tr("%1 has LF line ends, as Linux and macOS editors save: the show breaks lines "
                                "only at CR LF, so it sees %2 where your editor shows %3. %4"),
                      name, show_lines, editor_lines, consequence),
                  FixTexts(), key, because_of);
      break;
    case LineEnds::CrOnly:
      report.Warn(
          Say(Check::tr("%1 has CR line ends, as old Mac editors saved: the show breaks lines only at "
                        "CR LF, so it sees %2 where your editor shows %3. %4"),
              name, show_lines, editor_lines, consequence),
          FixTexts(), key, because_of);
      break;
    case LineEnds::Mixed:
      report.Warn(
          Say(Check::tr("%1 has some lines ended by CR LF and some by LF or CR alone: the show breaks "
                        "lines only at CR LF, so it sees %2 where your editor shows %3. %4"),
              name, show_lines, editor_lines, consequence),
          FixTexts(), key, because_of);
      break;
    case LineEnds::None:
    case LineEnds::CrLf:
      break;
  }
}

bool TextNeedsFix(const ShowFile& file) {
  // Only a text or settings file that was found can need a fix; a missing, empty, unreadable or
  // picture file never does.
  const bool is_text = file.rule->kind == FileKind::Settings || file.rule->kind == FileKind::Text;
  if (file.presence != Presence::Found || !is_text) return false;
  const std::string_view bytes = AsView(file.bytes);
  const TextEncoding encoding = ClassifyTextEncoding(bytes);
  if (NeedsConversion(encoding)) return true;
  // An Unknown encoding cannot be converted, so it is left to its warning and not named for --fix.
  if (encoding == TextEncoding::Unknown) return false;
  // A damaged text is named, so that --fix says why it leaves it be.
  if (FindDamage(bytes, encoding).Any()) return true;
  // The settings file is read at any line end, so its line ends alone never call for a fix.
  if (file.rule->kind == FileKind::Settings) return false;
  const LineEnds line_ends = ClassifyLineEnds(bytes);
  return line_ends == LineEnds::LfOnly || line_ends == LineEnds::CrOnly || line_ends == LineEnds::Mixed;
}

// Writes one line for each outcome into out, which CheckShow splits into FixLine calls.
void FixTextFile(ShowFixer& fixer, const ShowFile& file, std::ostream& out) {
  const std::string_view bytes = AsView(file.bytes);
  const TextEncoding encoding = ClassifyTextEncoding(bytes);
  if (const TextDamage damage = FindDamage(bytes, encoding); damage.Any()) {
    // Converted, the lost characters would be no better, and the file would no longer show what happened to
    // it: it stays as it is, and the report goes on warning of it.
    out << Say(Check::tr("Left %1 as it is: it has lost characters (replacement marks U+FFFD: %2), which no "
                         "conversion brings back."),
               file.name, damage.lost_characters)
        << ' ' << Recovery(fixer, file.name) << '\n';
    return;
  }
  // ConvertToShowText gives no value when the characters cannot be decoded, and the file then
  // stays untouched.
  const std::optional<Text> converted = ConvertToShowText(bytes, encoding);
  if (!converted) {
    out << Say(Check::tr("Could not fix %1: its characters cannot be told (%2)."), file.name,
               EncodingWords(encoding))
        << '\n';
    return;
  }
  // The copy is kept before Replace, and a failure to keep it stops the fix, so an original is
  // never overwritten without a copy. Each of the two steps gives an empty string on success and
  // the reason otherwise.
  if (const std::string reason = fixer.KeepOriginal(file.name); !reason.empty()) {
    out << Say(Check::tr("Did not fix %1: could not keep a copy of the original (%2)."), file.name, reason)
        << '\n';
    return;
  }
  if (const std::string reason = fixer.Replace(file.name, *converted); !reason.empty()) {
    out << Say(Check::tr("Could not fix %1: it cannot be written (%2)."), file.name, reason) << '\n';
    return;
  }
  // The encoding named is the one the file had before it was converted.
  out << Say(Check::tr("Fixed %1: converted from %2 to GBK with CR LF line ends."), file.name,
             EncodingWords(encoding))
      << '\n';
}

}  // namespace heartstage::checker
