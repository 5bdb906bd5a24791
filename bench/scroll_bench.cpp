// How long the subtitle scroll really takes against steps x Delays.Subtitle, over the show in the folder
// given (its Default folder), on the X server of $DISPLAY, the song playing as in the show. Prints one line
// per run, with how many moves the overlay made and the largest (a late step catches up several pixels at
// once), and a summary.
// Usage: scroll_bench SHOW_DIRECTORY [RUNS]
#include <QApplication>
#include <QMoveEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/runtime.h"
#include "platform/song.h"
#include "platform/stage_windows.h"
#include "show/assets.h"
#include "show/stage_rules.h"
#include "show/state.h"
#include "stage/forms.h"
#include "stage/main_window.h"
#include "stage/subtitle.h"

using namespace heartstage;

namespace {

// Counts the overlay's moves and the largest of them, in pixels.
class MoveCounter : public QObject {
 public:
  int moves = 0;
  int largest = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move) {
      const auto* move = static_cast<QMoveEvent*>(event);
      ++moves;
      largest = std::max(largest, move->oldPos().y() - move->pos().y());
    }
    return false;
  }
};

QWidget* Overlay() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("SubtitleWindow")) return widget;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: scroll_bench SHOW_DIRECTORY [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  platform::ChooseWindowSystem();
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  UseRunDirectory(argv[1]);

  std::vector<double> ratios;
  for (int run = 1; run <= runs; ++run) {
    AllocateShowState();
    // The stage without its sequence, which would otherwise run its own scroll (and destroy the overlay) at
    // the stage's first activation, before the one timed here.
    platform::WindowForm form = stage::MainWindowForm();
    std::erase_if(form.bindings, [](const platform::EventBinding& binding) {
      return binding.event == platform::Event::FirstActivated;
    });
    if (!stage::OpenMainWindow(form) || !Overlay()) {
      std::fprintf(stderr, "scroll_bench: the stage or its subtitle did not open\n");
      return 1;
    }
    for (int i = 0; i < 20; ++i) platform::LetPendingEventsThrough();
    const ShowState& state = ShowData();
    const std::int64_t steps =
        SubtitleScrollSteps(CountLines(state.ShowTexts.Subtitle), state.ScreenSize.Height);
    const double planned_ms = static_cast<double>(steps) * std::max(0, state.Delays.Subtitle);
    MoveCounter counter;
    Overlay()->installEventFilter(&counter);
    const auto started = std::chrono::steady_clock::now();
    stage::ScrollSubtitle();
    const double taken_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ratios.push_back(taken_ms / planned_ms);
    std::printf(
        "run %d: %dx%d, %lld steps of %d ms: planned %.0f ms, taken %.0f ms (%+.2f %%); %d moves, "
        "the largest %d px\n",
        run, state.ScreenSize.Width, state.ScreenSize.Height, static_cast<long long>(steps),
        state.Delays.Subtitle, planned_ms, taken_ms, (taken_ms / planned_ms - 1) * 100, counter.moves,
        counter.largest);
    platform::StopSong();
    platform::DestroyWindow(stage::MainWindow);
    platform::LetPendingEventsThrough();
    ReleaseShowState();
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("scroll time against plan: median %+.2f %%, min %+.2f %%, max %+.2f %% (%d runs)\n",
              (ratios[ratios.size() / 2] - 1) * 100, (ratios.front() - 1) * 100, (ratios.back() - 1) * 100,
              runs);
  return 0;
}
