#include "checker/fix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "show/assets.h"

namespace heartstage::checker {

namespace fs = std::filesystem;

namespace {

std::string WriteWhole(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

#ifdef _WIN32

// Windows: files as bytes (its C library would turn CR LF into LF); a rename that replaces the old file and
// is on the disk when it returns; folders have nothing to flush and files no permission bits to carry over.
constexpr int kReadFlags = O_RDONLY | O_BINARY;

void SyncFolder(const fs::path&) {}

void SetPermissions(int, mode_t) {}

std::string FlushToDisk(int descriptor) {
  return ::_commit(descriptor) == 0 ? std::string() : std::strerror(errno);
}

std::string RenameOver(const std::string& from, const fs::path& to) {
  if (MoveFileExA(from.c_str(), SystemPath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return {};
  return std::system_category().message(static_cast<int>(GetLastError()));
}

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

#else

constexpr int kReadFlags = O_RDONLY | O_CLOEXEC;

void SyncFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// mkstemp makes the new file readable by its owner only.
void SetPermissions(int descriptor, mode_t permissions) {
  ::fchmod(descriptor, permissions);
}

std::string FlushToDisk(int descriptor) {
  return ::fsync(descriptor) == 0 ? std::string() : std::strerror(errno);
}

std::string RenameOver(const std::string& from, const fs::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : std::strerror(errno);
}

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

#endif

constexpr std::string_view kTemporaryMark = ".heartstage-new-";
// mkstemp's six characters after the mark.
constexpr std::size_t kTemporaryLetters = 6;

// Writes what `fill` gives to `descriptor` into a new file beside `path`, flushes it to the disk with
// `permissions` and renames it over `path`, so that `path` is never anything but whole. Empty on success,
// else why not (and no temporary file stays).
template <typename Fill>
std::string WriteAndRename(const fs::path& path, mode_t permissions, Fill fill) {
  std::string pattern = SystemPath(path) + std::string(kTemporaryMark) + std::string(kTemporaryLetters, 'X');
  const int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) return std::strerror(errno);
  std::string reason = fill(descriptor);
  if (reason.empty()) SetPermissions(descriptor, permissions);
  if (reason.empty()) reason = FlushToDisk(descriptor);
  if (::close(descriptor) != 0 && reason.empty()) reason = std::strerror(errno);
  if (reason.empty()) reason = RenameOver(pattern, path);
  if (!reason.empty()) {
    std::error_code error;
    fs::remove(pattern, error);
    return reason;
  }
  SyncFolder(path.parent_path());
  return {};
}

// Copies everything `source` still has to read into `descriptor`.
std::string CopyRest(int source, int descriptor) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(source, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    if (got == 0) return {};
    if (std::string reason =
            WriteWhole(descriptor, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        !reason.empty()) {
      return reason;
    }
  }
}

}  // namespace

bool IsLeftFromAFix(const std::string& name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  return mark != std::string::npos && mark > 0 &&
         name.size() == mark + kTemporaryMark.size() + kTemporaryLetters;
}

std::string BackupMoment() {
  const std::tm local = LocalTime(std::time(nullptr));
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
  return text;
}

ShowFixer::ShowFixer(const fs::path& show_folder) : began_(fs::file_time_type::clock::now()) {
  std::error_code error;
  show_folder_ = fs::canonical(show_folder, error);
  if (error) show_folder_ = show_folder;
}

std::string ShowFixer::BackupPrefix() const {
  return show_folder_.filename().string() + "-backup-";
}

std::string ShowFixer::KeepOriginal(const std::string& name) {
  std::error_code error;
  if (backup_folder_.empty()) {
    const fs::path base = show_folder_.parent_path() / (BackupPrefix() + BackupMoment());
    fs::path folder = base;
    for (int n = 2; !fs::create_directory(folder, error); ++n) {
      if (error) return error.message();
      folder = base;
      folder += "-" + std::to_string(n);
    }
    backup_folder_ = folder;
    // The new folder's name is on the disk before anything is replaced that it keeps the original of.
    SyncFolder(show_folder_.parent_path());
  }
  // The copy is flushed before the original is replaced, and never found half-made by a later run looking
  // for a way back.
  const int source = ::open(SystemPath(show_folder_ / name).c_str(), kReadFlags);
  if (source < 0) return std::strerror(errno);
  struct stat status {};
  if (::fstat(source, &status) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(source);
    return reason;
  }
  std::string reason = WriteAndRename(backup_folder_ / name, status.st_mode & 07777,
                                      [source](int descriptor) { return CopyRest(source, descriptor); });
  ::close(source);
  return reason;
}

std::string ShowFixer::Replace(const std::string& name, std::string_view bytes) {
  const fs::path path = show_folder_ / name;
  // Keep the old file's permissions.
  std::error_code error;
  const fs::perms permissions = fs::status(path, error).permissions();
  mode_t mode = static_cast<mode_t>(permissions);
  if (error) {
    // No old file: a new file's usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  return WriteAndRename(path, mode, [bytes](int descriptor) { return WriteWhole(descriptor, bytes); });
}

std::vector<std::string> ShowFixer::TidyLeftovers() const {
  std::vector<std::string> removed;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(show_folder_, error)) {
    const std::string name = entry.path().filename().string();
    std::error_code ignored;
    if (!IsLeftFromAFix(name) || !entry.is_regular_file(ignored)) continue;
    // A file written since this run began is another run's, still at work.
    const fs::file_time_type written = fs::last_write_time(entry.path(), ignored);
    if (ignored || written >= began_) continue;
    if (fs::remove(entry.path(), ignored)) removed.push_back(name);
  }
  std::sort(removed.begin(), removed.end());
  if (!removed.empty()) SyncFolder(show_folder_);
  return removed;
}

std::vector<fs::path> ShowFixer::EarlierBackupsOf(const std::string& name) const {
  std::vector<fs::path> copies;
  std::error_code error;
  const std::string prefix = BackupPrefix();
  for (const fs::directory_entry& entry : fs::directory_iterator(show_folder_.parent_path(), error)) {
    const std::string folder = entry.path().filename().string();
    if (folder.rfind(prefix, 0) != 0 || entry.path() == backup_folder_) continue;
    const fs::path copy = entry.path() / name;
    if (fs::is_regular_file(copy, error)) copies.push_back(copy);
  }
  // The folder names sort as their moments do.
  std::sort(copies.rbegin(), copies.rend());
  return copies;
}

}  // namespace heartstage::checker
