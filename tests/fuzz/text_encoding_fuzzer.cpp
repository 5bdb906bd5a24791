// Fuzzes how the checker tells a text file's encoding and line ends, finds its lost characters and rewrites
// it for the show (checker/text_files.h). Input: the whole input is a text file's bytes.
//
// Invariants:
// - FirstZeroByte is the place of the first zero byte, or npos when there is none;
// - only the empty file classifies as Empty; a file of ASCII bytes without a zero byte classifies as Ascii;
// - the line ends: None when there is no CR or LF, CrLf only when every CR is followed by LF and every LF
//   follows a CR;
// - EditorLine gives views inside the text that hold no line end and, put back together with the line ends
//   between them, are the whole text; past the last line it is empty;
// - FindDamage, asked of any encoding, lists lines in ascending order, each one of the text's lines (for the
//   encodings read byte by byte), counts at least one lost character for each of them and none without;
//   for UTF-8 and GBK, each line it names holds the bytes of a replacement mark;
// - a text classified as ASCII, GBK, UTF-8 or Western converts when it holds no zero byte (the classifier
//   read every byte of it); what ConvertToShowText gives of the file's own encoding, when it holds no zero
//   byte, has CR LF line ends only, and classifies as the show's own encoding (empty, ASCII or GBK) and
//   converts to itself, unless it is one of the texts the classifier's rules leave ambiguous: valid UTF-8
//   as well (then it may be taken for UTF-8), or with the one shape of GBK that passes for Western text (a
//   double-byte character ending in an ASCII letter, next to one: then it may be taken for Western);
// - a byte-order mark the file starts with is left out of what ConvertToShowText gives;
// - ConvertToShowText of Unknown gives nothing; asked of any other encoding it never crashes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checker/text_files.h"
#include "fuzz_check.h"

namespace heartstage::fuzz {
namespace {

using checker::LineEnds;
using checker::TextEncoding;

constexpr std::array kEncodings = {
    TextEncoding::Empty,          TextEncoding::Ascii,       TextEncoding::Gbk,
    TextEncoding::Utf8,           TextEncoding::Utf8WithBom, TextEncoding::Utf16LittleEndian,
    TextEncoding::Utf16BigEndian, TextEncoding::Windows1252, TextEncoding::Unknown,
};

bool IsShowEncoding(TextEncoding encoding) {
  return encoding == TextEncoding::Empty || encoding == TextEncoding::Ascii || encoding == TextEncoding::Gbk;
}

bool ReadByteByByte(TextEncoding encoding) {
  return encoding != TextEncoding::Utf16LittleEndian && encoding != TextEncoding::Utf16BigEndian;
}

// The length of the line end at `at`, 0 when there is none.
std::size_t LineEndAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
  return text[at] == '\n' ? 1 : 0;
}

// Walks the text's lines through EditorLine; returns how many there are.
std::size_t CheckEditorLines(std::string_view text) {
  std::size_t at = 0;
  std::size_t number = 1;
  for (;; ++number) {
    const std::string_view line = checker::EditorLine(text, number);
    Require(line.empty() ||
                (line.data() >= text.data() && line.data() + line.size() <= text.data() + text.size()),
            "EditorLine gives a view inside the text");
    Require(line.empty() || line.data() == text.data() + at, "each line starts where the one before ended");
    Require(line.find_first_of("\r\n") == std::string_view::npos, "a line holds no line end");
    at += line.size();
    const std::size_t end = LineEndAt(text, at);
    if (end == 0) break;
    at += end;
  }
  Require(at == text.size(), "the lines and their line ends make up the whole text");
  Require(checker::EditorLine(text, number + 1).empty(), "past the last line there is nothing");
  Require(checker::EditorLine(text, 0).empty(), "there is no line 0");
  return number;
}

void CheckLineEnds(std::string_view text) {
  const LineEnds ends = checker::ClassifyLineEnds(text);
  const bool any_break = text.find_first_of("\r\n") != std::string_view::npos;
  Require((ends == LineEnds::None) == !any_break, "None exactly when there is no CR or LF");
  if (ends != LineEnds::CrLf) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r')
      Require(i + 1 < text.size() && text[i + 1] == '\n', "CrLf: every CR is followed by LF");
    if (text[i] == '\n') Require(i > 0 && text[i - 1] == '\r', "CrLf: every LF follows a CR");
  }
}

void CheckDamage(std::string_view bytes, TextEncoding encoding, std::size_t editor_lines) {
  const checker::TextDamage damage = checker::FindDamage(bytes, encoding);
  Require(damage.Any() == !damage.lines.empty(), "lost characters exactly when lines are named");
  Require(damage.lost_characters >= damage.lines.size(), "at least one lost character a line");
  for (std::size_t i = 0; i < damage.lines.size(); ++i) {
    Require(damage.lines[i] >= 1, "lines are counted from 1");
    Require(i == 0 || damage.lines[i] > damage.lines[i - 1], "lines ascend");
  }
  if (!ReadByteByByte(encoding)) return;
  for (const std::size_t line : damage.lines) {
    Require(line <= editor_lines, "a damaged line is one of the text's lines");
    if (encoding != TextEncoding::Utf8 && encoding != TextEncoding::Gbk) continue;
    const std::string_view text = checker::EditorLine(bytes, line);
    Require(text.find("\xEF\xBF\xBD") != std::string_view::npos ||
                (encoding == TextEncoding::Gbk && text.find("\x84\x31\xA4\x37") != std::string_view::npos),
            "a damaged line holds a replacement mark");
  }
}

