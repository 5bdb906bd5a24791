// heartstage-check run as the person preparing a show runs it, on a copy of the sample show with one pitfall
// put in, in a temporary folder of each test's own: its exit status and the words of its report.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/checker/iconv_convert.h"
#include "tests/unit/test_folder.h"

namespace heartstage::testing {
namespace {

namespace fs = std::filesystem;

// exit_status stays -1 when the shell cannot be started or the program did not end with an exit,
// for instance when a signal killed it.
struct ProgramRun {
  int exit_status = -1;
  std::string output;  // standard output, and standard error unless asked for apart
  std::string errors;  // standard error, when asked for apart
};

// Wraps the text in single quotes for the shell, and each single quote inside becomes '\'' (close,
// escaped quote, reopen): it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Declared here because RunProgram reads the separate errors file and ReadFile is defined below
// it.
std::string ReadFile(const fs::path& path);

// Runs `program` with `arguments` in `directory` (the test's own when empty); with `errors_apart`, standard
// error goes to ProgramRun::errors instead of joining standard output.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const fs::path& directory = {}, bool errors_apart = false) {
  // With a directory given, the shell changes to it first, and the program runs only when that
  // works.
  std::string command = directory.empty() ? "" : "cd " + ShellQuoted(directory.string()) + " && ";
  command += ShellQuoted(program);
  for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
  // The errors file sits in a temporary folder of its own, which lives until the function returns,
  // after the file has been read.
  const TestFolder errors_folder;
  const fs::path errors_file = errors_folder.Path() / "errors";
  // 2>&1 joins standard error to the pipe read below; 2> sends it to the file instead, leaving the
  // pipe with standard output only.
  command += errors_apart ? " 2>" + ShellQuoted(errors_file.string()) : std::string(" 2>&1");
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Reads the program's output in blocks until fread returns 0 at its end, so output of any length
  // is kept.
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, read);
  // pclose waits for the shell and returns its wait status, from which only a normal exit gives a
  // status code.
  const int status = pclose(pipe);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (errors_apart) run.errors = ReadFile(errors_file);
  return run;
}

