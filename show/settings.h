// The settings a show reads from Default/Config.ini: one table of section, key and the default the show
// takes when the file does not give the setting. The loading and the show checker both go by it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace heartstage {

// The name shown when the settings give none: "未导入姓名" (no name imported), in GBK.
inline constexpr std::string_view kDefaultName = "\xCE\xB4\xB5\xBC\xC8\xEB\xD0\xD5\xC3\xFB";

struct Setting {
  std::string_view section;
  std::string_view key;
  std::string_view default_value;
};

inline constexpr Setting kNameSetting{"Love", "Name", kDefaultName};
inline constexpr Setting kColorSetting{"Color", "Color", "255"};
inline constexpr Setting kSubtitleDelay{"Delay", "Subtitle", "10"};
inline constexpr Setting kFlickerDelay{"Delay", "Flicker", "200"};
inline constexpr Setting kPaintingDelay{"Delay", "Painting", "300"};

// Every setting, in the order the checker reports them.
inline constexpr std::array kSettings = {kNameSetting, kColorSetting, kSubtitleDelay, kFlickerDelay,
                                         kPaintingDelay};

// The place of `setting` in kSettings.
constexpr std::size_t SettingIndex(const Setting& setting) {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    if (kSettings[i].section == setting.section && kSettings[i].key == setting.key) return i;
  }
  return kSettings.size();
}

}  // namespace heartstage
