// Fuzzes the animation arithmetic over the frames Qt decodes of a GIF, played as the background's picture
// box plays it: the first frame whole, each further frame as its changes from the one before
// (NextFrameChanges), written into the picture on show (ApplyChanges); once every frame is known, the first
// frame as its changes from the last, and the frames in turn as FrameAfter picks them. Input: a GIF file's
// bytes. GIFs announcing more than 256 x 256 pixels or more than 64 frames are passed over so that inputs
// stay cheap; the decoder's allocation limit is lowered to match.
//
// Whatever the bytes, nothing crashes, and for every frame played:
// - after its changes are applied, the picture on show equals the frame as a second reader decodes it, pixel
//   for pixel (the first frame again after the last, as the picture was at the start);
// - every area lies inside the picture, and its pixels are exactly those the areas hold;
// - every pixel that differs from the frame before lies in a tile of a repaint run, and every run lies in
//   the picture's tiles; its screen cells lie inside the screen, for screens larger and smaller than the
//   picture;
// - every delay is at least 10 ms;
// - FrameAfter stays below the number of frames and ends only when the loops are used up.
// The checker's account of the same bytes (MeasureAnimation) then tells the frames, delays and plays found
// here, and repaints a finite, non-negative share of the screen.
#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "fuzz_check.h"
#include "gui_session.h"
#include "platform/animation.h"
#include "platform/inspection.h"
#include "platform/pictures.h"

namespace heartstage::fuzz {
namespace {

namespace animation = platform::animation;
namespace internal = platform::internal;

constexpr int kLargestSide = 256;
constexpr int kMostFrames = 64;
constexpr int kAllocationLimitMb = 1;
constexpr int kScreens[][2] = {{1920, 1080}, {1366, 768}, {256, 256}, {97, 31}, {1, 1}};

bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  const auto row_bytes = static_cast<std::size_t>(a.width()) * 4;
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), row_bytes) != 0) return false;
  }
  return true;
}

int TilesAcross(int pixels) {
  return (pixels + animation::kTile - 1) / animation::kTile;
}

