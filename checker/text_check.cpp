#include "checker/text_check.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#include "checker/show_files.h"
#include "checker/text_files.h"

namespace heartstage::checker {

namespace fs = std::filesystem;

namespace {

// The lines as an editor shows them: any line end counts.
std::size_t EditorLineCount(std::string_view text) {
  std::size_t lines = text.empty() ? 0 : 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if ((text[i] == '\n' || text[i] == '\r') && i + 1 < text.size()) ++lines;
  }
  return lines;
}

bool HasNonAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The first line with more than ASCII in it, as the show would show it.
std::string FirstGarbledLine(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    if (HasNonAscii(line)) return Utf8(Text(line));
    start = end + 1;
  }
  return {};
}

std::string FixTexts(std::string_view name) {
  return "Run heartstage-check --fix, which converts the file to GBK with CR LF line ends and keeps the "
         "original beside it as " +
         std::string(name) + std::string(kBackupSuffix) +
         "; or save it from your editor as GBK (also called \"Chinese Simplified\", GB2312 or code page 936) "
         "with Windows (CR LF) line ends.";
}

}  // namespace

// Encoding and line ends of one text file; what the show makes of them.
void CheckTextFile(const ShowFile& file, Report& report) {
  const std::string_view bytes = AsView(file.bytes);
  const TextEncoding encoding = ClassifyTextEncoding(bytes);
  const bool utf16 = encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
  const LineEnds line_ends = utf16 ? LineEnds::None : ClassifyLineEnds(bytes);

  std::string line = Padded(file.name, 17) + "found, " +
                     Count(static_cast<long long>(bytes.size()), "byte", "bytes") + ": " +
                     std::string(DescribeEncoding(encoding));
  if (!utf16) line += ", " + std::string(DescribeLineEnds(line_ends));
  report.Line(line);

  const std::string& name = file.name;
  switch (encoding) {
    case TextEncoding::Utf8: {
      report.Warn(
          name +
              " is saved as UTF-8, but the show reads its texts as GBK: its Chinese turns into other, "
              "wrong characters (for instance " +
              Quote(FirstGarbledLine(bytes)) + ").",
          FixTexts(name));
      break;
    }
    case TextEncoding::Utf8WithBom: {
      std::string what = name +
                         " is UTF-8 and starts with a byte-order mark (the bytes EF BB BF): the show reads "
                         "GBK and takes the mark for characters of the first line";
      if (file.rule->kind == FileKind::Settings) {
        what += ", so the first section heading is not recognised and its settings take their defaults";
      }
      if (HasNonAscii(bytes.substr(3))) what += "; its Chinese turns into other, wrong characters too";
      report.Warn(what + ".", FixTexts(name));
      break;
    }
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
      report.Warn(
          name +
              " is saved as UTF-16, whose characters are made of two bytes, often one of them zero: the "
              "show reads a text only up to its first zero byte, so it sees " +
              Count(static_cast<long long>(BytesToText(file.bytes).size()), "byte", "bytes") + " of it.",
          FixTexts(name));
      break;
    case TextEncoding::Unknown:
      report.Warn(name +
                      " has bytes that are neither GBK nor UTF-8 (saved in another code page?): they show "
                      "as wrong characters.",
                  "Open it in your editor, check the text, and save it as GBK (\"Chinese Simplified\") with "
                  "Windows (CR LF) line ends.");
      break;
    case TextEncoding::Empty:
    case TextEncoding::Ascii:
    case TextEncoding::Gbk:
      break;
  }
  if (!utf16) {
    if (const std::size_t zero = FirstZeroByte(bytes); zero != std::string_view::npos) {
      report.Warn(
          name + " has a zero byte at byte " + std::to_string(zero + 1) + " of " +
              std::to_string(bytes.size()) + ": the show reads nothing after it.",
          "Remove the zero byte (an editor that shows invisible characters finds it), or copy the text "
          "into a new file.");
    }
  }

  // The settings file is read line by line at any line end; the two texts are split at CR LF only.
  if (file.rule->kind == FileKind::Settings || utf16) return;
  const std::int32_t show_lines = CountLines(BytesToText(file.bytes));
  const std::string seen = "it sees " + Count(show_lines, "line", "lines") + " where your editor shows " +
                           std::to_string(EditorLineCount(BytesToText(file.bytes)));
  const std::string& consequence = file.rule->broken_lines;
  switch (line_ends) {
    case LineEnds::LfOnly:
      report.Warn(name +
                      " has LF line ends, as Linux and macOS editors save: the show breaks lines only at "
                      "CR LF, so " +
                      seen + consequence + ".",
                  FixTexts(name), name + ":line-ends");
      break;
    case LineEnds::CrOnly:
      report.Warn(
          name + " has CR line ends, as old Mac editors saved: the show breaks lines only at CR LF, so " +
              seen + consequence + ".",
          FixTexts(name), name + ":line-ends");
      break;
    case LineEnds::Mixed:
      report.Warn(name +
                      " has some lines ended by CR LF and some by LF or CR alone: the show breaks lines only "
                      "at CR LF, so " +
                      seen + consequence + ".",
                  FixTexts(name), name + ":line-ends");
      break;
    case LineEnds::None:
    case LineEnds::CrLf:
      break;
  }
}

