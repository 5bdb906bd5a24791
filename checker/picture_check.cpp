#include "checker/picture_check.h"

#include "checker/show_files.h"
#include "platform/inspection.h"
#include "show/stage_rules.h"
#include "show/state.h"

namespace heartstage::checker {

namespace {

std::string PictureLine(const ShowFile& file, const platform::PictureFacts& facts) {
  std::string format = facts.format;
  for (char& c : format) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  std::string line = Padded(file.name, 17) + "found: " + (format.empty() ? std::string("a") : format) +
                     " picture, " + std::to_string(facts.width) + " x " + std::to_string(facts.height) +
                     " pixels";
  if (file.rule->kind == FileKind::Background) {
    line += facts.frames > 1 ? ", " + std::to_string(facts.frames) + " frames, animated" : ", still";
    line += "; stretched over the screen";
  } else {
    line += facts.key_pixels == 0
                ? ", no magenta, so nothing is cut out: the button is a whole rectangle"
                : ", " + Count(facts.key_pixels, "magenta pixel", "magenta pixels") + " cut out";
  }
  return line;
}

}  // namespace

void CheckPicture(const ShowFile& file, Report& report) {
  const platform::PictureFacts facts =
      platform::InspectPicture(file.bytes, static_cast<platform::Color>(ColorKey));
  if (!facts.decoded) {
    ReportUnusable(file, "not a picture the show can read", "is not a picture the show can read", report);
    return;
  }
  report.Line(PictureLine(file, facts));
  if (file.rule->kind == FileKind::Background) return;

  const int size = kHeartButtonSize;
  if (facts.width > size || facts.height > size) {
    report.Warn(file.name + " is " + std::to_string(facts.width) + " x " + std::to_string(facts.height) +
                    " pixels, but a heart button is " + std::to_string(size) + " x " + std::to_string(size) +
                    ": the show shows only its top left " + std::to_string(size) + " x " +
                    std::to_string(size) + " pixels.",
                "Scale the picture to " + std::to_string(size) + " x " + std::to_string(size) + " pixels.");
  }
  if (facts.near_key_pixels > 0) {
    report.Warn(
        file.name + " has " + Count(facts.near_key_pixels, "pixel", "pixels") +
            " close to magenta but not exactly it (smoothed edges or a lossy save): they are not cut out "
            "and show as a pink fringe.",
        "Paint the background exactly magenta, red 255, green 0, blue 255, with smoothing "
        "(antialiasing) off, and save as BMP.");
  }
}

}  // namespace heartstage::checker
