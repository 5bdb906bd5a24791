#include "checker/subtitle_check.h"

#include <algorithm>

#include "checker/show_check.h"
#include "checker/show_files.h"
#include "platform/inspection.h"
#include "show/stage_rules.h"

namespace heartstage::checker {

void CheckSubtitle(const ShowFolderContent& content, Report& report) {
  const platform::FontForm font = platform::FontFormOf(kSubtitleFont);
  report.Section("Subtitle (Subtitle.txt)");
  // The lines as the show splits them: at CR LF only.
  const std::vector<Text> lines = SplitText(content.ShowTexts.Subtitle, kCrLf);
  if (lines.empty()) {
    report.Line("none: the show starts with the heart");
    return;
  }
  const int step = platform::SubtitleRowStep(font);
  int rows = 0;
  std::size_t widest = 0;
  int widest_width = 0;
  std::vector<std::string> too_wide;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const platform::LineLayout layout = platform::LayOutSubtitleLine(lines[i], font, kAssumedScreenWidth);
    rows += layout.rows;
    if (layout.natural_width > widest_width) {
      widest_width = layout.natural_width;
      widest = i;
    }
    if (layout.natural_width > kAssumedScreenWidth) {
      too_wide.push_back("line " + std::to_string(i + 1) + " " + Quote(Utf8(lines[i]), 16) + " is " +
                         std::to_string(layout.natural_width) + " pixels wide and takes " +
                         Count(layout.rows, "row", "rows"));
    }
  }
  report.Line("Drawn in " + platform::ResolvedFontFamily(font) + (font.weight >= 700 ? " bold" : "") + ", " +
              std::to_string(font.pixel_height) + " pixels, as the show draws it; " + std::to_string(step) +
              " pixels a row.");
  report.Line(Count(static_cast<long long>(lines.size()), "line", "lines") + ", " +
              Count(rows, "row", "rows") + " on a screen " + std::to_string(kAssumedScreenWidth) +
              " pixels wide; the widest is line " + std::to_string(widest + 1) + ", " +
              std::to_string(widest_width) + " pixels.");
  const std::int64_t steps =
      SubtitleScrollSteps(CountLines(content.ShowTexts.Subtitle), kAssumedScreenHeight);
  report.Line("It rolls up in about " +
              Duration(static_cast<double>(steps) * std::max(content.Delays.Subtitle, 0) / 1000.0) + " (" +
              std::to_string(steps) + " one-pixel steps on a screen " + std::to_string(kAssumedScreenHeight) +
              " pixels high).");

  if (!too_wide.empty()) {
    std::string list;
    for (std::size_t i = 0; i < too_wide.size() && i < 5; ++i) list += (i == 0 ? "" : "; ") + too_wide[i];
    if (too_wide.size() > 5) list += "; and " + std::to_string(too_wide.size() - 5) + " more";
    report.Warn("Subtitle lines wider than a screen " + std::to_string(kAssumedScreenWidth) +
                    " pixels wide, which the show breaks onto more rows: " + list + ".",
                "Shorten these lines or break each in two with Enter.");
  }
  const int whole_rows = kAssumedScreenHeight / step;
  if (rows > whole_rows) {
    report.Warn("The subtitle takes " + std::to_string(rows) + " rows of " + std::to_string(step) +
                    " pixels, more than a screen " + std::to_string(kAssumedScreenHeight) +
                    " pixels high holds: the show draws the subtitle on one sheet the size of the screen, so "
                    "only its first " +
                    std::to_string(whole_rows) + " rows roll up; the rest are cut off.",
                "Shorten the subtitle to at most " + std::to_string(whole_rows) + " rows.");
  }
}

}  // namespace heartstage::checker
