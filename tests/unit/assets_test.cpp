/*
 * Checks how the show finds its files and loads them. The program's directory is cut from its
 * path, and asset paths are built under the run directory's Default folder or under a folder given
 * in its place. LoadShowAssets reads three pictures, the subtitle, the message list and Config.ini
 * into the shared state that ShowData returns, and ReadShowFolder also reports each setting's text
 * and whether the file set it. Missing, oversized or special files fall back to defaults. The
 * fixture allocates the state before each test and releases it afterwards.
 */
#include "show/assets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "show/state.h"
#include "test_folder.h"

namespace heartstage {
namespace {

using testing::TestFolder;

// "未导入姓名" in GBK.
const Text kDefaultNameGbk = "\xCE\xB4\xB5\xBC\xC8\xEB\xD0\xD5\xC3\xFB";

class LoadShowAssetsTest : public ::testing::Test {
 protected:
  // The run directory set here is the test folder, so files written as Default/... are the ones
  // LoadShowAssets reads.
  void SetUp() override {
    AllocateShowState();
    UseRunDirectory(folder.Path().string());
  }
  void TearDown() override { ReleaseShowState(); }

  // Files written with relative paths such as Default/Config.ini land under its Path(), which is
  // the run directory.
  TestFolder folder;
};

// The directory is everything before the last separator, without the separator itself. A program
// right under the root gives an empty string, and spaces or dots in earlier parts don't matter.
TEST(ProgramDirectoryTest, IsThePathCutBeforeTheLastSeparator) {
  struct Case {
    const char* program;
    const char* directory;
  } cases[] = {
      {"/opt/show/heartstage", "/opt/show"},
      {"/heartstage", ""},
      {"/a b/c.d/heartstage", "/a b/c.d"},
      {"", ""},
#ifdef _WIN32
      // The system's paths have backslashes; either separator counts.
      {"C:\\show\\heartstage.exe", "C:\\show"},
      {"C:\\a b/c\\heartstage.exe", "C:\\a b/c"},
#endif
  };
  for (const auto& c : cases) EXPECT_EQ(DirectoryOfProgramFile(c.program), c.directory) << c.program;
}

// canonical resolves symbolic links, so the expected directory is the real one. The working
// directory is first moved to the root so that entering the program's directory shows as a change.
TEST(ProgramDirectoryTest, CaptureTakesTheProgramFilesRealDirectoryAndEntersIt) {
  const auto program = std::filesystem::canonical(ProgramFilePath());
  std::filesystem::current_path(program.root_path());
  CaptureRunDirectory();
  EXPECT_EQ(RunDirectory(), program.parent_path().string());
  EXPECT_EQ(std::filesystem::current_path(), program.parent_path());
  // An asset path is the run directory, then /Default/ and the file name, always joined with
  // forward slashes.
  EXPECT_EQ(AssetPath(kConfigFile), program.parent_path().string() + "/Default/Config.ini");
}

// With no files, every picture and the subtitle are empty and there are no messages. Name, Color
// and the three delays take their defaults: Color 255 and delays of 10, 200 and 300.
TEST_F(LoadShowAssetsTest, NoDefaultFolderGivesEveryDefault) {
  LoadShowAssets();
  const ShowState& state = ShowData();
  EXPECT_TRUE(state.Pictures.Background.empty());
  EXPECT_TRUE(state.Pictures.Normal.empty());
  EXPECT_TRUE(state.Pictures.Focus.empty());
  EXPECT_EQ(state.ShowTexts.Subtitle, "");
  EXPECT_EQ(state.ShowTexts.Name, kDefaultNameGbk);
  EXPECT_EQ(state.ShowTexts.Color, 255);
  EXPECT_EQ(state.Messages.Count(), 0);
  EXPECT_EQ(state.Delays.Subtitle, 10);
  EXPECT_EQ(state.Delays.Flicker, 200);
  EXPECT_EQ(state.Delays.Painting, 300);
}

// Pictures are kept as raw bytes, while Config.ini values are parsed. A number followed by text,
// such as 150ms, keeps its leading digits, and a negative delay is kept as it is.
TEST_F(LoadShowAssetsTest, EveryFileLandsInItsField) {
  // The explicit length of 9 keeps the zero byte inside the GIF, which a C string would end at.
  folder.Write("Default/MGH_BG.gif", std::string("GIF89a\0bg", 9));
  folder.Write("Default/MGH_Default.bmp", "BMnormal");
  folder.Write("Default/MGH_Focus.bmp", "BMfocus");
  folder.Write("Default/Subtitle.txt", "line one\r\nline two\r\n");
  folder.Write("Default/MsgBox.txt", "A|a\r\nB|b\r\n");
  folder.Write("Default/Config.ini",
               "[Love]\r\nName=\xD0\xA1\xD3\xEA\r\n[Color]\r\nColor=16711680\r\n"
               "[Delay]\r\nSubtitle=5\r\nFlicker=150ms\r\nPainting=-7\r\n");
  LoadShowAssets();
  const ShowState& state = ShowData();
  EXPECT_EQ(state.Pictures.Background, ByteBuffer({'G', 'I', 'F', '8', '9', 'a', 0, 'b', 'g'}));
  EXPECT_EQ(state.Pictures.Normal, ByteBuffer({'B', 'M', 'n', 'o', 'r', 'm', 'a', 'l'}));
  EXPECT_EQ(state.Pictures.Focus, ByteBuffer({'B', 'M', 'f', 'o', 'c', 'u', 's'}));
  EXPECT_EQ(state.ShowTexts.Subtitle, "line one\r\nline two\r\n");
  EXPECT_EQ(state.ShowTexts.Name, "\xD0\xA1\xD3\xEA");  // "小雨"
  EXPECT_EQ(state.ShowTexts.Color, 0xFF0000);
  // Messages are indexed from 1, one for each CRLF-ended line, with the line break removed.
  ASSERT_EQ(state.Messages.Count(), 2);
  EXPECT_EQ(state.Messages.At(1), "A|a");
  EXPECT_EQ(state.Messages.At(2), "B|b");
  EXPECT_EQ(state.Delays.Subtitle, 5);
  EXPECT_EQ(state.Delays.Flicker, 150);
  EXPECT_EQ(state.Delays.Painting, -7);
}

// The file sets only Painting, with spaces around = and full-width digits. 300 is also Painting's
// default, so what these checks prove is that every other key keeps its default.
TEST_F(LoadShowAssetsTest, SettingsFileWithOnlyOneKeyKeepsTheOtherDefaults) {
  folder.Write("Default/Config.ini",
               "[Delay]\r\nPainting = \xA3\xB3\xA3\xB0\xA3\xB0");  // full-width "３００"
  LoadShowAssets();
  const ShowState& state = ShowData();
  EXPECT_EQ(state.Delays.Painting, 300);
  EXPECT_EQ(state.Delays.Subtitle, 10);
  EXPECT_EQ(state.Delays.Flicker, 200);
  EXPECT_EQ(state.ShowTexts.Color, 255);
  EXPECT_EQ(state.ShowTexts.Name, kDefaultNameGbk);
}

// Section and key names match whatever their case, as [love] and NAME show. An empty Name stays
// empty, and 0xFF reads as 0 because the number stops before the x.
TEST_F(LoadShowAssetsTest, EmptyNameIsKeptRatherThanDefaulted) {
  folder.Write("Default/Config.ini", "[love]\r\nNAME=\r\n[Color]\r\nColor=0xFF\r\n");
  LoadShowAssets();
  EXPECT_EQ(ShowData().ShowTexts.Name, "");
  EXPECT_EQ(ShowData().ShowTexts.Color, 0);
}

TEST_F(LoadShowAssetsTest, TextFilesEndAtTheirFirstZeroByte) {
  // UTF-16 little-endian "Hi": the text ends right after its first byte.
  folder.Write("Default/Subtitle.txt", std::string("H\0i\0", 4));
  // The length of 15 counts the zero byte, so C|c lies after it in the file but is cut off with
  // it.
  folder.Write("Default/MsgBox.txt", std::string("A|a\r\nB|b\0C|c\r\n", 15));
  LoadShowAssets();
  EXPECT_EQ(ShowData().ShowTexts.Subtitle, "H");
  EXPECT_EQ(ShowData().Messages.Count(), 2);
}

// Only CRLF separates messages, so bare line feeds stay inside one message.
TEST_F(LoadShowAssetsTest, MessagesWithLineFeedsOnlyAreOneLine) {
  folder.Write("Default/MsgBox.txt", "A|a\nB|b\nC|c\n");
  LoadShowAssets();
  ASSERT_EQ(ShowData().Messages.Count(), 1);
  EXPECT_EQ(ShowData().Messages.At(1), "A|a\nB|b\nC|c\n");
}

// Whether a setting came from the file is what the checker reports beside each value; an empty value and a
// value equal to the default still come from the file.
TEST(ReadShowFolderTest, TellsSettingsFromTheFileFromDefaults) {
  const TestFolder folder;
  // [LOVE] matches regardless of case, and Flicker's surrounding spaces are trimmed. The line
  // starting with ; does not set Painting. Subtitle=3, placed under a repeated [Delay] header, is
  // not taken, so Subtitle stays at its default of 10.
  folder.Write("Default/Config.ini",
               "[LOVE]\r\nName=\r\n[Delay]\r\nFlicker = 200 \r\n;Painting=5\r\n[Delay]\r\nSubtitle=3\r\n");
  // The empty middle line is kept as an empty message, and a last line without CRLF still counts.
  folder.Write("Default/MsgBox.txt", "A|a\r\n\r\nC|c");
  const ShowFolderContent content = ReadShowFolder(folder.Path().string());
  struct Case {
    const Setting& setting;
    const char* text;
    bool from_file;
  } const cases[] = {
      {kNameSetting, "", true},     {kColorSetting, "255", false},  {kSubtitleDelay, "10", false},
      {kFlickerDelay, "200", true}, {kPaintingDelay, "300", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.setting.key));
    EXPECT_EQ(content.Of(test.setting).text, test.text);
    EXPECT_EQ(content.Of(test.setting).from_file, test.from_file);
  }
  EXPECT_EQ(content.ShowTexts.Name, "");
  EXPECT_EQ(content.Delays.Subtitle, 10);
  EXPECT_EQ(content.Messages, (std::vector<Text>{"A|a", "", "C|c"}));
}

// Items() gives the loaded messages as the same vector ReadShowFolder lists. A subtitle without a
// final CRLF is stored exactly as written.
TEST_F(LoadShowAssetsTest, StateHoldsWhatReadShowFolderReads) {
  folder.Write("Default/MGH_Focus.bmp", "BMfocus");
  folder.Write("Default/Subtitle.txt", "one\r\ntwo");
  folder.Write("Default/MsgBox.txt", "A|a\r\nB|b\r\n");
  folder.Write("Default/Config.ini", "[Color]\r\nColor=7\r\n[Delay]\r\nPainting=9\r\n");
  LoadShowAssets();
  const ShowState& state = ShowData();
  EXPECT_EQ(state.Pictures.Focus, (ByteBuffer{'B', 'M', 'f', 'o', 'c', 'u', 's'}));
  EXPECT_EQ(state.ShowTexts.Subtitle, "one\r\ntwo");
  EXPECT_EQ(state.ShowTexts.Name, kDefaultNameGbk);
  EXPECT_EQ(state.ShowTexts.Color, 7);
  EXPECT_EQ(state.Messages.Items(), (std::vector<Text>{"A|a", "B|b"}));
  EXPECT_EQ(state.Delays.Painting, 9);
  EXPECT_EQ(state.Delays.Flicker, 200);
}

// Whatever stands where a file should be, loading finishes at once and treats it as missing.
TEST_F(LoadShowAssetsTest, SpecialFilesInPlaceOfAssetsGiveDefaultsWithoutBlocking) {
  const char* names[] = {"MGH_BG.gif",   "MGH_Default.bmp", "MGH_Focus.bmp",
                         "Subtitle.txt", "MsgBox.txt",      "Config.ini"};
  std::filesystem::create_directories(folder.Path() / "Default");
  // 0: a FIFO without a writer, 1: a folder, 2: a symbolic link to itself. Windows has no FIFOs, and
  // symbolic links only for administrators.
#ifdef _WIN32
  const int kinds[] = {1};
#else
  // Each kind puts a different thing at all six paths before one load runs.
  const int kinds[] = {0, 1, 2};
#endif
  for (const int kind : kinds) {
    for (const char* name : names) {
      const auto path = folder.Path() / "Default" / name;
      // remove_all clears what the previous kind left at the same path.
      std::filesystem::remove_all(path);
      if (kind == 1) {
        std::filesystem::create_directory(path);
      } else if (kind == 2) {
        // The link points at its own path, so resolving it never reaches a file.
        std::filesystem::create_symlink(path, path);  // a loop
      } else {
#ifndef _WIN32
        // Opening a FIFO for reading with no writer blocks by default, which the time check below
        // would catch.
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
#endif
      }
    }
    // The five-second bound only has to tell a load that returns from one stuck waiting on a file.
    const auto started = std::chrono::steady_clock::now();
    LoadShowAssets();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "kind " << kind;
    const ShowState& state = ShowData();
    EXPECT_TRUE(state.Pictures.Background.empty()) << "kind " << kind;
    EXPECT_EQ(state.ShowTexts.Subtitle, "") << "kind " << kind;
    EXPECT_EQ(state.Messages.Count(), 0) << "kind " << kind;
    EXPECT_EQ(state.ShowTexts.Name, kDefaultNameGbk) << "kind " << kind;
    EXPECT_EQ(state.Delays.Flicker, 200) << "kind " << kind;
  }
}

// A text file up to the largest the show reads loads whole, to its last line; a larger one is left out, as
// an unreadable one is, and so is a picture file past its own largest.
TEST_F(LoadShowAssetsTest, FilesUpToTheirLargestLoadWholeAndLargerOnesAreLeftOut) {
  // A CRLF-ended line of GBK text, digits and letters. As many whole lines as fit in
  // kLargestTextFile make a file at or under the limit.
  const std::string line = "\xC4\xE3\xBA\xC3 0123456789 abcdefghijklmnopqrstuvwxyz\r\n";  // "你好" ...
  // Integer division drops the part of a line that would go past the limit.
  const std::size_t lines = kLargestTextFile / line.size();
  std::string text;
  text.reserve(lines * line.size() + line.size());
  for (std::size_t i = 0; i < lines; ++i) text += line;
  folder.Write("Default/Subtitle.txt", text);
  LoadShowAssets();
  EXPECT_EQ(ShowData().ShowTexts.Subtitle.size(), text.size());
  EXPECT_EQ(CountLines(ShowData().ShowTexts.Subtitle), static_cast<std::int32_t>(lines));

  // One more line pushes the text past the limit, and the ASSERT stops the test if it doesn't.
  text += line;
  ASSERT_GT(text.size(), kLargestTextFile);
  folder.Write("Default/Subtitle.txt", text);
  folder.Write("Default/MsgBox.txt", text);
  // Name=x comes first, so reading even part of the file would change Name. The default name shows
  // the whole file was skipped.
  folder.Write("Default/Config.ini", "[Love]\r\nName=x\r\n" + text);
  folder.Write("Default/MGH_BG.gif", std::string(kLargestBackgroundFile + 1, 'x'));
  folder.Write("Default/MGH_Default.bmp", std::string(kLargestButtonPictureFile + 1, 'x'));
  // Focus is exactly at its limit and still loads, so the limit is inclusive, while each picture
  // one byte over is dropped.
  folder.Write("Default/MGH_Focus.bmp", std::string(kLargestButtonPictureFile, 'y'));
  LoadShowAssets();
  EXPECT_EQ(ShowData().ShowTexts.Subtitle, "");
  EXPECT_EQ(ShowData().Messages.Count(), 0);
  EXPECT_EQ(ShowData().ShowTexts.Name, kDefaultNameGbk) << "a Config.ini too large is not read";
  EXPECT_TRUE(ShowData().Pictures.Background.empty());
  EXPECT_TRUE(ShowData().Pictures.Normal.empty());
  EXPECT_EQ(ShowData().Pictures.Focus.size(), kLargestButtonPictureFile) << "the largest is read";
}

// heartstage FOLDER plays a show folder of any name: every "/Default/" path of the show is in that folder,
// and nothing else moves.
#ifdef _WIN32
TEST(ShowFolderTest, PathsOfTheDefaultFolderMoveToTheGivenFolder) {
  // The given folder is normalized, with . and .. resolved and trailing separators dropped, but a
  // drive's root keeps its slash. Only paths starting with /Default/ move into it.
  UseRunDirectory("C:\\show");
  struct Case {
    const char* folder;
    std::string_view relative;
    std::string path;
  } const cases[] = {
      {"", kConfigFile, "C:\\show/Default/Config.ini"},
      {"C:\\my show", kConfigFile, "C:\\my show/Config.ini"},
      {"C:\\my show\\", kSongFile, "C:\\my show/Music_BG.mp3"},
      {"C:/srv/./a/../my show//", kBackgroundFile, "C:\\srv\\my show/MGH_BG.gif"},
      {"C:\\my show", "/other.txt", "C:\\show/other.txt"},
      // A drive's root is a folder like any other.
      {"D:\\", kConfigFile, "D:/Config.ini"},
      {"D:/", kSongFile, "D:/Music_BG.mp3"},
  };
  for (const Case& test : cases) {
    UseShowFolder(test.folder);
    EXPECT_EQ(AssetPath(test.relative), test.path) << test.folder << " " << test.relative;
  }
  UseShowFolder("");
  EXPECT_EQ(ShowFolder(), "C:\\show/Default");
}
#else
TEST(ShowFolderTest, PathsOfTheDefaultFolderMoveToTheGivenFolder) {
  // A relative folder is taken from the current directory, and . , .. and repeated or trailing
  // slashes are resolved. Only a path starting with exactly /Default/ moves, so /Defaults/x and
  // /other.txt stay under the run directory.
  UseRunDirectory("/opt/show");
  const auto cwd = std::filesystem::current_path();
  struct Case {
    const char* folder;
    std::string_view relative;
    std::string path;
  } const cases[] = {
      {"", kConfigFile, "/opt/show/Default/Config.ini"},
      {"/srv/my show", kConfigFile, "/srv/my show/Config.ini"},
      {"/srv/my show/", kSongFile, "/srv/my show/Music_BG.mp3"},
      {"/srv/./a/../my show//", kBackgroundFile, "/srv/my show/MGH_BG.gif"},
      {"my show", kMessagesFile, (cwd / "my show" / "MsgBox.txt").string()},
      {"/srv/my show", "/Defaults/x", "/opt/show/Defaults/x"},
      {"/srv/my show", "/other.txt", "/opt/show/other.txt"},
      // The root folder is a folder like any other, not a way back to Default.
      {"/", kConfigFile, "/Config.ini"},
      {"//", kSongFile, "/Music_BG.mp3"},
      {"/srv/..", kMessagesFile, "/MsgBox.txt"},
  };
  for (const Case& test : cases) {
    UseShowFolder(test.folder);
    EXPECT_EQ(AssetPath(test.relative), test.path) << test.folder << " " << test.relative;
  }
  // ShowFolder returns the folder in use, and the empty folder maps back to the run directory's
  // Default folder.
  UseShowFolder("/srv/my show");
  EXPECT_EQ(ShowFolder(), "/srv/my show");
  UseShowFolder("/");
  EXPECT_EQ(ShowFolder(), "/");
  UseShowFolder("");
  EXPECT_EQ(ShowFolder(), "/opt/show/Default");
}
#endif

// The given folder replaces Default entirely: its Name, Flicker and messages are loaded. After
// resetting to the empty folder, the next load reads Default's Config.ini again.
TEST_F(LoadShowAssetsTest, LoadsFromTheGivenFolderNotDefault) {
  folder.Write("Default/Config.ini", "[Love]\r\nName=Default\r\n");
  folder.Write("my show/Config.ini", "[Love]\r\nName=Mine\r\n[Delay]\r\nFlicker=42\r\n");
  folder.Write("my show/MsgBox.txt", "A|a\r\n");
  UseShowFolder((folder.Path() / "my show").string());
  LoadShowAssets();
  // Resetting the folder doesn't touch the state, which keeps what was loaded until the next load.
  UseShowFolder("");
  EXPECT_EQ(ShowData().ShowTexts.Name, "Mine");
  EXPECT_EQ(ShowData().Delays.Flicker, 42);
  EXPECT_EQ(ShowData().Messages.Items(), std::vector<Text>{"A|a"});
  LoadShowAssets();
  EXPECT_EQ(ShowData().ShowTexts.Name, "Default");
}

}  // namespace
}  // namespace heartstage
