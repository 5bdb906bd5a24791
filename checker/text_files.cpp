#include "checker/text_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace heartstage::checker {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianBom = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianBom = "\xFE\xFF";
// U+FFFD, the replacement character, in UTF-8; and in GB18030's four-byte form.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kReplacementGb18030 = "\x84\x31\xA4\x37";

std::uint8_t Byte(std::string_view bytes, std::size_t index) {
  return static_cast<std::uint8_t>(bytes[index]);
}

// Characters a show's text is made of: Chinese and its punctuation, full-width forms, Western letters and
// punctuation, hearts, stars and emoji. What a run of GBK bytes turns into when it happens to be valid
// UTF-8 lies elsewhere: Greek, Cyrillic, Hebrew, IPA, the rare ideographs of extension A, private use.
bool PlausibleInShow(char32_t c) {
  if (c < 0x80) return c >= 0x20 || c == '\t' || c == '\r' || c == '\n';
  return (c >= 0x00A0 && c <= 0x00FF) ||  // Latin-1: accented letters, ·, ×
         (c >= 0x2000 && c <= 0x2BFF) ||  // punctuation, arrows, shapes, symbols (♥), dingbats (❤)
         (c >= 0x3000 && c <= 0x30FF) ||  // Chinese punctuation, kana
         (c >= 0x4E00 && c <= 0x9FFF) ||  // the common ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // vertical forms of Chinese punctuation
         (c >= 0xFE00 && c <= 0xFE0F) ||  // variation selectors that follow emoji
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width letters, digits and punctuation
         (c >= 0x1F000 && c <= 0x1FAFF);  // emoji
}

// A reading's characters beyond ASCII and their plausibility, each scored 0 (implausible), 1 (possible but
// rare) or 2 (common in a show's text).
struct Reading {
  bool valid = false;
  std::size_t characters = 0;
  std::size_t score = 0;

  // Compares average scores without division.
  bool MorePlausibleThan(const Reading& other) const {
    return score * other.characters > other.score * characters;
  }
};

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
Reading ReadAsUtf8(std::string_view bytes) {
  Reading reading;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t lead = Byte(bytes, i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
      return reading;
    }
    if (i + length > bytes.size()) return reading;
    for (std::size_t k = 1; k < length; ++k) {
      const std::uint8_t next = Byte(bytes, i + k);
      if ((next & 0xC0) != 0x80) return reading;
      c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return reading;
    ++reading.characters;
    // The replacement character is what an editor that read the text as UTF-8 saves for what it could not
    // read: the file is UTF-8 now, damaged or not.
    if (PlausibleInShow(c) || c == 0xFFFD) reading.score += 2;
    i += length;
  }
  reading.valid = true;
  return reading;
}

// The score of a GBK character by its place in the code page. GB2312, the national standard set within GBK,
// puts its 3755 common ideographs in rows B0 to D7 (they make up all but a tiny share of written Chinese),
// its rarer ideographs in rows D8 to F7, Chinese punctuation in row A1 and full-width forms in row A3. The
// rest of GBK is rare ideographs and user-defined areas. UTF-8 Chinese read as GBK gives byte pairs whose
// lead is a UTF-8 lead byte (E4 to E9, rows of rare ideographs) or a continuation byte paired with the wrong
// trail, so its average stays below that of real Chinese in GBK.
std::size_t GbkScore(std::uint8_t lead, std::uint8_t trail) {
  if (trail < 0xA1 || trail > 0xFE) return 0;
  if ((lead >= 0xB0 && lead <= 0xD7) || lead == 0xA1 || lead == 0xA3) return 2;
  if ((lead >= 0xD8 && lead <= 0xF7) || (lead >= 0xA2 && lead <= 0xA9)) return 1;
  return 0;
}

