// heartstage-check --fix killed at any moment of its run: every file of the show is the old one or the fixed
// one, whole; a backup copy is the old file whole; and the next --fix ends with the fixed show, whatever the
// kill left. The show's texts are large UTF-8 files with LF line ends, so that the run takes long enough for
// kills to land inside its writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "checker/fix_files.h"
#include "tests/checker/iconv_convert.h"
#include "tests/unit/test_folder.h"

namespace heartstage::checker {
namespace {

namespace fs = std::filesystem;
using heartstage::testing::TestFolder;
using Snapshot = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

const char* const kTexts[] = {"Config.ini", "Subtitle.txt", "MsgBox.txt"};

std::string Read(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(stream.tellg(), 0)), '\0');
  stream.seekg(0);
  stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every entry of `folder` (not below it) with its bytes; a folder as "<folder>".
Snapshot SnapshotOf(const fs::path& folder) {
  Snapshot entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    entries[entry.path().filename().string()] = entry.is_directory() ? "<folder>" : Read(entry.path());
  }
  return entries;
}

// The names of the entries that `now` and `expected` do not hold alike, for a failure message short enough
// to read; empty when they are the same.
std::string Differences(const Snapshot& now, const Snapshot& expected) {
  std::string names;
  for (const auto& [name, bytes] : now) {
    const auto other = expected.find(name);
    if (other == expected.end()) {
      names += " " + name + " (not expected)";
    } else if (other->second != bytes) {
      names += " " + name + " (" + std::to_string(bytes.size()) + " bytes, not the " +
               std::to_string(other->second.size()) + " expected)";
    }
  }
  for (const auto& [name, bytes] : expected) {
    if (!now.count(name)) names += " " + name + " (missing)";
  }
  return names;
}

// The sample's GBK text with CR LF as UTF-8 with LF.
std::string AsUtf8WithLf(const std::string& gbk) {
  const checker::testing::Converted output = checker::testing::ConvertWithIconv(gbk, "GBK", "UTF-8");
  EXPECT_TRUE(output.whole) << "the sample's texts are GBK";
  std::string lf;
  for (const char c : output.text)
    if (c != '\r') lf += c;
  return lf;
}

