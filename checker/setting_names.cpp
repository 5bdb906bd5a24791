/*
 * Lists the names in a settings file that match no entry of kSettings, walking the file with
 * WalkProfile and comparing names with ProfileNamesMatch.
 */
#include "checker/setting_names.h"

#include <algorithm>

#include "show/profile.h"
#include "show/settings.h"

namespace heartstage::checker {

std::vector<UnknownSettingName> FindUnknownSettingNames(std::string_view content) {
  std::vector<UnknownSettingName> unknown;
  // Carried from a header to the entries after it: false until the first header, so leading keys
  // are skipped, and false under an unknown header, whose keys are then not listed apart from the
  // header itself.
  bool section_known = false;
  WalkProfile(content, [&](const ProfileEntry& entry) {
    if (entry.is_section_header) {
      section_known = std::any_of(kSettings.begin(), kSettings.end(), [&](const Setting& setting) {
        return ProfileNamesMatch(entry.section, setting.section);
      });
      if (!section_known) unknown.push_back({entry.section, {}, true, entry.line});
      return true;
    }
    // Before the first header no section is known either.
    if (!section_known) return true;
    const bool known = std::any_of(kSettings.begin(), kSettings.end(), [&](const Setting& setting) {
      return ProfileNamesMatch(entry.section, setting.section) && ProfileNamesMatch(entry.key, setting.key);
    });
    if (!known) unknown.push_back({entry.section, entry.key, false, entry.line});
    return true;
  });
  return unknown;
}

}  // namespace heartstage::checker
