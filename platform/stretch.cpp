#include "platform/stretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HEARTSTAGE_STRETCH_AVX2 1
#endif

namespace heartstage::platform::stretch {

std::vector<Sample> Samples(int source_length, int screen_length) {
  std::vector<Sample> samples(static_cast<std::size_t>(std::max(screen_length, 0)));
  if (source_length <= 0) return samples;
  const double step = static_cast<double>(source_length) / screen_length;
  for (int x = 0; x < screen_length; ++x) {
    const double at = std::clamp((x + 0.5) * step - 0.5, 0.0, source_length - 1.0);
    int near = static_cast<int>(at);
    auto weight = static_cast<std::uint32_t>(std::lround((at - near) * 256));
    if (weight == 256) {
      ++near;
      weight = 0;
    }
    samples[static_cast<std::size_t>(x)] = {near, std::min(near + 1, source_length - 1), weight};
  }
  return samples;
}

namespace {

// The first of `count` pixels from `out` at which a write of `bytes` bytes is aligned as streaming needs.
int AlignedStart(const std::uint32_t* out, int count, std::size_t bytes) {
  const auto misalignment = reinterpret_cast<std::uintptr_t>(out) % bytes;
  if (misalignment % sizeof(std::uint32_t) != 0) return count;  // never aligned: no streaming
  const auto pixels =
      static_cast<int>(misalignment == 0 ? 0 : (bytes - misalignment) / sizeof(std::uint32_t));
  return std::min(pixels, count);
}

#if defined(HEARTSTAGE_STRETCH_AVX2)
// Eight pixels at a time where the processor has AVX2 (told at run time): at 3840 x 2160 the stretch is
// most of a frame's work. Each 8-bit channel is widened to 16 bits: x * keep + y * take + 128 stays below
// 65536. Unpacking and packing both work within each 128-bit half, so the pixels keep their order; the
// weights come as the unpacked halves want them (pixels 0, 1, 4, 5 low, 2, 3, 6, 7 high).
__attribute__((target("avx2"))) inline __m256i MixAvx2(__m256i x, __m256i y, __m256i keep_low,
                                                       __m256i take_low, __m256i keep_high,
                                                       __m256i take_high) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i half = _mm256_set1_epi16(128);
  __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(x, zero), keep_low),
                                 _mm256_mullo_epi16(_mm256_unpacklo_epi8(y, zero), take_low));
  __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(x, zero), keep_high),
                                  _mm256_mullo_epi16(_mm256_unpackhi_epi8(y, zero), take_high));
  low = _mm256_srli_epi16(_mm256_add_epi16(low, half), 8);
  high = _mm256_srli_epi16(_mm256_add_epi16(high, half), 8);
  return _mm256_packus_epi16(low, high);
}

// From `start` on; returns where it stopped (less than 8 pixels before the end).
__attribute__((target("avx2"))) int MixRowsAvx2(const std::uint32_t* a, const std::uint32_t* b,
                                                std::uint32_t weight, std::uint32_t* out, int start,
                                                int count, bool streamed) {
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - weight));
  const __m256i take = _mm256_set1_epi16(static_cast<short>(weight));
  int i = start;
  for (; i + 8 <= count; i += 8) {
    const __m256i mixed =
        MixAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i)), keep, take, keep, take);
    if (streamed) {
      _mm256_stream_si256(reinterpret_cast<__m256i*>(out + i), mixed);
    } else {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), mixed);
    }
  }
  return i;
}

// Eight screen columns at a time, their picture pixels gathered by index.
__attribute__((target("avx2"))) int FilterRowAvx2(const std::uint32_t* pixels, const std::int32_t* near,
                                                  const std::int32_t* far, const std::int32_t* weight,
                                                  std::uint32_t* out, int count) {
  const __m256i full = _mm256_set1_epi16(256);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const auto* base = reinterpret_cast<const int*>(pixels);
    const __m256i x =
        _mm256_i32gather_epi32(base, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(near + i)), 4);
    const __m256i y =
        _mm256_i32gather_epi32(base, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(far + i)), 4);
    __m256i take = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + i));
    take = _mm256_or_si256(take, _mm256_slli_epi32(take, 16));
    const __m256i take_low = _mm256_unpacklo_epi32(take, take);
    const __m256i take_high = _mm256_unpackhi_epi32(take, take);
    const __m256i mixed = MixAvx2(x, y, _mm256_sub_epi16(full, take_low), take_low,
                                  _mm256_sub_epi16(full, take_high), take_high);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), mixed);
  }
  return i;
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

