// Songs made for the tests and the conversion tool with libsndfile: two tones a little apart with a slow
// swell and some noise, so an encoder has music-like work to do, of an exact number of frames.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace heartstage::fixtures {

// `format` as libsndfile names it, e.g. SF_FORMAT_OGG | SF_FORMAT_VORBIS. False when it could not be written.
inline bool WriteSound(const std::string& path, int format, int rate, int channels, double seconds) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  const auto frames = static_cast<sf_count_t>(std::llround(seconds * rate));
  constexpr sf_count_t kChunk = 4096;
  std::vector<float> samples(static_cast<std::size_t>(kChunk * channels));
  std::uint32_t noise = 12345;
  bool ok = true;
  for (sf_count_t start = 0; ok && start < frames; start += kChunk) {
    const sf_count_t count = std::min(kChunk, frames - start);
    for (sf_count_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(start + i) / rate;
      const double swell = 0.6 + 0.4 * std::sin(2 * M_PI * 0.5 * t);
      for (int c = 0; c < channels; ++c) {
        noise = noise * 1664525u + 1013904223u;
        const double hiss = (static_cast<double>(noise >> 8) / double(1 << 24) - 0.5) * 0.02;
        const double tone =
            0.25 * std::sin(2 * M_PI * (440.0 + 110.0 * c) * t) + 0.15 * std::sin(2 * M_PI * 659.3 * t);
        samples[static_cast<std::size_t>(i * channels + c)] = static_cast<float>(swell * tone + hiss);
      }
    }
    ok = sf_writef_float(file, samples.data(), count) == count;
  }
  return sf_close(file) == 0 && ok;
}

}  // namespace heartstage::fixtures
