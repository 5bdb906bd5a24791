// Fuzzes the song probe (InspectSong), which reads a show's MP3 with mpg123 as the player does. Input: the
// song file's bytes, written to a file in a private temporary folder made once.
//
// Whatever the bytes, nothing crashes or hangs, and:
// - a song the probe calls decodable has an MPEG audio sample rate and one or two channels, and lasts a
//   finite, non-negative number of seconds;
// - a song it does not call decodable has no rate, no channels and no length.
// mpg123 carries no coverage hooks, so the probe's outcome (decodable, rate, channels, the order of magnitude
// of its length) is handed to libFuzzer as features of its own: otherwise every input would look alike, and
// the corpus would shrink to a few bytes with no MP3 left in it.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "platform/song_info.h"

namespace heartstage::fuzz {
namespace {

std::string song_path;

// libFuzzer's extra counters: each non-zero byte after an input is a feature of it.
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t outcomes[2 * 10 * 3 * 40];

int RateIndex(long rate) {
  int index = 0;
  for (const long known : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
    ++index;
    if (rate == known) return index;
  }
  return 0;
}

// 0 for no length, else 1 + the length's binary order of magnitude in hundredths of a second, up to 39.
int LengthClass(double seconds) {
  if (!(seconds > 0)) return 0;
  return 1 + static_cast<int>(std::min(38.0, std::max(0.0, std::log2(seconds * 100 + 1))));
}

bool MpegRate(long rate) {
  return RateIndex(rate) != 0;
}

}  // namespace
}  // namespace heartstage::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                       "/heartstage-song-fuzz-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  heartstage::fuzz::song_path = folder + "/Music_BG.mp3";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace heartstage;
  using fuzz::Require;
  std::FILE* file = std::fopen(fuzz::song_path.c_str(), "wb");
  Require(file != nullptr, "the song file can be written");
  Require(std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0, "the song file is written");

  const platform::SongFacts facts = platform::InspectSong(fuzz::song_path);
  const int channels = facts.channels >= 0 && facts.channels <= 2 ? facts.channels : 0;
  fuzz::outcomes[((facts.decodable ? 1 : 0) * 10 * 3 + fuzz::RateIndex(facts.sample_rate) * 3 + channels) *
                     40 +
                 fuzz::LengthClass(facts.seconds)] = 1;
  if (facts.decodable) {
    Require(fuzz::MpegRate(facts.sample_rate), "a decodable song has an MPEG audio sample rate");
    Require(facts.channels == 1 || facts.channels == 2, "a decodable song has one or two channels");
    Require(std::isfinite(facts.seconds) && facts.seconds >= 0, "a song lasts a finite, non-negative time");
  } else {
    Require(facts.sample_rate == 0 && facts.channels == 0 && facts.seconds == 0,
            "an undecodable song has no rate, channels or length");
  }
  return 0;
}