// GBK with GB18030's four-byte characters, which the show reads as well.
Reading ReadAsGbk(std::string_view bytes) {
  Reading reading;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t lead = Byte(bytes, i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead == 0x80 || lead == 0xFF || i + 1 == bytes.size()) return reading;
    const std::uint8_t trail = Byte(bytes, i + 1);
    if (trail >= 0x30 && trail <= 0x39) {
      if (i + 3 >= bytes.size()) return reading;
      const std::uint8_t third = Byte(bytes, i + 2);
      const std::uint8_t fourth = Byte(bytes, i + 3);
      if (third < 0x81 || third > 0xFE || fourth < 0x30 || fourth > 0x39) return reading;
      ++reading.characters;
      i += 4;
      continue;
    }
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return reading;
    ++reading.characters;
    reading.score += GbkScore(lead, trail);
    i += 2;
  }
  reading.valid = true;
  return reading;
}

bool IsAsciiLetter(std::uint8_t byte) {
  const std::uint8_t lower = byte | 0x20;
  return lower >= 'a' && lower <= 'z';
}

// The bytes of Windows-1252 letters: the accented ones from C0 (À) on, and Š, Œ, Ž, š, œ, ž, Ÿ.
bool IsWesternLetter(std::uint8_t byte) {
  switch (byte) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
      return true;
    default:
      return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;  // not × and ÷
  }
}

// A Western text read as GBK: an accented letter followed by an ASCII letter makes a GBK pair from the
// user-defined and rare areas (trail 40 to 7E), and it sits inside a word, so an ASCII letter comes right
// before or right after the pair. Chinese puts its common characters (trail A1 to FE) there instead, and
// reaches a pair with a letter trail, between letters, next to never; so the text is taken for Western when
// at least half of its double-byte characters look like that. Only asked of valid GBK.
bool LooksLikeWesternReadAsGbk(std::string_view text) {
  std::size_t pairs = 0;
  std::size_t western = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint8_t lead = Byte(text, i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const std::uint8_t trail = Byte(text, i + 1);
    ++pairs;
    if (trail >= 0x30 && trail <= 0x39) {
      i += 4;
      continue;
    }
    const bool letter_before = i > 0 && IsAsciiLetter(Byte(text, i - 1));
    const bool letter_after = i + 2 < text.size() && IsAsciiLetter(Byte(text, i + 2));
    if (IsWesternLetter(lead) && IsAsciiLetter(trail) && (letter_before || letter_after)) ++western;
    i += 2;
  }
  return western > 0 && western * 2 >= pairs;
}

// Windows-1252 leaves 81, 8D, 8F, 90 and 9D unused: a text holding one of them is not Western text, and its
// conversion from Windows-1252 would fail.
bool UnusedInWindows1252(std::uint8_t byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

bool AllUsedInWindows1252(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char byte) { return UnusedInWindows1252(static_cast<std::uint8_t>(byte)); });
}

// Text that is neither GBK nor UTF-8 but reads as Windows-1252: every byte beyond ASCII one of its
// characters, and no control characters but tab, CR and LF.
bool ReadsAsWindows1252(std::string_view text) {
  bool any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t byte = Byte(text, i);
    if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') return false;
    if (byte == 0x7F || UnusedInWindows1252(byte)) return false;
    if (byte >= 0x80) any = true;
  }
  return any;
}

// UTF-16 without a byte-order mark shows itself by its zero bytes (the high half of every ASCII character,
// CR and LF included, and of the odd ideograph such as U+4E00) and by decoding to plausible characters.
bool LooksLikeUtf16(std::string_view bytes, bool little_endian) {
  if (bytes.size() < 2) return false;
  std::size_t characters = 0;
  std::size_t plausible = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = [&](std::size_t at) {
      return little_endian ? static_cast<char32_t>(Byte(bytes, at) | (Byte(bytes, at + 1) << 8))
                           : static_cast<char32_t>((Byte(bytes, at) << 8) | Byte(bytes, at + 1));
    };
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    ++characters;
    if (c != 0 && PlausibleInShow(c)) ++plausible;
  }
  return plausible * 10 >= characters * 9;
}