// Checks a frame's areas, repaint runs and delay against the pictures before and after it.
void CheckFrame(const animation::Frame& frame, const QImage& before, const QImage& after) {
  const int width = after.width();
  const int height = after.height();
  Require(frame.delay_ms >= 10, "every frame stays at least 10 ms");
  std::size_t area_pixels = 0;
  for (const animation::Rect& area : frame.areas) {
    Require(area.left >= 0 && area.top >= 0 && area.width > 0 && area.height > 0 &&
                area.left + area.width <= width && area.top + area.height <= height,
            "every area lies inside the picture");
    area_pixels += static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
  }
  Require(area_pixels == frame.pixels.size(), "the areas hold exactly the frame's pixels");

  const int columns = TilesAcross(width);
  const int rows = TilesAcross(height);
  std::vector<bool> marked(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (const animation::Rect& run : frame.repaint) {
    Require(run.left >= 0 && run.top >= 0 && run.width > 0 && run.height == 1 &&
                run.left + run.width <= columns && run.top < rows,
            "every repaint run is one row of the picture's tiles");
    for (int column = run.left; column < run.left + run.width; ++column)
      marked[static_cast<std::size_t>(run.top) * columns + column] = true;
    for (const auto& screen : kScreens) {
      const animation::Rect cells = animation::ScreenCells(run, width, height, screen[0], screen[1]);
      Require(cells.left >= 0 && cells.top >= 0 && cells.width >= 0 && cells.height >= 0 &&
                  cells.left + cells.width <= screen[0] && cells.top + cells.height <= screen[1],
              "every repaint run's screen cells lie inside the screen");
    }
  }
  for (int y = 0; y < height; ++y) {
    const auto* old_row = reinterpret_cast<const std::uint32_t*>(before.constScanLine(y));
    const auto* new_row = reinterpret_cast<const std::uint32_t*>(after.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (old_row[x] == new_row[x]) continue;
      const std::size_t tile = static_cast<std::size_t>(y / animation::kTile) * columns +
                               static_cast<std::size_t>(x / animation::kTile);
      Require(marked[tile], "every changed pixel's tile is repainted");
    }
  }
}

// A frame's changes written into a copy of the picture on show, which then must be `expected`.
QImage Applied(const animation::Frame& frame, const QImage& shown, const QImage& expected) {
  QImage copy = shown.copy();
  animation::ApplyChanges(frame, internal::WritableRowsOf(copy));
  Require(SamePixels(copy, expected), "after its changes the picture on show equals the decoded frame");
  CheckFrame(frame, shown, copy);
  return copy;
}

// Passes over inputs that are no GIF or announce a picture larger than the targets' bound.
bool SmallGif(const std::uint8_t* data, std::size_t size) {
  if (size < 10 || std::memcmp(data, "GIF8", 4) != 0) return false;
  const int width = data[6] | data[7] << 8;
  const int height = data[8] | data[9] << 8;
  return width <= kLargestSide && height <= kLargestSide;
}

}  // namespace
}  // namespace heartstage::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  heartstage::fuzz::StartGuiSession(heartstage::fuzz::kAllocationLimitMb);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace heartstage::fuzz;
  if (!SmallGif(data, size)) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The second reader decodes the frames on its own, as the reference the changes must reproduce.
  QBuffer reference_buffer(&bytes);
  reference_buffer.open(QIODevice::ReadOnly);
  QImageReader reference_reader(&reference_buffer);

  // As the picture box opens a picture.
  const bool animated = reader.supportsAnimation() && reader.imageCount() != 1;
  if (reader.imageCount() > kMostFrames) return 0;
  const QImage first = internal::Premultiplied(reader.read());
  if (first.isNull()) return 0;
  std::vector<QImage> expected = {internal::Premultiplied(reference_reader.read())};
  Require(SamePixels(expected.front(), first), "both readers decode the same first frame");
  QImage shown = first.copy();
  if (!internal::HasTransparency(first)) shown.reinterpretAsFormat(QImage::Format_RGB32);
  if (!animated) return 0;
  std::vector<animation::Frame> frames = {{animation::DelayOf(reader.nextImageDelay()), {}, {}, {}}};
  Require(frames.front().delay_ms >= 10, "every frame stays at least 10 ms");

  // The first round: each frame as it is decoded.
  while (frames.size() < static_cast<std::size_t>(kMostFrames)) {
    std::optional<animation::Frame> frame = internal::NextFrameChanges(reader, shown);
    if (!frame) break;
    const QImage decoded = internal::Premultiplied(reference_reader.read());
    Require(!decoded.isNull(), "the reference decodes every frame the picture box decodes");
    shown = Applied(*frame, shown, decoded);
    expected.push_back(decoded);
    frames.push_back(std::move(*frame));
  }
  if (frames.size() < 2) return 0;
  frames.front() =
      animation::Changes(internal::RowsOf(shown), internal::RowsOf(first), frames.front().delay_ms);

  // Further rounds, as FrameAfter picks the frames, from the last frame of the first round.
  int loops_left = reader.loopCount();
  const int loops_at_start = loops_left;
  std::size_t current = frames.size() - 1;
  int wraps = 0;
  for (std::size_t step = 0; step < 3 * frames.size(); ++step) {
    const int loops_before = loops_left;
    const std::optional<std::size_t> next = animation::FrameAfter(current, frames.size(), loops_left);
    if (!next) {
      Require(current == frames.size() - 1 && loops_before == 0, "an animation ends after its last loop");
      break;
    }
    Require(*next < frames.size(), "FrameAfter stays in range");
    Require(*next == (current + 1) % frames.size(), "FrameAfter picks the next frame");
    if (*next == 0) ++wraps;
    Require(loops_left == (loops_before > 0 && *next == 0 ? loops_before - 1 : loops_before),
            "a wrap to the first frame uses up one loop");
    shown = Applied(frames[*next], shown, expected[*next]);
    current = *next;
  }
  Require(loops_at_start < 0 || wraps <= loops_at_start, "no more wraps than the loops announced");

  if (frames.size() >= static_cast<std::size_t>(kMostFrames)) return 0;
  const heartstage::ByteBuffer file(data, data + size);
  const auto facts = heartstage::platform::MeasureAnimation(file, kScreens[0][0], kScreens[0][1]);
  const auto [shortest, longest] = std::minmax_element(
      frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.delay_ms < b.delay_ms; });
  std::int64_t loop_ms = 0;
  for (const animation::Frame& frame : frames) loop_ms += frame.delay_ms;
  Require(facts.frames == static_cast<int>(frames.size()) && facts.shortest_delay_ms == shortest->delay_ms &&
              facts.longest_delay_ms == longest->delay_ms && facts.loop_ms == loop_ms,
          "the checker tells the frames and delays the picture box plays");
  Require(facts.plays == (loops_at_start < 0 ? 0 : loops_at_start + 1), "the checker tells the plays");
  Require(std::isfinite(facts.screens_a_loop) && facts.screens_a_loop >= 0 &&
              std::isfinite(facts.screens_a_second) && facts.screens_a_second >= 0,
          "the checker's repainted share of the screen is a finite, non-negative number");
  return 0;
}
