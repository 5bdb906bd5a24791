// The checker's report of names the show does not read, against the show's own reader on the same files:
// a line the checker reports must be a key the show takes (and does not use), and a setting the show reads
// must never be reported. Each case pins both sides.
#include "checker/setting_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/profile.h"

namespace heartstage::checker {
namespace {

struct Reported {
  std::string section;
  std::string key;  // empty for an unknown section
  std::size_t line;
  bool whole_section = false;
};

struct ShowReads {
  std::string section;
  std::string key;
  std::string value;  // kAbsent when the show does not find the key
};

constexpr const char* kAbsent = "(absent)";

struct AgreementCase {
  const char* name;
  std::string content;
  std::vector<Reported> reported;
  std::vector<ShowReads> show_reads;
};

std::vector<AgreementCase> AgreementCases() {
  return {
      {"semicolon line is a key, not a comment",
       "[Love]\r\n;Name=x\r\nName=y\r\n",
       {{"Love", ";Name", 2}},
       {{"Love", ";Name", "x"}, {"Love", "Name", "y"}}},
      {"hash line without equals sign is a key with an empty value",
       "[Delay]\r\n# pause in ms\r\nSubtitle=5\r\n",
       {{"Delay", "# pause in ms", 2}},
       {{"Delay", "# pause in ms", ""}, {"Delay", "Subtitle", "5"}}},
      {"commented-out header before the first section belongs to none",
       ";[Junk]\r\n[Love]\r\nName=x\r\n",
       {},
       {{"Junk", "Name", kAbsent}, {"Love", "Name", "x"}}},
      // 0x81 0x5D, 0x81 0x5B and 0x81 0x3D are GBK characters whose trail bytes are ']', '[' and '='.
      {"GBK trail bytes are no brackets or equals signs",
       "[\x81\x5D]\r\nk=v\r\n[Love]\r\n\x81\x5B=x\r\nName\x81\x3D=y\r\n",
       {{"\x81\x5D", "", 1, true}, {"Love", "\x81\x5B", 4}, {"Love", "Name\x81\x3D", 5}},
       {{"\x81\x5D", "k", "v"},
        {"Love", "\x81\x5B", "x"},
        {"Love", "Name\x81\x3D", "y"},
        {"Love", "Name", kAbsent}}},
      {"blanks around names and quotes around values",
       "  [ Love ]  \r\n  Name  =  \"x\"  \r\n\t\"Nick\" = y\r\n",
       {{"Love", "\"Nick\"", 3}},
       {{"Love", "Name", "x"}, {"Love", "\"Nick\"", "y"}}},
      {"duplicate sections and keys: only the first counts",
       "[Love]\r\nName=a\r\nName=b\r\n[love]\r\nName=c\r\nNick=d\r\n",
       {{"love", "Nick", 6}},
       {{"Love", "Name", "a"}, {"Love", "Nick", kAbsent}}},
      {"byte-order mark hides the first header",
       "\xEF\xBB\xBF[Love]\r\nName=x\r\n",
       {},
       {{"Love", "Name", kAbsent}}},
      {"line without equals sign and a misspelt key",
       "[Color]\r\nColor\r\nColour=3\r\n",
       {{"Color", "Colour", 3}},
       {{"Color", "Color", ""}, {"Color", "Colour", "3"}}},
      {"misspelt section; names match in any letter case",
       "[Colour]\r\nColor=1\r\n[DELAY]\r\nflicker=2\r\n",
       {{"Colour", "", 1, true}},
       {{"Color", "Color", kAbsent}, {"Delay", "Flicker", "2"}}},
      {"a key with no name in a known section is a key, not the section",
       "[Love]\r\n=x\r\nName=y\r\n",
       {{"Love", "", 2}},
       {{"Love", "", "x"}, {"Love", "Name", "y"}}},
      {"blank lines and any line ends count for the line number",
       "\n\n[Delay]\r\n\r\n  \t\r\nFlick=1\rPainting=2\n",
       {{"Delay", "Flick", 6}},
       {{"Delay", "Painting", "2"}, {"Delay", "Flick", "1"}}},
  };
}

TEST(SettingNamesTest, CheckerReportsWhatTheShowsReaderSees) {
  for (const AgreementCase& test : AgreementCases()) {
    SCOPED_TRACE(test.name);
    const std::vector<UnknownSettingName> found = FindUnknownSettingNames(test.content);
    ASSERT_EQ(found.size(), test.reported.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].section, test.reported[i].section) << i;
      EXPECT_EQ(found[i].key, test.reported[i].key) << i;
      EXPECT_EQ(found[i].line, test.reported[i].line) << i;
      EXPECT_EQ(found[i].whole_section, test.reported[i].whole_section) << i;
    }
    for (const ShowReads& read : test.show_reads) {
      SCOPED_TRACE(read.section + " / " + read.key);
      EXPECT_EQ(ReadProfileValue(test.content, read.section, read.key, kAbsent), read.value);
    }
  }
}

}  // namespace
}  // namespace heartstage::checker
