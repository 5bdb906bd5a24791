// How the checker tells what a text file was saved as, and how --fix rewrites it.
#include "checker/text_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/checker/iconv_convert.h"

namespace heartstage::checker {
namespace {

std::string Convert(const std::string& text, const char* from, const char* to) {
  const checker::testing::Converted converted = checker::testing::ConvertWithIconv(text, from, to);
  EXPECT_TRUE(converted.whole) << "cannot convert from " << from << " to " << to;
  return converted.text;
}

std::string Gbk(const std::string& utf8) {
  return Convert(utf8, "UTF-8", "GBK");
}

struct EncodingCase {
  const char* name;
  std::string bytes;
  TextEncoding expected;
};

std::vector<EncodingCase> EncodingCases() {
  const std::string line = "第一次见到你，我就记住了你笑起来的样子。|初见\r\n";
  return {
      {"Empty", "", TextEncoding::Empty},
      {"AsciiIsGbkAsItIs", "[Delay]\r\nFlicker=200\r\n", TextEncoding::Ascii},
      {"GbkChinese", Gbk(line), TextEncoding::Gbk},
      {"Utf8Chinese", line, TextEncoding::Utf8},
      {"Utf8OneCharacterTitle", "爱", TextEncoding::Utf8},
      {"Utf8Emoji", "I \xE2\x9D\xA4 you", TextEncoding::Utf8},
      {"Utf8WithBom", "\xEF\xBB\xBF" + line, TextEncoding::Utf8WithBom},
      {"Utf8BomBeforeAscii", "\xEF\xBB\xBF[Love]\r\nName=Anna\r\n", TextEncoding::Utf8WithBom},
      {"Utf16LittleEndianWithBom", "\xFF\xFE" + Convert(line, "UTF-8", "UTF-16LE"),
       TextEncoding::Utf16LittleEndian},
      {"Utf16BigEndianWithBom", "\xFE\xFF" + Convert(line, "UTF-8", "UTF-16BE"),
       TextEncoding::Utf16BigEndian},
      {"Utf16LittleEndianWithoutBom", Convert(line, "UTF-8", "UTF-16LE"), TextEncoding::Utf16LittleEndian},
      {"Utf16BigEndianWithoutBom", Convert(line, "UTF-8", "UTF-16BE"), TextEncoding::Utf16BigEndian},
      // "学" in GBK is D1 A7, which is also valid UTF-8 (a Cyrillic letter): the Chinese reading wins.
      {"GbkThatIsValidUtf8ByChance", "\xD1\xA7", TextEncoding::Gbk},
      {"GbkWithGb18030FourByteEmoji", Gbk("我爱你") + "\x94\x39\xFC\x36", TextEncoding::Gbk},
      // Windows-1252: "é " is no GBK pair, so the text is neither GBK nor UTF-8, but Western.
      {"Windows1252ThatIsNotGbk", "caf\xE9 au lait", TextEncoding::Windows1252},
      // "í" and the "a" after it, "ñ" and "a", "ó" and "n" make GBK pairs: valid GBK, but Western.
      {"Windows1252ThatReadsAsGbk",
       "Je t'aime, Mar\xED"
       "a\r\n",
       TextEncoding::Windows1252},
      {"Windows1252Spanish",
       "Eres mi coraz\xF3n y mi ma\xF1"
       "ana\r\n",
       TextEncoding::Windows1252},
      {"Windows1252FrenchWithOe", "Tu es mon r\xEAve, mon c\x9Cur\r\n", TextEncoding::Windows1252},
      // Western-looking pairs, but 81 is no Windows-1252 character (it could not be converted from it); the
      // text is valid GBK, and GBK it stays.
      {"GbkWithWesternLookingPairsAndAByteWindows1252Lacks",
       "C\x81\xD5"
       "cr\xE8me br\xFBl\xE9"
       "e\r\n",
       TextEncoding::Gbk},
      {"ControlBytesAreNoText", "\x01\x02\x80\xFF", TextEncoding::Unknown},
      // Traditional characters sit in the part of GBK whose pairs end in letters (續 is C0 6D, 舉 C5 65):
      // between Chinese they stay Chinese, and so they do next to a Latin name among other Chinese.
      {"GbkTraditionalCharacters", Gbk("我會繼續愛你，舉杯為你祝福，蒼天作證。|誓言\r\n"), TextEncoding::Gbk},
      {"GbkLatinNameBeforeARareCharacter", Gbk("給Anna續一杯熱茶，再說一句晚安。|晚安\r\n"),
       TextEncoding::Gbk},
      // An editor that read GBK as UTF-8 saved replacement characters for all of it: the file is UTF-8 now.
      {"OnlyReplacementCharacters", "Name=\xEF\xBF\xBD\xEF\xBF\xBD\r\n", TextEncoding::Utf8},
      {"GbkCutByAZeroByte", Gbk("晚安") + std::string(1, '\0') + "\xFF\xFF", TextEncoding::Gbk},
  };
}

class ClassifyTextEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ClassifyTextEncodingTest, tellsWhatTheFileWasSavedAs) {
  EXPECT_EQ(ClassifyTextEncoding(GetParam().bytes), GetParam().expected)
      << "got " << DescribeEncoding(ClassifyTextEncoding(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(Files, ClassifyTextEncodingTest, ::testing::ValuesIn(EncodingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// UTF-8 and GBK overlap, and short texts (a title of two characters) are where a guess could go wrong. Every
// string of one to eight characters drawn from all GB2312 ideographs, Chinese punctuation and ASCII must be
// told apart both ways.
TEST(ClassifyTextEncoding, shortChineseTextsAreNeverMistakenEitherWay) {
  std::mt19937 random(20240214);
  const std::vector<std::string> punctuation = {Gbk("，"), Gbk("。"), Gbk("！"),
                                                Gbk("？"), Gbk("、"), Gbk("…")};
  int checked = 0;
  for (int length = 1; length <= 8; ++length) {
    for (int sample = 0; sample < 3000; ++sample) {
      std::string gbk;
      for (int k = 0; k < length; ++k) {
        const unsigned pick = random() % 20;
        if (pick == 0) {
          gbk += punctuation[random() % punctuation.size()];
        } else if (pick == 1) {
          gbk += static_cast<char>('a' + random() % 26);
        } else {
          // Rows B0 to F7 hold the ideographs; row D7 ends at F9.
          unsigned lead = 0;
          unsigned trail = 0;
          do {
            lead = 0xB0 + random() % (0xF7 - 0xB0 + 1);
            trail = 0xA1 + random() % 94;
          } while (lead == 0xD7 && trail > 0xF9);
          gbk += static_cast<char>(lead);
          gbk += static_cast<char>(trail);
        }
      }
      const std::string utf8 = Convert(gbk, "GBK", "UTF-8");
      const TextEncoding as_gbk = ClassifyTextEncoding(gbk);
      const TextEncoding as_utf8 = ClassifyTextEncoding(utf8);
      if (as_gbk == TextEncoding::Ascii) continue;
      ASSERT_EQ(as_gbk, TextEncoding::Gbk)
          << "GBK text taken for " << DescribeEncoding(as_gbk) << ": " << utf8;
      ASSERT_EQ(as_utf8, TextEncoding::Utf8)
          << "UTF-8 text taken for " << DescribeEncoding(as_utf8) << ": " << utf8;
      ++checked;
    }
  }
  EXPECT_GT(checked, 20000);
}

struct LineEndCase {
  const char* name;
  std::string text;
  LineEnds expected;
};

class ClassifyLineEndsTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(ClassifyLineEndsTest, tellsTheLineEnds) {
  EXPECT_EQ(ClassifyLineEnds(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClassifyLineEndsTest,
    ::testing::Values(LineEndCase{"OneLine", "A|a", LineEnds::None},
                      LineEndCase{"CrLf", "A|a\r\nB|b\r\n", LineEnds::CrLf},
                      LineEndCase{"LfOnly", "A|a\nB|b\n", LineEnds::LfOnly},
                      LineEndCase{"CrOnly", "A|a\rB|b\r", LineEnds::CrOnly},
                      LineEndCase{"OneLfAmongCrLf", "A|a\r\nB|b\nC|c\r\n", LineEnds::Mixed},
                      LineEndCase{"LfAndCr", "A|a\nB|b\rC", LineEnds::Mixed},
                      // A GBK trail byte is never CR or LF, so a double-byte character cannot look like one.
                      LineEndCase{"GbkCrLf", Gbk("晚安|夜\r\n早安|晨\r\n"), LineEnds::CrLf}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConversionCase {
  const char* name;
  std::string bytes;
};

class ConvertToShowTextTest : public ::testing::TestWithParam<ConversionCase> {};

const std::string kShowText = "你好，世界|问候\r\nHello|Hi\r\n";

TEST_P(ConvertToShowTextTest, givesGbkWithCrLfLineEnds) {
  const auto converted = ConvertToShowText(GetParam().bytes, ClassifyTextEncoding(GetParam().bytes));
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(*converted, Gbk(kShowText));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConvertToShowTextTest,
    ::testing::Values(ConversionCase{"Utf8", kShowText},
                      ConversionCase{"Utf8WithBom", "\xEF\xBB\xBF" + kShowText},
                      ConversionCase{"Utf8LfOnly", "你好，世界|问候\nHello|Hi\n"},
                      ConversionCase{"Utf16LittleEndianWithBom",
                                     "\xFF\xFE" + Convert(kShowText, "UTF-8", "UTF-16LE")},
                      ConversionCase{"Utf16BigEndianWithoutBom", Convert(kShowText, "UTF-8", "UTF-16BE")},
                      ConversionCase{"GbkCrOnly", Gbk("你好，世界|问候\rHello|Hi\r")},
                      ConversionCase{"GbkMixed", Gbk("你好，世界|问候\nHello|Hi\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertToShowText, keepsCharactersGbkLacksInTheFormTheShowReads) {
  const std::string utf8 = "我\xE2\x9D\xA4你 \xF0\x9F\x98\x80\n";  // 我❤你 😀
  const auto converted = ConvertToShowText(utf8, TextEncoding::Utf8);
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(Convert(*converted, "GB18030", "UTF-8"), "我\xE2\x9D\xA4你 \xF0\x9F\x98\x80\r\n");
  EXPECT_EQ(ClassifyTextEncoding(*converted), TextEncoding::Gbk);
}

TEST(ConvertToShowText, keepsTheAccentedLettersOfAWesternText) {
  // í is in GBK (pinyin), ñ is not: it goes in GB18030's four-byte form.
  const std::string western =
      "Je t'aime, Mar\xED"
      "a, ma\xF1"
      "ana\n";
  ASSERT_EQ(ClassifyTextEncoding(western), TextEncoding::Windows1252);
  const auto converted = ConvertToShowText(western, TextEncoding::Windows1252);
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(Convert(*converted, "GB18030", "UTF-8"), "Je t'aime, María, mañana\r\n");
  // Converted once, it is the show's text: a second run of --fix leaves it be.
  EXPECT_EQ(ClassifyTextEncoding(*converted), TextEncoding::Gbk);
}

// Whoever says what a file was saved as may be wrong about its byte-order mark: the text converts without it.
TEST(ConvertToShowText, takesTheByteOrderMarkAsOptional) {
  for (const std::string& bytes : {std::string(), std::string("Hi"), std::string("Hi\n")}) {
    const auto converted = ConvertToShowText(bytes, TextEncoding::Utf8WithBom);
    ASSERT_TRUE(converted.has_value()) << bytes;
    EXPECT_EQ(*converted, bytes == "Hi\n" ? "Hi\r\n" : bytes);
  }
}

TEST(ConvertToShowText, refusesBytesWhoseCharactersCannotBeTold) {
  EXPECT_FALSE(ConvertToShowText("caf\xE9 au lait", TextEncoding::Unknown).has_value());
}

// The sample show's texts are real Chinese in GBK: none of them is taken for anything else or for damaged.
TEST(ClassifyTextEncoding, sampleShowTextsAreGbkAndWhole) {
  for (const char* name : {"Config.ini", "Subtitle.txt", "MsgBox.txt"}) {
    std::ifstream stream(std::string(HEARTSTAGE_SAMPLE_SHOW) + "/" + name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(ClassifyTextEncoding(bytes), TextEncoding::Gbk) << name;
    EXPECT_FALSE(FindDamage(bytes, TextEncoding::Gbk).Any()) << name;
  }
}

struct DamageCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  std::size_t lost;
  std::vector<std::size_t> lines;
};

std::vector<DamageCase> DamageCases() {
  const std::string fffd = "\xEF\xBF\xBD";
  return {
      {"Utf8ReplacementCharacters",
       "第一行\n" + fffd + fffd + "|标题\n第三行" + fffd + "\n",
       TextEncoding::Utf8,
       3,
       {2, 3}},
      {"Utf8WithBom", "\xEF\xBB\xBF[Love]\r\nName=" + fffd + "\r\n", TextEncoding::Utf8WithBom, 1, {2}},
      // "锟斤拷锟斤拷": the bytes of two U+FFFD read as GBK pairs that straddle them.
      {"GbkHoldingReplacementBytes",
       Gbk("你好\r\n") + fffd + fffd + "\r\n" + Gbk("晚安"),
       TextEncoding::Gbk,
       2,
       {2}},
      {"GbkAfterAnOddRunOfReplacements",
       Gbk("爱") + fffd + fffd + fffd + "love\r\n",
       TextEncoding::Gbk,
       3,
       {1}},
      // What converting a damaged UTF-8 text to GB18030 makes of U+FFFD.
      {"Gb18030FourByteReplacement",
       Gbk("我\r\n\r\n") + "\x84\x31\xA4\x37" + Gbk("你"),
       TextEncoding::Gbk,
       1,
       {3}},
      // An editor counts a line at CR LF, LF and CR alike.
      {"LinesAtEveryLineEnd", "a\rb\nc\r\n" + fffd, TextEncoding::Utf8, 1, {4}},
      {"Utf16",
       "\xFF\xFE" + Convert("你\n好" + fffd, "UTF-8", "UTF-16LE"),
       TextEncoding::Utf16LittleEndian,
       1,
       {2}},
      // 里 is C0 EF and 拷 BF BD: "这里拷贝" holds the bytes EF BF BD across two whole characters.
      {"GbkBytesAcrossCharactersAreNoDamage", Gbk("把照片放在这里拷贝给你\r\n"), TextEncoding::Gbk, 0, {}},
      {"Undamaged", "第一行\n第二行\n", TextEncoding::Utf8, 0, {}},
  };
}

class FindDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FindDamageTest, countsTheLostCharactersAndTheirLines) {
  ASSERT_EQ(ClassifyTextEncoding(GetParam().bytes), GetParam().encoding);
  const TextDamage damage = FindDamage(GetParam().bytes, GetParam().encoding);
  EXPECT_EQ(damage.lost_characters, GetParam().lost);
  EXPECT_EQ(damage.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, FindDamageTest, ::testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// GBK saved by an editor that read it as UTF-8, then converted back: the damage stays in sight, as
// GB18030's U+FFFD, on the same lines.
TEST(FindDamage, survivesConversionToTheShowsText) {
  const std::string damaged = "[Love]\nName=\xEF\xBF\xBD\xEF\xBF\xBD\n";
  const auto converted = ConvertToShowText(damaged, ClassifyTextEncoding(damaged));
  ASSERT_TRUE(converted.has_value());
  const TextDamage damage = FindDamage(*converted, ClassifyTextEncoding(*converted));
  EXPECT_EQ(damage.lost_characters, 2u);
  EXPECT_EQ(damage.lines, std::vector<std::size_t>{2});
}

TEST(EditorLine, givesTheLineAsAnEditorCountsIt) {
  const std::string text = "one\r\ntwo\nthree\rfour";
  EXPECT_EQ(EditorLine(text, 1), "one");
  EXPECT_EQ(EditorLine(text, 2), "two");
  EXPECT_EQ(EditorLine(text, 3), "three");
  EXPECT_EQ(EditorLine(text, 4), "four");
  EXPECT_EQ(EditorLine(text, 5), "");
  EXPECT_EQ(EditorLine(text, 0), "");
}

}  // namespace
}  // namespace heartstage::checker