// The checker runs in the test's working directory, with standard error joined to its output.
ProgramRun RunChecker(const std::vector<std::string>& arguments) {
  return RunProgram(HEARTSTAGE_CHECK_PROGRAM, arguments);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Only the converted text of the iconv result is kept.
std::string Convert(const std::string& text, const char* from, const char* to) {
  return checker::testing::ConvertWithIconv(text, from, to).text;
}

std::string Gbk(const std::string& utf8) {
  return Convert(utf8, "UTF-8", "GBK");
}

std::string Utf8Of(const std::string& gbk) {
  return Convert(gbk, "GBK", "UTF-8");
}

// The search resumes after the text just put in, so a replacement containing from is not replaced
// again: "a\r\nb" with "\r\n" to "\n" becomes "a\nb".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A 24-bit BMP of `width` x `height`: magenta (or `surround`) around a red disc.
std::string ButtonPicture(int width, int height, unsigned surround_red = 255, unsigned surround_blue = 255) {
  // BMP rows are padded to a multiple of 4 bytes. A width of 100 gives 300 bytes a row, 140 gives
  // 420, and 101 gives 303, rounded up to 304.
  const int row_size = (width * 3 + 3) / 4 * 4;
  const int data_size = row_size * height;
  // 54 bytes come before the pixels: the 14-byte file header and the 40-byte info header.
  std::string bmp(54 + data_size, '\0');
  const auto put32 = [&bmp](int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  // The standard BMP header fields: file size at 2, pixel data offset at 10, info header size at
  // 14, width at 18, height at 22, one plane at 26, 24 bits a pixel at 28, and the pixel data size
  // at 34.
  put32(2, static_cast<std::uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  bmp[26] = 1;
  bmp[28] = 24;
  put32(34, static_cast<std::uint32_t>(data_size));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int dx = x - width / 2;
      const int dy = y - height / 2;
      // The disc's radius is a third of the width: for 100, 33 pixels, so a pixel is red when dx²
      // + dy² < 1089. The defaults make the surround red 255, green 0, blue 255, exact magenta.
      const bool inside = dx * dx + dy * dy < (width / 3) * (width / 3);
      char* pixel = &bmp[54 + y * row_size + x * 3];  // blue, green, red
      pixel[0] = static_cast<char>(inside ? 0 : surround_blue);
      pixel[1] = 0;
      pixel[2] = static_cast<char>(inside ? 255 : surround_red);
    }
  }
  return bmp;
}

// A copy of the sample show in Default inside the test's own folder.
class ShowFolder {
 public:
  // Copying the sample folder recursively puts its files straight into Default.
  ShowFolder() {
    fs::create_directories(Path());
    fs::copy(HEARTSTAGE_SAMPLE_SHOW, Path(), fs::copy_options::recursive);
  }
  fs::path Path() const { return folder_.Path() / "Default"; }
  std::string Read(const std::string& name) const { return ReadFile(Path() / name); }
  // Removing first clears a directory or file of that name, so the bytes always land in a plain
  // file.
  void Write(const std::string& name, const std::string& bytes) const {
    fs::remove_all(Path() / name);
    folder_.Write("Default/" + name, bytes);
  }
  void Rename(const std::string& from, const std::string& to) const {
    fs::rename(Path() / from, Path() / to);
  }
  void Remove(const std::string& name) const { fs::remove_all(Path() / name); }
  const TestFolder& Folder() const { return folder_; }

 private:
  TestFolder folder_;
};

// One MsgBox.txt line in its message|title form, in UTF-8; tests convert it with Gbk before
// writing it.
const std::string kMessageLine = "第一次见到你，我就记住了你笑起来的样子。|初见";

// name becomes the test's name, put_in changes the copy of the sample show, and report_says holds
// words the checker's output must contain.
struct PitfallCase {
  const char* name;
  std::function<void(const ShowFolder&)> put_in;
  int exit_status;
  std::vector<std::string> report_says;
};

// Each case puts one pitfall into a fresh copy of the sample show and names the exit status and
// report words expected. Status 0 means the show is sound and 1 means warnings.
std::vector<PitfallCase> PitfallCases() {
  return {
      {"SampleShowIsSound",
       [](const ShowFolder&) {},
       0,
       {"Sound: no warnings", "Name      \xE2\x80\x9C晚晴\xE2\x80\x9D, from Config.ini",
        " 1  \xE2\x80\x9C第一次见到你，我就记住了你笑起来的样子。\xE2\x80\x9D  titled "
        "\xE2\x80\x9C初见\xE2\x80\x9D",
        "MGH_BG.gif       found: GIF picture, 480 x 270 pixels, 20 frames, animated",
        "MGH_Default.bmp  found: BMP picture, 100 x 100 pixels, 5314 magenta pixels cut out",
        "Music_BG.mp3     found: MP3, plays 33.5 s"}},
      {"MessagesSavedAsUtf8",
       [](const ShowFolder& show) {
         // Only the encoding changes, so the report must find UTF-8 where GBK is read.
         show.Write("MsgBox.txt", Convert(show.Read("MsgBox.txt"), "GBK", "UTF-8"));
       },
       1,
       {"MsgBox.txt is saved as UTF-8, but the show reads its texts as GBK", "Run heartstage-check --fix"}},
      {"SubtitleSavedAsUtf16WithBom",
       [](const ShowFolder& show) {
         // \xFF\xFE is the byte-order mark of UTF-16 little-endian, written before the converted
         // text.
         show.Write("Subtitle.txt", "\xFF\xFE" + Convert(show.Read("Subtitle.txt"), "GBK", "UTF-16LE"));
       },
       1,
       {"Subtitle.txt is saved as UTF-16", "so it sees 16 bytes of it"}},
      {"SubtitleSavedAsUtf16WithoutBom",
       [](const ShowFolder& show) {
         show.Write("Subtitle.txt", Convert(show.Read("Subtitle.txt"), "GBK", "UTF-16BE"));
       },
       1,
       {"Subtitle.txt is saved as UTF-16"}},
      {"SettingsWithByteOrderMark",
       [](const ShowFolder& show) {
         // The UTF-8 byte-order mark glued to the first heading is expected to hide [Love], so
         // Name counts as unset.
         show.Write("Config.ini", "\xEF\xBB\xBF" + Convert(show.Read("Config.ini"), "GBK", "UTF-8"));
       },
       1,
       {"Config.ini is UTF-8 and starts with a byte-order mark",
        "the first section heading is not recognised", "[Love] Name is not set"}},
      {"MessagesWithLfLineEnds",
       [](const ShowFolder& show) {
         // With LF alone, the show is expected to see one line where an editor shows 30, and so
         // messages for button 1 only.
         show.Write("MsgBox.txt", Replaced(show.Read("MsgBox.txt"), "\r\n", "\n"));
       },
       1,
       {"1. MsgBox.txt has LF line ends", "it sees 1 line where your editor shows 30",
        "     Follows from it: MsgBox.txt has messages for only 1 of the heart's 30 buttons: buttons 2 to 30",
        "1 warning: the show will run",
        " 2  \xE2\x80\x9C祝天下人有情人终成眷属！！\xE2\x80\x9D  titled \xE2\x80\x9CLove\xE2\x80\x9D  (the "
        "default message)"}},
      {"SubtitleWithCrLineEnds",
       [](const ShowFolder& show) {
         show.Write("Subtitle.txt", Replaced(show.Read("Subtitle.txt"), "\r\n", "\r"));
       },
       1,
       {"Subtitle.txt has CR line ends", "it sees 1 line where your editor shows 14"}},
      {"MessageLineWithoutTitle",
       [](const ShowFolder& show) {
         show.Write("MsgBox.txt", Gbk(kMessageLine + "\r\nno title\r\nsecond|" + "\r\n"));
       },
       1,
       {"MsgBox.txt line 2, \xE2\x80\x9Cno title\xE2\x80\x9D, has no title after a \"|\": button 2 shows "
        "\xE2\x80\x9Cno title\xE2\x80\x9D with an empty title",
        "button 3 shows \xE2\x80\x9Csecond\xE2\x80\x9D with an empty title",
        " 3  \xE2\x80\x9Csecond\xE2\x80\x9D  titled \xE2\x80\x9C\xE2\x80\x9D\n"}},
      {"EmptyMessageLine",
       [](const ShowFolder& show) {
         show.Write("MsgBox.txt", Gbk(kMessageLine + "\r\n\r\n" + kMessageLine + "\r\n"));
       },
       1,
       {"MsgBox.txt line 2 is empty: button 2 shows \xE2\x80\x9C祝天下人有情人终成眷属！！\xE2\x80\x9D "
        "titled "
        "\xE2\x80\x9CLove\xE2\x80\x9D"}},
      {"FifteenMessageLines",
       [](const ShowFolder& show) {
         // 15 lines fill buttons 1 to 15, and buttons 16 to 30 are reported with the default
         // message.
         std::string lines;
         for (int i = 0; i < 15; ++i) lines += kMessageLine + "\r\n";
         show.Write("MsgBox.txt", Gbk(lines));
       },
       1,
       {"MsgBox.txt has messages for only 15 of the heart's 30 buttons: buttons 16 to 30 will show "
        "\xE2\x80\x9C祝天下人有情人终成眷属！！\xE2\x80\x9D titled \xE2\x80\x9CLove\xE2\x80\x9D",
        "16  \xE2\x80\x9C祝天下人有情人终成眷属！！\xE2\x80\x9D  titled \xE2\x80\x9CLove\xE2\x80\x9D  (the "
        "default message)",
        "1 warning: the show will run"}},
      {"MoreThanThirtyMessageLines",
       [](const ShowFolder& show) {
         // One line added to the sample's lines makes a 31st, which no button shows.
         show.Write("MsgBox.txt", show.Read("MsgBox.txt") + Gbk(kMessageLine + "\r\n"));
       },
       1,
       {"MsgBox.txt has more than 30 message lines", "line 31 is never shown"}},
      {"SettingsInLowerCase",
       [](const ShowFolder& show) { show.Rename("Config.ini", "config.ini"); },
       1,
       {"There is no Config.ini, only config.ini", "Rename config.ini to Config.ini"}},
      {"BackgroundInOtherCase",
       [](const ShowFolder& show) { show.Rename("MGH_BG.gif", "Mgh_bg.gif"); },
       1,
       {"MGH_BG.gif       missing; there is Mgh_bg.gif", "Rename Mgh_bg.gif to MGH_BG.gif"}},
      {"TextColourIsTheKeyColour",
       [](const ShowFolder& show) {
         // 16711935 is 0xFF00FF, the magenta of the cut-out key, so the subtitle text would vanish
         // with it.
         show.Write("Config.ini", Replaced(show.Read("Config.ini"), "Color=12161279", "Color=16711935"));
       },
       1,
       {"[Color] Color is magenta (16711935)", "cannot be seen"}},
      {"NegativeDelay",
       [](const ShowFolder& show) {
         show.Write("Config.ini", Replaced(show.Read("Config.ini"), "Subtitle=10", "Subtitle=-5"));
       },
       1,
       {"[Delay] Subtitle is -5: a negative pause counts as none"}},
      {"DelayLongerThanAMinute",
       [](const ShowFolder& show) {
         show.Write("Config.ini", Replaced(show.Read("Config.ini"), "Painting=300", "Painting=60001"));
       },
       1,
       {"[Delay] Painting is 60001 ms, more than a minute"}},
      {"DelayOfExactlyAMinuteIsSound",
       [](const ShowFolder& show) {
         // The boundary of the previous case: exactly 60000 ms is no warning, so the run ends
         // sound.
         show.Write("Config.ini", Replaced(show.Read("Config.ini"), "Flicker=200", "Flicker=60000"));
       },
       0,
       {"Flicker   60000 ms each button of the running light stays lit, from Config.ini"}},
      {"SettingsTakeTheirDefaults",
       [](const ShowFolder& show) {
         // Spaces around the equals sign and full-width digits, a misspelt key and no [Love]
         // section. The report is expected to read Painting as 300 and give the others their
         // defaults.
         show.Write("Config.ini", Gbk("[Delay]\r\nPainting = ３００\r\nFlick=100\r\n"));
       },
       1,
       {"Name      \xE2\x80\x9C未导入姓名\xE2\x80\x9D, default: not in Config.ini",
        "Painting  300 ms before each further heart button appears, from Config.ini",
        "Flicker   200 ms each button of the running light stays lit, default: not in Config.ini",
        "[Love] Name is not set",
        "\xE2\x80\x9C"
        "Flick\xE2\x80\x9D in [Delay], which the show does not read"}},
      {"HexadecimalColour",
       [](const ShowFolder& show) {
         // A value written in hex is expected to be read as 0.
         show.Write("Config.ini", Replaced(show.Read("Config.ini"), "Color=12161279", "Color=0xFF"));
       },
       1,
       {"[Color] Color is written \xE2\x80\x9C"
        "0xFF\xE2\x80\x9D, which is not a plain whole number: the show "
        "reads it as 0"}},
      {"SubtitleLineWiderThanTheScreen",
       [](const ShowFolder& show) {
         std::string wide;
         for (int i = 0; i < 150; ++i) wide += "爱";
         show.Write("Subtitle.txt", Gbk("第一行\r\n" + wide + "\r\n"));
       },
       1,
       {"Subtitle lines wider than a screen 1920 pixels wide", "line 2 ", "takes 2 rows"}},
      {"SubtitleTallerThanTheScreen",
       [](const ShowFolder& show) {
         std::string text;
         // ASCII lines need no conversion. 70 rows exceed the 60 a screen 1080 pixels high rolls
         // up.
         for (int i = 1; i <= 70; ++i) text += "line " + std::to_string(i) + "\r\n";
         show.Write("Subtitle.txt", text);
       },
       1,
       {"The subtitle takes 70 rows", "only its first 60 rows roll up; the rest are cut off"}},
      {"MissingPicture",
       [](const ShowFolder& show) { show.Remove("MGH_Focus.bmp"); },
       1,
       {"MGH_Focus.bmp    missing", "MGH_Focus.bmp is missing: a lit button looks like the others"}},
      {"EmptySubtitle",
       [](const ShowFolder& show) { show.Write("Subtitle.txt", ""); },
       1,
       {"Subtitle.txt     empty", "Subtitle.txt is empty: no subtitle rolls up"}},
      {"MessagesAreAFolder",
       [](const ShowFolder& show) {
         show.Remove("MsgBox.txt");
         fs::create_directory(show.Path() / "MsgBox.txt");
       },
       1,
       {"MsgBox.txt is not a file: every heart button shows"}},
      {"PictureThatIsNotAPicture",
       [](const ShowFolder& show) { show.Write("MGH_Default.bmp", "not a picture"); },
       1,
       {"MGH_Default.bmp is not a picture the show can read"}},
      {"SongThatIsNotASong",
       [](const ShowFolder& show) { show.Write("Music_BG.mp3", std::string(4000, 'x')); },
       1,
       {"Music_BG.mp3 has no MP3 sound the show can play: the show is silent"}},
      {"ButtonPictureOfExactMagentaIsSound",
       [](const ShowFolder& show) {
         // Both button pictures are replaced by exact-magenta ones, which must be sound.
         show.Write("MGH_Default.bmp", ButtonPicture(100, 100));
         show.Write("MGH_Focus.bmp", ButtonPicture(100, 100));
       },
       0,
       {"MGH_Focus.bmp    found: BMP picture, 100 x 100 pixels, "}},
      {"ButtonPictureWithNearlyMagenta",
       [](const ShowFolder& show) { show.Write("MGH_Focus.bmp", ButtonPicture(100, 100, 250, 245)); },
       1,
       {"close to magenta but not exactly it",
        "MGH_Focus.bmp    found: BMP picture, 100 x 100 pixels, no magenta"}},
      {"ButtonPictureTooLarge",
       [](const ShowFolder& show) { show.Write("MGH_Default.bmp", ButtonPicture(140, 100)); },
       1,
       {"MGH_Default.bmp is 140 x 100 pixels", "only its top left 100 x 100 pixels"}},
  };
}

class PitfallTest : public ::testing::TestWithParam<PitfallCase> {};

// Each case runs the checker on its own copy. A sound case must also print no Warnings section.
TEST_P(PitfallTest, reportsWhatTheShowWillDo) {
  const ShowFolder show;
  GetParam().put_in(show);
  const ProgramRun run = RunChecker({show.Path().string()});
  EXPECT_EQ(run.exit_status, GetParam().exit_status) << run.output;
  for (const std::string& words : GetParam().report_says) {
    EXPECT_NE(run.output.find(words), std::string::npos) << "the report lacks: " << words << "\n"
                                                         << run.output;
  }
  if (GetParam().exit_status == 0) {
    EXPECT_EQ(run.output.find("Warnings"), std::string::npos) << run.output;
  }
}

// gtest names each instance after its case's name.
INSTANTIATE_TEST_SUITE_P(Shows, PitfallTest, ::testing::ValuesIn(PitfallCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder that does not exist cannot be read, which is exit status 2.
TEST(CheckerFolder, missingFolder_cannotBeRead) {
  const TestFolder folder;
  const ProgramRun run = RunChecker({(folder.Path() / "Default").string()});
  EXPECT_EQ(run.exit_status, 2) << run.output;
  EXPECT_NE(run.output.find("there is no such folder"), std::string::npos) << run.output;
}

TEST(CheckerFolder, fileInsteadOfFolder_cannotBeRead) {
  const TestFolder folder;
  // The file's path, as TestFolder::Write returns it, is given where a show folder belongs.
  const ProgramRun run = RunChecker({folder.Write("Default", "a file")});
  EXPECT_EQ(run.exit_status, 2) << run.output;
  EXPECT_NE(run.output.find("it is not a folder"), std::string::npos) << run.output;
}

// Without an argument the checker looks where the show looks: Default beside the program file, wherever it
// is started from.
TEST(CheckerFolder, noArgument_checksTheDefaultBesideTheProgram) {
  // The checker is copied next to Default and run from the test's own directory, so only its own
  // place can lead it to the show.
  const ShowFolder show;
  const fs::path program = show.Folder().Path() / "heartstage-check";
  fs::copy_file(HEARTSTAGE_CHECK_PROGRAM, program);
  const ProgramRun run = RunProgram(program.string(), {});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_NE(run.output.find("The show in " + show.Path().string() + "\n"), std::string::npos) << run.output;
}

TEST(CheckerFolder, noArgumentAndShowFolderInLowerCase_cannotBeReadAndSaysWhy) {
  const ShowFolder show;
  // Renaming Default to lowercase leaves no show beside the program, and the report must name the
  // near miss.
  fs::rename(show.Path(), show.Folder().Path() / "default");
  const fs::path program = show.Folder().Path() / "heartstage-check";
  fs::copy_file(HEARTSTAGE_CHECK_PROGRAM, program);
  const ProgramRun run = RunProgram(program.string(), {});
  EXPECT_EQ(run.exit_status, 2) << run.output;
  EXPECT_NE(run.output.find("There is a folder default beside it"), std::string::npos) << run.output;
}

// A show kept under another name is read as the show would read it once copied in as Default.
TEST(CheckerFolder, folderOfAnotherName_isCheckedAsTheShowWouldReadIt) {
  const ShowFolder show;
  // A show kept under another name must still be read fully, and the report must say to copy it in
  // as Default.
  const fs::path elsewhere = show.Folder().Path() / "for-anna";
  fs::rename(show.Path(), elsewhere);
  const ProgramRun run = RunChecker({elsewhere.string()});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_NE(run.output.find("copy this one there under that name"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\xE2\x80\x9C晚晴\xE2\x80\x9D"), std::string::npos) << run.output;
}

// A show in a folder Default inside the folder given (the program's own folder, given by a slip) is the one
// checked, and the report says so at its top.
TEST(CheckerFolder, folderHoldingDefault_checksTheShowInIt) {
  const ShowFolder show;
  // The folder holding Default is given. rfind at 0 checks that the report begins with the inner
  // folder, and "missing" must be absent, since every file is found there.
  const ProgramRun run = RunChecker({show.Folder().Path().string()});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(run.output.rfind("The show in " + show.Path().string() + "\n", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("(You gave " + show.Folder().Path().string() +
                            ", which is not a show folder but holds the folder Default"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("missing"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Not used by the show"), std::string::npos) << run.output;
}

// The command line: what goes to standard output, what to standard error, and the exit status.
struct CommandLineCase {
  // arguments may use "SHOW", which the test replaces by the copy's path.
  const char* name;
  std::vector<std::string> arguments;  // "SHOW" stands for the sample show's folder
  int exit_status;
  std::string output_says;  // on standard output; empty: standard output stays empty
  std::string errors_say;   // on standard error; empty: standard error stays empty
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Standard error is kept apart here, so each stream can be checked on its own. Every error must
// come with the usage line.
TEST_P(CommandLineTest, exitStatusAndStreams) {
  const ShowFolder show;
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& argument : arguments) {
    if (argument == "SHOW") argument = show.Path().string();
  }
  const ProgramRun run = RunProgram(HEARTSTAGE_CHECK_PROGRAM, arguments, {}, true);
  EXPECT_EQ(run.exit_status, GetParam().exit_status) << run.output << run.errors;
  if (GetParam().output_says.empty()) {
    EXPECT_EQ(run.output, "");
  } else {
    EXPECT_NE(run.output.find(GetParam().output_says), std::string::npos) << run.output;
  }
  if (GetParam().errors_say.empty()) {
    EXPECT_EQ(run.errors, "");
  } else {
    EXPECT_NE(run.errors.find(GetParam().errors_say), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("usage: heartstage-check"), std::string::npos) << run.errors;
  }
}

// Exit status 64 is a wrong command line. Each --screen value must be a positive width x height,
// and a bad one is echoed back after "not".
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Help",
                        {"--help"},
                        0,
                        "Exit status: 0 the show is sound, 1 warnings, 2 the folder "
                        "cannot be read, 64 a wrong command line.",
                        ""},
        CommandLineCase{"ShortHelp", {"-h", "SHOW"}, 0, "usage: heartstage-check [--fix] [--json]", ""},
        CommandLineCase{"Version", {"--version"}, 0, "heartstage-check 0.1.0\n", ""},
        CommandLineCase{"UnknownOption", {"--fixx", "SHOW"}, 64, "", "unknown option fixx"},
        CommandLineCase{"TwoFolders", {"SHOW", "SHOW"}, 64, "", "one show folder at a time"},
        CommandLineCase{"ScreenWithoutHeight", {"--screen", "1366", "SHOW"}, 64, "", "not 1366"},
        CommandLineCase{"ScreenWithoutWidth", {"--screen", "x768", "SHOW"}, 64, "", "not x768"},
        CommandLineCase{"ScreenOfNoWidth", {"--screen", "0x768", "SHOW"}, 64, "", "not 0x768"},
        CommandLineCase{"ScreenNegative", {"--screen=-1366x768", "SHOW"}, 64, "", "not -1366x768"},
        CommandLineCase{"ScreenWithStar", {"--screen", "1366*768", "SHOW"}, 64, "", "not 1366*768"},
        CommandLineCase{"ScreenOfWords", {"--screen", "wide", "SHOW"}, 64, "", "not wide"},
        CommandLineCase{"ScreenWithoutSize", {"SHOW", "--screen"}, 64, "", "--screen wants a width"},
        CommandLineCase{"ScreenGiven",
                        {"--screen", "1024x600", "SHOW"},
                        1,
                        "Measured for a screen of 1024 x 600 pixels, given with --screen.",
                        ""},
        CommandLineCase{"NoDisplay",
                        {"SHOW"},
                        0,
                        "Measured for a screen of 1920 x 1080 pixels, a common screen: there is no display",
                        ""},
        CommandLineCase{"MissingFolder",
                        {"/nonexistent/Default"},
                        2,
                        "Cannot check the show in /nonexistent/Default: there is no such folder.",
                        ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "--" ends the options: a show folder may be called "--fix", and is checked, not fixed.
TEST(CommandLine, doubleDash_endsTheOptions) {
  // Saving MsgBox.txt as UTF-8 gives --fix something it would fix. The folder named --fix is given
  // after "--", from its parent directory.
  const ShowFolder show;
  show.Write("MsgBox.txt", Utf8Of(show.Read("MsgBox.txt")));
  const fs::path odd = show.Folder().Path() / "--fix";
  fs::rename(show.Path(), odd);
  const ProgramRun run = RunProgram(HEARTSTAGE_CHECK_PROGRAM, {"--", "--fix"}, show.Folder().Path());
  // Status 1 and the file still in UTF-8, equal to the sample converted, prove that the folder was
  // checked, not fixed.
  EXPECT_EQ(run.exit_status, 1) << run.output;
  EXPECT_NE(run.output.find("The show in " + odd.string() + "\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Fixed"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(odd / "MsgBox.txt"), Utf8Of(ReadFile(HEARTSTAGE_SAMPLE_SHOW "/MsgBox.txt")));
}

// The screen measured for changes the subtitle's rows and widths, its scroll and whether the heart fits.
struct ScreenCase {
  // report_lacks holds words that must not appear, such as warnings a larger screen removes.
  const char* screen;
  int exit_status;
  std::vector<std::string> report_says;
  std::vector<std::string> report_lacks;
};

class ScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenTest, measuresForTheScreenGiven) {
  const ShowFolder show;
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "爱";  // 1600 pixels
  std::string subtitle = Gbk(wide) + "\r\n";
  for (int i = 2; i <= 50; ++i) subtitle += "line " + std::to_string(i) + "\r\n";
  show.Write("Subtitle.txt", subtitle);
  const ProgramRun run = RunChecker({"--screen", GetParam().screen, show.Path().string()});
  EXPECT_EQ(run.exit_status, GetParam().exit_status) << run.output;
  for (const std::string& words : GetParam().report_says) {
    EXPECT_NE(run.output.find(words), std::string::npos) << "the report lacks: " << words << "\n"
                                                         << run.output;
  }
  for (const std::string& words : GetParam().report_lacks) {
    EXPECT_EQ(run.output.find(words), std::string::npos) << "the report has: " << words << "\n" << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenTest,
    ::testing::Values(
        // 50 lines, the first 2 rows wide: 51 rows, more than 768 / 18 = 42.
        ScreenCase{"1366x768",
                   1,
                   {"50 lines, 51 rows on a screen 1366 pixels wide; the widest is line 1, 1600 pixels.",
                    "(1818 one-pixel steps on a screen 768 pixels high)",
                    "Subtitle lines wider than a screen 1366 pixels wide",
                    "The subtitle takes 51 rows of 18 pixels, more than a screen 768 pixels high holds",
                    "only its first 42 rows roll up"},
                   {"does not fit"}},
        // Wide enough for every line, high enough for 60 rows.
        ScreenCase{
            "1920x1080",
            0,
            {"50 lines, 50 rows on a screen 1920 pixels wide",
             "(2130 one-pixel steps on a screen 1080 pixels high)",
             "The heart\n  Its buttons take 762 x 681 pixels in the middle of the screen, from (572, 199) "
             "to (1334, 880)."},
            {"Subtitle lines wider", "The subtitle takes", "does not fit"}},
        // The heart needs 776 x 682 pixels: on 800 x 600 its top and bottom buttons fall off.
        ScreenCase{
            "800x600",
            1,
            {"On a screen of 800 x 600 pixels the heart does not fit: 7 of its 30 buttons fall partly or "
             "wholly off the screen (buttons 3 to 5, 16 and 27 to 29)",
             "Fix: Show it on a screen of at least 776 x 682 pixels."},
            {}},
        ScreenCase{"776x682", 1, {"from (0, 0) to (762, 681)"}, {"does not fit"}}),
    [](const auto& info) {
      // gtest names allow only letters, digits and underscores, so "1366x768" becomes
      // "Screen1366_768".
      std::string name = info.param.screen;
      name[name.find('x')] = '_';
      return "Screen" + name;
    });

// Warnings that follow from another are folded under it, without a fix of their own and not counted; causes
// come first; a fix is printed once.
TEST(WarningOrder, consequenceOfLfLineEnds_isFoldedUnderIt) {
  const ShowFolder show;
  std::string wide;
  for (int i = 0; i < 150; ++i) wide += "爱";
  // With LF line ends the show reads both lines as one, wider than the screen. That width warning
  // must be folded under the line-ends warning, as its consequence.
  show.Write("Subtitle.txt", Gbk("第一行\n" + wide + "\n"));
  const ProgramRun run = RunChecker({show.Path().string()});
  EXPECT_EQ(run.exit_status, 1) << run.output;
  // The positions must run cause, folded consequence, then the cause's fix. The consequence's own
  // fix, a second number, and a count above 1 must all be absent.
  const std::size_t root = run.output.find("  1. Subtitle.txt has LF line ends");
  const std::size_t folded = run.output.find("     Follows from it: Subtitle lines wider than a screen 1920");
  const std::size_t fix = run.output.find("     Fix: Run heartstage-check --fix");
  ASSERT_NE(root, std::string::npos) << run.output;
  EXPECT_LT(root, folded) << run.output;
  EXPECT_NE(folded, std::string::npos) << run.output;
  EXPECT_LT(folded, fix) << run.output;
  EXPECT_EQ(run.output.find("Shorten these lines"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("  2. "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\n1 warning: the show will run"), std::string::npos) << run.output;
}

TEST(WarningOrder, causesComeFirst) {
  const ShowFolder show;
  show.Write("Subtitle.txt", "");  // reported before MsgBox.txt, and nothing follows from it
  show.Write("MsgBox.txt", Replaced(show.Read("MsgBox.txt"), "\r\n", "\n"));
  const ProgramRun run = RunChecker({show.Path().string()});
  EXPECT_EQ(run.exit_status, 1) << run.output;
  EXPECT_NE(run.output.find("  1. MsgBox.txt has LF line ends"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("  2. Subtitle.txt is empty"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\n2 warnings: the show will run"), std::string::npos) << run.output;
}

TEST(WarningOrder, aFixSharedByWarnings_isPrintedOnce) {
  const ShowFolder show;
  std::string lines = kMessageLine + "\r\nfirst\r\nsecond\r\n";
  for (int i = 4; i <= 30; ++i) lines += kMessageLine + "\r\n";
  show.Write("MsgBox.txt", Gbk(lines));
  const ProgramRun run = RunChecker({show.Path().string()});
  EXPECT_EQ(run.exit_status, 1) << run.output;
  const std::string fix = "Write the line as message|title.";
  const std::size_t first = run.output.find("     Fix: " + fix);
  ASSERT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(fix, first + fix.size()), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("  2. MsgBox.txt line 3, \xE2\x80\x9Csecond\xE2\x80\x9D, has no title after a "
                            "\"|\": button 3 shows \xE2\x80\x9Csecond\xE2\x80\x9D with an empty title.\n"
                            "     Fix: as for warning 1.\n"),
            std::string::npos)
      << run.output;
}

// --json: the whole report as one JSON object and nothing else on standard output.
QJsonObject ParsedJson(const std::string& output) {
  // Failures are recorded with EXPECT, not ASSERT, so the test goes on; a document that is no
  // object yields an empty object.
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(output), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << output;
  EXPECT_TRUE(document.isObject()) << output;
  return document.object();
}

TEST(Json, holdsTheWholeReport) {
  const ShowFolder show;
  std::string wide;
  for (int i = 0; i < 150; ++i) wide += "爱";
  show.Write("Subtitle.txt", Gbk("第一行\n" + wide + "\n"));
  show.Remove("MGH_Focus.bmp");
  // The same show and screen as a text report, to check that the JSON holds each of its titles and
  // lines.
  const ProgramRun text = RunChecker({"--screen", "1366x768", show.Path().string()});
  const ProgramRun run = RunProgram(HEARTSTAGE_CHECK_PROGRAM,
                                    {"--json", "--screen", "1366x768", show.Path().string()}, {}, true);
  ASSERT_EQ(run.exit_status, 1) << run.output << run.errors;
  const QJsonObject report = ParsedJson(run.output);
  EXPECT_EQ(report["folder"].toString().toStdString(), show.Path().string());
  EXPECT_EQ(report["exit_status"].toInt(), 1);
  EXPECT_EQ(report["verdict"].toString(), "warnings");
  EXPECT_EQ(report["screen"]["width"].toInt(), 1366);
  EXPECT_EQ(report["screen"]["height"].toInt(), 768);
  EXPECT_EQ(report["screen"]["source"].toString(), "option");

  // Every line of the text report is in it, under its section.
  const QJsonArray sections = report["sections"].toArray();
  ASSERT_GE(sections.size(), 6);
  EXPECT_EQ(sections[1]["title"].toString(), "Files");
  for (const QJsonValue& section : sections) {
    EXPECT_NE(text.output.find(section["title"].toString().toStdString() + "\n"), std::string::npos);
    for (const QJsonValue& line : section["lines"].toArray()) {
      // The text report indents each section line by two spaces.
      EXPECT_NE(text.output.find("  " + line.toString().toStdString() + "\n"), std::string::npos)
          << line.toString().toStdString();
    }
  }

  // The warnings as printed: the cause, its consequence folded under it, then the rest.
  const QJsonArray warnings = report["warnings"].toArray();
  // Three warnings are listed but only two are counted, since the folded one takes its cause's
  // number, 1.
  ASSERT_EQ(warnings.size(), 3);
  EXPECT_EQ(warnings[0]["key"].toString(), "Subtitle.txt:line-ends");
  EXPECT_FALSE(warnings[0]["folded"].toBool());
  EXPECT_EQ(warnings[1]["key"].toString(), "Subtitle.txt:too-wide");
  EXPECT_TRUE(warnings[1]["because_of"].toString().contains("Subtitle.txt:line-ends"));
  EXPECT_TRUE(warnings[1]["folded"].toBool());
  EXPECT_EQ(warnings[1]["number"].toInt(), 1);
  EXPECT_EQ(warnings[1]["fix"].toString(), "Shorten these lines or break each in two with Enter.");
  EXPECT_TRUE(warnings[2]["problem"].toString().startsWith("MGH_Focus.bmp is missing"));
  EXPECT_FALSE(warnings[2]["fix"].toString().isEmpty());
  EXPECT_EQ(warnings[2]["number"].toInt(), 2);
  EXPECT_EQ(report["warning_count"].toInt(), 2);
  EXPECT_EQ(report["verdict_line"].toString().toStdString(),
            "2 warnings: the show will run, but not quite as prepared.");
}

TEST(Json, holdsWhatFixDidAndWhatCannotBeRead) {
  const ShowFolder show;
  show.Write("MsgBox.txt", Utf8Of(show.Read("MsgBox.txt")));
  // --fix with --json turns the UTF-8 MsgBox.txt to GBK and reports two sentences: what was fixed,
  // and the backup folder next to the show folder.
  const ProgramRun fix =
      RunProgram(HEARTSTAGE_CHECK_PROGRAM, {"--fix", "--json", show.Path().string()}, {}, true);
  EXPECT_EQ(fix.exit_status, 0) << fix.output << fix.errors;
  const QJsonObject fixed = ParsedJson(fix.output);
  ASSERT_EQ(fixed["fix"].toArray().size(), 2) << fix.output;
  EXPECT_TRUE(fixed["fix"][0].toString().startsWith("Fixed MsgBox.txt")) << fix.output;
  EXPECT_TRUE(
      fixed["fix"][1].toString().startsWith("The originals of the fixed files are kept in " +
                                            QString::fromStdString(show.Path().parent_path().string())))
      << fix.output;
  EXPECT_EQ(fixed["verdict"].toString(), "sound");
  EXPECT_EQ(fixed["warnings"].toArray().size(), 0);

  // An unreadable folder still prints a JSON object, with status 2.
  const ProgramRun missing =
      RunProgram(HEARTSTAGE_CHECK_PROGRAM, {"--json", (show.Path() / "nothing").string()}, {}, true);
  EXPECT_EQ(missing.exit_status, 2) << missing.output;
  const QJsonObject unread = ParsedJson(missing.output);
  EXPECT_EQ(unread["exit_status"].toInt(), 2);
  EXPECT_EQ(unread["verdict"].toString(), "cannot-read");
  EXPECT_TRUE(unread["cannot_read"][0].toString().endsWith("there is no such folder."));
}

// --fix: every way an editor may save the texts comes back, byte for byte, as the sample show's GBK with CR
// LF line ends; the file as it was is kept beside it; a second run finds the show sound. Config.ini is read
// at any line end, so line ends alone are no fault of it and --fix leaves it be.
struct SavedForm {
  // save turns the sample's GBK CR LF bytes into one editor's saved form. faulty_for_settings is
  // false where only line ends change, since Config.ini is read at any line end.
  const char* name;
  std::function<std::string(const std::string& gbk_crlf)> save;
  bool faulty_for_settings = true;
};

std::string Utf8(const std::string& gbk) {
  return Convert(gbk, "GBK", "UTF-8");
}

// The folders beside the show folder where --fix kept originals, oldest first.
std::vector<fs::path> BackupFolders(const ShowFolder& show) {
  // Backup names end in a zero-padded timestamp, year first, so sorting by name puts the oldest
  // first.
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(show.Folder().Path())) {
    if (entry.path().filename().string().rfind("Default-backup-", 0) == 0) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

// Records a failure unless there is exactly one backup folder. When there is none, the empty path
// makes the read below find nothing.
fs::path OnlyBackupFolder(const ShowFolder& show) {
  const std::vector<fs::path> folders = BackupFolders(show);
  EXPECT_EQ(folders.size(), 1u);
  return folders.empty() ? fs::path() : folders.front();
}

class FixTest : public ::testing::TestWithParam<SavedForm> {};

// Each text is saved in the case's form and must draw warnings. After --fix, each file must equal
// its original byte for byte and its backup must hold the saved form. A second check is sound, and
// a second --fix finds nothing and adds no backup folder.
TEST_P(FixTest, convertsTheTextsToGbkWithCrLfAndKeepsBackups) {
  const ShowFolder show;
  std::vector<std::string> texts = {"Subtitle.txt", "MsgBox.txt"};
  if (GetParam().faulty_for_settings) texts.push_back("Config.ini");
  std::vector<std::string> originals;
  std::vector<std::string> saved;
  for (const std::string& name : texts) {
    originals.push_back(show.Read(name));
    saved.push_back(GetParam().save(originals.back()));
    show.Write(name, saved.back());
  }
  ASSERT_EQ(RunChecker({show.Path().string()}).exit_status, 1);

  const ProgramRun fix = RunChecker({"--fix", show.Path().string()});
  EXPECT_EQ(fix.exit_status, 0) << fix.output;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_NE(fix.output.find("Fixed " + texts[i]), std::string::npos) << fix.output;
    EXPECT_EQ(show.Read(texts[i]), originals[i]) << texts[i];
    EXPECT_EQ(ReadFile(OnlyBackupFolder(show) / texts[i]), saved[i]) << texts[i];
  }

  const ProgramRun again = RunChecker({show.Path().string()});
  EXPECT_EQ(again.exit_status, 0) << again.output;
  const ProgramRun fix_again = RunChecker({"--fix", show.Path().string()});
  EXPECT_NE(fix_again.output.find("Nothing to fix"), std::string::npos) << fix_again.output;
  EXPECT_EQ(BackupFolders(show).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, FixTest,
    ::testing::Values(
        SavedForm{"Utf8", [](const std::string& text) { return Utf8(text); }},
        SavedForm{"Utf8WithLfLineEnds",
                  [](const std::string& text) { return Replaced(Utf8(text), "\r\n", "\n"); }},
        SavedForm{"Utf8WithBom", [](const std::string& text) { return "\xEF\xBB\xBF" + Utf8(text); }},
        SavedForm{"Utf16LittleEndianWithBom",
                  [](const std::string& text) { return "\xFF\xFE" + Convert(text, "GBK", "UTF-16LE"); }},
        SavedForm{"Utf16BigEndianWithoutBom",
                  [](const std::string& text) { return Convert(text, "GBK", "UTF-16BE"); }},
        SavedForm{"GbkWithLfLineEnds", [](const std::string& text) { return Replaced(text, "\r\n", "\n"); },
                  false},
        SavedForm{"GbkWithCrLineEnds", [](const std::string& text) { return Replaced(text, "\r\n", "\r"); },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// A backup is never overwritten: an earlier backup folder stays as it was, the new copy goes in a folder of
// its own, and nothing is left in the show folder.
TEST(Fix, keepsAnEarlierBackup) {
  const ShowFolder show;
  // The earlier backup folder has a name of the same pattern; it must keep its contents and gain
  // no files.
  show.Folder().Write("Default-backup-2020-01-01-000000/MsgBox.txt", "an earlier backup");
  const std::string utf8 = Utf8(show.Read("MsgBox.txt"));
  show.Write("MsgBox.txt", utf8);
  const ProgramRun fix = RunChecker({"--fix", show.Path().string()});
  EXPECT_EQ(fix.exit_status, 0) << fix.output;
  EXPECT_EQ(ReadFile(show.Folder().Path() / "Default-backup-2020-01-01-000000" / "MsgBox.txt"),
            "an earlier backup");
  const std::vector<fs::path> folders = BackupFolders(show);
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(ReadFile(folders.back() / "MsgBox.txt"), utf8);
  EXPECT_NE(fix.output.find(folders.back().string()), std::string::npos) << fix.output;
}

// What an editor that takes a GBK text for UTF-8 saves: each byte it cannot read becomes U+FFFD.
std::string AsUtf8EditorSavesIt(const std::string& bytes) {
  // Decides each byte by the UTF-8 lead-byte ranges: below 0x80 is one byte, 0xC2 to 0xDF two,
  // 0xE0 to 0xEF three, and any other lead is unreadable. For the bytes 0xC4 0xE3, the second is
  // no continuation byte, so 0xC4 becomes U+FFFD and the scan goes on at 0xE3.
  std::string saved;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    std::size_t length = byte < 0x80                    ? 1
                         : byte >= 0xC2 && byte <= 0xDF ? 2
                         : byte >= 0xE0 && byte <= 0xEF ? 3
                                                        : 0;
    // A sequence cut off by the end of the text, or with a byte outside 0x80 to 0xBF, counts as
    // unreadable, and only its lead byte is replaced.
    for (std::size_t k = 1; k < length; ++k) {
      if (i + k >= bytes.size() || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) length = 0;
    }
    if (length == 0) {
      saved += "\xEF\xBF\xBD";
      ++i;
    } else {
      saved += bytes.substr(i, length);
      i += length;
    }
  }
  return saved;
}

// The GBK texts opened and saved unchanged in a UTF-8 editor lost their Chinese: the report says so and
// where, --fix leaves the files as they are and keeps nothing in the show folder, and no run ends sound.
TEST(Fix, textsDamagedByAUtf8EditorAreLeftAsTheyAreAndNeverSound) {
  const ShowFolder show;
  const std::vector<std::string> names = {"Config.ini", "MsgBox.txt"};
  std::vector<std::string> damaged;
  for (const std::string& name : names) {
    damaged.push_back(AsUtf8EditorSavesIt(show.Read(name)));
    show.Write(name, damaged.back());
  }
  // The show folder's listing before any run, to show that --fix adds and removes nothing.
  const std::vector<std::string> listing = [&] {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(show.Path())) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
  }();

  const ProgramRun check = RunChecker({show.Path().string()});
  EXPECT_EQ(check.exit_status, 1) << check.output;
  EXPECT_NE(check.output.find("Config.ini has lost 4 characters"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("on line 2, \xE2\x80\x9CName=\xE9\x94\x9F\xE6\x96\xA4"), std::string::npos)
      << check.output;
  EXPECT_NE(check.output.find("MsgBox.txt has lost"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("and 27 more lines"), std::string::npos) << check.output;

  // Two runs prove that the damage is left alone each time: status 1, the same bytes, the same
  // listing, and no backup folder.
  for (int run = 1; run <= 2; ++run) {
    const ProgramRun fix = RunChecker({"--fix", show.Path().string()});
    EXPECT_EQ(fix.exit_status, 1) << "run " << run << "\n" << fix.output;
    EXPECT_NE(fix.output.find("Left MsgBox.txt as it is"), std::string::npos) << fix.output;
    EXPECT_EQ(fix.output.find("Sound: no warnings"), std::string::npos) << fix.output;
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(show.Read(names[i]), damaged[i]) << names[i];
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(show.Path())) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, listing);
    EXPECT_TRUE(BackupFolders(show).empty());
  }
}

// A text that --fix converted once and that an editor damaged later: the report names the undamaged copy.
TEST(Fix, damagedTextNamesTheUndamagedCopyAnEarlierFixKept) {
  const ShowFolder show;
  const std::string utf8 = Utf8(show.Read("MsgBox.txt"));
  show.Write("MsgBox.txt", utf8);
  // The first --fix keeps the UTF-8 MsgBox.txt in a backup. The damage done afterwards to the
  // fixed file must lead the report to that copy.
  ASSERT_EQ(RunChecker({"--fix", show.Path().string()}).exit_status, 0);
  const fs::path kept = OnlyBackupFolder(show) / "MsgBox.txt";
  ASSERT_EQ(ReadFile(kept), utf8);

  show.Write("MsgBox.txt", AsUtf8EditorSavesIt(show.Read("MsgBox.txt")));
  const ProgramRun check = RunChecker({show.Path().string()});
  EXPECT_EQ(check.exit_status, 1) << check.output;
  EXPECT_NE(check.output.find("the copy that --fix kept earlier, " + kept.string() + ", is undamaged"),
            std::string::npos)
      << check.output;
}

// A Western subtitle saved in Windows-1252 reads as GBK, its accented letters as Chinese: the report says so,
// and --fix converts it so that every letter survives.
TEST(Fix, windows1252SubtitleIsConvertedWithItsAccentedLetters) {
  const ShowFolder show;
  const std::string utf8 =
      "Je t'aime, Mar\xC3\xAD"
      "a\r\nPara siempre, ma\xC3\xB1"
      "ana y despu\xC3\xA9s\r\n";
  // Western letters in Windows-1252 bytes. After --fix, decoding the file as GB18030 must give
  // back the UTF-8 text exactly.
  show.Write("Subtitle.txt", Convert(utf8, "UTF-8", "WINDOWS-1252"));
  const ProgramRun check = RunChecker({show.Path().string()});
  EXPECT_EQ(check.exit_status, 1) << check.output;
  EXPECT_NE(check.output.find("Subtitle.txt is saved as Windows-1252"), std::string::npos) << check.output;

  const ProgramRun fix = RunChecker({"--fix", show.Path().string()});
  EXPECT_EQ(fix.exit_status, 0) << fix.output;
  EXPECT_NE(fix.output.find("Fixed Subtitle.txt"), std::string::npos) << fix.output;
  EXPECT_EQ(Convert(show.Read("Subtitle.txt"), "GB18030", "UTF-8"), utf8);
  EXPECT_NE(fix.output.find("Subtitle.txt     found, 55 bytes: GBK, CR LF line ends"), std::string::npos)
      << fix.output;
}

// A 100 x 100 button picture saved with transparency, as a drawing program saves it into a BMP (32 bits, an
// alpha mask in a BITMAPV4HEADER): an opaque red disc, a half-transparent red ring round it, and outside it
// transparent black.
std::string AlphaButtonPicture() {
  // A 14-byte file header, then a 108-byte header whose masks at offsets 54 to 66 say which bits
  // of each 32-bit pixel hold red, green, blue and alpha; 100 x 100 pixels of 4 bytes follow.
  const int size = 100;
  const int header = 108;
  std::string bmp(14 + header + size * size * 4, '\0');
  const auto put32 = [&bmp](int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bmp.size()));
  put32(10, 14 + header);
  put32(14, header);
  put32(18, size);
  put32(22, size);
  bmp[26] = 1;
  bmp[28] = 32;
  put32(30, 3);
  put32(34, size * size * 4);
  put32(54, 0x00FF0000);
  put32(58, 0x0000FF00);
  put32(62, 0x000000FF);
  put32(66, 0xFF000000);
  put32(70, 0x73524742);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int d2 = (x - 50) * (x - 50) + (y - 50) * (y - 50);
      // Inside radius 30 the pixel is opaque red and between 30 and 33 it is red at half alpha.
      // Beyond that it is 0, black with no alpha.
      put32(14 + header + (y * size + x) * 4, d2 < 30 * 30 ? 0xFFFF0000 : d2 < 33 * 33 ? 0x80FF0000 : 0);
    }
  }
  return bmp;
}

// The red, green and blue of the pixel at (x, y), counted from the top, of a 24-bit BMP stored bottom up.
std::uint32_t Rgb24At(const std::string& bmp, int x, int y) {
  // Reads 4 bytes least significant first: 64 00 00 00 gives 100.
  const auto word = [&bmp](int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bmp[at + i]);
    return value;
  };
  const int width = static_cast<int>(word(18));
  const int height = static_cast<int>(word(22));
  const int row = (width * 3 + 3) / 4 * 4;
  // Rows are stored bottom up, so row y from the top is stored row height - 1 - y: with a height
  // of 100, y = 0 is row 99.
  const int at = static_cast<int>(word(10)) + (height - 1 - y) * row + x * 3;
  return static_cast<unsigned char>(bmp[at + 2]) << 16 | static_cast<unsigned char>(bmp[at + 1]) << 8 |
         static_cast<unsigned char>(bmp[at]);
}

TEST(PictureFix, transparencyBecomesMagentaInA24BitBmpAndTheOriginalIsKept) {
  const ShowFolder show;
  const std::string original = AlphaButtonPicture();
  show.Write("MGH_Default.bmp", original);
  const ProgramRun before = RunChecker({show.Path().string()});
  EXPECT_EQ(before.exit_status, 1) << before.output;
  EXPECT_NE(before.output.find("MGH_Default.bmp is saved with transparency, which the show does not use"),
            std::string::npos)
      << before.output;
  EXPECT_NE(before.output.find("mostly black"), std::string::npos) << before.output;

  const ProgramRun fix = RunChecker({"--fix", show.Path().string()});
  EXPECT_EQ(fix.exit_status, 0) << fix.output;
  EXPECT_NE(fix.output.find("Fixed MGH_Default.bmp"), std::string::npos) << fix.output;
  const std::string fixed = show.Read("MGH_Default.bmp");
  ASSERT_GT(fixed.size(), 54u);
  EXPECT_EQ(fixed.substr(0, 2), "BM");
  EXPECT_EQ(fixed[28], 24) << "bits a pixel";
  EXPECT_EQ(Rgb24At(fixed, 0, 0), 0xFF00FFu) << "transparent: exact magenta";
  EXPECT_EQ(Rgb24At(fixed, 50, 50), 0xFF0000u);
  // (50, 19) lies 31 pixels from the centre, d² = 961, between 900 and 1089, in the
  // half-transparent ring, which must turn opaque red.
  EXPECT_EQ(Rgb24At(fixed, 50, 50 - 31), 0xFF0000u) << "half transparent: opaque in its own colour";

  // Exactly one backup folder beside the show must hold the picture as it was before the fix.
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(show.Folder().Path())) {
    if (entry.path().filename().string().rfind("Default-backup-", 0) == 0) kept.push_back(entry.path());
  }
  ASSERT_EQ(kept.size(), 1u) << fix.output;
  EXPECT_EQ(ReadFile(kept.front() / "MGH_Default.bmp"), original);

  const ProgramRun after = RunChecker({show.Path().string()});
  EXPECT_EQ(after.exit_status, 0) << after.output;
  EXPECT_NE(after.output.find("MGH_Default.bmp  found: BMP picture, 100 x 100 pixels, "), std::string::npos)
      << after.output;
}

// What the report says of a button's edge, a canvas too large to decode, and a costly background.
TEST(PictureReport, fringesSizesAndCostsInPlainWords) {
  struct Case {
    const char* name;
    std::function<void(const ShowFolder&)> put_in;
    int exit_status;
    std::vector<std::string> says;
    std::vector<std::string> never_says;
  };
  // Recolours the pixels with 961 ≤ d² < 1089, the outer rim of ButtonPicture's red disc. row is
  // 300 because 100 pixels of 3 bytes need no padding.
  const auto edged = [](unsigned red, unsigned green, unsigned blue) {
    std::string bmp = ButtonPicture(100, 100);
    const int row = 300;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        const int d2 = (x - 50) * (x - 50) + (y - 50) * (y - 50);
        if (d2 < 33 * 33 && d2 >= 31 * 31) {
          char* pixel = &bmp[54 + y * row + x * 3];
          pixel[0] = static_cast<char>(blue);
          pixel[1] = static_cast<char>(green);
          pixel[2] = static_cast<char>(red);
        }
      }
    }
    return bmp;
  };
  std::string huge_gif = "GIF89a";
  // The screen and the one frame 30000 x 30000 (0x7530), one byte of picture data, the end.
  constexpr char kHugeGifAfterSignature[] =
      "\x30\x75\x30\x75\0\0\0\x2C\0\0\0\0\x30\x75\x30\x75\0\x08\x01\0\0\x3B";
  // The explicit length keeps the embedded zero bytes that a plain char pointer would stop at, and
  // it drops the array's closing NUL.
  huge_gif += std::string(kHugeGifAfterSignature, sizeof kHugeGifAfterSignature - 1);
  const std::vector<Case> cases = {
      {"halfRedHalfMagentaEdge",
       [&](const ShowFolder& show) { show.Write("MGH_Focus.bmp", edged(255, 0, 128)); },
       1,
       {"MGH_Focus.bmp has pixels at the edge of the cut-out that are blends of the heart's colour and "
        "magenta",
        "pink fringe"},
       {}},
      {"pureRedWhiteAndPinkEdgesAreSound",
       [&](const ShowFolder& show) {
         // Rims of (255, 255, 255) and (255, 105, 180) must not count as blends with magenta.
         show.Write("MGH_Default.bmp", edged(255, 255, 255));
         show.Write("MGH_Focus.bmp", edged(255, 105, 180));
       },
       0,
       {"MGH_Focus.bmp    found: BMP picture, 100 x 100 pixels, "},
       {"pink fringe"}},
      {"backgroundTooLargeToDecode",
       [&](const ShowFolder& show) { show.Write("MGH_BG.gif", huge_gif); },
       1,
       {"MGH_BG.gif       found: GIF picture, 30000 x 30000 pixels, too large for the show to decode",
        "MGH_BG.gif is 30000 x 30000 pixels: decoded, they would take 3433 MB",
        "Scale it down to the screen's size, 1920 x 1080 pixels"},
       {"Save the picture again as a GIF"}},
  };
  for (const Case& c : cases) {
    const ShowFolder show;
    c.put_in(show);
    const ProgramRun run = RunChecker({show.Path().string()});
    EXPECT_EQ(run.exit_status, c.exit_status) << c.name << "\n" << run.output;
    for (const std::string& words : c.says) {
      EXPECT_NE(run.output.find(words), std::string::npos) << c.name << " lacks: " << words << "\n"
                                                           << run.output;
    }
    for (const std::string& words : c.never_says) {
      EXPECT_EQ(run.output.find(words), std::string::npos) << c.name << " says: " << words << "\n"
                                                           << run.output;
    }
  }
}

// The sample show's background, measured as the stage plays it on the screen the report is for.
TEST(PictureReport, sampleBackgroundFramesDelaysAndCost) {
  // The sample show is checked where it lies, unchanged, on the default screen.
  const ProgramRun run = RunChecker({HEARTSTAGE_SAMPLE_SHOW});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  for (const std::string words :
       {"It plays 20 frames, each shown 100 ms: one round takes 2.0 s, 10.0 frames a second.",
        "It starts again after each round, without end.",
        "On a screen of 1920 x 1080 pixels the show keeps the picture and each frame's changes, about "}) {
    EXPECT_NE(run.output.find(words), std::string::npos) << "the report lacks: " << words << "\n"
                                                         << run.output;
  }
}

}  // namespace
}  // namespace heartstage::testing
