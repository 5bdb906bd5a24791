#include "platform/stretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace heartstage::platform::stretch {
namespace {

using animation::PixelRows;
using animation::Rect;
using animation::WritablePixelRows;

struct Picture {
  int width;
  int height;
  std::vector<std::uint32_t> pixels;

  Picture(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
  PixelRows Rows() const { return {pixels.data(), width, height, width}; }
  WritablePixelRows WritableRows() { return {pixels.data(), width, height, width}; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Opaque pixels of random colour, as a decoded photograph would give.
Picture Noise(int width, int height, std::uint32_t seed) {
  std::mt19937 generator(seed);
  Picture picture(width, height);
  for (std::uint32_t& pixel : picture.pixels) pixel = 0xFF000000U | (generator() & 0xFFFFFFU);
  return picture;
}

int Channel(std::uint32_t pixel, int shift) {
  return static_cast<int>((pixel >> shift) & 0xFF);
}

// The textbook bilinear filter in floating point, sampling at pixel centres, held at the edges.
std::uint32_t Reference(const Picture& source, int screen_width, int screen_height, int x, int y) {
  const auto position = [](int at, int source_length, int screen_length) {
    return std::clamp((at + 0.5) * source_length / screen_length - 0.5, 0.0, source_length - 1.0);
  };
  const double sx = position(x, source.width, screen_width);
  const double sy = position(y, source.height, screen_height);
  const int x0 = static_cast<int>(sx);
  const int y0 = static_cast<int>(sy);
  const int x1 = std::min(x0 + 1, source.width - 1);
  const int y1 = std::min(y0 + 1, source.height - 1);
  const double fx = sx - x0;
  const double fy = sy - y0;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double top = Channel(source.At(x0, y0), shift) * (1 - fx) + Channel(source.At(x1, y0), shift) * fx;
    const double bottom =
        Channel(source.At(x0, y1), shift) * (1 - fx) + Channel(source.At(x1, y1), shift) * fx;
    result |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
  }
  return result;
}

TEST(StretchSamples, SampleAtPixelCentresHeldAtTheEdges) {
  struct Case {
    int source;
    int screen;
    std::vector<Sample> expected;
  };
  const std::vector<Case> cases = {
      // Twice as large: each picture pixel's centre falls between two screen pixels.
      {2, 4, {{0, 1, 0}, {0, 1, 64}, {0, 1, 192}, {1, 1, 0}}},
      // The same size: every screen pixel is its picture pixel.
      {3, 3, {{0, 1, 0}, {1, 2, 0}, {2, 2, 0}}},
      // Half as large: each screen pixel samples midway between two picture pixels.
      {4, 2, {{0, 1, 128}, {2, 3, 128}}},
      // One picture pixel stretched over everything.
      {1, 3, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    const std::vector<Sample> samples = Samples(c.source, c.screen);
    ASSERT_EQ(samples.size(), c.expected.size()) << c.source << " over " << c.screen;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      EXPECT_EQ(samples[i].near, c.expected[i].near) << c.source << " over " << c.screen << ", pixel " << i;
      EXPECT_EQ(samples[i].far, c.expected[i].far) << c.source << " over " << c.screen << ", pixel " << i;
      EXPECT_EQ(samples[i].weight, c.expected[i].weight)
          << c.source << " over " << c.screen << ", pixel " << i;
    }
  }
}

TEST(StretchMix, RowsMixedSeveralAtATimeEqualPixelByPixel) {
  const Picture a = Noise(1001, 1, 1);
  const Picture b = Noise(1001, 1, 2);
  // Rows of every length around the widths of the processor's vectors, starting at every alignment, written
  // through the cache and streamed.
  for (const Writes writes : {Writes::kCached, Writes::kStreamed}) {
    for (std::uint32_t weight : {0U, 1U, 64U, 127U, 128U, 200U, 255U, 256U}) {
      for (int count : {0, 1, 3, 4, 5, 8, 9, 15, 16, 17, 37, 1001}) {
        for (int offset : {0, 1, 2, 3, 5, 7}) {
          std::vector<std::uint32_t> buffer(1020, 0xDEADBEEFU);
          std::uint32_t* out = buffer.data() + offset;
          MixRows(a.pixels.data(), b.pixels.data(), weight, out, count, writes);
          StreamedWritesDone();
          for (int i = 0; i < count; ++i) {
            ASSERT_EQ(out[i], Mix(a.pixels[static_cast<std::size_t>(i)],
                                  b.pixels[static_cast<std::size_t>(i)], weight))
                << (writes == Writes::kStreamed ? "streamed" : "cached") << ", weight " << weight << ", "
                << count << " pixels from " << offset << ", pixel " << i;
          }
          // Nothing before or beyond the row is written.
          for (int i = 0; i < offset; ++i) ASSERT_EQ(buffer[static_cast<std::size_t>(i)], 0xDEADBEEFU);
          ASSERT_EQ(out[count], 0xDEADBEEFU);
        }
      }
    }
  }
  // The ends of the range are the two pixels themselves, white stays white.
  EXPECT_EQ(Mix(0xFF102030U, 0xFFA0B0C0U, 0), 0xFF102030U);
  EXPECT_EQ(Mix(0xFF102030U, 0xFFA0B0C0U, 256), 0xFFA0B0C0U);
  EXPECT_EQ(Mix(0xFFFFFFFFU, 0xFFFFFFFFU, 77), 0xFFFFFFFFU);
}

TEST(StretchDraw, WholeScreenIsTheBilinearFilterToWithinOneLevel) {
  struct Case {
    int source_width, source_height, screen_width, screen_height;
  };
  // The shapes of the show's stretches: a small picture over a larger screen, not a whole multiple of it;
  // exactly four times; the same size; and a picture larger than the screen.
  for (const Case& c :
       {Case{48, 27, 137, 77}, Case{30, 20, 120, 80}, Case{25, 14, 25, 14}, Case{50, 40, 21, 13}}) {
    const Picture source = Noise(c.source_width, c.source_height, 7);
    Picture screen(c.screen_width, c.screen_height);
    Stretch stretch(c.source_width, c.source_height, c.screen_width, c.screen_height);
    stretch.Draw(source.Rows(), {0, 0, c.screen_width, c.screen_height}, screen.WritableRows());
    for (int y = 0; y < c.screen_height; ++y) {
      for (int x = 0; x < c.screen_width; ++x) {
        const std::uint32_t expected = Reference(source, c.screen_width, c.screen_height, x, y);
        for (int shift = 0; shift < 32; shift += 8) {
          ASSERT_LE(std::abs(Channel(screen.At(x, y), shift) - Channel(expected, shift)), 1)
              << c.source_width << "x" << c.source_height << " over " << c.screen_width << "x"
              << c.screen_height << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(StretchDraw, PiecesGiveTheWholeAndNothingOutsideThem) {
  const Picture source = Noise(48, 27, 11);
  // Wide enough for the full-width pieces to be streamed to memory, the narrow ones written through the
  // cache.
  constexpr int kWidth = 600;
  constexpr int kHeight = 113;
  Picture whole(kWidth, kHeight);
  Stretch(48, 27, kWidth, kHeight).Draw(source.Rows(), {0, 0, kWidth, kHeight}, whole.WritableRows());

  // A frame's changes, a button's outline: strips, single rows and columns, the last row and column.
  const std::vector<Rect> pieces = {{0, 0, kWidth, 1},
                                    {10, 1, 50, 30},
                                    {60, 1, 540, 30},
                                    {0, 1, 10, 60},
                                    {10, 31, 1, 30},
                                    {11, 31, 589, 30},
                                    {0, 61, kWidth, 51},
                                    {0, kHeight - 1, kWidth - 1, 1},
                                    {kWidth - 1, kHeight - 1, 1, 1}};
  constexpr std::uint32_t kUntouched = 0x12345678U;
  Picture pieced(kWidth, kHeight, kUntouched);
  Stretch stretch(48, 27, kWidth, kHeight);  // one filter for all pieces, as the picture box keeps it
  for (const Rect& piece : pieces) stretch.Draw(source.Rows(), piece, pieced.WritableRows());
  EXPECT_EQ(pieced.pixels, whole.pixels);

  Picture one_piece(kWidth, kHeight, kUntouched);
  stretch.Draw(source.Rows(), {10, 1, 50, 30}, one_piece.WritableRows());
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= 10 && x < 60 && y >= 1 && y < 31;
      ASSERT_EQ(one_piece.At(x, y), inside ? whole.At(x, y) : kUntouched) << x << "," << y;
    }
  }
}

TEST(StretchDraw, APictureOfAnotherSizeIsNotDrawn) {
  const Picture other = Noise(10, 10, 3);
  Picture screen(40, 40, 0x11111111U);
  Stretch(20, 20, 40, 40).Draw(other.Rows(), {0, 0, 40, 40}, screen.WritableRows());
  EXPECT_TRUE(std::all_of(screen.pixels.begin(), screen.pixels.end(),
                          [](std::uint32_t p) { return p == 0x11111111U; }));
}

}  // namespace
}  // namespace heartstage::platform::stretch
