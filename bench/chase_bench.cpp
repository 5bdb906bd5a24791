// How evenly the light runs round the heart: the time between one button lighting up and the next, against
// Delays.Flicker, on the X server of $DISPLAY. The stage is the real one over the show in the folder given
// (its Default folder), sequence, animated background and song included; the light is timed as it reaches the
// screen. Prints one line per run and a summary. Usage: chase_bench SHOW_DIRECTORY [RUNS] [PERIODS_PER_RUN]
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/registry.h"
#include "platform/runtime.h"
#include "platform/song.h"
#include "platform/stage_windows.h"
#include "show/assets.h"
#include "show/state.h"
#include "stage/chase.h"
#include "stage/forms.h"
#include "stage/main_window.h"

using namespace heartstage;
using Clock = std::chrono::steady_clock;

namespace {

struct RunFigures {
  double mean_deviation_ms;   // mean of (period - Flicker)
  double worst_deviation_ms;  // largest |period - Flicker|
  double p95_deviation_ms;    // |period - Flicker| that 95 % of the periods stay within
};

// "median (min, max)" of one figure over the runs.
template <typename Figure>
void PrintSpread(const char* label, const std::vector<RunFigures>& figures, Figure figure,
                 const char* format) {
  std::vector<double> values;
  for (const RunFigures& f : figures) values.push_back(f.*figure);
  std::sort(values.begin(), values.end());
  std::printf("%s ", label);
  std::printf(format, values[values.size() / 2]);
  std::printf(" (min ");
  std::printf(format, values.front());
  std::printf(", max ");
  std::printf(format, values.back());
  std::printf(") ms");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: chase_bench SHOW_DIRECTORY [RUNS] [PERIODS_PER_RUN]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const int periods_per_run = argc > 3 ? std::max(1, std::atoi(argv[3])) : 58;
  platform::ChooseWindowSystem();
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  UseRunDirectory(argv[1]);

  std::vector<RunFigures> figures;
  int flicker = 0;
  for (int run = 1; run <= runs; ++run) {
    AllocateShowState();
    // Point 1 is lit only for the instant between two steps: the periods are those of points 2 to 30.
    std::mutex mutex;
    std::vector<Clock::time_point> lit_at;
    ControlRef first_button;
    QEventLoop loop;
    std::atomic<bool> enough{false};
    stage::ObserveChase([&](ControlRef button, bool lit) {
      if (!lit || button == first_button) return;
      std::lock_guard lock(mutex);
      lit_at.push_back(Clock::now());
      if (static_cast<int>(lit_at.size()) == periods_per_run + 1 && !enough.exchange(true)) {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
      }
    });
    if (!stage::OpenMainWindow()) {
      std::fprintf(stderr, "chase_bench: the stage did not open\n");
      return 1;
    }
    first_button = platform::FindControl(stage::MainWindow, stage::kFirstHeartButton);
    flicker = ShowData().Delays.Flicker;
    // The sequence runs at the stage's first activation and starts the chase at its end.
    const int limit_ms = 120'000 + (periods_per_run + 1) * std::max(flicker, 1) * 2;
    QTimer::singleShot(limit_ms, &loop, &QEventLoop::quit);
    loop.exec();
    stage::SetHeartComplete(false);
    platform::StopSong();
    // The stage's going ends its chase, before the state is released.
    platform::DestroyWindow(stage::MainWindow);
    platform::LetPendingEventsThrough();
    stage::ObserveChase(nullptr);
    ReleaseShowState();
    ChaseStop = 0;
    if (!enough) {
      std::fprintf(stderr, "chase_bench: the chase did not run %d periods\n", periods_per_run);
      return 1;
    }

    double sum = 0;
    std::vector<double> misses;
    for (std::size_t i = 1; i < lit_at.size(); ++i) {
      const double deviation =
          std::chrono::duration<double, std::milli>(lit_at[i] - lit_at[i - 1]).count() - flicker;
      sum += deviation;
      misses.push_back(std::abs(deviation));
    }
    std::sort(misses.begin(), misses.end());
    const std::size_t p95_index = (misses.size() * 95 + 99) / 100 - 1;
    figures.push_back({sum / periods_per_run, misses.back(), misses[p95_index]});
    std::printf(
        "run %d: %d periods against Flicker %d ms: mean %+.2f ms, worst %.2f ms, 95 %% within %.2f ms\n", run,
        periods_per_run, flicker, figures.back().mean_deviation_ms, misses.back(), misses[p95_index]);
  }
  std::printf("chase period against Flicker %d ms (%d runs): ", flicker, runs);
  PrintSpread("mean", figures, &RunFigures::mean_deviation_ms, "%+.2f");
  PrintSpread(", worst", figures, &RunFigures::worst_deviation_ms, "%.2f");
  PrintSpread(", 95 % within", figures, &RunFigures::p95_deviation_ms, "%.2f");
  std::printf("\n");
  return 0;
}