std::optional<TextEncoding> Utf16WithoutBom(std::string_view bytes) {
  std::size_t even_zeros = 0;
  std::size_t odd_zeros = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? even_zeros : odd_zeros);
  }
  if (odd_zeros > 0 && LooksLikeUtf16(bytes, true)) return TextEncoding::Utf16LittleEndian;
  if (even_zeros > 0 && LooksLikeUtf16(bytes, false)) return TextEncoding::Utf16BigEndian;
  return std::nullopt;
}

#ifdef _WIN32

// Windows converts through UTF-16 with its own code pages; GB18030 (54936) holds every character, so only
// input that is not what `from` says fails, as with iconv.
std::optional<std::wstring> ToWide(std::string_view bytes, const char* from) {
  const std::string_view name(from);
  std::wstring wide;
  if (name == "UTF-16LE" || name == "UTF-16BE") {
    if (bytes.size() % 2 != 0) return std::nullopt;
    const bool big = name == "UTF-16BE";
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
      const auto first = static_cast<unsigned char>(bytes[i]);
      const auto second = static_cast<unsigned char>(bytes[i + 1]);
      wide += static_cast<wchar_t>(big ? (first << 8 | second) : (second << 8 | first));
    }
    return wide;
  }
  const UINT code_page = name == "UTF-8" ? CP_UTF8 : name == "WINDOWS-1252" ? 1252 : 54936;
  if (bytes.empty()) return wide;
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  wide.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
  return wide;
}

std::optional<std::string> Reencode(std::string_view bytes, const char* from, const char* to = "GB18030") {
  const std::optional<std::wstring> wide = ToWide(bytes, from);
  if (!wide) return std::nullopt;
  if (wide->empty()) return std::string();
  UINT code_page = std::string_view(to) == "UTF-8" ? CP_UTF8 : 54936;
  const int size = static_cast<int>(wide->size());
  int length = WideCharToMultiByte(code_page, 0, wide->data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0 && code_page == 54936) {
    // A system without GB18030 (Wine) writes GBK, and a text with a character GBK lacks is not converted.
    code_page = 936;
    BOOL lost = FALSE;
    length = WideCharToMultiByte(code_page, 0, wide->data(), size, nullptr, 0, nullptr, &lost);
    if (lost) return std::nullopt;
  }
  if (length <= 0) return std::nullopt;
  std::string output(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(code_page, 0, wide->data(), size, output.data(), length, nullptr, nullptr);
  return output;
}

#else

std::optional<std::string> Reencode(std::string_view bytes, const char* from, const char* to = "GB18030") {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string input(bytes);
  std::string output(bytes.size() * 2 + 16, '\0');
  char* in = input.data();
  std::size_t in_left = input.size();
  char* out = output.data();
  std::size_t out_left = output.size();
  bool failed = false;
  while (in_left > 0) {
    if (iconv(converter, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1)) continue;
    if (errno != E2BIG) {
      failed = true;
      break;
    }
    const std::size_t written = output.size() - out_left;
    output.resize(output.size() * 2);
    out = output.data() + written;
    out_left = output.size() - written;
  }
  iconv_close(converter);
  if (failed) return std::nullopt;
  output.resize(output.size() - out_left);
  return output;
}

#endif

Text WithCrLfLineEnds(std::string_view text) {
  Text result;
  result.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      result += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      result += "\r\n";
    } else {
      result += text[i];
    }
  }
  return result;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

