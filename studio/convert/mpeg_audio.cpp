#include "studio/convert/mpeg_audio.h"

#include <cstdint>

namespace heartstage::studio::internal {

namespace {

struct FrameHeader {
  int version = 0;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5, as the header's bits say
  int sample_rate = 0;
  int length = 0;  // bytes, header included
};

// A layer III frame header at `at`, or length 0.
FrameHeader ReadHeader(const std::uint8_t* at) {
  FrameHeader header;
  if (at[0] != 0xFF || (at[1] & 0xE0) != 0xE0) return header;
  const int version = (at[1] >> 3) & 3;
  const int layer = (at[1] >> 1) & 3;
  const int bitrate_index = at[2] >> 4;
  const int rate_index = (at[2] >> 2) & 3;
  const int padding = (at[2] >> 1) & 1;
  // Layer III only (layer bits 01); free bit rates cannot be measured without the next frame, and no
  // encoder of songs writes them.
  if (version == 1 || layer != 1 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3)
    return header;
  static constexpr int kMpeg1Kbps[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr int kMpeg2Kbps[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static constexpr int kRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int kbps = mpeg1 ? kMpeg1Kbps[bitrate_index] : kMpeg2Kbps[bitrate_index];
  header.version = version;
  header.sample_rate = kRates[rate_index] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  header.length = (mpeg1 ? 144 : 72) * kbps * 1000 / header.sample_rate + padding;
  return header;
}

// Whether frames begin near the start of `window`, the file's bytes after its tags; `whole` says whether the
// window reaches the file's end, so that a short file's last frame may end exactly where the file does.
bool FramesFollow(const QByteArray& window, bool whole) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(window.constData());
  const qsizetype size = window.size();
  // A few frames in a row with the same version and rate: one sync word alone turns up in any file.
  constexpr int kFramesInARow = 4;
  constexpr qsizetype kSearch = 64 * 1024;  // junk or padding an encoder may leave before the first frame
  for (qsizetype start = 0; start < kSearch && size - start >= 4; ++start) {
    const FrameHeader first = ReadHeader(bytes + start);
    if (first.length == 0) continue;
    qsizetype next = start;
    int found = 0;
    while (found < kFramesInARow) {
      if (size - next < 4) break;
      const FrameHeader frame = ReadHeader(bytes + next);
      if (frame.length == 0 || frame.version != first.version || frame.sample_rate != first.sample_rate)
        break;
      ++found;
      next += frame.length;
    }
    if (found == kFramesInARow || (whole && found > 0 && next == size)) return true;
  }
  return false;
}

}  // namespace

bool LooksLikeMp3(QIODevice& file) {
  const qint64 size = file.size();
  qint64 at = 0;
  // ID3v2 tags, each a 10-byte header with the size after it in four 7-bit bytes, and a 10-byte footer when
  // flagged; a file may hold more than one.
  for (;;) {
    if (!file.seek(at)) return false;
    const QByteArray header = file.read(10);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(header.constData());
    if (header.size() < 10 || !header.startsWith("ID3")) break;
    const qint64 tag = (qint64(bytes[6] & 0x7F) << 21) | (qint64(bytes[7] & 0x7F) << 14) |
                       (qint64(bytes[8] & 0x7F) << 7) | qint64(bytes[9] & 0x7F);
    at += 10 + tag + ((bytes[5] & 0x10) != 0 ? 10 : 0);
  }
  if (at >= size || !file.seek(at)) return false;
  // Room for what may come before the first frame, and a few frames after it.
  constexpr qint64 kWindow = 256 * 1024;
  const QByteArray window = file.read(kWindow);
  return FramesFollow(window, at + window.size() >= size);
}

}  // namespace heartstage::studio::internal
