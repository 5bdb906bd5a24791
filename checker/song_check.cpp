#include "checker/song_check.h"

#include "checker/show_files.h"
#include "platform/song_info.h"
#include "show/assets.h"

namespace heartstage::checker {

void CheckSong(const ShowFile& file, Report& report) {
  const platform::SongFacts facts = platform::InspectSong(AssetPath(file.rule->relative));
  if (!facts.decodable) {
    ReportUnusable(file, "no MP3 sound in it", "has no MP3 sound the show can play", report);
    return;
  }
  report.Line(Padded(file.name, 17) + "found: MP3, plays " + Duration(facts.seconds) + " (" +
              std::to_string(facts.sample_rate) + " Hz, " + (facts.channels == 1 ? "mono" : "stereo") +
              "), then starts again, without end");
}

}  // namespace heartstage::checker
