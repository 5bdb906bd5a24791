// Fuzzes the song probe (InspectSong), which reads a show's MP3 with mpg123 as the player does. Input: the
// song file's bytes, written to a file in a private temporary folder made once.
//
// Whatever the bytes, nothing crashes or hangs, and:
// - a song the probe calls decodable has an MPEG audio sample rate and one or two channels, and lasts a
//   finite, non-negative number of seconds;
// - a song it does not call decodable has no rate, no channels and no length.
#include <unistd.h>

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

bool MpegRate(long rate) {
  for (const long known : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
    if (rate == known) return true;
  }
  return false;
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
