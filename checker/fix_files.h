// How --fix changes a show folder. Each original is kept first, outside the show folder (which travels with
// the show to another computer), in a folder beside it named for the show and the moment of the run; each new
// file (and each backup copy) is written under a temporary name, flushed and renamed over the old one, so the
// folder always holds the old file or the new one, whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace heartstage::checker {

// Whether `name` is that of a file --fix writes before renaming it over the show's file: left in the show
// folder only by a run that was stopped part-way ("Subtitle.txt.heartstage-new-a1B2c3").
bool IsLeftFromAFix(const std::string& name);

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

  // Removes the files that runs stopped part-way left in the show folder (IsLeftFromAFix) and that are
  // older than this fixer, so that a run still writing one is left alone. Their names, sorted.
  std::vector<std::string> TidyLeftovers() const;

  // Copies of `name` kept by earlier runs of --fix for this show, newest first.
  std::vector<std::filesystem::path> EarlierBackupsOf(const std::string& name) const;

  // The name prefix of this show's backup folders beside it: "Default-backup-".
  std::string BackupPrefix() const;

 private:
  std::filesystem::path show_folder_;
  std::filesystem::path backup_folder_;
  std::filesystem::file_time_type began_;
};

}  // namespace heartstage::checker
