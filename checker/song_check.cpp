/*
 * Reports the song through the platform layer's inspection of the file at its asset path, not
 * through the bytes the checker read. It gives the song's length, sample rate and channels, or a
 * warning when no MP3 sound is found in it.
 */
#include "checker/song_check.h"

#include "checker/show_files.h"
#include "checker/translate.h"
#include "platform/song_info.h"
#include "show/assets.h"

namespace heartstage::checker {

void CheckSong(const ShowFile& file, Report& report) {
  const platform::SongFacts facts = platform::InspectSong(AssetPath(file.rule->relative));
  // A song that cannot be decoded stops here, with its found line and a warning keyed
  // name:not-a-song, and with no length.
  if (!facts.decodable) {
    report.Line(Padded(file.name, 17) + Say(Check::tr("found, %1 bytes, but no MP3 sound in it"),
                                            static_cast<long long>(file.bytes.size())));
    report.Warn(
        Say(Check::tr("%1 has no MP3 sound the show can play: %2."), file.name, file.rule->without_it),
        file.rule->save_again, file.name + ":not-a-song");
    return;
  }
  const std::string length = Duration(facts.seconds);
  // A channel count of 1 is called mono; every other count is called stereo.
  report.Line(Padded(file.name, 17) +
              Say(facts.channels == 1
                      ? Check::tr("found: MP3, plays %1 (%2 Hz, mono), then starts again, without end")
                      : Check::tr("found: MP3, plays %1 (%2 Hz, stereo), then starts again, "
                                  "without end"),
                  length, facts.sample_rate));
}

}  // namespace heartstage::checker
