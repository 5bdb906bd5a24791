// How the checker tells what a show's text file was saved as, and how --fix rewrites it as the show reads
// texts: GBK with CR LF line ends.
//
// Editors save in UTF-8 today, sometimes UTF-16 or with a byte-order mark, and often with LF line ends; the
// show reads bytes as GBK and breaks lines at CR LF only, so each of these silently gives a wrong show.
// Worse, an editor that opens a GBK text as UTF-8 puts the replacement character U+FFFD in place of every
// character it cannot read, and saving keeps that: the characters are lost, and no conversion brings them
// back. And a Western text saved in Windows-1252 can pass for GBK, its accented letters read as Chinese.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "show/text.h"

namespace heartstage::checker {

enum class TextEncoding {
  Empty,
  Ascii,              // plain ASCII: GBK as it is
  Gbk,                // GBK (or GB18030, which the show reads too)
  Utf8,               // UTF-8 without a byte-order mark
  Utf8WithBom,        // UTF-8 starting with EF BB BF
  Utf16LittleEndian,  // with or without the byte-order mark FF FE
  Utf16BigEndian,     // with or without the byte-order mark FE FF
  Windows1252,        // Latin letters in the Western code page of Windows (ISO 8859-1 and more)
  Unknown,            // bytes that are neither GBK, UTF-8 nor Western text (no text at all, say)
};

// Looks at every byte. UTF-8 and GBK overlap: Chinese in UTF-8 is made of byte pairs that GBK accepts, and a
// few GBK characters in a row can form valid UTF-8 by chance. So a file that is valid as both is read both
// ways, and the reading whose characters are the more plausible for a show wins; a tie goes to GBK, the
// show's own code page. A Western text is told by its accented letters: read as GBK, they are byte pairs
// whose second byte is an ASCII letter, between letters, where Chinese has its common characters' pairs.
TextEncoding ClassifyTextEncoding(std::string_view bytes);

// True for the encodings that the show does not read as they are meant.
bool NeedsConversion(TextEncoding encoding);

// Where the first zero byte is (the show's text ends there), or npos. Not asked of UTF-16, where zero bytes
// are half of every ASCII character.
std::size_t FirstZeroByte(std::string_view bytes);

enum class LineEnds {
  None,    // a single line
  CrLf,    // every line ends with CR LF, as the show wants
  LfOnly,  // LF alone, as Linux and macOS editors save
  CrOnly,  // CR alone, as old Mac editors saved
  Mixed,   // some CR LF, some not
};

// The characters an editor replaced with U+FFFD, the mark of a character it could not read. Found as the
// show's text holds them: U+FFFD in UTF-8 (EF BF BD), the same bytes in a GBK text (which the show shows as
// "锟斤拷"), GB18030's four-byte form of U+FFFD (84 31 A4 37), and U+FFFD in UTF-16.
struct TextDamage {
  std::size_t lost_characters = 0;  // one for each replacement character
  std::vector<std::size_t> lines;   // the lines holding them, counted from 1 as an editor counts them
  bool Any() const { return lost_characters > 0; }
};
TextDamage FindDamage(std::string_view bytes, TextEncoding encoding);

// The line `number` (counted from 1 as an editor counts them, at any line end) of a text in GBK, ASCII or
// UTF-8, without its line end; empty past the end.
std::string_view EditorLine(std::string_view text, std::size_t number);

// The line ends of a GBK, ASCII or UTF-8 text. In all three a CR or LF byte is always the character itself,
// never part of a double-byte character.
LineEnds ClassifyLineEnds(std::string_view text);

// The file rewritten as GBK with CR LF line ends (characters that GBK lacks, such as emoji, in the four-byte
// form of GB18030, which the show reads), from what it was saved as. Nothing when `encoding` is Unknown: its
// characters cannot be told. (A damaged text converts too, its lost characters as U+FFFD: whoever calls this
// decides whether that is wanted.)
std::optional<Text> ConvertToShowText(std::string_view bytes, TextEncoding encoding);

// "UTF-8", "UTF-16 (little-endian)", ...: for the report.
std::string_view DescribeEncoding(TextEncoding encoding);
std::string_view DescribeLineEnds(LineEnds line_ends);

}  // namespace heartstage::checker
