#include "checker/fix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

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

void SyncFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

std::string BackupMoment() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
  return text;
}

ShowFixer::ShowFixer(const fs::path& show_folder) {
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
  }
  fs::copy_file(show_folder_ / name, backup_folder_ / name, fs::copy_options::overwrite_existing, error);
  if (error) return error.message();
  SyncFolder(backup_folder_);
  return {};
}

std::string ShowFixer::Replace(const std::string& name, std::string_view bytes) {
  const fs::path path = show_folder_ / name;
  fs::path temporary = path;
  temporary += ".heartstage-new-XXXXXX";
  std::string pattern = temporary.string();
  const int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) return std::strerror(errno);
  std::string reason = WriteWhole(descriptor, bytes);
  if (reason.empty() && ::fsync(descriptor) != 0) reason = std::strerror(errno);
  // Keep the old file's permissions: mkstemp makes the new one readable by its owner only.
  std::error_code error;
  const fs::perms permissions = fs::status(path, error).permissions();
  if (!error) ::fchmod(descriptor, static_cast<mode_t>(permissions));
  ::close(descriptor);
  if (reason.empty() && std::rename(pattern.c_str(), path.c_str()) != 0) reason = std::strerror(errno);
  if (!reason.empty()) {
    fs::remove(pattern, error);
    return reason;
  }
  SyncFolder(show_folder_);
  return {};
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
