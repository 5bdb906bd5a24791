// How --fix changes a show folder. Each original is kept first, outside the show folder (which travels with
// the show to another computer), in a folder beside it named for the show and the moment of the run; each new
// file is written under a temporary name and renamed over the old one, so the folder always holds the old
// file or the new one, whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace heartstage::checker {

// The moment a backup is named for, local time: "2026-12-13-074012". A folder of backups is named
// BackupPrefix() + BackupMoment(), with "-2", "-3", ... added when that name is taken.
std::string BackupMoment();

class ShowFixer {
 public:
  // The backups go beside the folder that `show_folder` is, links followed (a link to a show folder must
  // not get its backups beside the link).
  explicit ShowFixer(const std::filesystem::path& show_folder);

  // Copies the file `name` of the show folder into this run's backup folder, made on first use. Empty when
  // the copy is kept, else why it could not be.
  std::string KeepOriginal(const std::string& name);

  // This run's backup folder; empty until KeepOriginal has made it.
  const std::filesystem::path& BackupFolder() const { return backup_folder_; }

  // Replaces the file `name` of the show folder with `bytes`: written beside it under a temporary name,
  // flushed to the disk, then renamed over it. Empty on success, else why it failed (the old file stays).
  std::string Replace(const std::string& name, std::string_view bytes);

  // Copies of `name` kept by earlier runs of --fix for this show, newest first.
  std::vector<std::filesystem::path> EarlierBackupsOf(const std::string& name) const;

  // The name prefix of this show's backup folders beside it: "Default-backup-".
  std::string BackupPrefix() const;

 private:
  std::filesystem::path show_folder_;
  std::filesystem::path backup_folder_;
};

}  // namespace heartstage::checker
