// The chase on a stage with its 30 heart buttons: the order and timing of one sweep, stops at every point,
// restarts, storms of starts and stops, endings at any moment, and the chase behind a message box. Also
// run under ThreadSanitizer.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/boxes.h"
#include "stage/pacing.h"
#include "stage_fixture.h"

namespace heartstage::stage {
namespace {

using Clock = std::chrono::steady_clock;

struct Change {
  ControlRef button;
  bool lit;
  Clock::time_point at;
  int worker;  // a number per worker thread (thread ids are reused once a thread has been joined)
};

// Every picture change the workers make, in order.
class ChaseLog {
 public:
  void Record(ControlRef button, bool lit) {
    static std::atomic<int> workers{0};
    thread_local const int worker = ++workers;
    std::lock_guard lock(mutex_);
    changes_.push_back({button, lit, Clock::now(), worker});
  }
  std::vector<Change> Changes() const {
    std::lock_guard lock(mutex_);
    return changes_;
  }
  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return changes_.size();
  }
  // The buttons lit after all changes so far.
  std::vector<ControlRef> LitNow() const {
    std::map<std::pair<std::uint32_t, std::uint32_t>, bool> lit;
    for (const Change& change : Changes()) lit[{change.button.Window, change.button.Control}] = change.lit;
    std::vector<ControlRef> result;
    for (const auto& [button, is_lit] : lit) {
      if (is_lit) result.push_back({button.first, button.second});
    }
    return result;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Change> changes_;
};

// Point k's button: 1 is the form's own, k > 1 is HeartButtons entry k - 1.
ControlRef Point(std::int32_t k) {
  return k == 1 ? platform::FindControl(MainWindow, kFirstHeartButton) : ShowData().HeartButtons.At(k - 1);
}

// The points whose button shows anything but the normal picture, from one look at the screen.
std::vector<std::int32_t> LitOnScreen() {
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  std::vector<std::int32_t> lit;
  for (std::int32_t k = 1; k <= kHeartPointCount; ++k) {
    const ButtonPlace place = HeartButtonPlace(k);
    if (QColor(screen.pixel(place.Left + 75, place.Top + 50)) != testing::kNormalHeart) lit.push_back(k);
  }
  return lit;
}

// The threads of this process named as the chase names its worker.
int ChaseThreadsInProcess() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == "chase") ++count;
  }
  return count;
}

class ChaseTest : public testing::StageFixture {
 protected:
  void Open(int flicker_milliseconds) {
    config = "[Delay]\r\nFlicker=" + std::to_string(flicker_milliseconds) + "\r\n";
    OpenStage();
    PlaceHeart();
    ObserveChase([this](ControlRef button, bool lit) { log.Record(button, lit); });
    SetHeartComplete(true);
  }

