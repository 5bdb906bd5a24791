// Fuzzes heartstage-check's whole report on a show folder made from the input. Input: one byte for each of
// the show's seven files (Config.ini, Subtitle.txt, MsgBox.txt, MGH_BG.gif, MGH_Default.bmp,
// MGH_Focus.bmp, Music_BG.mp3, in that order), then the contents, cut into pieces at each "--8<--". A file's
// byte leaves the file out when its top bit is set, else gives it the piece numbered by its low three bits
// (an empty file when there is no such piece). The files are written into a private folder, made once and
// emptied for each input, and CheckShow reports on it into memory, as text and as JSON.
//
// Invariants: nothing crashes; the verdict is Sound or Warnings (the folder is there to read); it is
// Warnings exactly when warnings are counted; a folder with a file left out or empty is never Sound; both
// reports are non-empty, valid UTF-8.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "checker/report.h"
#include "checker/show_check.h"
#include "fuzz_check.h"
#include "gui_session.h"
#include "platform/pictures.h"
#include "temporary_folder.h"

namespace heartstage::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 7> kFileNames = {
    "Config.ini",      "Subtitle.txt",  "MsgBox.txt",   "MGH_BG.gif",
    "MGH_Default.bmp", "MGH_Focus.bmp", "Music_BG.mp3",
};
constexpr std::string_view kCut = "--8<--";

// The show folder, Default in a private temporary folder.
const fs::path* show_folder = nullptr;

void EmptyFolder(const fs::path& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    fs::remove_all(entry.path(), error);
}

}  // namespace
}  // namespace heartstage::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace heartstage::fuzz;
  StartGuiSession();
  static const TemporaryFolder folder("show_report_fuzzer");
  static const fs::path show = folder.Path() / "Default";
  fs::create_directory(show);
  show_folder = &show;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace heartstage;
  using namespace heartstage::fuzz;
  if (size < kFileNames.size()) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view choices = input.substr(0, kFileNames.size());
  std::vector<std::string_view> pieces;
  for (std::string_view rest = input.substr(kFileNames.size());;) {
    const std::size_t cut = rest.find(kCut);
    pieces.push_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + kCut.size());
  }

  EmptyFolder(*show_folder);
  bool file_missing_or_empty = false;
  for (std::size_t i = 0; i < kFileNames.size(); ++i) {
    const auto choice = static_cast<std::uint8_t>(choices[i]);
    if (choice & 0x80) {
      file_missing_or_empty = true;
      continue;
    }
    const std::size_t piece = choice & 0x07;
    const std::string_view content = piece < pieces.size() ? pieces[piece] : std::string_view();
    if (content.empty()) file_missing_or_empty = true;
    std::ofstream(*show_folder / kFileNames[i], std::ios::binary)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
  }

  checker::CheckOptions options;
  options.folder = *show_folder;
  checker::Report report;
  const checker::Verdict verdict = checker::CheckShow(options, report);
  // The pictures the checker decoded are kept for the stage, which shows the same few again and again; here
  // every input brings new ones.
  platform::internal::ForgetDecodedPictures();
  Require(verdict == checker::Verdict::Sound || verdict == checker::Verdict::Warnings,
          "a folder that is there gets a verdict on the show");
  Require((verdict == checker::Verdict::Warnings) == (report.WarningCount() > 0),
          "the verdict is Warnings exactly when there are warnings");
  if (file_missing_or_empty)
    Require(verdict != checker::Verdict::Sound, "a show without a file is not sound");

  std::ostringstream text;
  report.Print(text);
  Require(!text.str().empty(), "the report says something");
  Require(ValidUtf8(text.str()), "the report is UTF-8");
  std::ostringstream json;
  report.PrintJson(json);
  Require(!json.str().empty(), "the JSON report says something");
  Require(ValidUtf8(json.str()), "the JSON report is UTF-8");
  return 0;
}
