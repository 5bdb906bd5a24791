#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "folder_snapshot.h"
#include "kill_fixture.h"
#include "studio/document/show_document.h"
#include "studio/document/show_writer.h"
#include "test_folder.h"

namespace heartstage::studio {
namespace {

namespace fs = std::filesystem;
using heartstage::testing::TestFolder;
using testing::CopyOfSample;
using testing::ReadWhole;
using testing::Snapshot;
using testing::SnapshotOf;

const fs::path kSample = HEARTSTAGE_SAMPLE_SHOW;

// The sample show with things of the person's own beside the show's files.
fs::path OldShow(const TestFolder& folder) {
  const fs::path show = CopyOfSample(folder.Path());
  folder.Write("show/notes.txt", "my notes");
  folder.Write("show/photos/first.jpg", "a photo");
  return show;
}

// The show's own files as `document` is saved.
Snapshot FilesOf(const ShowDocument& document) {
  Snapshot files;
  for (const ShowFileBytes& file : ShowFilesOf(document)) files[file.name] = file.bytes.toStdString();
  return files;
}

// What the show folder holds after `document` is saved over OldShow.
Snapshot Expected(const ShowDocument& document) {
  Snapshot files = FilesOf(document);
  files["notes.txt"] = "my notes";
  files["photos/"] = "";
  files["photos/first.jpg"] = "a photo";
  return files;
}

std::vector<std::string> Entries(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

ShowDocument Renamed(const QString& name) {
  ShowDocument document = LoadShow(kSample);
  document.name = name;
  return document;
}

// What each backup of the show folder beside it holds.
std::set<Snapshot> Backups(const fs::path& parent, const std::string& show_name) {
  std::set<Snapshot> backups;
  for (const std::string& backup : Entries(parent, show_name + "-backup-"))
    backups.insert(SnapshotOf(parent / backup));
  return backups;
}

TEST(SaveShowTest, KeepsTheOldShowWholeInADatedBackupAndCarriesOtherFilesOver) {
  const TestFolder folder;
  const fs::path show = OldShow(folder);
  ::chmod(show.c_str(), 0750);
  const Snapshot old = SnapshotOf(show);

  const ShowDocument first = Renamed("First");
  const SaveResult one = SaveShow(first, show);
  ASSERT_TRUE(one.saved) << one.error.toStdString();
  EXPECT_EQ(SnapshotOf(show), Expected(first));
  EXPECT_EQ(one.backup.parent_path(), folder.Path());
  EXPECT_EQ(one.backup.filename().string().rfind("show-backup-20", 0), 0u) << one.backup;
  EXPECT_EQ(SnapshotOf(one.backup), old);
  EXPECT_EQ(fs::status(show).permissions(), static_cast<fs::perms>(0750));

  // Saved again within the same second: a backup of its own.
  ShowDocument second = Renamed("Second");
  second.song.clear();
  const SaveResult two = SaveShow(second, show);
  ASSERT_TRUE(two.saved) << two.error.toStdString();
  EXPECT_NE(two.backup, one.backup);
  EXPECT_EQ(SnapshotOf(two.backup), Expected(first));
  EXPECT_EQ(SnapshotOf(one.backup), old);
  EXPECT_EQ(SnapshotOf(show), Expected(second));  // no song: none left behind
  EXPECT_FALSE(fs::exists(show / "Music_BG.mp3"));
  EXPECT_EQ(Entries(folder.Path(), ".show.saving-"), std::vector<std::string>{});
}

TEST(SaveShowTest, ANewFolderIsMadeWithoutBackup) {
  const TestFolder folder;
  const ShowDocument document = Renamed("New");
  const SaveResult result = SaveShow(document, folder.Path() / "shows" / "new show");
  ASSERT_TRUE(result.saved) << result.error.toStdString();
  EXPECT_TRUE(result.backup.empty());
  EXPECT_EQ(SnapshotOf(folder.Path() / "shows" / "new show"), FilesOf(document));
  EXPECT_EQ(LoadShow(folder.Path() / "shows" / "new show"), document);
}

// The person opened the show through a link: the link stays a link, to the new show.
TEST(SaveShowTest, AFolderReachedThroughALinkStaysLinked) {
  const TestFolder folder;
  const fs::path show = OldShow(folder);
  fs::create_directory_symlink(show, folder.Path() / "Default");
  const ShowDocument document = Renamed("Linked");
  const SaveResult result = SaveShow(document, folder.Path() / "Default");
  ASSERT_TRUE(result.saved) << result.error.toStdString();
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "Default"));
  EXPECT_EQ(fs::read_symlink(folder.Path() / "Default"), show);
  EXPECT_EQ(SnapshotOf(show), Expected(document));
  EXPECT_EQ(result.backup.filename().string().rfind("show-backup-", 0), 0u) << result.backup;
}

// A save killed just after the swap leaves the old show under a hidden name, and one killed while writing
// leaves part of a show: the next save keeps the first as a backup and clears the second away.
TEST(SaveShowTest, KilledRightAfterTheSwapTheNextSaveKeepsTheOldShowAsABackup) {
  const TestFolder folder;
  const fs::path show = OldShow(folder);
  const Snapshot old = SnapshotOf(show);
  folder.Write(".show.saving-a1b2c3/Config.ini", "[Love]\r\nNa");
  fs::last_write_time(folder.Path() / ".show.saving-a1b2c3",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));

