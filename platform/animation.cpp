#include "platform/animation.h"

#include <algorithm>
#include <cstring>

namespace heartstage::platform::animation {

int DelayOf(int milliseconds) {
  return std::max(milliseconds, 10);
}

std::vector<Rect> Runs(const std::vector<bool>& marked, int columns, int rows) {
  std::vector<Rect> runs;
  for (int row = 0; row < rows; ++row) {
    int start = -1;
    for (int column = 0; column <= columns; ++column) {
      const bool on = column < columns && marked[static_cast<std::size_t>(row * columns + column)];
      if (on && start < 0) start = column;
      if (!on && start >= 0) {
        runs.push_back({start, row, column - start, 1});
        start = -1;
      }
    }
  }
  return runs;
}

Frame Changes(PixelRows before, PixelRows after, int delay_ms) {
  const int columns = (after.width + kTile - 1) / kTile;
  const int rows = (after.height + kTile - 1) / kTile;
  std::vector<bool> changed(static_cast<std::size_t>(columns * rows)), read(changed.size());
  const auto tile = [columns](int column, int row) {
    return static_cast<std::size_t>(row * columns + column);
  };
  // Each row is taken a tile's width at a time. A changed pixel reads into the tiles of the pixels around
  // it: its own, and the next one over where it lies on its tile's edge (the first or last column, the
  // first or last row) and that pixel is in the picture. Every pixel of a row shares the rows it reaches.
  for (int y = 0; y < after.height; ++y) {
    const std::uint32_t* old_row = before.Row(y);
    const std::uint32_t* new_row = after.Row(y);
    const int row = y / kTile;
    const int first_row = y % kTile == 0 && y > 0 ? row - 1 : row;
    const int last_row = y % kTile == kTile - 1 && y + 1 < after.height ? row + 1 : row;
    for (int column = 0; column < columns; ++column) {
      const int left = column * kTile;
      const int right = std::min(left + kTile, after.width);
      if (std::memcmp(old_row + left, new_row + left, static_cast<std::size_t>(right - left) * 4) == 0)
        continue;
      changed[tile(column, row)] = true;
      const int first_column = column > 0 && old_row[left] != new_row[left] ? column - 1 : column;
      const int last_column =
          right - left == kTile && right < after.width && old_row[right - 1] != new_row[right - 1]
              ? column + 1
              : column;
      for (int r = first_row; r <= last_row; ++r) {
        for (int c = first_column; c <= last_column; ++c) read[tile(c, r)] = true;
      }
    }
  }
  Frame frame{delay_ms, {}, {}, Runs(read, columns, rows)};
  std::size_t changed_pixels = 0;
  for (const Rect& tiles : Runs(changed, columns, rows)) {
    // The tiles of the last column and row may reach beyond the picture.
    const int left = tiles.left * kTile;
    const int top = tiles.top * kTile;
    const Rect area{left, top, std::min(left + tiles.width * kTile, after.width) - left,
                    std::min(top + kTile, after.height) - top};
    frame.areas.push_back(area);
    changed_pixels += static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
  }
  // Reserved at their exact size: grown as they come, a frame that changes everywhere would hold up to twice
  // its pixels for a moment.
  frame.pixels.reserve(changed_pixels);
  for (const Rect& area : frame.areas) {
    for (int y = area.top; y < area.top + area.height; ++y) {
      const std::uint32_t* row = after.Row(y) + area.left;
      frame.pixels.insert(frame.pixels.end(), row, row + area.width);
    }
  }
  return frame;
}

void ApplyChanges(const Frame& frame, WritablePixelRows picture) {
  const std::uint32_t* pixels = frame.pixels.data();
  for (const Rect& area : frame.areas) {
    for (int y = area.top; y < area.top + area.height; ++y) {
      std::memcpy(picture.Row(y) + area.left, pixels, static_cast<std::size_t>(area.width) * sizeof(*pixels));
      pixels += area.width;
    }
  }
}

int CellStart(int edge, int source_length, int screen_length) {
  const std::int64_t twice = 2 * static_cast<std::int64_t>(edge) * screen_length - source_length;
  if (twice <= 0) return 0;
  return static_cast<int>(
      std::min<std::int64_t>(screen_length, (twice + 2 * source_length - 1) / (2 * source_length)));
}

Rect ScreenCells(const Rect& tiles, int source_width, int source_height, int screen_width,
                 int screen_height) {
  // Past the picture's last pixel there is no sampling point left: the last tile's cells reach the edge.
  const auto edge = [](int tile, int source_length, int screen_length) {
    return tile * kTile >= source_length ? screen_length
                                         : CellStart(tile * kTile, source_length, screen_length);
  };
  const int left = edge(tiles.left, source_width, screen_width);
  const int right = edge(tiles.left + tiles.width, source_width, screen_width);
  const int top = edge(tiles.top, source_height, screen_height);
  const int bottom = edge(tiles.top + tiles.height, source_height, screen_height);
  return {left, top, right - left, bottom - top};
}

bool PlaysAgain(int& loops_left) {
  if (loops_left == 0) return false;
  if (loops_left > 0) --loops_left;
  return true;
}

std::optional<std::size_t> FrameAfter(std::size_t current, std::size_t frame_count, int& loops_left) {
  const std::size_t next = current + 1;
  if (next < frame_count) return next;
  if (!PlaysAgain(loops_left)) return std::nullopt;
  return 0;
}

std::size_t BytesHeld(const Frame& frame) {
  return sizeof(Frame) + frame.pixels.capacity() * sizeof(std::uint32_t) +
         (frame.areas.capacity() + frame.repaint.capacity()) * sizeof(Rect);
}

}  // namespace heartstage::platform::animation
