/*
 * Checks the byte-level text helpers and the asset file reader. Text is treated as bytes in which
 * a lead byte takes the following byte as its trail, so splitting, line counting and number
 * reading work one character at a time and never match inside a pair. Number reading follows atoi,
 * with full-width forms folded to ASCII and overflow wrapping in 32 bits. The file reader gives an
 * empty buffer for any path that is not a readable regular file within the size limit. Most tests
 * are case tables labelled with SCOPED_TRACE, and each file test gets its own TestFolder.
 */
#include "show/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "test_folder.h"

namespace heartstage {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace std::string_view_literals;

// Copies every byte of the view, embedded zeros included, so the expectations compare whole
// buffers rather than C strings that would stop at the first zero.
ByteBuffer Bytes(std::string_view text) {
  return ByteBuffer(text.begin(), text.end());
}

// The result ends just before the first zero byte, or at the end of the buffer if there is none.
// For example, "ab\0cd" gives "ab" and "\0abc" gives "".
TEST(BytesToTextTest, KeepsBytesUpToFirstZeroByte) {
  struct Case {
    const char* name;
    std::string_view bytes;
    std::string_view expected;
  } const cases[] = {
      {"empty buffer", ""sv, ""sv},
      {"no zero byte", "abc"sv, "abc"sv},
      {"zero byte in the middle", "ab\0cd"sv, "ab"sv},
      {"zero byte first", "\0abc"sv, ""sv},
      // "Hi" saved as UTF-16 LE: the text ends right after the first byte of 'H'.
      {"UTF-16 text", "H\0i\0"sv, "H"sv},
      // GBK bytes are kept unchanged; 0xB0 0xA1 is the character '啊'.
      {"GBK bytes", "\xB0\xA1x"sv, "\xB0\xA1x"sv},
  };
  for (const Case& test : cases) {
    // Names the failing case in gtest's output, since every case shares the one EXPECT below.
    SCOPED_TRACE(test.name);
    EXPECT_EQ(BytesToText(Bytes(test.bytes)), test.expected);
  }
}

// Empty pieces inside the text are kept, but a delimiter at the very end starts no new piece. For
// example, "A||" gives "A" and then "": the first bar ends "A", the second ends an empty piece,
// and nothing follows it.
TEST(SplitTextTest, SplitsAtEveryDelimiterWithoutEmptyLastPiece) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view delimiter;
    std::vector<Text> expected;
  } const cases[] = {
      {"empty text", ""sv, kCrLf, {}},
      {"no delimiter", "a"sv, kCrLf, {"a"}},
      {"two lines", "a\r\nb"sv, kCrLf, {"a", "b"}},
      {"final delimiter adds nothing", "a\r\nb\r\n"sv, kCrLf, {"a", "b"}},
      {"empty line in the middle", "a\r\n\r\nb"sv, kCrLf, {"a", "", "b"}},
      {"empty first line", "\r\na"sv, kCrLf, {"", "a"}},
      {"delimiter alone", "\r\n"sv, kCrLf, {""}},
      {"two delimiters alone", "\r\n\r\n"sv, kCrLf, {"", ""}},
      {"LF alone is no delimiter", "a\nb\n"sv, kCrLf, {"a\nb\n"}},
      {"CR before the delimiter stays in the piece", "a\r\r\nb"sv, kCrLf, {"a\r", "b"}},
      {"message and title", "A|a"sv, "|"sv, {"A", "a"}},
      {"bar at the end", "A|"sv, "|"sv, {"A"}},
      {"bar at the start", "|B"sv, "|"sv, {"", "B"}},
      {"two bars at the end", "A||"sv, "|"sv, {"A", ""}},
      {"three pieces", "A|a|x"sv, "|"sv, {"A", "a", "x"}},
      {"multi-byte delimiter", "1<>2<>3"sv, "<>"sv, {"1", "2", "3"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(SplitText(test.text, test.delimiter), test.expected);
  }
}

// After a lead byte, the next byte is its trail and is never compared with the delimiter. In
// "a\x81\r\nb" the 0x81 consumes the CR, the LF alone does not match CR LF, and the text stays one
// piece. A lone lead byte at the end is kept as its own piece.
TEST(SplitTextTest, NeverSplitsInsideDoubleByteCharacter) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view delimiter;
    std::vector<Text> expected;
  } const cases[] = {
      // 0x81 0x7C is one GBK character whose trail byte is '|'.
      {"trail byte equal to the delimiter", "\x81\x7C|b"sv, "|"sv, {"\x81\x7C", "b"}},
      {"trail byte equal to the delimiter only", "a\x81\x7C"sv, "|"sv, {"a\x81\x7C"}},
      // 0xB0 0xA1 is '啊'; a bar after it still splits.
      {"bar after a double-byte character", "\xB0\xA1|\xB0\xA1"sv, "|"sv, {"\xB0\xA1", "\xB0\xA1"}},
      // A lead byte swallows the CR of CR LF, so the LF that follows finds no delimiter.
      {"lead byte before CR LF", "a\x81\r\nb"sv, kCrLf, {"a\x81\r\nb"}},
      {"lead byte at the very end", "a|\x81"sv, "|"sv, {"a", "\x81"}},
      {"lead byte alone", "\x81"sv, "|"sv, {"\x81"}},
      // 0xA3 0xFC is the full-width bar '｜', which is not the ASCII one.
      {"full-width bar", "a\xA3\xFCz"sv, "|"sv, {"a\xA3\xFCz"}},
      {"delimiter starting with a lead byte", "a\xA3\xFCz"sv, "\xA3\xFC"sv, {"a", "z"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(SplitText(test.text, test.delimiter), test.expected);
  }
}

// With an empty delimiter the text is never split, while empty text still gives no pieces at all,
// as in the table above.
TEST(SplitTextTest, EmptyDelimiterKeepsTextWhole) {
  EXPECT_EQ(SplitText("a|b", ""), std::vector<Text>{"a|b"});
  EXPECT_EQ(SplitText("", ""), std::vector<Text>{});
}

// The expected counts equal the number of pieces SplitText gives at CR LF. "a\r\n\r\nb\r\nc\r\n"
// gives a, "", b and c, so 4, and the final CR LF adds nothing.
TEST(CountLinesTest, CountsPiecesAtCrLf) {
  struct Case {
    const char* name;
    std::string_view text;
    std::int32_t expected;
  } const cases[] = {
      {"empty text", ""sv, 0},
      {"one line without line end", "a"sv, 1},
      {"three lines ending in CR LF", "a\r\nb\r\nc\r\n"sv, 3},
      {"empty line between lines", "a\r\n\r\nb\r\nc\r\n"sv, 4},
      {"LF-only line ends", "a\nb\nc\n"sv, 1},
      {"line end alone", "\r\n"sv, 1},
      // The lead byte 0x81 takes the CR as its trail byte, so no CR LF is seen.
      {"lead byte before CR LF", "a\x81\r\nb"sv, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(CountLines(test.text), test.expected);
  }
}

// Texts are joined with no separator and kept at their full length. Empty texts add nothing, and a
// zero byte inside a text is carried through.
TEST(JoinTextsTest, PutsTextsOneAfterTheOther) {
  EXPECT_EQ(JoinTexts({}), "");
  EXPECT_EQ(JoinTexts({"", ""}), "");
  EXPECT_EQ(JoinTexts({"C:\\Show", "\\Default\\Config.ini"}), "C:\\Show\\Default\\Config.ini");
  EXPECT_EQ(JoinTexts({"a", "", "b", "c"}), "abc");
  EXPECT_EQ(JoinTexts({"a\0b"sv, "c"}), "a\0bc"sv);
}

// Skips leading white space, takes at most one sign, then reads decimal digits up to the first
// non-digit. With no digits the result is 0, so "+-5" and "- 5" give 0, while "1 2" stops at the
// blank and gives 1.
TEST(TextToIntTest, ReadsLeadingDecimalNumberLikeAtoi) {
  struct Case {
    const char* name;
    std::string_view text;
    std::int32_t expected;
  } const cases[] = {
      {"empty text", ""sv, 0},
      {"plain number", "300"sv, 300},
      {"white space, sign and trailing letters", "  -12abc"sv, -12},
      {"every kind of leading white space", " \t\r\n\v\f42"sv, 42},
      {"plus sign", "+7"sv, 7},
      {"unit after the number", "150ms"sv, 150},
      {"hexadecimal is not recognised", "0xFF"sv, 0},
      {"no digits", "abc"sv, 0},
      {"sign without digits", "-"sv, 0},
      {"two signs", "+-5"sv, 0},
      {"blank between sign and digits", "- 5"sv, 0},
      {"blank inside the number", "1 2"sv, 1},
      {"leading zeros", "007"sv, 7},
      {"zero byte is not a digit",
       "5\0"
       "6"sv,
       5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(TextToInt(test.text), test.expected);
  }
}

// Digits accumulate modulo 2 to the 32, and the result is read as a signed 32-bit value. For
// example, "4294967297" is 2^32+1, which gives 1, and its negation gives -1. "2147483648" wraps to
// the smallest int32.
TEST(TextToIntTest, WrapsIn32BitsOnOverflow) {
  struct Case {
    const char* name;
    std::string_view text;
    std::int32_t expected;
  } const cases[] = {
      {"largest value", "2147483647"sv, std::numeric_limits<std::int32_t>::max()},
      {"smallest value", "-2147483648"sv, std::numeric_limits<std::int32_t>::min()},
      {"one past the largest", "2147483648"sv, std::numeric_limits<std::int32_t>::min()},
      {"2 to the 32", "4294967296"sv, 0},
      {"2 to the 32 plus 1", "4294967297"sv, 1},
      {"negated 2 to the 32 plus 1", "-4294967297"sv, -1},
      {"all ones", "4294967295"sv, -1},
      {"many digits", "99999999999999999999"sv, 1661992959},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(TextToInt(test.text), test.expected);
  }
}

// Full-width digits, signs and the ideographic space are read as their ASCII forms. Any other
// double-byte character ends the number, and so does a form that folds to a non-digit. A trail
// byte is never taken as a digit on its own.
TEST(TextToIntTest, FoldsFullWidthFormsToAscii) {
  // Texts are built with `s` literals where an ASCII digit follows a byte escape, which would swallow it.
  struct Case {
    const char* name;
    // Held as std::string rather than a view because some cases are built with operator+, whose
    // temporary result a view would outlive.
    std::string text;
    std::int32_t expected;
  } const cases[] = {
      // Full-width '２' '０' (0xA3 0xB2, 0xA3 0xB0).
      {"full-width digits", "\xA3\xB2\xA3\xB0", 20},
      // Full-width '３' '０' '０'.
      {"full-width 300", "\xA3\xB3\xA3\xB0\xA3\xB0", 300},
      // Full-width '－' '５' (0xA3 0xAD, 0xA3 0xB5).
      {"full-width minus", "\xA3\xAD\xA3\xB5", -5},
      // Full-width '＋' '９' (0xA3 0xAB, 0xA3 0xB9).
      {"full-width plus", "\xA3\xAB\xA3\xB9", 9},
      // Ideographic space (0xA1 0xA1) before '７' (0xA3 0xB7).
      {"ideographic space is white space", "\xA1\xA1\xA3\xB7", 7},
      // '1', full-width '２' (0xA3 0xB2), '3'.
      {"full-width and ASCII digits mixed", "1\xA3\xB2"s + "3", 123},
      // '１' then full-width 'ｍ' (0xA3 0xED) ends the number.
      {"full-width letter ends the number", "\xA3\xB1\xA3\xED"s + "5", 1},
      // '１' then '啊' (0xB0 0xA1), a character without an ASCII form.
      {"other double-byte character ends the number", "\xA3\xB1\xB0\xA1"s + "5", 1},
      // 0xA1 0xAB is '～': it folds to '~', which ends the number.
      {"wave dash folds to a non-digit", "4\xA1\xAB"s + "5", 4},
      // 0xA3 0xA0 lies below the folded range and stays a double-byte character.
      {"byte below the folded range", "\xA3\xA0"s + "5", 0},
      // A lead byte alone at the end is dropped.
      {"lead byte at the end", "12\xA3", 12},
      // The trail 0x30 of 0x81 0x30 is no digit: the pair is one character.
      {"trail byte looking like a digit", "\x81\x30", 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(TextToInt(test.text), test.expected);
  }
}

TEST(NumberToTextTest, WritesUpToThirteenSignificantDigits) {
  struct Case {
    const char* name;
    double value;
    std::string_view expected;
  } const cases[] = {
      {"whole number", 2.0, "2"},
      {"tens", 30.0, "30"},
      {"fraction", 0.5, "0.5"},
      {"negative", -2.5, "-2.5"},
      {"zero", 0.0, "0"},
      {"rounding error hidden", 0.1 + 0.2, "0.3"},
      {"third", 1.0 / 3.0, "0.3333333333333"},
      {"thirteen digits", 1234567890123.0, "1234567890123"},
      {"fourteen digits", 12345678901234.0, "1.234567890123e+13"},
      {"small number", 0.00001, "1e-05"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(NumberToText(test.value), test.expected);
  }
}

TEST(ReadAssetFileTest, ReadsWholeRegularFile) {
  const testing::TestFolder folder;
  struct Case {
    const char* name;
    std::string_view content;
  } const cases[] = {
      {"text", "[Love]\r\nName=x\r\n"sv},
      {"binary with zero bytes", "GIF89a\0\x01\xFF\0"sv},
      {"single byte", "x"sv},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case writes asset.bin again in the same folder and expects exactly the bytes written,
    // zero bytes included.
    EXPECT_EQ(ReadAssetFile(folder.Write("asset.bin", test.content)), Bytes(test.content));
  }
}

#ifndef _WIN32
TEST(ReadAssetFileTest, FollowsSymlinkToRegularFile) {
  const testing::TestFolder folder;
  folder.Write("target.txt", "content");
  // The relative target is resolved against the link's own folder, so the link reaches target.txt
  // beside it.
  fs::create_symlink("target.txt", folder / "link.txt");
  EXPECT_EQ(ReadAssetFile(folder / "link.txt"), Bytes("content"));
}
#endif

TEST(ReadAssetFileTest, ReadsLargeFileToItsLastByte) {
  const testing::TestFolder folder;
  const std::string path = folder / "large.bin";
  // 100 MiB, to check that a large file is read in full rather than cut short by one fixed-size
  // read.
  constexpr std::uintmax_t kSize = 100 * 1024 * 1024;
  {
    // A sparse file where the system has them: the size is real, the disk stays untouched apart from the
    // last byte.
    std::ofstream(path, std::ios::binary).put('\0');
    // Extends the file with zero bytes, so only the first and last bytes are ever written
    // explicitly.
    fs::resize_file(path, kSize);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(kSize - 1));
    // A 'Z' as the last byte lets a read that stopped early show up as a zero at back().
    file.put('Z');
    ASSERT_TRUE(file.good());
  }
  const ByteBuffer bytes = ReadAssetFile(path);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kSize));
  EXPECT_EQ(bytes.front(), 0);
  EXPECT_EQ(bytes.back(), 'Z');
}

TEST(ReadAssetFileTest, AFileLargerThanAllowedIsNotRead) {
  const testing::TestFolder folder;
  const std::string path = folder.Write("asset.bin", "0123456789");
  // The limit is inclusive: a 10-byte file is read with a limit of 10, but a limit of 9 or 0 gives
  // an empty buffer rather than a truncated one.
  EXPECT_EQ(ReadAssetFile(path, 10), Bytes("0123456789"));
  EXPECT_EQ(ReadAssetFile(path, 9), ByteBuffer());
  EXPECT_EQ(ReadAssetFile(path, 0), ByteBuffer());
}

// An empty file also gives an empty buffer, so callers cannot tell it apart from a failed read.
// Each path is built lazily inside the shared folder, so its links and files are made just before
// that case runs.
TEST(ReadAssetFileTest, GivesEmptyBufferForAnythingButReadableRegularFile) {
  const testing::TestFolder folder;
  struct Case {
    const char* name;
    std::function<std::string(const testing::TestFolder&)> make_path;
  } const cases[] = {
      {"empty path", [](const testing::TestFolder&) { return std::string(); }},
      {"missing file", [](const testing::TestFolder& dir) { return dir / "missing.gif"; }},
      {"missing folder", [](const testing::TestFolder& dir) { return dir / "Default/MGH_BG.gif"; }},
      {"empty file", [](const testing::TestFolder& dir) { return dir.Write("empty.txt", ""); }},
      {"directory", [](const testing::TestFolder& dir) { return dir.Path().string(); }},
#ifndef _WIN32
      {"character device", [](const testing::TestFolder&) { return std::string("/dev/zero"); }},
      {"symlink loop",
       [](const testing::TestFolder& dir) {
         // Two links that point at each other never resolve to a file, so opening through them
         // fails.
         fs::create_symlink("loop-b", dir / "loop-a");
         fs::create_symlink("loop-a", dir / "loop-b");
         return dir / "loop-a";
       }},
      {"dangling symlink",
       [](const testing::TestFolder& dir) {
         fs::create_symlink("nowhere", dir / "dangling");
         return dir / "dangling";
       }},
#endif
      {"path below a regular file",
       [](const testing::TestFolder& dir) { return dir.Write("plain", "x") + "/child"; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_TRUE(ReadAssetFile(test.make_path(folder)).empty());
  }
}

#ifndef _WIN32
TEST(ReadAssetFileTest, GivesEmptyBufferForFifoWithoutWaiting) {
  const testing::TestFolder folder;
  const std::string path = folder / "Subtitle.txt";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Opening a FIFO for reading blocks until a writer appears, so the read runs on its own thread
  // and is given a deadline.
  auto reading = std::async(std::launch::async, [&path] { return ReadAssetFile(path); });
  if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Release the reader so the test can end; the failure is already decided.
    const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
    FAIL() << "ReadAssetFile blocked on a FIFO without a writer";
  }
  EXPECT_TRUE(reading.get().empty());
}

TEST(ReadAssetFileTest, GivesEmptyBufferForFileWithoutReadPermission) {
  // The root user can open the file despite its mode, so the expectation could not hold.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads files regardless of their permission bits";
  const testing::TestFolder folder;
  const std::string path = folder.Write("secret.txt", "secret");
  // Removes every permission bit, including the owner's read bit, so opening the file fails for
  // any other user.
  fs::permissions(path, fs::perms::none);
  EXPECT_TRUE(ReadAssetFile(path).empty());
}
#endif

}  // namespace
}  // namespace heartstage