  const ShowDocument first = Renamed("First");
  internal::StopRightAfterTheSwap(true);
  const SaveResult cut = SaveShow(first, show);
  internal::StopRightAfterTheSwap(false);
  ASSERT_TRUE(cut.saved) << cut.error.toStdString();
  ASSERT_EQ(SnapshotOf(show), Expected(first));
  ASSERT_EQ(Backups(folder.Path(), "show"), std::set<Snapshot>{});

  const ShowDocument second = Renamed("Second");
  const SaveResult next = SaveShow(second, show);
  ASSERT_TRUE(next.saved) << next.error.toStdString();
  EXPECT_EQ(SnapshotOf(show), Expected(second));
  EXPECT_EQ(Backups(folder.Path(), "show"), (std::set<Snapshot>{old, Expected(first)}));
  EXPECT_EQ(Entries(folder.Path(), ".show."), std::vector<std::string>{});
}

// A part-written folder that another save is still writing (it holds the folder's lock) is left alone, even
// though it began earlier; once that save is gone, the next save clears it away.
TEST(SaveShowTest, AFolderAnotherSaveIsStillWritingIsLeftAlone) {
  const TestFolder folder;
  const fs::path show = OldShow(folder);
  const fs::path writing = folder.Path() / ".show.saving-d4e5f6";
  folder.Write(".show.saving-d4e5f6/Config.ini", "[Love]\r\nNa");
  fs::last_write_time(writing, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const int other_save = ::open(writing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other_save, 0);
  ASSERT_EQ(::flock(other_save, LOCK_EX | LOCK_NB), 0);

  ASSERT_TRUE(SaveShow(Renamed("While the other writes"), show).saved);
  EXPECT_EQ(Entries(folder.Path(), ".show."), std::vector<std::string>{".show.saving-d4e5f6"});
  EXPECT_EQ(ReadWhole(writing / "Config.ini"), "[Love]\r\nNa");

  ::close(other_save);
  const ShowDocument after = Renamed("After it ended");
  ASSERT_TRUE(SaveShow(after, show).saved);
  EXPECT_EQ(SnapshotOf(show), Expected(after));
  EXPECT_EQ(Entries(folder.Path(), ".show."), std::vector<std::string>{});
}

// When the old show cannot be renamed to its backup (here the dated name would be too long for the file
// system), the result says where it is, and later saves leave it there.
TEST(SaveShowTest, AnOldShowWithoutABackupNameStaysWhereTheResultSays) {
  const TestFolder folder;
  const std::string name(236, 'n');
  const fs::path show = CopyOfSample(folder.Path(), name);
  const Snapshot old = SnapshotOf(show);

  const ShowDocument first = Renamed("First");
  const SaveResult one = SaveShow(first, show);
  ASSERT_TRUE(one.saved) << one.error.toStdString();
  EXPECT_EQ(SnapshotOf(show), FilesOf(first));
  EXPECT_EQ(one.backup.parent_path(), folder.Path());
  EXPECT_EQ(SnapshotOf(one.backup), old);
  EXPECT_TRUE(one.note.contains(QString::fromStdString(one.backup.string()))) << one.note.toStdString();

  const ShowDocument second = Renamed("Second");
  const SaveResult two = SaveShow(second, show);
  ASSERT_TRUE(two.saved) << two.error.toStdString();
  EXPECT_EQ(SnapshotOf(show), FilesOf(second));
  EXPECT_EQ(SnapshotOf(one.backup), old);
  EXPECT_EQ(SnapshotOf(two.backup), FilesOf(first));
}

// On a file system that cannot swap two folders (FAT), the old show is copied whole first.
TEST(SaveShowTest, WithoutSwappingFoldersTheFilesAreReplacedAfterAWholeBackup) {
  const TestFolder folder;
  const fs::path show = OldShow(folder);
  const Snapshot old = SnapshotOf(show);
  ShowDocument document = Renamed("One by one");
  document.song.clear();
  internal::PretendFoldersCannotBeSwapped(true);
  const SaveResult result = SaveShow(document, show);
  internal::PretendFoldersCannotBeSwapped(false);
  ASSERT_TRUE(result.saved) << result.error.toStdString();
  EXPECT_FALSE(result.note.isEmpty());
  EXPECT_EQ(SnapshotOf(result.backup), old);
  EXPECT_EQ(SnapshotOf(show), Expected(document));
  EXPECT_EQ(Entries(folder.Path(), ".show.saving-"), std::vector<std::string>{});
}

// Replacing the files one by one fails at the focus picture (a folder stands under its name): the files
// replaced before it are put back, and the error names the backup.
TEST(SaveShowTest, WithoutSwappingAFailurePartWayPutsTheReplacedFilesBack) {
  const TestFolder folder;
  const fs::path show = OldShow(folder);
  fs::remove(show / "MGH_Focus.bmp");
  folder.Write("show/MGH_Focus.bmp/inside", "in the way");
  const Snapshot old = SnapshotOf(show);

  internal::PretendFoldersCannotBeSwapped(true);
  const SaveResult result = SaveShow(Renamed("Part way"), show);
  internal::PretendFoldersCannotBeSwapped(false);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(SnapshotOf(show), old);
  ASSERT_FALSE(result.backup.empty());
  EXPECT_EQ(SnapshotOf(result.backup), old);
  EXPECT_TRUE(result.error.contains(QString::fromStdString(result.backup.string())))
      << result.error.toStdString();
  EXPECT_EQ(Entries(folder.Path(), ".show."), std::vector<std::string>{});
}

// Starts the save helper on `show`; returns its process id once it says it has begun, with its output
// readable from `output`.
pid_t StartSave(const fs::path& show, int& output, bool file_by_file = false) {
  int pipe_ends[2];
  EXPECT_EQ(::pipe(pipe_ends), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe_ends[1], STDOUT_FILENO);
    ::close(pipe_ends[0]);
    ::execl(HEARTSTAGE_SAVE_HELPER, HEARTSTAGE_SAVE_HELPER, kSample.c_str(), show.c_str(),
            file_by_file ? "file-by-file" : nullptr, nullptr);
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  output = pipe_ends[0];
  std::string said;
  char byte;
  while (said.find("begun\n") == std::string::npos && ::read(output, &byte, 1) == 1) said += byte;
  EXPECT_EQ(said, "begun\n");
  return child;
}

// How long a whole save of the large show over OldShow takes, in microseconds: the middle one of three, since
// it varies with what else the machine does. Each must give `fresh`.
long long MeasuredSave(const Snapshot& fresh, bool file_by_file) {
  using Clock = std::chrono::steady_clock;
  std::vector<Clock::duration> whole_saves;
  for (int save = 0; save < 3; ++save) {
    const TestFolder folder;
    const fs::path show = OldShow(folder);
    int output = -1;
    const pid_t child = StartSave(show, output, file_by_file);
    const Clock::time_point began = Clock::now();
    int status = 0;
    ::waitpid(child, &status, 0);
    whole_saves.push_back(Clock::now() - began);
    ::close(output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save helper failed: " << status;
    EXPECT_TRUE(SnapshotOf(show) == fresh) << "a whole save did not give the new show";
  }
  std::sort(whole_saves.begin(), whole_saves.end());
  return std::chrono::duration_cast<std::chrono::microseconds>(whole_saves[1]).count();
}

constexpr unsigned kKillSeed = 20261213;
constexpr int kKills = 100;

// The moments of the kills: 100, drawn from a fixed seed over `save_us`, the time a whole save takes.
std::vector<std::chrono::microseconds> KillMoments(long long save_us) {
  std::mt19937 random(kKillSeed);
  std::uniform_int_distribution<long long> moment(0, save_us);
  std::vector<std::chrono::microseconds> moments;
  for (int kill = 0; kill < kKills; ++kill) moments.emplace_back(moment(random));
  return moments;
}

std::string KillTrace(int kill, std::chrono::microseconds delay, long long save_us) {
  return "kill " + std::to_string(kill) + ", " + std::to_string(delay.count()) + " us into a save of " +
         std::to_string(save_us) + " us (seed " + std::to_string(kKillSeed) + ")";
}

// Starts a save of the show in `show` in a child process and kills it `delay` after it has begun; its
// status as waitpid gives it.
int KillSave(const fs::path& show, std::chrono::microseconds delay, bool file_by_file) {
  int output = -1;
  const pid_t child = StartSave(show, output, file_by_file);
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(output);
  return status;
}

// Killed at any moment of a save, the folder holds the old show or the new one, whole; the next save works
// and leaves the old show whole in a backup, whatever moment the kill met. The kills come at 100 moments
// drawn from a fixed seed over the time a whole save takes, measured first.
TEST(SaveShowTest, KilledWhileSavingLeavesTheOldShowOrTheNewOneWhole) {
  const ShowDocument document = testing::LargeShow(kSample);
  const Snapshot fresh = Expected(document);

  const auto save_us = MeasuredSave(fresh, false);
  if (::testing::Test::HasFatalFailure()) return;

  int old_ones = 0;
  int new_ones = 0;
  int after_the_end = 0;
  const std::vector<std::chrono::microseconds> moments = KillMoments(save_us);
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(KillTrace(kill, moments[kill], save_us));
    const TestFolder folder;
    const fs::path show = OldShow(folder);
    const Snapshot old = SnapshotOf(show);
    after_the_end += WIFEXITED(KillSave(show, moments[kill], false));

    const Snapshot now = SnapshotOf(show);
    EXPECT_TRUE(now == old || now == fresh) << "the folder holds " << now.size() << " files, neither show";
    (now == old ? old_ones : new_ones) += 1;
    // A backup, if one was made, is the old show whole.
    for (const std::string& backup : Entries(folder.Path(), "show-backup-")) {
      EXPECT_EQ(SnapshotOf(folder.Path() / backup), old) << backup;
    }

    const ShowDocument next = Renamed("After the kill");
    const SaveResult result = SaveShow(next, show);
    ASSERT_TRUE(result.saved) << result.error.toStdString();
    EXPECT_EQ(SnapshotOf(show), Expected(next));
    EXPECT_EQ(Backups(folder.Path(), "show").count(old), 1u);
    EXPECT_EQ(Entries(folder.Path(), ".show."), std::vector<std::string>{});
    if (::testing::Test::HasFailure()) break;
  }
  // Which moments the kills met depends on the machine; said, not asserted.
  std::printf(
      "%d kills over a save of %lld ms (seed %u): %d left the old show, %d the new one (%d of them "
      "after the save had ended)\n",
      kKills, static_cast<long long>(save_us / 1000), kKillSeed, old_ones, new_ones, after_the_end);
}

// On a drive that cannot swap two folders, a save killed at any moment leaves each file of the folder old or
// new, whole, and any backup the old show whole (never a copy cut short under a backup's name); the next
// save works and clears away what the killed one was writing.
TEST(SaveShowTest, KilledWhileSavingFileByFileLeavesEachFileOldOrNewAndAnyBackupWhole) {
  const ShowDocument document = testing::LargeShow(kSample);
  const Snapshot fresh = Expected(document);
  const auto save_us = MeasuredSave(fresh, true);
  if (::testing::Test::HasFatalFailure()) return;

  int all_old = 0;
  int all_new = 0;
  int some_of_each = 0;
  int backed_up = 0;
  const std::vector<std::chrono::microseconds> moments = KillMoments(save_us);
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(KillTrace(kill, moments[kill], save_us));
    const TestFolder folder;
    const fs::path show = OldShow(folder);
    const Snapshot old = SnapshotOf(show);
    KillSave(show, moments[kill], true);

    const Snapshot now = SnapshotOf(show);
    int old_files = 0;
    int new_files = 0;
    for (const auto& [name, bytes] : now) {
      const bool is_old = old.count(name) && old.at(name) == bytes;
      const bool is_new = fresh.count(name) && fresh.at(name) == bytes;
      EXPECT_TRUE(is_old || is_new) << name << " is neither the old file nor the new one";
      old_files += is_old && !is_new;
      new_files += is_new && !is_old;
    }
    for (const auto& [name, bytes] : old) EXPECT_TRUE(now.count(name)) << name << " is gone";
    (new_files == 0 ? all_old : old_files == 0 ? all_new : some_of_each) += 1;
    const std::vector<std::string> backups = Entries(folder.Path(), "show-backup-");
    for (const std::string& backup : backups) EXPECT_EQ(SnapshotOf(folder.Path() / backup), old) << backup;
    // Files replaced before the kill are safe only because the backup was whole first.
    if (new_files > 0) {
      EXPECT_EQ(backups.size(), 1u);
    }
    backed_up += !backups.empty();

    internal::PretendFoldersCannotBeSwapped(true);
    const ShowDocument next = Renamed("After the kill");
    const SaveResult result = SaveShow(next, show);
    internal::PretendFoldersCannotBeSwapped(false);
    ASSERT_TRUE(result.saved) << result.error.toStdString();
    EXPECT_EQ(SnapshotOf(show), Expected(next));
    EXPECT_EQ(Entries(folder.Path(), ".show."), std::vector<std::string>{});
    if (::testing::Test::HasFailure()) break;
  }
  std::printf(
      "%d kills over a file-by-file save of %lld ms (seed %u): %d left the old show, %d the new one, %d "
      "some files of each; %d had made the backup\n",
      kKills, static_cast<long long>(save_us / 1000), kKillSeed, all_old, all_new, some_of_each, backed_up);
}

