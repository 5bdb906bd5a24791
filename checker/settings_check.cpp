/*
 * Reports the show's settings file: the name, the colour and the three delays, each with its value
 * and whether it comes from Config.ini or is the default, and the warnings on them. The file's
 * encoding is classified first, because a byte-order mark or lost characters can cause later
 * warnings; their keys are passed as because_of, so the report folds those warnings under the
 * encoding warning. Values not written as plain numbers, delays out of range, and unknown sections
 * or keys are warned about next, the last only in encodings where the keys can be ASCII.
 */
#include "checker/settings_check.h"

#include <cstdio>

#include "checker/setting_names.h"
#include "checker/show_files.h"
#include "checker/text_check.h"
#include "checker/text_files.h"
#include "checker/translate.h"
#include "show/profile.h"
#include "show/settings.h"

namespace heartstage::checker {

namespace {

// The upper bound, in milliseconds, of a sensible delay; CheckDelay warns about negative values
// and values above it.
constexpr std::int32_t kLongestSensibleDelay = 60000;

// Whether a setting's text reads as the number it seems to be: optional blanks and sign, then digits only
// (full-width ones too, as the show folds them), with nothing after.
bool IsPlainNumber(std::string_view text) {
  // " -250" and "+12" pass; "250ms", "0x10", " " and "" fail, the last two for having no digit.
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
      // A full-width digit is the two bytes tested above, lead 0xA3 then 0xB0 to 0xB9, and counts
      // as one digit.
      i += 2;
    } else {
      break;
    }
    ++digits;
  }
  return digits > 0 && i == text.size();
}

std::string ColorDescription(std::int32_t color) {
  // The setting stores red in the low byte and blue in the third, 0x00BBGGRR, so 255 reads "red
  // 255, green 0, blue 0 (#FF0000)".
  const auto value = static_cast<std::uint32_t>(color);
  const unsigned red = value & 0xFF;
  const unsigned green = (value >> 8) & 0xFF;
  const unsigned blue = (value >> 16) & 0xFF;
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", red, green, blue);
  return Say(Check::tr("red %1, green %2, blue %3 (%4)"), red, green, blue, hex);
}

std::string SettingName(const Setting& setting) {
  return "[" + std::string(setting.section) + "] " + std::string(setting.key);
}

// The warning key of a setting, "Config.ini:Delay.Flicker": the studio shows the warning beside its field.
std::string SettingKey(const Setting& setting) {
  return "Config.ini:" + std::string(setting.section) + "." + std::string(setting.key);
}

// A delay's line in the report and its warnings, whole sentences each.
struct Delay {
  // Refers to one of the setting constants the delays array is built from.
  const Setting& setting;
  std::int32_t value;
  QString meaning;   // "%1 ms ..."
  QString too_long;  // "%1 is %2 ms, more than a minute: ..."
  QString negative;  // "%1 is %2: a negative pause counts as none, ..."
};

void CheckDelay(const Delay& delay, Report& report) {
  // Built once for both warnings, which exclude each other; 0 and 60000 themselves pass without a
  // warning.
  const std::string fix =
      Say(Check::tr("Give it a number of milliseconds from 0 to 60000 (a minute); without "
                    "it the show takes %1."),
          delay.setting.default_value);
  if (delay.value < 0) {
    report.Warn(Say(delay.negative, SettingName(delay.setting), delay.value), fix, SettingKey(delay.setting));
  } else if (delay.value > kLongestSensibleDelay) {
    report.Warn(Say(delay.too_long, SettingName(delay.setting), delay.value), fix, SettingKey(delay.setting));
  }
}

// Sections and keys of Config.ini that the show does not read: most often a misspelt name, which leaves the
// setting at its default. A byte-order mark before the first section heading makes that heading one of them,
// a warning that follows from the mark.
void CheckUnknownNames(std::string_view content, const std::string& mark_key, Report& report) {
  for (const UnknownSettingName& unknown : FindUnknownSettingNames(content)) {
    const std::string section = Utf8(Text(unknown.section));
    if (unknown.whole_section) {
      const bool after_mark = !mark_key.empty() && unknown.line == 1;
      report.Warn(
          Say(Check::tr("Config.ini has a section [%1], which the show does not read."), section),
          Say(Check::tr("The show reads the sections [Love], [Color] and [Delay]; correct the name or "
                        "remove the section.")),
          "Config.ini:section", after_mark ? mark_key : std::string());
      continue;
    }
    std::string keys;
    // Lists, in kSettings order, every key the show reads in the section where the unknown key
    // sits, for the fix sentence.
    for (const Setting& setting : kSettings) {
      if (!ProfileNamesMatch(unknown.section, setting.section)) continue;
      keys += (keys.empty() ? "" : ", ") + std::string(setting.key);
    }
    report.Warn(Say(Check::tr("Config.ini has %1 in [%2], which the show does not read."),
                    Quote(Utf8(Text(unknown.key))), section),
                Say(Check::tr("In that section the show reads %1; correct the name."), keys),
                "Config.ini:key");
  }
}

}  // namespace

