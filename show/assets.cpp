/*
 * Finds where the show's files live and reads them into the show state. Two globals hold the
 * state: run_directory, set by CaptureRunDirectory (or by UseRunDirectory for the checker and
 * tests), and show_folder, set by UseShowFolder. AssetPath and ShowFolder choose between the two,
 * so both must be set before any asset is read. ReadShowFolderAt reads each file of a folder
 * within its size limit and parses Config.ini once. LoadShowAssets then moves that content into
 * ShowData().
 */
#include "show/assets.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "show/profile.h"

namespace heartstage {
namespace {

// Has no trailing separator. It is empty until it is captured, and also for a program in the root
// directory; joining "" with a path that begins with "/" covers that case.
std::string run_directory;
std::string show_folder;  // empty for Default beside the program

}  // namespace

std::string ProgramFilePath() {
#ifdef _WIN32
  // In the ANSI code page, as every path the show is read from.
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length below the buffer size means the whole path fitted. A length equal to it means the
    // path was cut short, so the buffer is doubled (260, 520, ...) and the call is repeated.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
#else
  std::error_code error;
  // /proc/self/exe links to the running program's resolved path. On failure the result is empty,
  // which callers take as the system not telling.
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
#endif
}

void UseSystemNarrowEncoding() {
#ifdef _WIN32
  // The empty locale name selects the user's default, so narrow conversions follow the ANSI code
  // page.
  std::setlocale(LC_CTYPE, "");
#endif
}

std::string SystemPath(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::wstring& wide = path.native();
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // The first call only measures the length. A failure returns 0, and the max keeps the size from
  // going negative.
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(std::max(length, 0)), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
#else
  return path.string();
#endif
}

Text DirectoryOfProgramFile(std::string_view program_file) {
#ifdef _WIN32
  const auto separator = program_file.find_last_of("\\/");
#else
  const auto separator = program_file.rfind('/');
#endif
  // "/heartstage" (separator at 0) and a name with no separator both give "".
  return Text(program_file.substr(0, separator == std::string_view::npos ? 0 : separator));
}

void CaptureRunDirectory() {
  const std::string program = ProgramFilePath();
  UseRunDirectory(DirectoryOfProgramFile(program));
  // The assets are always reached through absolute paths, so a directory we cannot enter changes nothing.
  std::error_code ignored;
  // An empty run directory stands for the root, hence "/". When the program path is unknown, the
  // working directory is left as it was.
  if (!program.empty()) std::filesystem::current_path(run_directory.empty() ? "/" : run_directory, ignored);
}

void UseRunDirectory(std::string directory) {
  run_directory = std::move(directory);
}

Text RunDirectory() {
  return run_directory;
}

void UseShowFolder(std::string_view folder) {
  if (folder.empty()) {
    show_folder.clear();
    return;
  }
  std::error_code error;
  // A relative folder is resolved against the current directory at this call. If that fails, the
  // given path is kept as it is.
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(folder), error);
  if (error) absolute = std::filesystem::path(folder);
  show_folder = SystemPath(absolute.lexically_normal());
  // The root folder stays "/" (on Windows a drive's root, "C:\"): its files are "/Config.ini" and so on,
  // never the Default beside the program.
#ifdef _WIN32
  while (!show_folder.empty() && (show_folder.back() == '/' || show_folder.back() == '\\') &&
         !std::filesystem::path(show_folder).relative_path().empty()) {
    // "C:\show\" becomes "C:\show". "C:\" has an empty relative path, so it stays.
    show_folder.pop_back();
  }
#else
  while (show_folder.size() > 1 && show_folder.back() == '/') show_folder.pop_back();
#endif
}

namespace {

// `folder` to put before a path that begins with the separator: a root folder gives only its drive on
// Windows, nothing elsewhere.
std::string_view FolderBeforePath(std::string_view folder) {
#ifdef _WIN32
  // "C:\" becomes "C:", so "/Config.ini" joins to "C:/Config.ini".
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.remove_suffix(1);
#else
  // "/" becomes "", so the file is "/Config.ini" and not "//Config.ini".
  if (folder == "/") folder.remove_suffix(1);
#endif
  return folder;
}

}  // namespace

Text ShowFolder() {
  // With no folder given, "/opt/show" gives "/opt/show/Default".
  return show_folder.empty() ? JoinTexts({run_directory, kShowFolderPart}) : show_folder;
}

