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

#if defined(HEARTSTAGE_STRETCH_AVX2)
// Eight pixels at a time where the processor has AVX2 (told at run time): at 3840 x 2160 this blend is most
// of a frame's work.
__attribute__((target("avx2"))) inline void MixAvx2(const std::uint32_t* a, const std::uint32_t* b,
                                                    std::uint32_t* out, __m256i keep, __m256i take) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i half = _mm256_set1_epi16(128);
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
  const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
  // Unpacking and packing both work within each 128-bit half, so the pixels keep their order.
  __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(x, zero), keep),
                                 _mm256_mullo_epi16(_mm256_unpacklo_epi8(y, zero), take));
  __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(x, zero), keep),
                                  _mm256_mullo_epi16(_mm256_unpackhi_epi8(y, zero), take));
  low = _mm256_srli_epi16(_mm256_add_epi16(low, half), 8);
  high = _mm256_srli_epi16(_mm256_add_epi16(high, half), 8);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(low, high));
}

__attribute__((target("avx2"))) int MixRowsAvx2(const std::uint32_t* a, const std::uint32_t* b,
                                                std::uint32_t weight, std::uint32_t* out, int count) {
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - weight));
  const __m256i take = _mm256_set1_epi16(static_cast<short>(weight));
  int i = 0;
  for (; i + 8 <= count; i += 8) MixAvx2(a + i, b + i, out + i, keep, take);
  return i;
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

void MixRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight, std::uint32_t* out,
             int count) {
  int i = 0;
#if defined(HEARTSTAGE_STRETCH_AVX2)
  if (kHasAvx2) i = MixRowsAvx2(a, b, weight, out, count);
#endif
#if defined(__SSE2__)
  // Each 8-bit channel widened to 16 bits: a * (256 - weight) + b * weight + 128 stays below 65536.
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - weight));
  const __m128i take = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i half = _mm_set1_epi16(128);
  const auto mix = [&](__m128i x, __m128i y) {
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, keep), _mm_mullo_epi16(y, take)), half);
    return _mm_srli_epi16(sum, 8);
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i low = mix(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
    const __m128i high = mix(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) out[i] = Mix(a[i], b[i], weight);
}

Stretch::Stretch(int source_width, int source_height, int screen_width, int screen_height)
    : source_width_(source_width),
      source_height_(source_height),
      columns_(Samples(source_width, screen_width)),
      rows_(Samples(source_height, screen_height)) {}

void Stretch::FilterRow(animation::PixelRows source, int row, int left, int width,
                        std::vector<std::uint32_t>& out) {
  out.resize(static_cast<std::size_t>(width));
  const std::uint32_t* pixels = source.Row(row);
  const Sample* column = columns_.data() + left;
  for (int x = 0; x < width; ++x, ++column) {
    out[static_cast<std::size_t>(x)] = Mix(pixels[column->near], pixels[column->far], column->weight);
  }
}

void Stretch::Draw(animation::PixelRows source, const animation::Rect& area,
                   animation::WritablePixelRows screen) {
  if (area.width <= 0 || area.height <= 0 || source.width != source_width_ || source.height != source_height_)
    return;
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
      std::memcpy(out, upper_.data(), static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
      continue;
    }
    if (lower_row != row.far) {
      FilterRow(source, row.far, area.left, area.width, lower_);
      lower_row = row.far;
    }
    MixRows(upper_.data(), lower_.data(), row.weight, out, area.width);
  }
}

}  // namespace heartstage::platform::stretch
