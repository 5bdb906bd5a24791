// The show state's checked lists and the program's endings, driven through a runtime that stands in for
// the platform. Every ending ends the process, so each runs as a death test and reports through stderr.
#include "show/state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "exit_status.h"
#include "show/lifecycle.h"
#include "test_folder.h"

namespace heartstage {
namespace {

using ::testing::ExitedWithCode;
using testing::kStatusOfMinusOne;

// At counts from one; 0, negative numbers, numbers past the last element and a number beyond
// 32-bit range all end the process with the status of -1 and the message.
TEST(ShowListTest, IndexesFromOneAndRejectsEverythingOutside) {
  ShowList<int> list(std::vector<int>{10, 20, 30});
  EXPECT_EQ(list.At(1), 10);
  EXPECT_EQ(list.At(3), 30);
  for (std::int64_t bad : {0LL, -1LL, 4LL, 1LL << 40}) {
    EXPECT_EXIT(list.At(bad), ExitedWithCode(kStatusOfMinusOne), "list index was out of range") << bad;
  }
  ShowList<int> empty;
  EXPECT_EXIT(empty.At(1), ExitedWithCode(kStatusOfMinusOne), "list index was out of range");
}

// A freshly allocated state has empty lists and zero numbers; releasing twice does nothing the
// second time, and using the state after release ends the process.
TEST(ShowStateTest, AllocationStartsEmptyAndReleaseForgetsEverything) {
  AllocateShowState();
  const ShowState& state = ShowData();
  EXPECT_TRUE(state.Pictures.Normal.empty());
  EXPECT_EQ(state.Delays.Flicker, 0);
  EXPECT_EQ(state.ShowTexts.Color, 0);
  EXPECT_EQ(state.HeartButtons.Count(), 0);
  EXPECT_EQ(state.HeartX.Count(), 0);
  ReleaseShowState();
  EXPECT_FALSE(ShowStateAllocated());
  ReleaseShowState();  // a second release finds nothing to do
  EXPECT_EXIT(ShowData(), ExitedWithCode(kStatusOfMinusOne), "state was used while not allocated");
}

// Stands in for the platform: an event loop that runs queued work, and a log of what was asked of it.
class FakeRuntime : public ShowRuntime {
 public:
  // Drives both OpenMainWindow and AnyWindowOpen, so a failed open also leaves no window open.
  bool open_succeeds = true;
  // Runs once as the loop starts; while it is set, the loop never returns on an empty queue but
  // waits for queued work, so the process can end only through EndProgram.
  std::function<void()> during_event_loop;

  void Initialise() override {
    // The thread that initialises is taken as the user interface thread, which
    // OnUserInterfaceThread compares against.
    user_interface_thread_ = std::this_thread::get_id();
    Log("initialise");
  }
  bool OpenMainWindow() override {
    Log(ShowStateAllocated() ? "open with state" : "open without state");
    return open_succeeds;
  }
  bool AnyWindowOpen() override { return open_succeeds; }
  void RunEventLoop() override {
    Log("event loop");
    if (during_event_loop) during_event_loop();
    for (;;) {
      std::function<void()> work;
      {
        // The work is taken out under the lock and run after it is released, so queued work can
        // queue more without waiting on mutex_ forever.
        std::lock_guard lock(mutex_);
        if (!queue_.empty()) {
          work = std::move(queue_.front());
          queue_.pop_front();
        }
      }
      if (work)
        work();
      else if (!during_event_loop)
        return;
      else
        std::this_thread::yield();
    }
  }
  bool OnUserInterfaceThread() override { return std::this_thread::get_id() == user_interface_thread_; }
  void RunOnUserInterfaceThread(std::function<void()> work) override {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }
  void TearDownWindows() override {
    Log(OnUserInterfaceThread() ? "tear down on ui" : "tear down elsewhere");
    // Records whether the ending had begun before teardown, which the expected logs require.
    Log(EndingHasBegun() ? "handlers stopped" : "handlers still running");
  }
  void ShowFatalErrorBox(const std::string& message) override {
    Log(std::string("box on ") + (OnUserInterfaceThread() ? "ui: " : "other: ") + message);
  }

