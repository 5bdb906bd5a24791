// The animated picture's arithmetic: the tiles a frame changes and the pixels it carries, the tiles whose
// screen cells must be repainted (one pixel around a change, cut at the picture's edges), that replaying the
// changes gives every frame back exactly, the screen cells of tiles at any stretch, delays and loop counts.
#include "platform/animation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace heartstage::platform::animation {

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "{" << rect.left << ", " << rect.top << ", " << rect.width << " x " << rect.height << "}";
}

namespace {

// A picture held with a stride wider than its rows, so that a step over a row that forgot the stride shows.
class Picture {
 public:
  static constexpr int kPadding = 3;

  Picture(int width, int height, std::uint32_t fill = 0)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>((width + kPadding) * height), fill) {}

  std::uint32_t& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * (width_ + kPadding) + x)]; }
  std::uint32_t At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y * (width_ + kPadding) + x)];
  }
  PixelRows Rows() const { return {pixels_.data(), width_, height_, width_ + kPadding}; }
  WritablePixelRows WritableRows() { return {pixels_.data(), width_, height_, width_ + kPadding}; }

  // Equal in every pixel of the picture; the padding does not count.
  bool SameAs(const Picture& other) const {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (At(x, y) != other.At(x, y)) return false;
      }
    }
    return true;
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

// Pixels that tell their place: any two differ.
std::uint32_t Marker(int x, int y) {
  return 0xFF000000u | static_cast<std::uint32_t>(y << 12 | x);
}

TEST(AnimationRunsTest, MarkedTilesBecomeRunsRowByRowLeftToRight) {
  struct Case {
    const char* what;
    int columns;
    std::vector<bool> marked;
    std::vector<Rect> runs;
  } cases[] = {
      {"nothing", 3, {0, 0, 0, 0, 0, 0}, {}},
      {"one tile", 3, {0, 1, 0, 0, 0, 0}, {{1, 0, 1, 1}}},
      {"a run to the row's end", 3, {0, 1, 1, 0, 0, 0}, {{1, 0, 2, 1}}},
      {"a whole row", 3, {0, 0, 0, 1, 1, 1}, {{0, 1, 3, 1}}},
      {"two runs in a row", 4, {1, 0, 1, 1}, {{0, 0, 1, 1}, {2, 0, 2, 1}}},
      {"runs never reach into the next row", 2, {0, 1, 1, 0}, {{1, 0, 1, 1}, {0, 1, 1, 1}}},
      {"one tile high even when stacked", 2, {1, 1, 1, 1}, {{0, 0, 2, 1}, {0, 1, 2, 1}}},
  };
  for (const Case& c : cases) {
    const int rows = static_cast<int>(c.marked.size()) / c.columns;
    EXPECT_EQ(Runs(c.marked, c.columns, rows), c.runs) << c.what;
  }
}

// The picture is 14 x 9: three columns of tiles, the last 2 pixels wide, and two rows, the last 3 high.
TEST(AnimationChangesTest, ChangedTilesCarryTheirPixelsAndTheTilesAroundAreRepainted) {
  constexpr int kWidth = 14, kHeight = 9;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;
    std::vector<Rect> areas;    // in pixels
    std::vector<Rect> repaint;  // in tiles
  } cases[] = {
      {"nothing changed", {}, {}, {}},
      {"inside a tile", {{8, 2}}, {{6, 0, 6, 6}}, {{1, 0, 1, 1}}},
      {"at a tile's left edge: the tile on the left reads it", {{6, 2}}, {{6, 0, 6, 6}}, {{0, 0, 2, 1}}},
      {"at a tile's right edge", {{11, 2}}, {{6, 0, 6, 6}}, {{1, 0, 2, 1}}},
      {"at a tile's bottom edge", {{8, 5}}, {{6, 0, 6, 6}}, {{1, 0, 1, 1}, {1, 1, 1, 1}}},
      {"at a tile's corner: four tiles read it", {{6, 6}}, {{6, 6, 6, 3}}, {{0, 0, 2, 1}, {0, 1, 2, 1}}},
      {"the picture's first pixel", {{0, 0}}, {{0, 0, 6, 6}}, {{0, 0, 1, 1}}},
      {"the picture's last pixel, in a part tile", {{13, 8}}, {{12, 6, 2, 3}}, {{2, 1, 1, 1}}},
      {"the last column's first pixel", {{12, 0}}, {{12, 0, 2, 6}}, {{1, 0, 2, 1}}},
      {"neighbouring tiles make one area", {{1, 1}, {7, 1}}, {{0, 0, 12, 6}}, {{0, 0, 2, 1}}},
      {"a run reaching the picture's edge is cut there", {{7, 7}, {13, 7}}, {{6, 6, 8, 3}}, {{1, 1, 2, 1}}},
      {"separate tiles stay apart",
       {{0, 7}, {13, 1}},
       {{12, 0, 2, 6}, {0, 6, 6, 3}},
       {{2, 0, 1, 1}, {0, 1, 1, 1}}},
  };
  for (const Case& c : cases) {
    // Unchanged pixels that differ from each other, so that an area carried from the wrong place shows.
    Picture before(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) before.At(x, y) = Marker(x, y);
    }
    Picture after = before;
    for (const auto& [x, y] : c.changed) after.At(x, y) = ~before.At(x, y);
    const Frame frame = Changes(before.Rows(), after.Rows(), 40);
    EXPECT_EQ(frame.delay_ms, 40);
    EXPECT_EQ(frame.areas, c.areas) << c.what;
    EXPECT_EQ(frame.repaint, c.repaint) << c.what;
    std::vector<std::uint32_t> pixels;
    for (const Rect& area : c.areas) {
      for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) pixels.push_back(after.At(x, y));
      }
    }
    EXPECT_EQ(frame.pixels, pixels) << c.what;
  }
}