Text AssetPath(std::string_view relative) {
  // Only paths of the form "/Default/..." are redirected; "/Default" alone and "/DefaultX/..."
  // fall through. With show folder "/home/u/MyShow", "/Default/Config.ini" becomes
  // "/home/u/MyShow/Config.ini".
  if (!show_folder.empty() && relative.size() > kShowFolderPart.size() &&
      relative.substr(0, kShowFolderPart.size()) == kShowFolderPart &&
      relative[kShowFolderPart.size()] == '/') {
    return JoinTexts({FolderBeforePath(show_folder), relative.substr(kShowFolderPart.size())});
  }
  return JoinTexts({run_directory, relative});
}

Text ReadConfigText(std::string_view section, std::string_view key, std::string_view default_value) {
  // The file is read again on every call, capped at the text limit, so edits show up without a
  // reload.
  const ByteBuffer config = ReadAssetFile(AssetPath(kConfigFile), kLargestTextFile);
  return ReadProfileValue(std::string_view(reinterpret_cast<const char*>(config.data()), config.size()),
                          section, key, default_value);
}

std::size_t LargestShowFile(std::string_view relative) {
  // The tests of the out-of-memory ending read a file larger than the address space they allow, as any file
  // could be read before the show had largest sizes.
  if (const char* unlimited = std::getenv("HEARTSTAGE_UNLIMITED_FILES");
      unlimited != nullptr && std::string_view(unlimited) == "1")
    return SIZE_MAX;
  // Any path not listed here gets the text limit.
  if (relative == kBackgroundFile) return kLargestBackgroundFile;
  if (relative == kNormalPictureFile || relative == kFocusPictureFile) return kLargestButtonPictureFile;
  if (relative == kSongFile) return SIZE_MAX;
  return kLargestTextFile;
}

std::int32_t ReadConfigInt(std::string_view section, std::string_view key, std::string_view default_value) {
  return TextToInt(ReadConfigText(section, key, default_value));
}

ShowFolderContent ReadShowFolder(std::string_view run_directory) {
  return ReadShowFolderAt(JoinTexts({run_directory, kShowFolderPart}));
}

ShowFolderContent ReadShowFolderAt(std::string_view show_folder) {
  // The "/Default" prefix is cut off and the rest is placed under the given folder, so a folder of
  // any name works.
  const auto path = [show_folder](std::string_view relative) {
    return JoinTexts({FolderBeforePath(show_folder), relative.substr(kShowFolderPart.size())});
  };
  ShowFolderContent content;
  const auto read = [&path](std::string_view relative) {
    // Each file is read within its own kind's limit. A larger or missing file comes back empty.
    return ReadAssetFile(path(relative), LargestShowFile(relative));
  };
  content.Pictures.Background = read(kBackgroundFile);
  content.Pictures.Normal = read(kNormalPictureFile);
  content.Pictures.Focus = read(kFocusPictureFile);
  content.ShowTexts.Subtitle = BytesToText(read(kSubtitleFile));
  content.Messages = SplitText(BytesToText(read(kMessagesFile)), kCrLf);

  // Config.ini is read once for every setting. from_file tells a value found in the file from a
  // default.
  const ByteBuffer config = read(kConfigFile);
  const std::string_view config_text(reinterpret_cast<const char*>(config.data()), config.size());
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    std::optional<Text> found = FindProfileValue(config_text, kSettings[i].section, kSettings[i].key);
    content.Settings[i].from_file = found.has_value();
    content.Settings[i].text = found ? std::move(*found) : ProfileDefault(kSettings[i].default_value);
  }
  // These are derived after the loop, so an absent setting yields its default here.
  content.ShowTexts.Name = content.Of(kNameSetting).text;
  content.ShowTexts.Color = TextToInt(content.Of(kColorSetting).text);
  content.Delays.Subtitle = TextToInt(content.Of(kSubtitleDelay).text);
  content.Delays.Flicker = TextToInt(content.Of(kFlickerDelay).text);
  content.Delays.Painting = TextToInt(content.Of(kPaintingDelay).text);
  return content;
}

void LoadShowAssets() {
  // ShowFolder() gives precedence to a folder passed to UseShowFolder. Settings are not kept in
  // the state; only their derived texts and delays are.
  ShowFolderContent content = ReadShowFolderAt(ShowFolder());
  ShowState& state = ShowData();
  state.Pictures = std::move(content.Pictures);
  state.ShowTexts = std::move(content.ShowTexts);
  state.Messages = ShowList<Text>(std::move(content.Messages));
  state.Delays = content.Delays;
}

}  // namespace heartstage
