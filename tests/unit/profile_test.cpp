/*
 * Tests ReadProfileValue, which looks up a key in a section of profile text given as bytes and
 * returns its value or a default, against tables of cases: name matching, line ends, case folding,
 * first-match rules, quotes, comments, double-byte characters, cutting to the value buffer and
 * defaults. ExpectLookups runs each table; on Windows it also writes every case to a file and asks
 * GetPrivateProfileStringA, which must give the same bytes, except that under Wine the listed
 * cases must give a different answer. WalkProfile is checked entry by entry through Describe,
 * FindProfileValue on telling absence from emptiness, and ReadProfileString on real files and
 * paths that cannot be read.
 */
#include "show/profile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "show/text.h"
#include "test_folder.h"

namespace heartstage {
namespace {

using namespace std::string_view_literals;

// The longest value a lookup can give: the buffer also holds the terminating zero the system
// reader writes, so the cut cases below expect values of at most this many bytes.
constexpr std::size_t kValueLimit = kProfileValueBufferSize - 1;

// Full-width '３' '０' '０' in GBK.
constexpr std::string_view kFullWidth300 = "\xA3\xB3\xA3\xB0\xA3\xB0";

// One lookup: the profile text, the names and default asked for, and the exact bytes expected;
// name labels the failure trace and is the key into kWineDiffers.
struct LookupCase {
  const char* name;
  std::string content;
  std::string_view section;
  std::string_view key;
  std::string_view default_value;
  std::string expected;
};

#ifdef _WIN32
// What the system's own profile reader gives for the same lookup, from a file holding the case's content.
// Each lookup reads a file of its own name: the system keeps the last file it read, by name.
std::string SystemProfileValue(const testing::TestFolder& folder, const LookupCase& test) {
  // Counts across every call in the process, so no two cases share a file name, even when they
  // come from different tables.
  static int files = 0;
  const std::string path = folder.Write("case" + std::to_string(++files) + ".ini", test.content);
  // Sized like the buffer ReadProfileValue cuts to, so both readers cut a long value at the same
  // byte.
  std::string value(kProfileValueBufferSize, '\0');
  const DWORD length = GetPrivateProfileStringA(
      std::string(test.section).c_str(), std::string(test.key).c_str(),
      std::string(test.default_value).c_str(), value.data(), static_cast<DWORD>(value.size()), path.c_str());
  // The returned length leaves out the terminating zero, so the resize drops it and the unused
  // zero fill.
  value.resize(length);
  return value;
}

// Only Wine's ntdll exports wine_get_version; ntdll is loaded in every Windows process, so
// GetModuleHandleA finds it without loading anything.
bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The cases on which Wine's reader (Wine 8) gives another answer than ours, which keeps to the rules shows
// are prepared by: a line "[name" without its closing bracket, which Wine skips; a key line without '=',
// which Wine does not count as the key; keys before the first section, which Wine files under a section
// named ""; a lead byte followed by a quote, no GBK character, which Wine loses in its conversion to
// Unicode; a double-byte character across the end of the buffer, which Wine splits; and the trailing
// blanks of a default, which Windows documents removing and Wine keeps. On Windows itself every case is
// compared.
const std::set<std::string_view> kWineDiffers = {
    "no closing bracket",
    "trail byte ']' without closing bracket",
    "trail byte ']' is no closing bracket",
    "line without equals sign",
    "line without equals sign, with blanks",
    "empty section name asked for",
    "empty section header",
    "trail byte '\"' is no closing quote",
    "trail byte ''' is no closing quote",
    "character across the limit",
    "trailing blanks removed",
    "blank default",
};
#endif

// Every lookup is also made through the system's own reader where there is one, which must agree.
void ExpectLookups(const std::vector<LookupCase>& cases) {
#ifdef _WIN32
  // One folder holds the files of all the cases of this call.
  const testing::TestFolder folder;
#endif
  for (const LookupCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Our reader takes the text itself; only the system reader goes through a file.
    EXPECT_EQ(ReadProfileValue(test.content, test.section, test.key, test.default_value), test.expected);
#ifdef _WIN32
    // Under Wine a listed case must still disagree, so the test fails as soon as Wine's answer
    // changes and the entry would otherwise stay on the list unseen; every other case, and every
    // case outside Wine, must agree exactly.
    if (UnderWine() && kWineDiffers.count(test.name) > 0) {
      EXPECT_NE(SystemProfileValue(folder, test), test.expected)
          << "Wine's reader agrees now: take the case off kWineDiffers";
    } else {
      EXPECT_EQ(SystemProfileValue(folder, test), test.expected) << "the system's reader";
    }
#endif
  }
}

TEST(ReadProfileValueTest, FindsValueOfKeyInSection) {
  // Blanks around names and values are trimmed, text after a closing bracket is ignored, a header
  // without one still names its section, and a name runs to the last ']' on the line, so "[a]b]"
  // names "a]b".
  ExpectLookups({
      {"plain key", "[Love]\r\nName=Xiao\r\n", "Love", "Name", "none", "Xiao"},
      {"blanks around the equals sign", "[Love]\r\nName \t=  Xiao Ming \t\r\n", "Love", "Name", "none",
       "Xiao Ming"},
      {"full-width digits kept as bytes", "[Delay]\r\nPainting = " + std::string(kFullWidth300), "Delay",
       "Painting", "300", std::string(kFullWidth300)},
      {"second key of the section", "[Delay]\r\nFlicker=150\r\nPainting=400\r\n", "Delay", "Painting", "300",
       "400"},
      {"equals sign inside the value", "[Love]\r\nName=a=b\r\n", "Love", "Name", "none", "a=b"},
      {"key in the second section", "[Love]\r\nName=x\r\n[Delay]\r\nName=y\r\n", "Delay", "Name", "none",
       "y"},
      {"blanks before the bracket", "  \t[Love]\r\nName=x\r\n", "Love", "Name", "none", "x"},
      {"blanks inside the brackets", "[ Love\t]\r\nName=x\r\n", "Love", "Name", "none", "x"},
      {"text after the closing bracket", "[Love] trailing\r\nName=x\r\n", "Love", "Name", "none", "x"},
      {"no closing bracket", "[Love\r\nName=x\r\n", "Love", "Name", "none", "x"},
      {"name up to the last closing bracket", "[a]b]\r\nName=x\r\n", "a]b", "Name", "none", "x"},
      {"blank lines between", "\r\n\r\n[Love]\r\n\r\n  \r\nName=x", "Love", "Name", "none", "x"},
      {"blanks around the names asked for", "[Love]\r\nName=x\r\n", " Love\t", "\tName ", "none", "x"},
  });
}

TEST(ReadProfileValueTest, EndsLinesAtAnyRunOfCrAndLf) {
  // A run of CR and LF characters in any order ends a line, and the last line needs no line end.
  ExpectLookups({
      {"LF only", "[Delay]\nFlicker=150\nPainting=400\n", "Delay", "Painting", "300", "400"},
      {"CR only", "[Delay]\rFlicker=150\rPainting=400\r", "Delay", "Painting", "300", "400"},
      {"LF CR", "[Delay]\n\rPainting=400\n\r", "Delay", "Painting", "300", "400"},
      {"mixed", "[Love]\n\r\r\nColor=1\rName=x\r\n", "Love", "Name", "none", "x"},
      {"no final line end", "[Love]\r\nName=x", "Love", "Name", "none", "x"},
  });
}

TEST(ReadProfileValueTest, MatchesNamesIgnoringAsciiCase) {
  // Only the ASCII letters fold; a byte after a lead byte is compared as it stands, so the two
  // sections with trail bytes 'A' and 'a' stay different names.
  ExpectLookups({
      {"lower-case section, upper-case key", "[love]\r\nNAME=x\r\n", "Love", "Name", "none", "x"},
      {"mixed case asked for", "[Delay]\r\nPainting=400\r\n", "dELAY", "pAINTING", "300", "400"},
      // Section 0x81 0x41 and 0x81 0x61 are two different GBK characters whose trail bytes are 'A' and 'a'.
      {"trail bytes are not case-folded", "[\x81\x41]\r\nName=x\r\n", "\x81\x61", "Name", "none", "none"},
      {"same GBK name", "[\x81\x41]\r\nName=x\r\n", "\x81\x41", "Name", "none", "x"},
      // '@' and '`' differ only in the bit that tells letter cases apart, but they are no letters.
      {"non-letters are not case-folded", "[Love@]\r\nName=x\r\n", "Love`", "Name", "none", "none"},
  });
}

TEST(ReadProfileValueTest, FirstMatchingSectionWins) {
  // The search stops in the first section whose name matches, whatever its case; a later duplicate
  // is never searched, so a key found only there gives the default.
  ExpectLookups({
      {"duplicate section", "[Love]\r\nName=first\r\n[Love]\r\nName=second\r\n", "Love", "Name", "none",
       "first"},
      {"duplicate section in other case", "[LOVE]\r\nName=first\r\n[love]\r\nName=second\r\n", "Love", "Name",
       "none", "first"},
      {"key only in the later duplicate", "[Love]\r\nColor=1\r\n[Love]\r\nName=second\r\n", "Love", "Name",
       "none", "none"},
      {"duplicate after another section", "[Love]\r\nName=first\r\n[Color]\r\n[Love]\r\nName=second\r\n",
       "Love", "Name", "none", "first"},
  });
}

TEST(ReadProfileValueTest, FirstMatchingKeyWins) {
  // The first line with the key wins even when its value is empty.
  ExpectLookups({
      {"duplicate key", "[Love]\r\nName=first\r\nName=second\r\n", "Love", "Name", "none", "first"},
      {"duplicate key in other case", "[Love]\r\nname=first\r\nNAME=second\r\n", "Love", "Name", "none",
       "first"},
      {"empty first value", "[Love]\r\nName=\r\nName=second\r\n", "Love", "Name", "none", ""},
  });
}

// A line holding only the key, without '=', still counts as that key with an empty value.
TEST(ReadProfileValueTest, PresentKeyWithEmptyValueGivesEmptyText) {
  ExpectLookups({
      {"nothing after the equals sign", "[Love]\r\nName=\r\n", "Love", "Name", "none", ""},
      {"only blanks after the equals sign", "[Love]\r\nName = \t\r\n", "Love", "Name", "none", ""},
      {"empty quotes", "[Love]\r\nName=\"\"\r\n", "Love", "Name", "none", ""},
      {"line without equals sign", "[Love]\r\nName\r\n", "Love", "Name", "none", ""},
      {"line without equals sign, with blanks", "[Love]\r\n  Name \r\n", "Love", "Name", "none", ""},
  });
}

// Only after blanks are trimmed, and only when the same quote character stands at both ends of at
// least two bytes, is one pair removed; a lone '"' is kept as it is.
TEST(ReadProfileValueTest, StripsOnePairOfEnclosingQuotes) {
  ExpectLookups({
      {"double quotes", "[Love]\r\nName=\"x\"\r\n", "Love", "Name", "none", "x"},
      {"single quotes", "[Love]\r\nName='x'\r\n", "Love", "Name", "none", "x"},
      {"blanks inside the quotes kept", "[Love]\r\nName=\" x \"\r\n", "Love", "Name", "none", " x "},
      {"blanks outside the quotes", "[Love]\r\nName=  \"x\"  \r\n", "Love", "Name", "none", "x"},
      {"only one pair", "[Love]\r\nName=\"\"x\"\"\r\n", "Love", "Name", "none", "\"x\""},
      {"different quotes", "[Love]\r\nName=\"x'\r\n", "Love", "Name", "none", "\"x'"},
      {"opening quote only", "[Love]\r\nName=\"x\r\n", "Love", "Name", "none", "\"x"},
      {"single quote character", "[Love]\r\nName=\"\r\n", "Love", "Name", "none", "\""},
      {"quotes not at both ends", "[Love]\r\nName=a\"x\"\r\n", "Love", "Name", "none", "a\"x\""},
  });
}

// Neither ';' nor '#' starts a comment: they belong to the key or value, and a line ";[Love]" is a
// key, so no section Love ever starts.
TEST(ReadProfileValueTest, SemicolonAndHashStartNoComment) {
  ExpectLookups({
      {"semicolon line is a key", "[Love]\r\n;Name=x\r\n", "Love", ";Name", "none", "x"},
      {"semicolon line hides no key", "[Love]\r\n;Name=x\r\n", "Love", "Name", "none", "none"},
      {"hash line is a key", "[Love]\r\n#Name=x\r\n", "Love", "#Name", "none", "x"},
      {"semicolon inside the value", "[Love]\r\nName=a ;b\r\n", "Love", "Name", "none", "a ;b"},
      {"hash inside the value", "[Love]\r\nName=a #b\r\n", "Love", "Name", "none", "a #b"},
      {"semicolon before a section", ";[Love]\r\nName=x\r\n", "Love", "Name", "none", "none"},
  });
}

// Keys before the first header belong to no section, not even one named "" when that is asked for;
// only a "[]" header opens a section with an empty name.
TEST(ReadProfileValueTest, LinesBeforeFirstSectionBelongToNone) {
  ExpectLookups({
      {"key before the section", "Name=x\r\n[Love]\r\n", "Love", "Name", "none", "none"},
      {"empty section name asked for", "Name=x\r\n[Love]\r\n", "", "Name", "none", "none"},
      {"empty section header", "[]\r\nName=x\r\n", "", "Name", "none", "x"},
  });
}

// A byte after a lead byte is never syntax: a trail ']' does not close a header, a trail '[' does
// not open one, and a trail quote does not close a quoted value.
TEST(ReadProfileValueTest, TakesNoByteOfDoubleByteCharacterForSyntax) {
  ExpectLookups({
      // 0x81 0x5D is one GBK character whose trail byte is ']'.
      {"trail byte ']' inside the section name", "[\x81\x5D]\r\nName=x\r\n", "\x81\x5D", "Name", "none", "x"},
      {"trail byte ']' without closing bracket", "[\x81\x5D\r\nName=x\r\n", "\x81\x5D", "Name", "none", "x"},
      {"trail byte ']' is no closing bracket", "[a\x81\x5Dz\r\nName=x\r\n", "a\x81\x5Dz", "Name", "none",
       "x"},
      // 0x81 0x5B is one GBK character whose trail byte is '['; a line starting with it is a key.
      {"line starting with trail byte '['", "[Love]\r\n\x81\x5B=x\r\nName=y\r\n", "Love", "Name", "none",
       "y"},
      {"key with trail byte '['", "[Love]\r\n\x81\x5B=x\r\n", "Love", "\x81\x5B", "none", "x"},
      // 0x81 0x22 and 0x81 0x27 are GBK characters whose trail bytes are the quote characters.
      {"trail byte '\"' is no closing quote", "[Love]\r\nName=\"a\x81\x22\r\n", "Love", "Name", "none",
       "\"a\x81\x22"},
      {"trail byte ''' is no closing quote", "[Love]\r\nName='\x81\x27\r\n", "Love", "Name", "none",
       "'\x81\x27"},
      // Full-width '３' '０' '０' between quotes.
      {"double-byte value in quotes", "[Delay]\r\nPainting=\"" + std::string(kFullWidth300) + "\"", "Delay",
       "Painting", "300", std::string(kFullWidth300)},
  });
}

TEST(ReadProfileValueTest, CutsValueToBufferWithoutSplittingCharacter) {
  // Exactly kValueLimit bytes: kept whole, while one more byte is cut off.
  const std::string at_limit(kValueLimit, 'a');
  // 0xB0 0xA1 is the GBK character '啊'.
  const std::string character_across_limit = std::string(kValueLimit - 1, 'a') + "\xB0\xA1";
  // kValueLimit - 2 letters and a two-byte character fill the limit exactly, so the cut falls
  // before 'b' and keeps the character; the case before it puts the lead byte on the last place,
  // so the whole character is dropped and kValueLimit - 1 letters remain.
  const std::string character_ending_at_limit = std::string(kValueLimit - 2, 'a') + "\xB0\xA1" + "b";
  // kValueLimit + 5 letters between quotes: the quotes are removed first, so the cut leaves
  // kValueLimit letters and no stray opening quote.
  const std::string quoted_over_limit = std::string(1, '"').append(kValueLimit + 5, 'q').append(1, '"');
  // The megabyte cases check that a very long line is cut when it holds the value and skipped
  // whole when it comes before the key.
  ExpectLookups({
      {"value at the limit", "[Love]\r\nName=" + at_limit + "\r\n", "Love", "Name", "none", at_limit},
      {"value one byte over", "[Love]\r\nName=" + at_limit + "z\r\n", "Love", "Name", "none", at_limit},
      {"character across the limit", "[Love]\r\nName=" + character_across_limit, "Love", "Name", "none",
       std::string(kValueLimit - 1, 'a')},
      {"character ending at the limit", "[Love]\r\nName=" + character_ending_at_limit, "Love", "Name", "none",
       character_ending_at_limit.substr(0, kValueLimit)},
      {"quotes removed before the cut", "[Love]\r\nName=" + quoted_over_limit, "Love", "Name", "none",
       std::string(kValueLimit, 'q')},
      {"megabyte line", "[Love]\r\nName=" + std::string(1 << 20, 'm') + "\r\n", "Love", "Name", "none",
       std::string(kValueLimit, 'm')},
      {"megabyte line before the key", "[Love]\r\nJunk=" + std::string(1 << 20, 'j') + "\r\nName=x\r\n",
       "Love", "Name", "none", "x"},
  });
}

// The default comes back when the text, the section or the key is missing; trailing spaces and
// tabs are removed from it but leading ones kept, so " \t" gives "". Section and key are never
// swapped.
TEST(ReadProfileValueTest, MissingSettingGivesDefaultWithoutTrailingBlanks) {
  ExpectLookups({
      {"empty content", "", "Love", "Name", "255", "255"},
      {"missing section", "[Color]\r\nName=x\r\n", "Love", "Name", "255", "255"},
      {"missing key", "[Love]\r\nColor=1\r\n", "Love", "Name", "255", "255"},
      {"trailing blanks removed", "", "Love", "Name", "255 \t ", "255"},
      {"leading blanks kept", "", "Love", "Name", "  255", "  255"},
      {"blank default", "", "Love", "Name", " \t", ""},
      // "未导入姓名" in GBK.
      {"GBK default", "", "Love", "Name", "\xCE\xB4\xB5\xBC\xC8\xEB\xD0\xD5\xC3\xFB",
       "\xCE\xB4\xB5\xBC\xC8\xEB\xD0\xD5\xC3\xFB"},
      {"key in the section named like the key", "[Name]\r\nLove=x\r\n", "Love", "Name", "d", "d"},
  });
}

// One entry as "line: [section]" for a header, "line: section/key=value" for a key ("key" alone without an
// equals sign, "-/" for a key before the first section), so a case reads like the file it walks.
std::string Describe(const ProfileEntry& entry) {
  std::string text = std::to_string(entry.line) + ": ";
  // A header shows only its section name.
  if (entry.is_section_header) return text + "[" + std::string(entry.section) + "]";
  // "-/" marks a key before any header, so it stays apart from a key under "[]", which shows as
  // "/".
  text += entry.in_section ? std::string(entry.section) + "/" : "-/";
  text += entry.key;
  if (entry.has_equals) text += "=" + std::string(entry.value);
  return text;
}

TEST(WalkProfileTest, YieldsEveryLineThatIsNotBlankAsTheReaderTakesIt) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> expected;
  } const cases[] = {
      {"headers and keys",
       "[Love]\r\nName = \"x\" \r\n[ Delay ]\r\nFlicker=1\r\n",
       {"1: [Love]", "2: Love/Name=x", "3: [Delay]", "4: Delay/Flicker=1"}},
      {"keys before the first section", "Name=x\r\n[]\r\nName=y\r\n", {"1: -/Name=x", "2: []", "3: /Name=y"}},
      {"comment-like lines are keys",
       "[Love]\r\n;Name=x\r\n# note\r\n",
       {"1: [Love]", "2: Love/;Name=x", "3: Love/# note"}},
      {"line numbers over blank lines and any line ends",
       "\r\n\n[Delay]\r\r\n  \t\n\rPainting=2",
       {"3: [Delay]", "7: Delay/Painting=2"}},
      {"trail bytes are no syntax",
       "[a\x81\x5D]\r\n\x81\x5B=\x81\x3D\r\n",
       {"1: [a\x81\x5D]", "2: a\x81\x5D/\x81\x5B=\x81\x3D"}},
      {"byte-order mark before a header",
       "\xEF\xBB\xBF[Love]\r\nName=x",
       {"1: -/\xEF\xBB\xBF[Love]", "2: -/Name=x"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<std::string> walked;
    // Returning true asks the walk to go on to the next entry.
    WalkProfile(test.content, [&walked](const ProfileEntry& entry) {
      walked.push_back(Describe(entry));
      return true;
    });
    EXPECT_EQ(walked, test.expected);
  }
}

TEST(WalkProfileTest, StopsWhenTheVisitorSaysSo) {
  std::vector<std::string> walked;
  WalkProfile("[Love]\r\nName=x\r\nColor=1\r\n", [&walked](const ProfileEntry& entry) {
    walked.push_back(Describe(entry));
    // False once two entries are kept, so the third line is never reported.
    return walked.size() < 2;
  });
  EXPECT_EQ(walked, (std::vector<std::string>{"1: [Love]", "2: Love/Name=x"}));
}

// nullopt only when the key is absent; "Name=" and a bare "Name" both give an empty text. In the
// last case the first Love section lacks the key and its duplicate is not searched.
TEST(FindProfileValueTest, TellsAnAbsentKeyFromAnEmptyValue) {
  EXPECT_EQ(FindProfileValue("[Love]\r\nName=\r\n", "Love", "Name"), std::optional<Text>(""));
  EXPECT_EQ(FindProfileValue("[Love]\r\nName\r\n", "Love", "Name"), std::optional<Text>(""));
  EXPECT_EQ(FindProfileValue("[Love]\r\nNick=x\r\n", "Love", "Name"), std::nullopt);
  EXPECT_EQ(FindProfileValue("[Love]\r\n[Love]\r\nName=x\r\n", "Love", "Name"), std::nullopt);
}

TEST(ReadProfileStringTest, ReadsSettingsFromFile) {
  const testing::TestFolder folder;
  // The value is full-width digits, which TextToInt is expected to read as 300.
  const std::string path =
      folder.Write("Config.ini", "[Delay]\r\nPainting = " + std::string(kFullWidth300) + "\r\n");
  struct Case {
    const char* name;
    std::string_view section;
    std::string_view key;
    std::string_view default_value;
    std::int32_t expected_number;
  } const cases[] = {
      {"full-width value", "Delay", "Painting", "300", 300},
      {"key missing from the file", "Delay", "Flicker", "200", 200},
      {"section missing from the file", "Color", "Color", "255", 255},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(TextToInt(ReadProfileString(path, test.section, test.key, test.default_value)),
              test.expected_number);
  }
}

// A missing file, a missing folder, a directory and an empty path all give the default, with its
// trailing blanks removed.
TEST(ReadProfileStringTest, UnreadableFileGivesDefault) {
  const testing::TestFolder folder;
  struct Case {
    const char* name;
    std::string path;
  } const cases[] = {
      {"missing file", folder / "Config.ini"},
      {"missing folder", folder / "Default/Config.ini"},
      {"directory", folder.Path().string()},
      {"empty path", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(ReadProfileString(test.path, "Love", "Name", "default  "), "default");
  }
}

#ifndef _WIN32
// Opening a FIFO for reading blocks while it has no writer, so a reader that opened it that way
// would hang; ReadProfileString must give the default at once instead.
TEST(ReadProfileStringTest, FifoGivesDefaultWithoutWaiting) {
  const testing::TestFolder folder;
  const std::string path = folder / "Config.ini";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Read on a thread of its own, so the test can time out rather than hang.
  auto reading =
      std::async(std::launch::async, [&path] { return ReadProfileString(path, "Love", "Name", "d"); });
  if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Release the reader so the test can end; the failure is already decided.
    const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
    FAIL() << "ReadProfileString blocked on a FIFO without a writer";
  }
  EXPECT_EQ(reading.get(), "d");
}
#endif

}  // namespace
}  // namespace heartstage
