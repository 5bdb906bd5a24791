// How --fix keeps the originals of a show's files and replaces them.
#include "checker/fix_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/test_folder.h"

namespace heartstage::checker {
namespace {

namespace fs = std::filesystem;
using heartstage::testing::TestFolder;

// Reads the whole file as bytes in binary mode, so line ends come back unchanged; a file that
// cannot be opened gives an empty string.
std::string Read(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Lists only the entries directly in `folder`, not below it, sorted so the tests can compare them
// with a fixed vector whatever order the directory yields.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The backup folder stays empty until KeepOriginal runs. It is then placed in the show folder's
// parent, never inside the show, and the show ends up holding only the replaced file.
TEST(ShowFixer, keepsTheOriginalBesideTheShowFolderNotInIt) {
  const TestFolder folder;
  folder.Write("Default/MsgBox.txt", "original");
  const fs::path show = folder.Path() / "Default";
  ShowFixer fixer(show);
  EXPECT_TRUE(fixer.BackupFolder().empty());

  ASSERT_EQ(fixer.KeepOriginal("MsgBox.txt"), "");
  ASSERT_EQ(fixer.Replace("MsgBox.txt", "fixed"), "");

  EXPECT_EQ(fixer.BackupFolder().parent_path(), folder.Path());
  // rfind with start position 0 only matches at the beginning, so this checks that the backup
  // folder's name starts with "Default-backup-".
  EXPECT_EQ(fixer.BackupFolder().filename().string().rfind("Default-backup-", 0), 0u) << fixer.BackupFolder();
  EXPECT_EQ(Read(fixer.BackupFolder() / "MsgBox.txt"), "original");
  EXPECT_EQ(Read(show / "MsgBox.txt"), "fixed");
  // Nothing else in the show folder: no backup, no temporary file left behind.
  EXPECT_EQ(Names(show), std::vector<std::string>{"MsgBox.txt"});
}

// Two fixers on one show, made within the same second, must still get distinct backup folders. The
// second keeps the file as the first replaced it, so its copy holds "second", not "first".
TEST(ShowFixer, twoRunsInTheSameSecondKeepTwoFolders) {
  const TestFolder folder;
  folder.Write("Default/Subtitle.txt", "first");
  const fs::path show = folder.Path() / "Default";
  ShowFixer first(show);
  ASSERT_EQ(first.KeepOriginal("Subtitle.txt"), "");
  ASSERT_EQ(first.Replace("Subtitle.txt", "second"), "");
  ShowFixer second(show);
  ASSERT_EQ(second.KeepOriginal("Subtitle.txt"), "");
  EXPECT_NE(first.BackupFolder(), second.BackupFolder());
  EXPECT_EQ(Read(first.BackupFolder() / "Subtitle.txt"), "first");
  EXPECT_EQ(Read(second.BackupFolder() / "Subtitle.txt"), "second");
}

// The file's mode is set to owner read and write plus group and others read, and Replace must give
// the new file that same mode.
TEST(ShowFixer, replacingKeepsTheFilesPermissions) {
  const TestFolder folder;
  const fs::path file = folder.Write("Default/Config.ini", "[Love]\n");
  fs::permissions(
      file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  ShowFixer fixer(folder.Path() / "Default");
  ASSERT_EQ(fixer.Replace("Config.ini", "[Love]\r\n"), "");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Read(file), "[Love]\r\n");
}

// A non-empty folder stands where the file should be, so the replacement cannot land. Replace must
// return a non-empty error, and the show must keep only that folder, with no temporary file beside
// it.
TEST(ShowFixer, aFailedReplacementLeavesTheOldFileAndNoTemporaryOne) {
  const TestFolder folder;
  folder.Write("Default/MsgBox.txt", "old");
  const fs::path show = folder.Path() / "Default";
  // A folder in the file's place cannot be renamed over.
  fs::remove(show / "MsgBox.txt");
  fs::create_directory(show / "MsgBox.txt");
  folder.Write("Default/MsgBox.txt/inside", "x");
  ShowFixer fixer(show);
  EXPECT_NE(fixer.Replace("MsgBox.txt", "new"), "");
  EXPECT_EQ(Names(show), std::vector<std::string>{"MsgBox.txt"});
  EXPECT_TRUE(fs::is_directory(show / "MsgBox.txt"));
}

// The 300000-byte copy must match byte for byte and keep the mode owner read and write plus group
// read.
TEST(ShowFixer, theBackupCopyKeepsThePermissionsAndNothingElseIsLeftBesideIt) {
  const TestFolder folder;
  const fs::path file = folder.Write("Default/Subtitle.txt", std::string(300000, 'x'));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ShowFixer fixer(folder.Path() / "Default");
  ASSERT_EQ(fixer.KeepOriginal("Subtitle.txt"), "");
  EXPECT_EQ(Names(fixer.BackupFolder()), std::vector<std::string>{"Subtitle.txt"});
  EXPECT_EQ(Read(fixer.BackupFolder() / "Subtitle.txt"), std::string(300000, 'x'));
  EXPECT_EQ(fs::status(fixer.BackupFolder() / "Subtitle.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A file that cannot be read gives no backup copy at all.
  EXPECT_NE(fixer.KeepOriginal("Missing.txt"), "");
  EXPECT_EQ(Names(fixer.BackupFolder()), std::vector<std::string>{"Subtitle.txt"});
}

// A leftover's name is a non-empty file name, then ".heartstage-new-", then a six-character suffix
// such as a1B2c3 or XyZ0_9. Five or seven characters, nothing before the dot, or "old" instead of
// "new" do not count.
TEST(ShowFixer, tellsTheNamesOfItsTemporaryFiles) {
  const struct {
    const char* name;
    bool left_from_a_fix;
  } cases[] = {
      {"Subtitle.txt.heartstage-new-a1B2c3", true},
      {"MGH_BG.gif.heartstage-new-XyZ0_9", true},
      {"Subtitle.txt", false},
      {"Subtitle.txt.heartstage-new-a1B2c", false},    // one letter short
      {"Subtitle.txt.heartstage-new-a1B2c3d", false},  // one too many
      {".heartstage-new-a1B2c3", false},               // the name of no file
      {"Subtitle.txt.heartstage-old-a1B2c3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLeftFromAFix(c.name), c.left_from_a_fix) << c.name;
}

// Only the leftover dated five minutes ago is removed. The one dated five minutes ahead counts as
// still being written, "notes" has a one-character suffix, and a folder with a matching name is
// kept. A second call finds nothing.
TEST(ShowFixer, removesWhatStoppedRunsLeftButNotWhatAnotherRunIsWriting) {
  const TestFolder folder;
  const fs::path show = folder.Path() / "Default";
  folder.Write("Default/Subtitle.txt", "old");
  const fs::path stopped = folder.Write("Default/Subtitle.txt.heartstage-new-abcdef", "half");
  const fs::path writing = folder.Write("Default/MsgBox.txt.heartstage-new-ghijkl", "being written");
  folder.Write("Default/notes.heartstage-new-1", "someone's own file");
  fs::create_directories(show / "Config.ini.heartstage-new-mnopqr");
  // The times are taken from file_time_type's own clock, so the offsets compare with the files'
  // modification times.
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(stopped, now - std::chrono::minutes(5));
  fs::last_write_time(writing, now + std::chrono::minutes(5));

  ShowFixer fixer(show);
  EXPECT_EQ(fixer.TidyLeftovers(), std::vector<std::string>{"Subtitle.txt.heartstage-new-abcdef"});
  EXPECT_EQ(Names(show),
            (std::vector<std::string>{"Config.ini.heartstage-new-mnopqr", "MsgBox.txt.heartstage-new-ghijkl",
                                      "Subtitle.txt", "notes.heartstage-new-1"}));
  EXPECT_EQ(fixer.TidyLeftovers(), std::vector<std::string>{});
}

// Only "Default-backup-" folders that hold MsgBox.txt count, and the 2026 copy comes before the
// 2025 one. The folder holding only Subtitle.txt, the other show's backup, and this run's own
// folder are all left out.
TEST(ShowFixer, findsEarlierBackupsNewestFirst) {
  const TestFolder folder;
  folder.Write("Default/MsgBox.txt", "now");
  folder.Write("Default-backup-2025-02-14-090000/MsgBox.txt", "older");
  folder.Write("Default-backup-2026-02-14-090000/MsgBox.txt", "newer");
  folder.Write("Default-backup-2026-01-01-000000/Subtitle.txt", "another file");
  folder.Write("Anna-backup-2027-01-01-000000/MsgBox.txt", "another show");
  ShowFixer fixer(folder.Path() / "Default");
  ASSERT_EQ(fixer.KeepOriginal("MsgBox.txt"), "");  // this run's own copy is no earlier backup

  const std::vector<fs::path> copies = fixer.EarlierBackupsOf("MsgBox.txt");
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(Read(copies[0]), "newer");
  EXPECT_EQ(Read(copies[1]), "older");
}

}  // namespace
}  // namespace heartstage::checker
