// Writes small animated GIFs for tests (Qt reads GIF but cannot write it). Frames are whole-picture, with a
// palette of at most 256 colours, and their pixels are stored as LZW literals only, a clear code every 200
// of them, so the codes stay 9 bits wide: big files, but an encoder short enough to trust by reading.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace heartstage::fixtures {

struct GifFrame {
  // Palette indices, row by row, width x height of the picture.
  std::vector<std::uint8_t> indices;
  int delay_centiseconds = 10;
  // The palette index drawn as transparent in this frame, if any.
  std::optional<std::uint8_t> transparent;
};

struct GifPicture {
  int width = 0, height = 0;
  // 0xRRGGBB each.
  std::vector<std::uint32_t> palette;
  std::vector<GifFrame> frames;
  // Plays after the first (0 = for ever), written as the NETSCAPE2.0 extension; none: play once.
  std::optional<int> loop_count;
};

inline std::vector<std::uint8_t> EncodeGif(const GifPicture& picture) {
  std::vector<std::uint8_t> out;
  const auto byte = [&](int value) { out.push_back(static_cast<std::uint8_t>(value)); };
  const auto word = [&](int value) {
    byte(value & 0xFF);
    byte((value >> 8) & 0xFF);
  };
  for (char c : std::string_view("GIF89a")) byte(c);
  word(picture.width);
  word(picture.height);
  byte(0xF7);  // a global palette of 256 entries
  byte(0);
  byte(0);
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t rgb = i < static_cast<int>(picture.palette.size()) ? picture.palette[i] : 0;
    byte((rgb >> 16) & 0xFF);
    byte((rgb >> 8) & 0xFF);
    byte(rgb & 0xFF);
  }
  if (picture.loop_count) {
    byte(0x21);
    byte(0xFF);
    byte(11);
    for (char c : std::string_view("NETSCAPE2.0")) byte(c);
    byte(3);
    byte(1);
    word(*picture.loop_count);
    byte(0);
  }
  for (const GifFrame& frame : picture.frames) {
    byte(0x21);  // graphic control: leave the frame in place, its delay, its transparent index
    byte(0xF9);
    byte(4);
    byte((1 << 2) | (frame.transparent ? 1 : 0));
    word(frame.delay_centiseconds);
    byte(frame.transparent.value_or(0));
    byte(0);
    byte(0x2C);  // the frame covers the whole picture
    word(0);
    word(0);
    word(picture.width);
    word(picture.height);
    byte(0);
    byte(8);  // minimum code size: clear = 256, end = 257
    std::vector<std::uint8_t> data;
    std::uint32_t bits = 0;
    int bit_count = 0;
    const auto code = [&](int value) {
      bits |= static_cast<std::uint32_t>(value) << bit_count;
      bit_count += 9;
      while (bit_count >= 8) {
        data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        bits >>= 8;
        bit_count -= 8;
      }
    };
    for (std::size_t i = 0; i < frame.indices.size(); ++i) {
      if (i % 200 == 0) code(256);
      code(frame.indices[i]);
    }
    code(257);
    if (bit_count > 0) data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::size_t length = std::min<std::size_t>(255, data.size() - at);
      byte(static_cast<int>(length));
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    byte(0);
  }
  byte(0x3B);
  return out;
}

}  // namespace heartstage::fixtures
