// The sections and keys of a settings file that the show does not read: most often a misspelt name, which
// leaves the setting at its default. Found by walking the file with the show's own profile walker, so that
// a line counts as a key here exactly when the show's reader takes it for one.
#pragma once

#include <string_view>
#include <vector>

namespace heartstage::checker {

struct UnknownSettingName {
  std::string_view section;    // the section's name as written, without its blanks
  std::string_view key;        // as the show takes it, possibly empty ("=x"); empty for a whole section
  bool whole_section = false;  // the section itself is one the show does not read
  std::size_t line = 0;        // counted from 1
};

// In file order: each header of a section the show does not read, and each key the show does not read in a
// section it does read. Keys before the first section and keys in unknown sections are not listed.
std::vector<UnknownSettingName> FindUnknownSettingNames(std::string_view content);

}  // namespace heartstage::checker