TEST(ExportTest, TheStickGetsTheProgramsTheShowAsDefaultAndAReadMe) {
  const TestFolder folder;
  folder.Write("programs/heartstage", "#!/bin/sh\necho play\n");
  folder.Write("programs/heartstage-check", "#!/bin/sh\necho check\n");
  folder.Write("programs/unrelated", "not copied");
  ::chmod((folder.Path() / "programs/heartstage").c_str(), 0755);
  ::chmod((folder.Path() / "programs/heartstage-check").c_str(), 0750);
  const ShowDocument document = Renamed(QStringLiteral("小雨"));
  const fs::path stick = folder.Path() / "stick" / "love";

  const SaveResult result = ExportForUsbStick(document, folder.Path() / "programs", stick);
  ASSERT_TRUE(result.saved) << result.error.toStdString();
  EXPECT_EQ(ReadWhole(stick / "heartstage"), "#!/bin/sh\necho play\n");
  EXPECT_EQ(fs::status(stick / "heartstage").permissions(), static_cast<fs::perms>(0755));
  EXPECT_EQ(fs::status(stick / "heartstage-check").permissions(), static_cast<fs::perms>(0750));
  EXPECT_FALSE(fs::exists(stick / "heartstage-studio"));
  EXPECT_FALSE(fs::exists(stick / "unrelated"));
  EXPECT_EQ(LoadShow(stick / "Default"), document);
  const std::string read_me = ReadWhole(stick / "READ-ME.txt");
  for (const char* said :
       {"./heartstage", "Esc", "right-click", "Qt 6 (6.4 or newer)", "X11",
        "sudo apt install libqt6widgets6 qt6-qpa-plugins libsdl2-mixer-2.0-0 fonts-arphic-uming", "XWayland",
        "(FAT)", "run ./heartstage there", "双击", "宋体", "硬盘"}) {
    EXPECT_NE(read_me.find(said), std::string::npos) << said;
  }
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(stick)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"Default", "READ-ME.txt", "heartstage", "heartstage-check"}));

  // A destination that exists is never written into.
  const auto before = SnapshotOf(stick);
  EXPECT_FALSE(ExportForUsbStick(document, folder.Path() / "programs", stick).saved);
  EXPECT_EQ(SnapshotOf(stick), before);

  // Without the show's own program there is nothing to play it with: refused, nothing made.
  folder.Write("studio-only/heartstage-studio", "#!/bin/sh\n");
  const SaveResult without_player =
      ExportForUsbStick(document, folder.Path() / "studio-only", stick.parent_path() / "other");
  EXPECT_FALSE(without_player.saved);
  EXPECT_TRUE(without_player.error.contains("heartstage")) << without_player.error.toStdString();
  EXPECT_FALSE(fs::exists(stick.parent_path() / "other"));
}

}  // namespace
}  // namespace heartstage::studio
