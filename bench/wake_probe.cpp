// How late this machine wakes a thread that sleeps 10 ms, while nothing else of ours runs: the floor under
// every timing figure of the benchmarks. A shared virtual machine whose host is busy wakes late by tens of
// milliseconds now and then, and its processes' CPU time grows with it. Prints one line.
// Usage: wake_probe [SECONDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kSleep = std::chrono::milliseconds(10);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::vector<double> late_ms;
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    const auto before = Clock::now();
    std::this_thread::sleep_for(kSleep);
    late_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before - kSleep).count());
  }
  std::sort(late_ms.begin(), late_ms.end());
  const auto at = [&](double share) {
    return late_ms[static_cast<std::size_t>(share * (late_ms.size() - 1))];
  };
  std::printf(
      "wake-up lateness of a 10 ms sleep over %d s (%zu sleeps): median %.2f ms, 99 %% within %.2f ms, "
      "worst %.2f ms\n",
      seconds, late_ms.size(), at(0.5), at(0.99), late_ms.back());
  return 0;
}