TextEncoding ClassifyTextEncoding(std::string_view bytes) {
  if (bytes.empty()) return TextEncoding::Empty;
  if (StartsWith(bytes, kUtf8Bom)) return TextEncoding::Utf8WithBom;
  if (StartsWith(bytes, kUtf16LittleEndianBom)) return TextEncoding::Utf16LittleEndian;
  if (StartsWith(bytes, kUtf16BigEndianBom)) return TextEncoding::Utf16BigEndian;
  if (const auto utf16 = Utf16WithoutBom(bytes)) return *utf16;

  // Anything after a stray zero byte never reaches the show.
  const std::string_view text = bytes.substr(0, FirstZeroByte(bytes));
  const Reading as_gbk = ReadAsGbk(text);
  if (as_gbk.valid && as_gbk.characters == 0) return TextEncoding::Ascii;
  const Reading as_utf8 = ReadAsUtf8(text);
  if (as_utf8.valid && (!as_gbk.valid || as_utf8.MorePlausibleThan(as_gbk))) return TextEncoding::Utf8;
  if (as_gbk.valid) {
    const bool western = LooksLikeWesternReadAsGbk(text) && AllUsedInWindows1252(text);
    return western ? TextEncoding::Windows1252 : TextEncoding::Gbk;
  }
  return ReadsAsWindows1252(text) ? TextEncoding::Windows1252 : TextEncoding::Unknown;
}

bool NeedsConversion(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
    case TextEncoding::Windows1252:
      return true;
    case TextEncoding::Empty:
    case TextEncoding::Ascii:
    case TextEncoding::Gbk:
    case TextEncoding::Unknown:
      break;
  }
  return false;
}

std::size_t FirstZeroByte(std::string_view bytes) {
  return bytes.find('\0');
}

namespace {

// Where each line begins, counted as an editor counts lines: CR LF, LF or CR alone end a line.
std::vector<std::size_t> LineStarts(std::string_view text) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

// The damage found at `offsets` (ascending) of `text`.
TextDamage DamageAt(std::string_view text, const std::vector<std::size_t>& offsets) {
  TextDamage damage;
  damage.lost_characters = offsets.size();
  const std::vector<std::size_t> starts = LineStarts(text);
  for (const std::size_t offset : offsets) {
    const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    const auto line = static_cast<std::size_t>(after - starts.begin());
    if (damage.lines.empty() || damage.lines.back() != line) damage.lines.push_back(line);
  }
  return damage;
}

std::vector<std::size_t> Occurrences(std::string_view text, std::string_view what) {
  std::vector<std::size_t> offsets;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size())) {
    offsets.push_back(at);
  }
  return offsets;
}

// In GBK the bytes EF BF BD count where a character begins, and so does each further EF BF BD right after
// them: a run of replacement characters, "锟斤拷锟斤拷", is read as pairs that straddle them. A real GBK
// text holds those bytes elsewhere only by chance, across two characters.
std::vector<std::size_t> GbkDamage(std::string_view text) {
  std::vector<std::size_t> offsets;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, kReplacementUtf8.size()) == kReplacementUtf8) {
      for (; text.substr(i, kReplacementUtf8.size()) == kReplacementUtf8; i += kReplacementUtf8.size()) {
        offsets.push_back(i);
      }
      continue;
    }
    if (text.substr(i, kReplacementGb18030.size()) == kReplacementGb18030) {
      offsets.push_back(i);
      i += kReplacementGb18030.size();
      continue;
    }
    const std::uint8_t lead = Byte(text, i);
    if (lead < 0x80 || i + 1 == text.size()) {
      ++i;
    } else if (const std::uint8_t trail = Byte(text, i + 1); trail >= 0x30 && trail <= 0x39) {
      i += 4;
    } else {
      i += 2;
    }
  }
  return offsets;
}

}  // namespace

TextDamage FindDamage(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Empty:
    case TextEncoding::Ascii:
      return {};
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
    case TextEncoding::Windows1252:  // where the bytes of U+FFFD show as "ï¿½"
    case TextEncoding::Unknown:
      return DamageAt(bytes, Occurrences(bytes, kReplacementUtf8));
    case TextEncoding::Gbk:
      return DamageAt(bytes, GbkDamage(bytes));
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian: {
      const bool little = encoding == TextEncoding::Utf16LittleEndian;
      const std::string_view bom = little ? kUtf16LittleEndianBom : kUtf16BigEndianBom;
      const std::optional<std::string> utf8 =
          Reencode(StartsWith(bytes, bom) ? bytes.substr(bom.size()) : bytes,
                   little ? "UTF-16LE" : "UTF-16BE", "UTF-8");
      if (!utf8) return {};
      return DamageAt(*utf8, Occurrences(*utf8, kReplacementUtf8));
    }
  }
  return {};
}

