// Where the show's files are and how they become ShowState: the folder `Default` beside the program file,
// its settings file with defaults for everything, the reading of the folder into one value, and the
// loading of that value into the state. The show checker reads a folder through the same ReadShowFolder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "show/settings.h"
#include "show/state.h"
#include "show/text.h"

namespace heartstage {

// Paths relative to the program's directory, each beginning with the directory separator.
inline constexpr std::string_view kBackgroundFile = "/Default/MGH_BG.gif";
inline constexpr std::string_view kNormalPictureFile = "/Default/MGH_Default.bmp";
inline constexpr std::string_view kFocusPictureFile = "/Default/MGH_Focus.bmp";
inline constexpr std::string_view kSubtitleFile = "/Default/Subtitle.txt";
inline constexpr std::string_view kMessagesFile = "/Default/MsgBox.txt";
inline constexpr std::string_view kConfigFile = "/Default/Config.ini";
inline constexpr std::string_view kSongFile = "/Default/Music_BG.mp3";

// The largest file the show reads of each kind; a larger one is left out as if it were not there, and the
// show goes on without it (a picture's fallback, the default texts and settings). A picture file's bytes
// stay in memory while the show runs, and an animated background's are decoded again every round; a text is
// laid out whole. Real shows' files are far smaller (a heart button shows 100 x 100 pixels of its picture, a
// 30 KB BMP): these keep any folder's show within its memory.
inline constexpr std::size_t kLargestBackgroundFile = std::size_t{16} << 20;
inline constexpr std::size_t kLargestButtonPictureFile = std::size_t{4} << 20;
inline constexpr std::size_t kLargestTextFile = std::size_t{1} << 20;
// The largest of the show file `relative` (one of the paths above); the song is played from its file as it
// goes, so any size. With HEARTSTAGE_UNLIMITED_FILES=1 in the environment, any file is read whole whatever
// its size: for the tests of the out-of-memory ending only.
std::size_t LargestShowFile(std::string_view relative);

// The part of the paths above that names the show folder.
inline constexpr std::string_view kShowFolderPart = "/Default";

// The name of one of the show's files inside its folder: "Config.ini" for kConfigFile.
constexpr std::string_view ShowFileName(std::string_view relative) {
  return relative.substr(kShowFolderPart.size() + 1);
}

// Takes the directory of the program file from its real path (symbolic links resolved, not the working
// directory) and makes it the current directory. Done once, when the run time starts.
void CaptureRunDirectory();

// The running program file's real path (symbolic links resolved); empty when the system does not tell.
std::string ProgramFilePath();

// Makes the C library's conversions of narrow strings, and with them std::filesystem's paths, follow the
// encoding the system gives paths and arguments in: on Windows the ANSI code page, which the C library
// ignores until asked (a folder named in Chinese would not be found). Linux paths are bytes, and Qt asks
// already. Once, first thing in main.
void UseSystemNarrowEncoding();

// `path` as the system's file functions take a narrow one: in the ANSI code page on Windows, where
// path::string() gives UTF-8 instead; its bytes elsewhere.
std::string SystemPath(const std::filesystem::path& path);

// The directory part of a program file's path: "/opt/show" for "/opt/show/heartstage", "" for "/heartstage".
// On Windows either slash separates: "C:\show" for "C:\show\heartstage.exe".
Text DirectoryOfProgramFile(std::string_view program_file);

// Sets the directory the assets are looked up in; for the checker and for tests that lay out a show.
void UseRunDirectory(std::string directory);

// The program's directory without a trailing separator: "/opt/show" for "/opt/show/heartstage", "" for a
// program in the root directory.
Text RunDirectory();

// The folder the show's files are read from when it is not the folder Default beside the program: the
// program was given a show folder of another name to play. A relative path is taken from the current
// directory at the call, before CaptureRunDirectory changes it; an empty path goes back to Default.
void UseShowFolder(std::string_view folder);

// The show folder in use, without a trailing separator (but "/" for the root folder): RunDirectory() +
// "/Default", or the folder given to UseShowFolder.
Text ShowFolder();

// RunDirectory followed by `relative`, which begins with the separator; a path in "/Default/" is in the
// folder given to UseShowFolder instead, when there is one.
Text AssetPath(std::string_view relative);

// A setting of Default/Config.ini, read afresh at every call; `default_value` when it is not there.
Text ReadConfigText(std::string_view section, std::string_view key, std::string_view default_value);
std::int32_t ReadConfigInt(std::string_view section, std::string_view key, std::string_view default_value);

// A setting as the show reads it: the file's value, or the default when the file does not give it.
struct SettingRead {
  Text text;
  bool from_file = false;
};

// What the folder Default holds, as the show reads it: missing or unreadable files are empty, texts end at
// their first zero byte, the messages are the lines of MsgBox.txt split at CR LF, and every setting has its
// value or its default.
struct ShowFolderContent {
  PicturesRecord Pictures;
  ShowTextsRecord ShowTexts;
  std::vector<Text> Messages;
  DelaysRecord Delays;
  std::array<SettingRead, kSettings.size()> Settings;  // in the order of kSettings

  // The setting of kSettings that `setting` names.
  const SettingRead& Of(const Setting& setting) const { return Settings.at(SettingIndex(setting)); }
};

// Reads every file of the folder Default inside `run_directory` (a directory without a trailing separator;
// "" for the root directory), Config.ini once for all its settings.
ShowFolderContent ReadShowFolder(std::string_view run_directory);

// The same for the show folder `show_folder` itself, of any name (without a trailing separator).
ShowFolderContent ReadShowFolderAt(std::string_view show_folder);

// Fills Pictures, ShowTexts, Messages and Delays of the show state from the files of ShowFolder().
void LoadShowAssets();

}  // namespace heartstage
