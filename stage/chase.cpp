#include "stage/chase.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/properties.h"
#include "platform/ui_thread.h"
#include "show/lifecycle.h"
#include "stage/forms.h"
#include "stage/main_window.h"
#include "stage/pacing.h"

namespace heartstage::stage {
namespace {

namespace property = platform::property;

// User-interface thread only.
bool heart_complete = false;

// Written on the user-interface thread before a worker starts, read by that worker.
ControlRef first_button;
ChaseObserver observer;

// One picture change; false when the worker has been told to stop and must return now.
bool Show(ControlRef button, const ByteBuffer& picture, bool lit) {
  platform::Write(platform::As<platform::ControlKind::PictureButton>(button),
                  property::picture_button::NormalPicture, picture);
  if (platform::WorkerShouldStop()) return false;
  if (observer) observer(button, lit);
  return true;
}

// One step of the light: `lit` lights up and `unlit` goes out in the same repaint, handed over at once.
bool ShowStep(ControlRef lit, ControlRef unlit, const ShowState& state) {
  const auto write = [](ControlRef button, const ByteBuffer& picture) {
    platform::Write(platform::As<platform::ControlKind::PictureButton>(button),
                    property::picture_button::NormalPicture, picture);
  };
  platform::RunOnUserInterfaceThreadAsOneChange([&] {
    write(lit, state.Pictures.Focus);
    write(unlit, state.Pictures.Normal);
  });
  if (platform::WorkerShouldStop()) return false;
  if (observer) {
    observer(lit, true);
    observer(unlit, false);
  }
  return true;
}

void UnlightAll() {
  const ShowState& state = ShowData();
  const auto unlight = [&](ControlRef button) {
    platform::Write(platform::As<platform::ControlKind::PictureButton>(button),
                    property::picture_button::NormalPicture, state.Pictures.Normal);
  };
  unlight(first_button);
  for (const ControlRef& button : state.HeartButtons.Items()) unlight(button);
}

// The one owner of the chase worker, whose thread's handle is ChaseThread; user-interface thread only.
// Start replaces the worker; Stop stops it, wakes it from any wait and joins it.
class ChaseWorker {
 public:
  ChaseWorker() = default;
  ChaseWorker(const ChaseWorker&) = delete;
  ChaseWorker& operator=(const ChaseWorker&) = delete;

  // Stops the worker before (unlighting what it left lit) and runs a new one on ChaseLoop.
  bool Start() {
    Stop(true);
    first_button = platform::FindControl(MainWindow, kFirstHeartButton);
    auto run = std::make_shared<Run>();
    try {
      ChaseThread = std::thread([run] {
        // Named, so that a look at the process tells how many chase workers it runs.
        pthread_setname_np(pthread_self(), "chase");
        platform::BindWorkerStop(run->stop);
        OnThisThreadWaitingForTheEnd([run] { run->Mark(&Run::waiting_for_the_end); });
        ChaseLoop();
        run->Mark(&Run::returned);
      });
    } catch (const std::system_error&) {
      // No thread could be made: no chase, as if it had been stopped.
      return false;
    }
    run_ = run;
    return true;
  }

  // Stops the worker and waits for it. A worker that was still running may have left a button lit, which
  // `unlight` puts out.
  void Stop(bool unlight) {
    if (!run_) return;
    std::shared_ptr<Run> run = std::exchange(run_, nullptr);
    bool was_running;
    {
      std::unique_lock lock(run->mutex);
      was_running = !run->returned;
    }
    run->stop->Request();
    std::unique_lock lock(run->mutex);
    run->changed.wait(lock, [&] { return run->returned || run->waiting_for_the_end; });
    if (run->returned) {
      ChaseThread.join();
    } else {
      // It waits for the end of the process, which is under way; joining it would never return.
      ChaseThread.detach();
    }
    lock.unlock();
    if (unlight && was_running && ShowStateAllocated()) UnlightAll();
  }

 private:
  // What the owner knows of the worker it started, shared with that worker.
  struct Run {
    std::shared_ptr<platform::WorkerStop> stop = std::make_shared<platform::WorkerStop>();
    std::mutex mutex;
    std::condition_variable changed;
    bool returned = false;
    bool waiting_for_the_end = false;  // the worker asked for the program's end and never returns

    void Mark(bool Run::*flag) {
      std::lock_guard lock(mutex);
      this->*flag = true;
      changed.notify_all();
    }
  };

  std::shared_ptr<Run> run_;
};

// The stage's chase, stopped by EndChaseWorker, which the stage's going and the ending call. User-interface
// thread only. Left out of the program's static destruction on purpose: a worker still running then would be
// waited for while the platform it waits on is being torn down.
ChaseWorker& Owner() {
  static auto* const owner = new ChaseWorker;
  return *owner;
}

}  // namespace

void SetHeartComplete(bool complete) {
  heart_complete = complete;
}

void ObserveChase(ChaseObserver chase_observer) {
  observer = std::move(chase_observer);
}

bool StartChaseWorker() {
  if (!heart_complete) return false;
  return Owner().Start();
}

void ChaseLoop() {
  const ShowState& state = ShowData();
  const ByteBuffer& lit = state.Pictures.Focus;
  const ByteBuffer& unlit = state.Pictures.Normal;
  const ShowList<ControlRef>& buttons = state.HeartButtons;
  // The light keeps time on a schedule, so that neither the picture changes nor the wake-ups make it drift.
  PointSchedule schedule(state.Delays.Flicker, ChaseCatchUpLimit(state.Delays.Flicker));
  const bool no_pause = PauseOf(state.Delays.Flicker) == std::chrono::milliseconds::zero();
  for (;;) {
    if (ChaseStop.load() != 0) return;
    if (!Show(first_button, lit, true)) return;
    const std::int32_t count = buttons.Count();
    if (count == 0) {
      // Nothing to run round: leave point 1 as it was.
      Show(first_button, unlit, false);
      return;
    }
    for (std::int32_t k = 1; k <= count; ++k) {
      if (!ShowStep(buttons.At(k), k == 1 ? first_button : buttons.At(k - 1), state)) return;
      const auto lit_until = schedule.ShownUntil(std::chrono::steady_clock::now());
      if (ChaseStop.load() != 0) {
        if (!Show(buttons.At(k), unlit, false)) return;
        break;
      }
      if (no_pause) std::this_thread::yield();
      if (!platform::SleepUntilUnlessStopped(lit_until)) return;
    }
    if (!Show(buttons.At(buttons.Count()), unlit, false)) return;
  }
}

void EndChaseWorker() {
  Owner().Stop(false);
}

}  // namespace heartstage::stage
