// A picture stretched over a screen area with a bilinear filter, computed by us rather than by Qt's painter:
// the picture and the area keep their sizes for the life of the stage, so where each screen column and row
// samples the picture is worked out once, and each frame then costs one pass across the picture's rows
// (horizontal) and one blend of two such rows per screen row (vertical, four pixels at a time). Plain pixel
// rows only, so that it can be tested on its own; the picture box hands it the backing store's pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation.h"

namespace heartstage::platform::stretch {

// Where one screen column (or row) samples the picture: between picture pixels `near` and `far` (the same
// pixel at the edges), `weight` 256ths of the way to `far`.
struct Sample {
  int near = 0;
  int far = 0;
  std::uint32_t weight = 0;
};

// The samples of `screen_length` screen pixels over `source_length` picture pixels: screen pixel x samples
// the picture at (x + 0.5) * source / screen - 0.5, held to the picture's first and last pixel.
std::vector<Sample> Samples(int source_length, int screen_length);

// Two 32-bit pixels mixed channel by channel, `weight` (0 to 256) 256ths of the way from `a` to `b`, rounded.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t red_blue =
      (((a & 0x00FF00FFU) * keep + (b & 0x00FF00FFU) * weight + 0x00800080U) >> 8) & 0x00FF00FFU;
  const std::uint32_t alpha_green =
      (((a >> 8) & 0x00FF00FFU) * keep + ((b >> 8) & 0x00FF00FFU) * weight + 0x00800080U) & 0xFF00FF00U;
  return red_blue | alpha_green;
}

// How a row's pixels are written: through the cache, or streamed past it to memory. A whole screen of pixels
// does not fit in the cache, and a cached write first reads what it overwrites; streamed, a frame costs its
// writes alone. Small areas are better cached.
enum class Writes { kCached, kStreamed };

// `count` pixels of `out` as Mix(a[i], b[i], weight); several at a time where the processor allows. After
// streamed writes, StreamedWritesDone before anyone else reads them.
void MixRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight, std::uint32_t* out,
             int count, Writes writes = Writes::kCached);
void StreamedWritesDone();

class Stretch {
 public:
  Stretch(int source_width, int source_height, int screen_width, int screen_height);

  // True when this stretch is the one of a picture and a screen area of these sizes.
  bool Fits(int source_width, int source_height, int screen_width, int screen_height) const {
    return source_width == source_width_ && source_height == source_height_ &&
           screen_width == static_cast<int>(column_near_.size()) &&
           screen_height == static_cast<int>(rows_.size());
  }

  // Writes the stretched `source` (of the size given at construction) into `area` of `screen`, whose row 0
  // and column 0 are the stretched picture's top-left pixel. `area` must lie within the screen size. The
  // pixels written are the same whatever the area: drawing a screen in pieces gives the whole.
  void Draw(animation::PixelRows source, const animation::Rect& area, animation::WritablePixelRows screen);

 private:
  // One picture row filtered across the area's columns, kept while screen rows still need it.
  void FilterRow(animation::PixelRows source, int row, int left, int width, std::vector<std::uint32_t>& out);

  int source_width_;
  int source_height_;
  std::vector<Sample> rows_;
  // The columns' samples as three arrays, for reading eight columns at once.
  std::vector<std::int32_t> column_near_;
  std::vector<std::int32_t> column_far_;
  std::vector<std::int32_t> column_weight_;
  std::vector<std::uint32_t> upper_;
  std::vector<std::uint32_t> lower_;
};

}  // namespace heartstage::platform::stretch