  // Writes to stderr, where the death tests' patterns look for the log lines.
  static void Log(const std::string& line) { std::fprintf(stderr, "[%s]\n", line.c_str()); }

 private:
  std::thread::id user_interface_thread_;
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

// A clean-up that reaches the ending steps a second time on the way out.
void LogCleanupAndEndAgain() {
  FakeRuntime::Log("cleanup");
  EndProgram(7);
}

TEST(LifecycleTest, LastWindowGoneEndsWithZeroAfterTearDownAndOneRelease) {
  // State is allocated before the window opens; the loop returns once the queue is empty, then
  // teardown runs on the user interface thread after handlers stop, with status 0 and nothing
  // logged after.
  EXPECT_EXIT(
      {
        FakeRuntime runtime;
        InstallRuntime(&runtime);
        StartShow();
      },
      ExitedWithCode(0),
      R"(\[initialise\]\s+\[open with state\]\s+\[event loop\]\s+\[tear down on ui\]\s+\[handlers stopped\]\s*$)");
}

// A failed open shows its box on the user interface thread before teardown and ends with the
// status of -1.
TEST(LifecycleTest, MainWindowThatCannotOpenIsAFatalFailure) {
  EXPECT_EXIT(
      {
        FakeRuntime runtime;
        runtime.open_succeeds = false;
        InstallRuntime(&runtime);
        StartShow();
      },
      ExitedWithCode(kStatusOfMinusOne),
      R"(\[box on ui: .*the main window could not be opened.*\]\s+\[tear down on ui\])");
}

// A worker ends the program with 7; the clean-up ends it again, which tears down a second time,
// yet the clean-up runs only once and the status stays 7.
TEST(LifecycleTest, CleanupRunsOnceAcrossRepeatedEndings) {
  EXPECT_EXIT(
      {
        FakeRuntime runtime;
        runtime.during_event_loop = [] {
          RegisterCleanup(LogCleanupAndEndAgain);
          std::thread([] { EndProgram(7); }).detach();
        };
        InstallRuntime(&runtime);
        StartShow();
      },
      ExitedWithCode(7),
      R"(\[tear down on ui\]\s+\[handlers stopped\]\s+\[cleanup\]\s+\[tear down on ui\]\s+\[handlers stopped\]\s*$)");
}

TEST(LifecycleTest, FatalErrorOnAWorkerShowsItsBoxOnTheUserInterfaceThreadAndSkipsCleanup) {
  testing::TestFolder folder;
  const std::string marker = folder / "cleanup-ran";
  // Kept in a static so the capture-free lambda given to RegisterCleanup can reach it inside the
  // dying child.
  static std::string cleanup_marker;
  cleanup_marker = marker;
  EXPECT_EXIT(
      {
        FakeRuntime runtime;
        runtime.during_event_loop = [] {
          RegisterCleanup([] { std::fclose(std::fopen(cleanup_marker.c_str(), "w")); });
          // An out-of-range At on a worker thread is the fatal error.
          std::thread([] { ShowList<int>().At(1); }).detach();
        };
        InstallRuntime(&runtime);
        StartShow();
      },
      ExitedWithCode(kStatusOfMinusOne),
      R"(\[box on ui: heartstage failed while running: a list index was out of range\.\])");
  // Checked after the child has died: the file would exist had the clean-up run.
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(LifecycleTest, ExitCodeMinusOneIsStatusOfMinusOne) {
  // How an exit code of -1 shows as a process status depends on the platform, hence
  // kStatusOfMinusOne.
  EXPECT_EXIT(EndProgram(-1), ExitedWithCode(kStatusOfMinusOne), "");
}

}  // namespace
}  // namespace heartstage