void CheckSettings(const ShowFolderContent& content, const ShowFile& config, Report& report) {
  report.Section(Say(Check::tr("Settings (Config.ini)")));
  const auto source = [](const SettingRead& value) {
    return value.from_file ? Say(Check::tr("from Config.ini")) : Say(Check::tr("default: not in Config.ini"));
  };

  // What Config.ini was saved as, and whether it lost characters: warnings of its settings may follow.
  const bool found = config.presence == Presence::Found;
  // A file that is not found is classified as Empty, so neither the mark key nor damage applies to
  // it.
  const TextEncoding encoding = found ? ClassifyTextEncoding(AsView(config.bytes)) : TextEncoding::Empty;
  // Non-empty only for UTF-8 with a byte-order mark: the key of the encoding warning, given as the
  // cause of an unset name and of an unknown first section.
  const std::string mark_key = encoding == TextEncoding::Utf8WithBom ? EncodingKey(config) : std::string();
  // Damage over the whole file; the name is checked for damage only when this is true.
  const bool damaged = found && FindDamage(AsView(config.bytes), encoding).Any();

  const SettingRead& name = content.Of(kNameSetting);
  report.Line(Padded("Name", 10) + Say(Check::tr("%1, %2", "a setting's value, then where it comes from"),
                                       Quote(Utf8(content.ShowTexts.Name), 60), source(name)));
  // Three exclusive cases: the name is not in the file at all, which may follow from the
  // byte-order mark; its value is empty; or it lost characters, a warning folded under the damage
  // warning.
  if (!name.from_file) {
    report.Warn(Say(Check::tr("[Love] Name is not set: the centre of the heart says %1 (\"no name "
                              "imported\")."),
                    Quote(Utf8(content.ShowTexts.Name))),
                Say(Check::tr("Write the person's name in Config.ini under [Love] as Name=...")),
                "Config.ini:name", mark_key);
  } else if (content.ShowTexts.Name.empty()) {
    report.Warn(Say(Check::tr("[Love] Name is empty: nothing shows in the centre of the heart.")),
                Say(Check::tr("Write the person's name after Name= in Config.ini.")), "Config.ini:name");
  } else if (damaged && FindDamage(content.ShowTexts.Name, encoding).Any()) {
    report.Warn(Say(Check::tr("[Love] Name has lost characters: the centre of the heart says %1."),
                    Quote(Utf8(content.ShowTexts.Name))),
                Say(Check::tr("Write the person's name again after Name= in Config.ini, in GBK.")),
                "Config.ini:name", DamageKey(config));
  }

  const SettingRead& color = content.Of(kColorSetting);
  report.Line(Padded("Color", 10) +
              Say(Check::tr("%1, %2", "a setting's value, then where it comes from"),
                  std::to_string(content.ShowTexts.Color) + " = " + ColorDescription(content.ShowTexts.Color),
                  source(color)));
  // Only the low 24 bits are compared, so a value with higher bits set still counts as the key
  // colour.
  if ((static_cast<std::uint32_t>(content.ShowTexts.Color) & 0xFFFFFF) ==
      static_cast<std::uint32_t>(ColorKey)) {
    report.Warn(
        Say(Check::tr("[Color] Color is magenta (16711935), the see-through colour of the window the "
                      "subtitle rolls up on: the subtitle's letters are cut out with their background "
                      "and cannot be seen.")),
        Say(Check::tr("Choose any other colour, as 0x00BBGGRR written in decimal: 255 is red, 16744703 "
                      "pink, 16777215 white.")),
        SettingKey(kColorSetting));
  }

  // Each delay's value, read from content.Delays, paired with its setting and with the sentences
  // to say about it.
  const Delay delays[] = {
      {kSubtitleDelay, content.Delays.Subtitle,
       Check::tr("%1 ms between two one-pixel steps of the subtitle, %2"),
       Check::tr("%1 is %2 ms, more than a minute: the subtitle takes hours to roll up."),
       Check::tr("%1 is %2: a negative pause counts as none, so the subtitle rushes past.")},
      {kFlickerDelay, content.Delays.Flicker,
       Check::tr("%1 ms each button of the running light stays lit, %2"),
       Check::tr("%1 is %2 ms, more than a minute: the running light hardly moves."),
       Check::tr("%1 is %2: a negative pause counts as none, so the running light races round.")},
      {kPaintingDelay, content.Delays.Painting,
       Check::tr("%1 ms before each further heart button appears, %2"),
       Check::tr("%1 is %2 ms, more than a minute: the heart takes more than half an hour to appear."),
       Check::tr("%1 is %2: a negative pause counts as none, so the heart appears all at once.")},
  };
  for (const Delay& delay : delays) {
    report.Line(Padded(delay.setting.key, 10) +
                Say(delay.meaning, delay.value, source(content.Of(delay.setting))));
  }

  // Only values taken from the file are checked; the warning quotes the text as written and the
  // number TextToInt makes of it.
  for (const Setting& setting : {kColorSetting, kSubtitleDelay, kFlickerDelay, kPaintingDelay}) {
    const SettingRead& value = content.Of(setting);
    if (!value.from_file || IsPlainNumber(value.text)) continue;
    report.Warn(
        Say(Check::tr("%1 is written %2, which is not a plain whole number: the show reads it as %3."),
            SettingName(setting), Quote(Utf8(value.text)), TextToInt(value.text)),
        Say(Check::tr("Write the number in decimal digits only, with no unit or 0x in front.")),
        SettingKey(setting));
  }
  // The range warnings come after the plain-number warnings, so one delay can get both, under the
  // same key.
  for (const Delay& delay : delays) CheckDelay(delay, report);

  // Keys are ASCII in any of these; in UTF-16 or unknown bytes the show finds none of them anyway.
  if (encoding == TextEncoding::Ascii || encoding == TextEncoding::Gbk || encoding == TextEncoding::Utf8 ||
      encoding == TextEncoding::Utf8WithBom || encoding == TextEncoding::Windows1252) {
    CheckUnknownNames(BytesToText(config.bytes), mark_key, report);
  }
}

}  // namespace heartstage::checker