// Pixel by pixel, as the rule says: every changed pixel marks its own tile as changed and the tiles of the
// nine pixels around it (those in the picture) as read.
std::vector<bool> ReadTilesOneByOne(const Picture& before, const Picture& after, int width, int height) {
  const int columns = (width + kTile - 1) / kTile;
  const int rows = (height + kTile - 1) / kTile;
  std::vector<bool> read(static_cast<std::size_t>(columns * rows));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (before.At(x, y) == after.At(x, y)) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < width && ny < height)
            read[static_cast<std::size_t>(ny / kTile * columns + nx / kTile)] = true;
        }
      }
    }
  }
  return read;
}

// Scattered changes on pictures of sizes that end in whole and part tiles: the tiles repainted are those the
// rule gives pixel by pixel.
TEST(AnimationChangesTest, RepaintedTilesAreThoseEveryChangedPixelReads) {
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (const auto& [width, height] :
       {std::pair{24, 18}, std::pair{25, 19}, std::pair{29, 13}, std::pair{7, 31}}) {
    for (int round = 0; round < 40; ++round) {
      Picture before(width, height);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) before.At(x, y) = Marker(x, y);
      }
      Picture after = before;
      const int changes = static_cast<int>(next() % 6);
      for (int i = 0; i < changes; ++i) {
        const int x = static_cast<int>(next() % static_cast<std::uint32_t>(width));
        const int y = static_cast<int>(next() % static_cast<std::uint32_t>(height));
        after.At(x, y) = ~before.At(x, y);
      }
      const int columns = (width + kTile - 1) / kTile;
      const int rows = (height + kTile - 1) / kTile;
      EXPECT_EQ(Changes(before.Rows(), after.Rows(), 10).repaint,
                Runs(ReadTilesOneByOne(before, after, width, height), columns, rows))
          << width << " x " << height << ", round " << round;
    }
  }
}

TEST(AnimationChangesTest, ReplayingTheChangesGivesEveryFrameBackAndWrapsToTheFirst) {
  // Frames of 20 x 13 (part tiles in both directions) that change single pixels, blocks, an edge and all.
  constexpr int kWidth = 20, kHeight = 13;
  std::vector<Picture> frames(5, Picture(kWidth, kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) frames[0].At(x, y) = Marker(x, y);
  }
  frames[1] = frames[0];
  frames[1].At(0, 0) = 1;
  frames[1].At(19, 12) = 2;
  frames[1].At(7, 6) = 3;
  frames[2] = frames[1];
  for (int y = 3; y < 10; ++y) {
    for (int x = 4; x < 15; ++x) frames[2].At(x, y) = 4;
  }
  frames[3] = frames[2];
  for (int y = 0; y < kHeight; ++y) frames[3].At(19, y) = 5;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) frames[4].At(x, y) = Marker(y, x);
  }

  std::vector<Frame> changes;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    changes.push_back(Changes(frames[i].Rows(), frames[(i + 1) % frames.size()].Rows(), 10));
  }
  Picture shown = frames[0];
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      ApplyChanges(changes[i], shown.WritableRows());
      const std::size_t next = (i + 1) % frames.size();
      EXPECT_TRUE(shown.SameAs(frames[next])) << "round " << round << ", frame " << next;
    }
  }
  // A frame changed in a few spots carries only their tiles: two whole ones and the 2 x 1 corner tile.
  EXPECT_EQ(changes[0].pixels.size(), 2u * kTile * kTile + 2 * 1);
}

// Which tile the screen pixel x samples when `source` picture pixels are stretched over `screen` pixels.
int SampledTile(int x, int source, int screen) {
  const std::int64_t sample = (2 * static_cast<std::int64_t>(x) + 1) * source / (2 * screen);
  return static_cast<int>(sample) / kTile;
}