#if defined(__SSE2__)
// From `start` on, four pixels at a time; returns where it stopped (less than 4 pixels before the end).
int MixRowsSse2(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight, std::uint32_t* out,
                int start, int count, bool streamed) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - weight));
  const __m128i take = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i half = _mm_set1_epi16(128);
  const auto mix = [&](__m128i x, __m128i y) {
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, keep), _mm_mullo_epi16(y, take)), half);
    return _mm_srli_epi16(sum, 8);
  };
  int i = start;
  for (; i + 4 <= count; i += 4) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero)),
                                           mix(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero)));
    if (streamed) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), mixed);
    } else {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mixed);
    }
  }
  return i;
}
#endif

}  // namespace

void MixRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight, std::uint32_t* out,
             int count, Writes writes) {
  const bool streamed = writes == Writes::kStreamed;
  int i = 0;
#if defined(HEARTSTAGE_STRETCH_AVX2)
  if (kHasAvx2) {
    const int start = streamed ? AlignedStart(out, count, 32) : 0;
    for (; i < start; ++i) out[i] = Mix(a[i], b[i], weight);
    i = MixRowsAvx2(a, b, weight, out, i, count, streamed && start < count);
  }
#endif
#if defined(__SSE2__)
  {
    const int start = streamed ? std::max(i, AlignedStart(out, count, 16)) : i;
    for (; i < start; ++i) out[i] = Mix(a[i], b[i], weight);
    i = MixRowsSse2(a, b, weight, out, i, count, streamed && start < count);
  }
#endif
  for (; i < count; ++i) out[i] = Mix(a[i], b[i], weight);
}

void StreamedWritesDone() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

Stretch::Stretch(int source_width, int source_height, int screen_width, int screen_height)
    : source_width_(source_width),
      source_height_(source_height),
      rows_(Samples(source_height, screen_height)) {
  for (const Sample& column : Samples(source_width, screen_width)) {
    column_near_.push_back(column.near);
    column_far_.push_back(column.far);
    column_weight_.push_back(static_cast<std::int32_t>(column.weight));
  }
}

void Stretch::FilterRow(animation::PixelRows source, int row, int left, int width,
                        std::vector<std::uint32_t>& out) {
  out.resize(static_cast<std::size_t>(width));
  const std::uint32_t* pixels = source.Row(row);
  const std::int32_t* near = column_near_.data() + left;
  const std::int32_t* far = column_far_.data() + left;
  const std::int32_t* weight = column_weight_.data() + left;
  int x = 0;
#if defined(HEARTSTAGE_STRETCH_AVX2)
  if (kHasAvx2) x = FilterRowAvx2(pixels, near, far, weight, out.data(), width);
#endif
  for (; x < width; ++x) {
    out[static_cast<std::size_t>(x)] =
        Mix(pixels[near[x]], pixels[far[x]], static_cast<std::uint32_t>(weight[x]));
  }
}

void Stretch::Draw(animation::PixelRows source, const animation::Rect& area,
                   animation::WritablePixelRows screen) {
  if (area.width <= 0 || area.height <= 0 || source.width != source_width_ || source.height != source_height_)
    return;
  // A wide area streams its rows to memory: the frame is bound for the X server, not for this processor's
  // cache.
  const Writes writes = area.width >= 512 ? Writes::kStreamed : Writes::kCached;
  // Screen rows go down the picture in order, so each picture row is filtered once for the area: `upper_`
  // holds row `upper_row`, `lower_` row `lower_row`.
  int upper_row = -1;
  int lower_row = -1;
  for (int y = area.top; y < area.top + area.height; ++y) {
    const Sample& row = rows_[static_cast<std::size_t>(y)];
    if (upper_row != row.near) {
      if (lower_row == row.near) {
        std::swap(upper_, lower_);
        std::swap(upper_row, lower_row);
      } else {
        FilterRow(source, row.near, area.left, area.width, upper_);
        upper_row = row.near;
      }
    }
    std::uint32_t* out = screen.Row(y) + area.left;
    if (row.weight == 0) {
      // Mixed with itself: the row as it is, written the same way as the others.
      MixRows(upper_.data(), upper_.data(), 0, out, area.width, writes);
      continue;
    }
    if (lower_row != row.far) {
      FilterRow(source, row.far, area.left, area.width, lower_);
      lower_row = row.far;
    }
    MixRows(upper_.data(), lower_.data(), row.weight, out, area.width, writes);
  }
  if (writes == Writes::kStreamed) StreamedWritesDone();
}

}  // namespace heartstage::platform::stretch
