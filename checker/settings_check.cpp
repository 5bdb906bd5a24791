#include "checker/settings_check.h"

#include <cstdio>

#include "checker/setting_names.h"
#include "checker/show_files.h"
#include "checker/text_files.h"
#include "show/profile.h"
#include "show/settings.h"

namespace heartstage::checker {

namespace {

constexpr std::int32_t kLongestSensibleDelay = 60000;

// Whether a setting's text reads as the number it seems to be: optional blanks and sign, then digits only
// (full-width ones too, as the show folds them), with nothing after.
bool IsPlainNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size()) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++i;
    } else if (i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xA3 &&
               static_cast<unsigned char>(text[i + 1]) >= 0xB0 &&
               static_cast<unsigned char>(text[i + 1]) <= 0xB9) {
      i += 2;
    } else {
      break;
    }
    ++digits;
  }
  return digits > 0 && i == text.size();
}

std::string ColorDescription(std::int32_t color) {
  const auto value = static_cast<std::uint32_t>(color);
  const unsigned red = value & 0xFF;
  const unsigned green = (value >> 8) & 0xFF;
  const unsigned blue = (value >> 16) & 0xFF;
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", red, green, blue);
  return "red " + std::to_string(red) + ", green " + std::to_string(green) + ", blue " +
         std::to_string(blue) + " (" + hex + ")";
}

std::string SettingName(const Setting& setting) {
  return "[" + std::string(setting.section) + "] " + std::string(setting.key);
}

void CheckDelay(const Setting& setting, std::int32_t value, std::string_view too_long,
                std::string_view negative, Report& report) {
  const std::string fix =
      "Give it a number of milliseconds from 0 to 60000 (a minute); without it the show "
      "takes " +
      std::string(setting.default_value) + ".";
  if (value < 0) {
    report.Warn(SettingName(setting) + " is " + std::to_string(value) +
                    ": a negative pause counts as none, " + std::string(negative) + ".",
                fix);
  } else if (value > kLongestSensibleDelay) {
    report.Warn(SettingName(setting) + " is " + std::to_string(value) +
                    " ms, more than a minute: " + std::string(too_long) + ".",
                fix);
  }
}

// Sections and keys of Config.ini that the show does not read: most often a misspelt name, which leaves the
// setting at its default.
void CheckUnknownNames(std::string_view content, Report& report) {
  for (const UnknownSettingName& unknown : FindUnknownSettingNames(content)) {
    const std::string section = Utf8(Text(unknown.section));
    if (unknown.whole_section) {
      report.Warn("Config.ini has a section [" + section + "], which the show does not read.",
                  "The show reads the sections [Love], [Color] and [Delay]; correct the name or remove the "
                  "section.");
      continue;
    }
    std::string keys;
    for (const Setting& setting : kSettings) {
      if (!ProfileNamesMatch(unknown.section, setting.section)) continue;
      keys += (keys.empty() ? "" : ", ") + std::string(setting.key);
    }
    report.Warn("Config.ini has " + Quote(Utf8(Text(unknown.key))) + " in [" + section +
                    "], which the show does not read.",
                "In that section the show reads " + keys + "; correct the name.");
  }
}

}  // namespace

void CheckSettings(const ShowFolderContent& content, const ShowFile& config, Report& report) {
  report.Section("Settings (Config.ini)");
  const auto source = [](const SettingRead& value) {
    return value.from_file ? std::string("from Config.ini") : std::string("default: not in Config.ini");
  };

  const SettingRead& name = content.Of(kNameSetting);
  report.Line(Padded("Name", 10) + Quote(Utf8(content.ShowTexts.Name), 60) + ", " + source(name));
  if (!name.from_file) {
    report.Warn("[Love] Name is not set: the centre of the heart says " +
                    Quote(Utf8(content.ShowTexts.Name)) + " (\"no name imported\").",
                "Write the person's name in Config.ini under [Love] as Name=...");
  } else if (content.ShowTexts.Name.empty()) {
    report.Warn("[Love] Name is empty: nothing shows in the centre of the heart.",
                "Write the person's name after Name= in Config.ini.");
  }

  const SettingRead& color = content.Of(kColorSetting);
  report.Line(Padded("Color", 10) + std::to_string(content.ShowTexts.Color) + " = " +
              ColorDescription(content.ShowTexts.Color) + ", " + source(color));
  if ((static_cast<std::uint32_t>(content.ShowTexts.Color) & 0xFFFFFF) ==
      static_cast<std::uint32_t>(ColorKey)) {
    report.Warn(
        "[Color] Color is magenta (16711935), the see-through colour of the window the subtitle rolls "
        "up on: the subtitle's letters are cut out with their background and cannot be seen.",
        "Choose any other colour, as 0x00BBGGRR written in decimal: 255 is red, 16744703 pink, 16777215 "
        "white.");
  }

  struct DelayLine {
    const Setting& setting;
    std::int32_t value;
    std::string_view meaning;
  };
  const DelayLine delays[] = {
      {kSubtitleDelay, content.Delays.Subtitle, "ms between two one-pixel steps of the subtitle"},
      {kFlickerDelay, content.Delays.Flicker, "ms each button of the running light stays lit"},
      {kPaintingDelay, content.Delays.Painting, "ms before each further heart button appears"},
  };
  for (const DelayLine& delay : delays) {
    report.Line(Padded(delay.setting.key, 10) + std::to_string(delay.value) + " " +
                std::string(delay.meaning) + ", " + source(content.Of(delay.setting)));
  }

  for (const Setting& setting : {kColorSetting, kSubtitleDelay, kFlickerDelay, kPaintingDelay}) {
    const SettingRead& value = content.Of(setting);
    if (!value.from_file || IsPlainNumber(value.text)) continue;
    report.Warn(SettingName(setting) + " is written " + Quote(Utf8(value.text)) +
                    ", which is not a plain whole number: the show reads it as " +
                    std::to_string(TextToInt(value.text)) + ".",
                "Write the number in decimal digits only, with no unit or 0x in front.");
  }
  CheckDelay(kSubtitleDelay, content.Delays.Subtitle, "the subtitle takes hours to roll up",
             "so the subtitle rushes past", report);
  CheckDelay(kFlickerDelay, content.Delays.Flicker, "the running light hardly moves",
             "so the running light races round", report);
  CheckDelay(kPaintingDelay, content.Delays.Painting, "the heart takes more than half an hour to appear",
             "so the heart appears all at once", report);

  if (config.presence == Presence::Found) {
    const TextEncoding encoding = ClassifyTextEncoding(AsView(config.bytes));
    if (encoding == TextEncoding::Ascii || encoding == TextEncoding::Gbk) {
      CheckUnknownNames(BytesToText(config.bytes), report);
    }
  }
}

}  // namespace heartstage::checker