bool IsAsciiLetter(char byte) {
  const char lower = static_cast<char>(byte | 0x20);
  return lower >= 'a' && lower <= 'z';
}

// Whether a GBK text has a double-byte character whose trail byte is an ASCII letter next to an ASCII
// letter: the one shape in which GBK passes for Western text, by the classifier's own rule.
bool HasPairWithLetterTrailBesideLetter(std::string_view gbk) {
  for (std::size_t i = 0; i + 1 < gbk.size();) {
    if (static_cast<std::uint8_t>(gbk[i]) < 0x80) {
      ++i;
      continue;
    }
    if (gbk[i + 1] >= '0' && gbk[i + 1] <= '9') {
      i += 4;
      continue;
    }
    const bool before = i > 0 && IsAsciiLetter(gbk[i - 1]);
    const bool after = i + 2 < gbk.size() && IsAsciiLetter(gbk[i + 2]);
    if (IsAsciiLetter(gbk[i + 1]) && (before || after)) return true;
    i += 2;
  }
  return false;
}

void CheckConverted(const Text& converted) {
  CheckLineEnds(converted);
  const LineEnds ends = checker::ClassifyLineEnds(converted);
  Require(ends == LineEnds::None || ends == LineEnds::CrLf, "a converted text has CR LF line ends only");
  const TextEncoding again = checker::ClassifyTextEncoding(converted);
  // Rare characters whose GBK bytes happen to be valid UTF-8 (脰脰 is C3 96 C3 96, "ÖÖ") are as likely
  // Latin letters in UTF-8: the classifier takes the more plausible reading, and may take a converted text
  // of that shape for UTF-8.
  if (again == TextEncoding::Utf8) {
    Require(ValidUtf8(converted), "a converted text is taken for UTF-8 only when it is valid UTF-8");
    return;
  }
  // Chinese with rare characters between Latin letters ("the歲e") is as likely Western text read as GBK:
  // the classifier's rule takes it for Western, and so may a converted text of that shape.
  if (again == TextEncoding::Windows1252) {
    Require(HasPairWithLetterTrailBesideLetter(converted),
            "a converted text is taken for Western only by its letter pairs");
    return;
  }
  Require(IsShowEncoding(again), "a converted text classifies as the show's encoding");
  const std::optional<Text> twice = checker::ConvertToShowText(converted, again);
  Require(twice.has_value() && *twice == converted, "a converted text converts to itself");
}

// A byte-order mark says how the file was saved and is no character of its text: a mark that came in is
// not in what goes to the show (as GB18030's 84 31 95 33, a character the show would draw), unless the text
// itself starts with U+FEFF right after it.
void CheckMarkLeftOut(std::string_view bytes, TextEncoding encoding, const Text& converted) {
  std::string_view mark;
  if (encoding == TextEncoding::Utf8WithBom) mark = "\xEF\xBB\xBF";
  if (encoding == TextEncoding::Utf16LittleEndian) mark = "\xFF\xFE";
  if (encoding == TextEncoding::Utf16BigEndian) mark = "\xFE\xFF";
  if (mark.empty() || bytes.substr(0, mark.size()) != mark) return;
  if (bytes.substr(mark.size(), mark.size()) == mark) return;
  Require(std::string_view(converted).substr(0, 4) != "\x84\x31\x95\x33", "the byte-order mark is left out");
}

}  // namespace
}  // namespace heartstage::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace heartstage;
  using namespace heartstage::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::size_t zero = checker::FirstZeroByte(bytes);
  Require(zero == std::string_view::npos ? bytes.find('\0') == std::string_view::npos
                                         : zero < bytes.size() && bytes[zero] == '\0' &&
                                               bytes.substr(0, zero).find('\0') == std::string_view::npos,
          "FirstZeroByte finds the first zero byte");

  const TextEncoding encoding = checker::ClassifyTextEncoding(bytes);
  Require((encoding == TextEncoding::Empty) == bytes.empty(), "only the empty file is Empty");
  bool ascii = zero == std::string_view::npos;
  for (const char byte : bytes) ascii = ascii && static_cast<std::uint8_t>(byte) < 0x80;
  if (ascii && !bytes.empty()) Require(encoding == TextEncoding::Ascii, "ASCII without zero bytes is Ascii");

  CheckLineEnds(bytes);
  const std::size_t editor_lines = CheckEditorLines(bytes);

  for (const TextEncoding asked : kEncodings) {
    CheckDamage(bytes, asked, editor_lines);
    const std::optional<Text> converted = checker::ConvertToShowText(bytes, asked);
    if (asked == TextEncoding::Unknown) Require(!converted, "Unknown does not convert");
    if (asked != encoding) continue;
    const bool read_whole = encoding == TextEncoding::Ascii || encoding == TextEncoding::Gbk ||
                            encoding == TextEncoding::Utf8 || encoding == TextEncoding::Windows1252;
    if (read_whole && zero == std::string_view::npos)
      Require(converted.has_value(), "a classified text converts");
    // A zero byte in what is converted (U+0000 in UTF-16, say) ends the show's text: only what comes before
    // it is the show's, and the checker warns of it.
    if (converted && converted->find('\0') == Text::npos) CheckConverted(*converted);
    if (converted) CheckMarkLeftOut(bytes, encoding, *converted);
  }
  return 0;
}