// The sample show with its three texts as UTF-8 and LF, each made large by repeating its lines (the
// subtitle, the messages beyond the 30 buttons', comments in Config.ini).
void MakeOldShow(const fs::path& show) {
  fs::copy(HEARTSTAGE_SAMPLE_SHOW, show);
  const fs::path sample = HEARTSTAGE_SAMPLE_SHOW;
  const std::string subtitle = AsUtf8WithLf(Read(sample / "Subtitle.txt"));
  const std::string messages = AsUtf8WithLf(Read(sample / "MsgBox.txt"));
  const std::string config = AsUtf8WithLf(Read(sample / "Config.ini"));
  std::string big_subtitle;
  while (big_subtitle.size() < 40'000) big_subtitle += subtitle;
  std::string big_messages = messages;
  while (big_messages.size() < 25'000) big_messages += messages;
  std::string big_config = config;
  while (big_config.size() < 25'000) big_config += "; 这一行只是说明，演出不读它。\n";
  Write(show / "Subtitle.txt", big_subtitle);
  Write(show / "MsgBox.txt", big_messages);
  Write(show / "Config.ini", big_config);
}

pid_t StartFix(const fs::path& show) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    // No display: the checker needs none.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::execl(HEARTSTAGE_CHECK_PROGRAM, HEARTSTAGE_CHECK_PROGRAM, "--fix", show.c_str(), nullptr);
    ::_exit(127);
  }
  return child;
}

// The exit status of a whole run of --fix on `show`, or -1 when it did not exit by itself.
int RunFix(const fs::path& show) {
  const pid_t child = StartFix(show);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<fs::path> BackupFolders(const fs::path& parent) {
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(parent)) {
    if (entry.path().filename().string().rfind("Default-backup-", 0) == 0) folders.push_back(entry.path());
  }
  return folders;
}

TEST(FixKilled, everyFileIsTheOldOneOrTheFixedOneAndTheNextRunFinishesTheFix) {
  const TestFolder originals;
  const fs::path old_show = originals.Path() / "old" / "Default";
  fs::create_directories(old_show.parent_path());
  MakeOldShow(old_show);
  const Snapshot old = SnapshotOf(old_show);

  // One whole run: the fixed show, the run's exit status and its duration, over which the kills are spread.
  const fs::path measured = originals.Path() / "measured" / "Default";
  fs::create_directories(measured.parent_path());
  fs::copy(old_show, measured);
  const Clock::time_point began = Clock::now();
  const int fixed_status = RunFix(measured);
  const auto whole_run = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
  ASSERT_GE(fixed_status, 0);
  const Snapshot fixed = SnapshotOf(measured);
  ASSERT_EQ(fixed.size(), old.size());
  for (const char* text : kTexts) {
    ASSERT_NE(fixed.at(text), old.at(text)) << text << " was not fixed, so kills would prove nothing";
  }
  ASSERT_EQ(RunFix(measured), fixed_status);
  ASSERT_EQ(Differences(SnapshotOf(measured), fixed), "") << "a second --fix changed the fixed show";

  constexpr unsigned kSeed = 20261213;
  constexpr int kKills = 100;
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<long long> moment(0, whole_run.count());
  int all_old = 0, all_fixed = 0, some_of_each = 0, tidied = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const auto delay = std::chrono::microseconds(moment(random));
    SCOPED_TRACE("kill " + std::to_string(kill) + ", " + std::to_string(delay.count()) +
                 " us into a run of " + std::to_string(whole_run.count()) + " us (seed " +
                 std::to_string(kSeed) + ")");
    const TestFolder folder;
    const fs::path show = folder.Path() / "Default";
    fs::copy(old_show, show);
    const pid_t child = StartFix(show);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    int old_files = 0, fixed_files = 0;
    for (const auto& [name, bytes] : SnapshotOf(show)) {
      if (!old.count(name)) {
        EXPECT_TRUE(IsLeftFromAFix(name)) << "the show folder holds " << name;
        ++tidied;
        continue;
      }
      const bool is_old = bytes == old.at(name);
      const bool is_fixed = bytes == fixed.at(name);
      EXPECT_TRUE(is_old || is_fixed)
          << name << " is neither the old file nor the fixed one (" << bytes.size() << " bytes)";
      old_files += is_old && !is_fixed;
      fixed_files += is_fixed && !is_old;
    }
    for (const auto& [name, bytes] : old) EXPECT_TRUE(fs::exists(show / name)) << name << " is gone";
    (fixed_files == 0 ? all_old : old_files == 0 ? all_fixed : some_of_each) += 1;

    // The next run finishes the fix, leaving nothing of the stopped one in the show folder.
    EXPECT_EQ(RunFix(show), fixed_status);
    EXPECT_EQ(Differences(SnapshotOf(show), fixed), "");
    // A backup copy, from either run, is the old file whole.
    for (const fs::path& backup : BackupFolders(folder.Path())) {
      for (const auto& [name, bytes] : SnapshotOf(backup)) {
        if (IsLeftFromAFix(name)) continue;
        ASSERT_TRUE(old.count(name)) << backup << " holds " << name;
        EXPECT_TRUE(bytes == old.at(name)) << backup / name << " is not the old file whole";
      }
    }
    if (::testing::Test::HasFailure()) break;
  }
  // Which moments the kills met depends on the machine; said, not asserted.
  std::printf(
      "%d kills over a run of %lld ms (seed %u): %d left the old show, %d the fixed one, %d some of "
      "each; %d temporary files left for the next run to remove\n",
      kKills, static_cast<long long>(whole_run.count() / 1000), kSeed, all_old, all_fixed, some_of_each,
      tidied);
}

}  // namespace
}  // namespace heartstage::checker