std::string_view EditorLine(std::string_view text, std::size_t number) {
  const std::vector<std::size_t> starts = LineStarts(text);
  if (number == 0 || number > starts.size()) return {};
  const std::size_t start = starts[number - 1];
  const std::size_t end = text.find_first_of("\r\n", start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

LineEnds ClassifyLineEnds(std::string_view text) {
  std::size_t cr_lf = 0;
  std::size_t other = 0;
  bool lf_seen = false;
  bool cr_seen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++cr_lf;
      ++i;
    } else if (text[i] == '\r') {
      ++other;
      cr_seen = true;
    } else if (text[i] == '\n') {
      ++other;
      lf_seen = true;
    }
  }
  if (cr_lf == 0 && other == 0) return LineEnds::None;
  if (other == 0) return LineEnds::CrLf;
  if (cr_lf > 0 || (lf_seen && cr_seen)) return LineEnds::Mixed;
  return lf_seen ? LineEnds::LfOnly : LineEnds::CrOnly;
}

std::optional<Text> ConvertToShowText(std::string_view bytes, TextEncoding encoding) {
  std::optional<std::string> gbk;
  switch (encoding) {
    case TextEncoding::Empty:
    case TextEncoding::Ascii:
    case TextEncoding::Gbk:
      gbk = std::string(bytes);
      break;
    case TextEncoding::Utf8:
      gbk = Reencode(bytes, "UTF-8");
      break;
    case TextEncoding::Utf8WithBom:
      gbk = Reencode(StartsWith(bytes, kUtf8Bom) ? bytes.substr(kUtf8Bom.size()) : bytes, "UTF-8");
      break;
    case TextEncoding::Utf16LittleEndian:
      gbk = Reencode(StartsWith(bytes, kUtf16LittleEndianBom) ? bytes.substr(2) : bytes, "UTF-16LE");
      break;
    case TextEncoding::Utf16BigEndian:
      gbk = Reencode(StartsWith(bytes, kUtf16BigEndianBom) ? bytes.substr(2) : bytes, "UTF-16BE");
      break;
    case TextEncoding::Windows1252:
      gbk = Reencode(bytes, "WINDOWS-1252");
      break;
    case TextEncoding::Unknown:
      break;
  }
  if (!gbk) return std::nullopt;
  return WithCrLfLineEnds(*gbk);
}

std::string_view DescribeEncoding(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Empty:
      return "empty";
    case TextEncoding::Ascii:
      return "plain ASCII";
    case TextEncoding::Gbk:
      return "GBK";
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Utf8WithBom:
      return "UTF-8 with a byte-order mark";
    case TextEncoding::Utf16LittleEndian:
      return "UTF-16 (little-endian)";
    case TextEncoding::Utf16BigEndian:
      return "UTF-16 (big-endian)";
    case TextEncoding::Windows1252:
      return "Windows-1252 (Western)";
    case TextEncoding::Unknown:
      return "neither GBK, UTF-8 nor Western text";
  }
  return "unknown";
}

std::string_view DescribeLineEnds(LineEnds line_ends) {
  switch (line_ends) {
    case LineEnds::None:
      return "a single line";
    case LineEnds::CrLf:
      return "CR LF line ends";
    case LineEnds::LfOnly:
      return "LF line ends";
    case LineEnds::CrOnly:
      return "CR line ends";
    case LineEnds::Mixed:
      return "mixed line ends";
  }
  return "unknown line ends";
}

}  // namespace heartstage::checker
