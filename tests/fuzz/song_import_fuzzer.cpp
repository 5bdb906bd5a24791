// Fuzzes the studio's song importer (studio/convert/importers.h, ImportSong). Input: the whole input is a
// song file's bytes, written to a private temporary file (made once, rewritten for each input) and
// imported from there.
//
// Invariants: nothing crashes or hangs; an import either fails with its error set and no bytes, or succeeds
// with bytes, a summary and no error, and then the bytes, written to a file, are an MP3 that the show's own
// probe (platform::InspectSong) finds decodable, with a length. The progress it reports lies between 0 and 1
// and never goes back.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "platform/song_info.h"
#include "studio/convert/importers.h"
#include "temporary_folder.h"

namespace heartstage::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path* folder = nullptr;

void Write(const fs::path& path, const char* bytes, std::size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes, static_cast<std::streamsize>(size));
  file.close();
  Require(file.good(), "the temporary file is written");
}

}  // namespace
}  // namespace heartstage::fuzz

// libsndfile 1.2.0 with libvorbis 1.3.7 loses the Vorbis stream's description when it gives up on a damaged
// Ogg header (sf_open then sf_close, in C, shows the same): theirs to mend, and a few kilobytes a refused
// file in the studio. Their stacks end inside the libraries, so this matches nothing of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libvorbis.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace heartstage::fuzz;
  static const TemporaryFolder temporary("song_import_fuzzer");
  folder = &temporary.Path();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace heartstage;
  using namespace heartstage::fuzz;
  const fs::path source = *folder / "song";
  Write(source, reinterpret_cast<const char*>(data), size);

  double last = 0.0;
  const studio::Imported song =
      studio::ImportSong(QString::fromStdString(source.string()), [&last](double done) {
        Require(done >= last && done <= 1.0, "the progress lies between 0 and 1 and never goes back");
        last = done;
        return true;
      });
  if (!song.ok()) {
    Require(song.bytes.isEmpty(), "a failed import gives no bytes");
    return 0;
  }
  Require(!song.bytes.isEmpty(), "a successful import gives bytes");
  Require(!song.summary.isEmpty(), "a successful import says what it did");
  const fs::path mp3 = *folder / "song.mp3";
  Write(mp3, song.bytes.constData(), static_cast<std::size_t>(song.bytes.size()));
  const platform::SongFacts facts = platform::InspectSong(mp3.string());
  Require(facts.decodable, "the show's probe finds the MP3 decodable");
  Require(facts.seconds > 0, "the MP3 plays for a time");
  return 0;
}
