// Our reader of INI settings files, behaving as the Windows profile reader does on the files shows are
// prepared with: the first matching section and key win, names match ignoring ASCII case after trimming
// blanks, values lose their surrounding blanks and one pair of enclosing quotes, and no byte of a GBK
// double-byte character is ever taken for syntax. ';' and '#' start no comment: such a line is a key.
//
// The reader and the show checker walk a file through the same WalkProfile, so that they never disagree
// about which sections and keys a file holds.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "show/text.h"

namespace heartstage {

// A value arrives in a buffer of this many bytes, one of them the terminator.
inline constexpr std::size_t kProfileValueBufferSize = 10240;

// One line of a profile that is not blank, as the reader takes it.
struct ProfileEntry {
  std::size_t line = 1;  // counted from 1 as an editor counts: CR LF, CR or LF alone each end a line
  bool is_section_header = false;
  // For a header, its name; for a key, the name of the section it stands in.
  std::string_view section;
  // False for the keys before the first section header: they belong to no section, not even "[]".
  bool in_section = false;
  // The text before the first '=' without its blanks; the whole line when it has no '='.
  std::string_view key;
  bool has_equals = false;
  // The text after the '=' without its blanks and one pair of enclosing quotes, not yet cut to the buffer;
  // empty when the line has no '='.
  std::string_view value;
};

// Calls `visit` for every line of `content` that is not blank, in order, until it returns false.
void WalkProfile(std::string_view content, const std::function<bool(const ProfileEntry&)>& visit);

// Whether a section or key name found in a profile is the name asked for: blanks around either do not
// count, ASCII letters match either case, the bytes of a double-byte character must match exactly.
bool ProfileNamesMatch(std::string_view found, std::string_view wanted);

// The value of `key` in the first section named `section`, or nothing when the file does not hold it. A
// key present with an empty value, or on a line without '=', gives the empty text.
std::optional<Text> FindProfileValue(std::string_view content, std::string_view section,
                                     std::string_view key);

// What the reader hands back for `default_value` when the key is absent: trailing blanks removed.
Text ProfileDefault(std::string_view default_value);

// The value of `key` in `section` of the profile held in `content`, or `default_value` (trailing blanks
// removed) when the section or key is absent. A key present with an empty value gives the empty text.
Text ReadProfileValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view default_value);

// The same, reading the file at `path` afresh; a missing or unreadable file gives the default.
Text ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view default_value);

}  // namespace heartstage