bool TextNeedsFix(const ShowFile& file) {
  const bool is_text = file.rule->kind == FileKind::Settings || file.rule->kind == FileKind::Text;
  if (file.presence != Presence::Found || !is_text) return false;
  const std::string_view bytes = AsView(file.bytes);
  const TextEncoding encoding = ClassifyTextEncoding(bytes);
  if (NeedsConversion(encoding)) return true;
  if (file.rule->kind == FileKind::Settings || encoding == TextEncoding::Unknown) return false;
  const LineEnds line_ends = ClassifyLineEnds(bytes);
  return line_ends == LineEnds::LfOnly || line_ends == LineEnds::CrOnly || line_ends == LineEnds::Mixed;
}

namespace {

fs::path FreeBackupPath(const fs::path& file) {
  fs::path backup = file;
  backup += kBackupSuffix;
  for (int n = 2; fs::exists(fs::symlink_status(backup)); ++n) {
    backup = file;
    backup += std::string(kBackupSuffix) + std::to_string(n);
  }
  return backup;
}

}  // namespace

void FixTextFile(const fs::path& folder, const ShowFile& file, std::ostream& out) {
  const std::string_view bytes = AsView(file.bytes);
  const TextEncoding encoding = ClassifyTextEncoding(bytes);
  const std::optional<Text> converted = ConvertToShowText(bytes, encoding);
  const fs::path path = folder / file.name;
  if (!converted) {
    out << "Could not fix " << file.name << ": its characters cannot be told (" << DescribeEncoding(encoding)
        << ").\n";
    return;
  }
  const fs::path backup = FreeBackupPath(path);
  std::error_code error;
  fs::copy_file(path, backup, error);
  if (error) {
    out << "Did not fix " << file.name << ": could not keep a backup as " << backup.filename().string()
        << " (" << error.message() << ").\n";
    return;
  }
  // Written beside it and renamed over it, so that a failed write never leaves half a file.
  fs::path written = path;
  written += ".new";
  {
    std::ofstream stream(written, std::ios::binary | std::ios::trunc);
    stream.write(converted->data(), static_cast<std::streamsize>(converted->size()));
    if (!stream) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) fs::rename(written, path, error);
  if (error) {
    fs::remove(written, error);
    out << "Could not fix " << file.name << ": it cannot be written.\n";
    return;
  }
  out << "Fixed " << file.name << ": converted from " << DescribeEncoding(encoding)
      << " to GBK with CR LF line ends; the original is kept as " << backup.filename().string() << ".\n";
}

}  // namespace heartstage::checker