TEST(AnimationCellsTest, EveryScreenPixelBelongsToTheCellOfTheTileItSamples) {
  const std::pair<int, int> stretches[] = {
      {7, 20}, {13, 40}, {12, 12}, {6, 5}, {40, 13}, {500, 1920}, {1920, 1366}, {100, 7}, {1, 9},
  };
  for (const auto& [source, screen] : stretches) {
    const int tiles = (source + kTile - 1) / kTile;
    std::vector<int> owners(static_cast<std::size_t>(screen), 0);
    for (int tile = 0; tile < tiles; ++tile) {
      // Columns along x and rows along y follow the same rule.
      const Rect across = ScreenCells({tile, 0, 1, 1}, source, 1, screen, 1);
      const Rect down = ScreenCells({0, tile, 1, 1}, 1, source, 1, screen);
      EXPECT_EQ(across.left, down.top);
      EXPECT_EQ(across.width, down.height);
      for (int x = 0; x < screen; ++x) {
        const bool inside = x >= across.left && x < across.left + across.width;
        EXPECT_EQ(inside, SampledTile(x, source, screen) == tile)
            << "pixel " << x << ", tile " << tile << ", " << source << " over " << screen;
        owners[static_cast<std::size_t>(x)] += inside;
      }
    }
    for (int x = 0; x < screen; ++x) {
      EXPECT_EQ(owners[static_cast<std::size_t>(x)], 1)
          << "pixel " << x << ", " << source << " over " << screen;
    }
  }
}

TEST(AnimationCellsTest, ARunsCellsAreItsTilesCellsTogether) {
  // 40 x 26 picture over 97 x 211: a run of tiles 2 to 5 in row 3.
  const Rect run = ScreenCells({2, 3, 4, 1}, 40, 26, 97, 211);
  const Rect first = ScreenCells({2, 3, 1, 1}, 40, 26, 97, 211);
  const Rect last = ScreenCells({5, 3, 1, 1}, 40, 26, 97, 211);
  EXPECT_EQ(run.left, first.left);
  EXPECT_EQ(run.left + run.width, last.left + last.width);
  EXPECT_EQ(run.top, first.top);
  EXPECT_EQ(run.height, first.height);
  // The last column's and row's cells reach the screen's edges.
  const Rect corner = ScreenCells({6, 4, 1, 1}, 40, 26, 97, 211);
  EXPECT_EQ(corner.left + corner.width, 97);
  EXPECT_EQ(corner.top + corner.height, 211);
}

TEST(AnimationCellsTest, CellStartRoundsTheSamplingPointUp) {
  struct Case {
    int edge, source, screen, start;
  } cases[] = {
      {0, 10, 30, 0},    // the first pixel's point lies past 0
      {6, 12, 12, 6},    // one to one
      {6, 12, 24, 12},   // pixel 12 samples 6.25, pixel 11 samples 5.75
      {6, 12, 25, 12},   // pixel 12 samples 6 exactly: a point on the edge belongs to the tile after it
      {6, 24, 12, 3},    // pixel 3 samples 7, pixel 2 samples 5
      {6, 24, 8, 2},     // pixel 2 samples 7.5, pixel 1 samples 4.5
      {12, 12, 30, 30},  // at the picture's end: no pixel left
      {1, 1000000, 1920, 0},
      {4000, 5000, 1000000, 800000},  // products beyond 32 bits: pixel 800000 samples 4000.0025
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellStart(c.edge, c.source, c.screen), c.start)
        << c.edge << " of " << c.source << " over " << c.screen;
  }
}

TEST(AnimationTimingTest, EveryFrameStaysAtLeastTenMilliseconds) {
  const std::pair<int, int> cases[] = {{-5, 10}, {0, 10}, {1, 10}, {9, 10}, {10, 10}, {11, 11}, {100, 100}};
  for (const auto& [given, delay] : cases) EXPECT_EQ(DelayOf(given), delay) << given;
}

TEST(AnimationTimingTest, TheLoopCountIsThePlaysAfterTheFirst) {
  constexpr std::size_t kFrames = 3;
  for (const int loop_count : {0, 1, 2, 5}) {
    // The first play has shown frame 0 to the last; each wrap back to frame 0 begins another.
    int loops_left = loop_count;
    std::size_t current = kFrames - 1;
    int plays = 1;
    std::size_t shown = 0;
    while (const std::optional<std::size_t> next = FrameAfter(current, kFrames, loops_left)) {
      if (*next == 0) ++plays;
      EXPECT_EQ(*next, (current + 1) % kFrames);
      current = *next;
      ASSERT_LT(++shown, 100u) << "loop count " << loop_count;
    }
    EXPECT_EQ(plays, loop_count + 1) << "loop count " << loop_count;
    EXPECT_EQ(current, kFrames - 1) << "the animation stops on its last frame";
    EXPECT_EQ(shown, static_cast<std::size_t>(loop_count) * kFrames);
  }
  int forever = -1;
  std::size_t current = kFrames - 1;
  for (int step = 0; step < 1000; ++step) {
    const std::optional<std::size_t> next = FrameAfter(current, kFrames, forever);
    ASSERT_TRUE(next.has_value()) << "step " << step;
    current = *next;
  }
  EXPECT_EQ(forever, -1);
}

}  // namespace
}  // namespace heartstage::platform::animation
