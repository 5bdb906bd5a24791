// What one frame of a background that changes everywhere costs to draw, against the least it could cost:
// writing every pixel of the screen once (what any program must do to show a new full-screen frame, before
// the X server copies it to the screen). Times, per frame, our bilinear stretch of a 480 x 270 picture over
// the whole screen, and filling the same screen-sized rows with a constant, for each screen size given.
// Usage: stretch_bench [WIDTHxHEIGHT...]   (default 1366x768 1920x1080 3840x2160)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/stretch.h"

using namespace heartstage::platform;
using Clock = std::chrono::steady_clock;

namespace {

// The median of `repeats` timings of `work`, in milliseconds.
template <typename Work>
double MedianMilliseconds(int repeats, Work work) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> sizes(argv + 1, argv + argc);
  if (sizes.empty()) sizes = {"1366x768", "1920x1080", "3840x2160"};
  constexpr int kSourceWidth = 480;
  constexpr int kSourceHeight = 270;
  std::mt19937 generator(1);
  std::vector<std::uint32_t> source(kSourceWidth * kSourceHeight);
  for (std::uint32_t& pixel : source) pixel = 0xFF000000U | (generator() & 0xFFFFFFU);
  for (const std::string& size : sizes) {
    int width = 0;
    int height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
      std::fprintf(stderr, "stretch_bench: not a size: %s\n", size.c_str());
      return 64;
    }
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(width) * height);
    stretch::Stretch stretch(kSourceWidth, kSourceHeight, width, height);
    const animation::PixelRows picture{source.data(), kSourceWidth, kSourceHeight, kSourceWidth};
    const animation::WritablePixelRows rows{screen.data(), width, height, width};
    const double stretched = MedianMilliseconds(31, [&] {
      stretch.Draw(picture, {0, 0, width, height}, rows);
    });
    std::uint32_t colour = 0;
    const double filled = MedianMilliseconds(31, [&] { std::fill(screen.begin(), screen.end(), ++colour); });
    std::printf(
        "%s: stretch %.2f ms a frame, writing the frame alone %.2f ms (%.1fx); at 10 frames a second "
        "%.1f %% and %.1f %% of a core\n",
        size.c_str(), stretched, filled, stretched / filled, stretched, filled);
  }
  return 0;
}
