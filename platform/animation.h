// The arithmetic of an animated picture that is kept as its changes: which parts of a frame differ from the
// frame before, the pixels that turn one into the other, which screen pixels of a stretched picture must be
// repainted for them, how long a frame stays and when the animation plays again. Plain numbers and pixel
// rows only, so that the picture box's widget does the drawing and this part can be tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace heartstage::platform::animation {

// A rectangle of pixels or of tiles: `width` columns from `left`, `height` rows from `top`.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Rows of 32-bit pixels: row y begins `stride` pixels after row y - 1 (a stride may exceed the width).
struct PixelRows {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
  const std::uint32_t* Row(int y) const { return pixels + y * stride; }
};

struct WritablePixelRows {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
  std::uint32_t* Row(int y) const { return pixels + y * stride; }
  operator PixelRows() const { return {pixels, width, height, stride}; }
};

// The picture is cut into tiles of this many pixels square. Each tile owns the screen pixels whose sampling
// point falls in it (its cell), which then read the tile and the pixels next to it. Small tiles filter
// little unchanged picture again (the sample show changes 1.5 % of its pixels a frame, in small spots); big
// ones keep the areas few, each of which costs a clip and a draw call.
inline constexpr int kTile = 6;

// A frame of an animation: the areas of the picture that differ from the frame before it, with their
// pixels one area after the other, row by row; and the runs of tiles (in tile units) whose screen cells
// must be repainted.
struct Frame {
  int delay_ms = 0;
  std::vector<Rect> areas;
  std::vector<std::uint32_t> pixels;
  std::vector<Rect> repaint;
};

// A frame without a delay would keep a core busy redrawing: every frame stays at least 10 ms.
int DelayOf(int milliseconds);

// Runs of marked tiles (`marked` holds `rows` rows of `columns` tiles), row of tiles by row of tiles, left to
// right, in tile units: each run is one tile high.
std::vector<Rect> Runs(const std::vector<bool>& marked, int columns, int rows);

// What turns `before` into `after` (of the same size): the tiles that differ, and the tiles whose cells
// read a changed pixel, which are those within one pixel of it.
Frame Changes(PixelRows before, PixelRows after, int delay_ms);

// Writes the frame's areas into `picture`, which then shows the frame.
void ApplyChanges(const Frame& frame, WritablePixelRows picture);

// The first screen pixel (of `screen_length`) whose sampling point, (x + 0.5) * source / screen, lies at
// or beyond the picture position `edge` (of `source_length`).
int CellStart(int edge, int source_length, int screen_length);

// The screen cells of a run of tiles of a picture of `source_width` x `source_height` stretched over a screen
// area of `screen_width` x `screen_height`.
Rect ScreenCells(const Rect& tiles, int source_width, int source_height, int screen_width, int screen_height);

// Whether the animation plays again once a play has ended, using one of `loops_left` up if so. As QMovie
// counts, `loops_left` is the number of plays still to come after the one under way, -1 for ever.
bool PlaysAgain(int& loops_left);

// The frame to show after `current` of `frame_count` once every frame is known; nullopt when the animation
// has ended. A wrap back to the first frame uses a loop up (PlaysAgain).
std::optional<std::size_t> FrameAfter(std::size_t current, std::size_t frame_count, int& loops_left);

// The memory a frame's changes hold, in bytes.
std::size_t BytesHeld(const Frame& frame);

}  // namespace heartstage::platform::animation