  // Serves the workers' picture changes for a while, as the event loop does.
  static void RunEvents(std::chrono::milliseconds duration) {
    const auto until = Clock::now() + duration;
    while (Clock::now() < until) {
      platform::LetPendingEventsThrough();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Serves events until `done` holds, for at most `limit`.
  template <typename Condition>
  static bool RunEventsUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto until = Clock::now() + limit;
    while (!done()) {
      if (Clock::now() > until) return false;
      platform::LetPendingEventsThrough();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  ChaseLog log;
};

TEST_F(ChaseTest, OneSweepLightsPointsTwoToThirtyForADelayEachAndPointOneOnlyBetweenChanges) {
  constexpr int kFlicker = 40;
  Open(kFlicker);
  ASSERT_TRUE(StartChaseWorker());
  // One sweep and the start of the next: 3 changes to begin, 2 per step, then 4 at the turn.
  ASSERT_TRUE(RunEventsUntil([&] { return log.Size() >= 3 + 2 * 29 + 4; }));
  ChaseStop = kChaseStopRequested;
  EndChaseWorker();
  const std::vector<Change> changes = log.Changes();

  std::vector<std::pair<std::int32_t, bool>> expected = {{1, true}, {2, true}, {1, false}};
  for (std::int32_t k = 3; k <= 30; ++k) {
    expected.push_back({k, true});
    expected.push_back({k - 1, false});
  }
  expected.insert(expected.end(), {{30, false}, {1, true}, {2, true}, {1, false}});
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(changes[i].button, Point(expected[i].first))
        << "change " << i << ": point " << expected[i].first;
    EXPECT_EQ(changes[i].lit, expected[i].second) << "change " << i;
  }
  // Each of points 2 to 30 stays lit for one delay, less only by what making up for a late point may take
  // from it, and as a rule not much more (a single step may be held up by the machine, a sanitizer build
  // most of all); point 1 for no delay at all.
  std::vector<Clock::duration> lit_for;
  for (std::size_t i = 1; i + 2 < 3 + 2 * 29; i += 2) {
    lit_for.push_back(changes[i + 2].at - changes[i].at);
    EXPECT_GE(lit_for.back(), std::chrono::milliseconds(kFlicker) - ChaseCatchUpLimit(kFlicker))
        << "step at change " << i;
  }
  std::nth_element(lit_for.begin(), lit_for.begin() + lit_for.size() / 2, lit_for.end());
  EXPECT_LE(lit_for[lit_for.size() / 2], std::chrono::milliseconds(kFlicker * 3 / 2)) << "the median step";
  EXPECT_LT(changes[2].at - changes[0].at, std::chrono::milliseconds(kFlicker / 2));
}

TEST_F(ChaseTest, APointShownLateIsMadeUpWithoutCuttingTheNextPointsShort) {
  constexpr int kFlicker = 40;
  Open(kFlicker);
  ASSERT_TRUE(StartChaseWorker());
  // The user-interface thread is busy elsewhere while the worker waits for a change to be served: for less
  // than a delay (made up a little at each point after) and for several (the schedule starts afresh).
  for (const int hold_ms : {kFlicker / 2, kFlicker * 3, kFlicker * 3 / 4}) {
    ASSERT_TRUE(RunEventsUntil([&, size = log.Size()] { return log.Size() >= size + 5; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
  }
  ASSERT_TRUE(RunEventsUntil([&, size = log.Size()] { return log.Size() >= size + 30; }));
  ChaseStop = kChaseStopRequested;
  EndChaseWorker();
  std::vector<Clock::time_point> lit_at;
  for (const Change& change : log.Changes()) {
    if (change.lit && change.button != Point(1)) lit_at.push_back(change.at);
  }
  for (std::size_t i = 1; i < lit_at.size(); ++i) {
    EXPECT_GE(lit_at[i] - lit_at[i - 1], std::chrono::milliseconds(kFlicker) - ChaseCatchUpLimit(kFlicker))
        << "point lit " << i;
  }
}

TEST_F(ChaseTest, StopAtEveryPointLeavesEveryButtonUnlitAndRestartBeginsAtPointTwo) {
  Open(5);
  for (std::int32_t stop_at = 2; stop_at <= 30; ++stop_at) {
    const ControlRef target = Point(stop_at);
    ObserveChase([&, target](ControlRef button, bool lit) {
      log.Record(button, lit);
      if (lit && button == target) ChaseStop = kChaseStopRequested;  // asked for while that point is lit
    });
    ChaseStop = 0;
    const std::size_t before = log.Size();
    ASSERT_TRUE(StartChaseWorker());
    // The worker honours the stop and unlights what it lit; it is ended only then, so that nothing it does
    // afterwards can mix with the restart's changes.
    ASSERT_TRUE(RunEventsUntil([&] { return ChaseStop.load() != 0 && log.LitNow().empty(); }))
        << "stop at " << stop_at;
    EndChaseWorker();
    const std::vector<Change> changes = log.Changes();
    // The restart began a new sweep: point 1, then point 2, then point 1 unlit.
    ASSERT_GE(changes.size(), before + 3);
    EXPECT_EQ(changes[before].button, Point(1));
    EXPECT_EQ(changes[before + 1].button, Point(2));
    EXPECT_TRUE(changes[before + 1].lit);
    if (stop_at == 30) {
      // Stopped during the sweep's last sleep: the sweep ends and nothing is lit again.
      EXPECT_EQ(changes.back().button, Point(30));
      EXPECT_FALSE(changes.back().lit);
    }
  }
}

TEST_F(ChaseTest, StopIsOnlySeenAtStepBoundariesNotDuringASleep) {
  constexpr int kFlicker = 300;
  Open(kFlicker);
  ASSERT_TRUE(StartChaseWorker());
  ASSERT_TRUE(RunEventsUntil([&] { return log.Size() >= 3; }));  // point 2 lit, its sleep begun
  const auto asked = Clock::now();
  ChaseStop = kChaseStopRequested;
  ASSERT_TRUE(RunEventsUntil([&] { return log.LitNow().empty() && log.Size() >= 6; }));
  const std::vector<Change> changes = log.Changes();
  // Point 3 lit, point 2 unlit, point 3 unlit again: after the sleep, not at once.
  EXPECT_EQ(changes[3].button, Point(3));
  EXPECT_TRUE(changes[3].lit);
  EXPECT_GE(changes[3].at - asked, std::chrono::milliseconds(kFlicker / 3));
  EXPECT_EQ(changes[5].button, Point(3));
  EXPECT_FALSE(changes[5].lit);
}

TEST_F(ChaseTest, OnlyOneWorkerChangesTheButtonsThroughStormsOfStartsAndStops) {
  Open(2);
  std::mt19937 random(20261211);
  for (int i = 0; i < 150; ++i) {
    if (ChaseStop.load() == 0) {
      ChaseStop = kChaseStopRequested;
    } else {
      ChaseStop = 0;
      StartChaseWorker();
    }
    RunEvents(std::chrono::milliseconds(random() % 12));
  }
  // The last worker honours the stop and unlights what it lit. A worker that a start cut short was unlit
  // by that start, which no observer sees: what counts is what the screen shows.
  ChaseStop = kChaseStopRequested;
  std::vector<std::int32_t> lit;
  EXPECT_TRUE(RunEventsUntil([&] { return (lit = LitOnScreen()).empty(); }))
      << lit.size() << " buttons still lit, the first at point " << lit.front();
  EndChaseWorker();
  // Once a worker's changes stop, they never come back: no two workers ever interleave.
  std::vector<int> seen;
  for (const Change& change : log.Changes()) {
    if (seen.empty() || seen.back() != change.worker) {
      EXPECT_EQ(std::find(seen.begin(), seen.end(), change.worker), seen.end()) << "a worker came back";
      seen.push_back(change.worker);
    }
  }
  EXPECT_GT(seen.size(), 10u);
  RunEvents(std::chrono::milliseconds(30));
  EXPECT_TRUE(LitOnScreen().empty()) << "a button was lit after the end";
}

TEST_F(ChaseTest, EndingAtAnyMomentStopsTheWorkerWithoutDeadlock) {
  Open(3);
  std::mt19937 random(7);
  for (int i = 0; i < 100; ++i) {
    ChaseStop = 0;
    ASSERT_TRUE(StartChaseWorker());
    // Half the time the user-interface thread serves no event at all before it ends the worker, so the
    // worker may be waiting for it in the middle of a picture change.
    if (i % 2)
      RunEvents(std::chrono::milliseconds(random() % 10));
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 10));
    const auto started = Clock::now();
    EndChaseWorker();
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500));
  }
  // Nothing changes any more once ended, and the state can go.
  const std::size_t size = log.Size();
  RunEvents(std::chrono::milliseconds(30));
  EXPECT_EQ(log.Size(), size);
}

TEST_F(ChaseTest, TheStageGoingStopsAndJoinsARunningWorker) {
  Open(5);
  ASSERT_TRUE(StartChaseWorker());
  ASSERT_TRUE(RunEventsUntil([&] { return log.Size() >= 10; }));
  ASSERT_TRUE(ChaseThread.joinable());
  ASSERT_EQ(ChaseThreadsInProcess(), 1);
  // No EndChaseWorker and no stop asked for: the stage's going alone ends the worker, before anything else
  // of the stage goes.
  platform::DestroyWindow(MainWindow);
  platform::LetPendingEventsThrough();
  EXPECT_FALSE(ChaseThread.joinable()) << "the worker was not joined";
  const std::size_t size = log.Size();
  RunEvents(std::chrono::milliseconds(30));
  EXPECT_EQ(log.Size(), size) << "a change after the stage went";
  EXPECT_TRUE(RunEventsUntil([] { return ChaseThreadsInProcess() == 0; }, std::chrono::seconds(2)))
      << "the worker's thread still exists";
  MainWindow = 0;
}

TEST_F(ChaseTest, NoWorkerBeforeTheHeartIsCompleteAndAnEmptyHeartIsHandled) {
  config = "[Delay]\r\nFlicker=5\r\n";
  OpenStage();
  ObserveChase([this](ControlRef button, bool lit) { log.Record(button, lit); });
  EXPECT_FALSE(StartChaseWorker()) << "the painting starts the chase when the heart is complete";
  SetHeartComplete(true);
  ASSERT_TRUE(StartChaseWorker());  // no copies at all: nothing to run round
  RunEvents(std::chrono::milliseconds(50));
  EndChaseWorker();
  const std::vector<Change> changes = log.Changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_TRUE(changes[0].lit);
  EXPECT_FALSE(changes[1].lit);
}

TEST_F(ChaseTest, ChaseGoesOnBehindAMessageBox) {
  Open(10);
  ASSERT_TRUE(StartChaseWorker());
  const std::size_t before = log.Size();
  bool closed_by_the_chase = false;
  // The box closes once the chase has gone on for ten changes behind it, or after ten seconds without.
  QTimer poll;
  const auto opened = Clock::now();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const bool chased = log.Size() >= before + 10;
    if (!chased && Clock::now() - opened < std::chrono::seconds(10)) return;
    closed_by_the_chase = chased;
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  poll.start(5);
  platform::ShowMessageBox("chase", "Love");
  EXPECT_TRUE(closed_by_the_chase) << "the chase did not go on while the box was open";
  ChaseStop = kChaseStopRequested;
}

TEST_F(ChaseTest, LitPictureIsOnScreenWhenTheWorkerSleeps) {
  Open(400);
  ASSERT_TRUE(StartChaseWorker());
  ASSERT_TRUE(RunEventsUntil([&] { return log.Size() >= 3; }));  // point 2 lit, the worker asleep
  const ButtonPlace place = HeartButtonPlace(2);
  EXPECT_EQ(testing::ScreenColor(place.Left + 75, place.Top + 50), testing::kLitHeart);
  ChaseStop = kChaseStopRequested;
}

}  // namespace
}  // namespace heartstage::stage
