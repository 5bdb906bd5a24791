/*
 * Lays out the subtitle with the platform layer's font and line layout, for the screen being
 * checked. It reports the font, the counts of lines and rows, the widest line and the time the
 * scroll takes. It then warns of lines wider than the screen and of a subtitle taller than the
 * screen. Both warnings carry kSubtitleCauses, the keys of the file-level warnings that
 * CheckTextFile gives Subtitle.txt.
 */
#include "checker/subtitle_check.h"

#include <algorithm>

#include "checker/show_check.h"
#include "checker/show_files.h"
#include "checker/translate.h"
#include "platform/inspection.h"
#include "show/stage_rules.h"

namespace heartstage::checker {

namespace {

// A subtitle laid out wrong is most often a file the show reads wrong: LF line ends make it one endless line,
// another encoding other characters. Then the file's fix is the one to give, not "break the line with Enter".
constexpr const char* kSubtitleCauses = "Subtitle.txt:line-ends,Subtitle.txt:encoding,Subtitle.txt:damaged";

}  // namespace

void CheckSubtitle(const ShowFolderContent& content, const ScreenSize& screen, Report& report) {
  const platform::FontForm font = platform::FontFormOf(kSubtitleFont);
  report.Section(Say(Check::tr("Subtitle (Subtitle.txt)")));
  // The lines as the show splits them: at CR LF only.
  const std::vector<Text> lines = SplitText(content.ShowTexts.Subtitle, kCrLf);
  // When the split gives no line, the section says there is no subtitle, and no warning follows.
  if (lines.empty()) {
    report.Line(Say(Check::tr("none: the show starts with the heart")));
    return;
  }
  const int step = platform::SubtitleRowStep(font);
  int rows = 0;
  std::size_t widest = 0;
  int widest_width = 0;
  std::vector<std::string> too_wide;
  // Each line is laid out on its own at the screen width, and its rows are added to the total. A
  // line wider than the screen is kept for the warning. On a tie for widest, the first of those
  // lines is kept.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const platform::LineLayout layout = platform::LayOutSubtitleLine(lines[i], font, screen.width);
    rows += layout.rows;
    if (layout.natural_width > widest_width) {
      widest_width = layout.natural_width;
      widest = i;
    }
    if (layout.natural_width > screen.width) {
      too_wide.push_back(Say(Check::tr("line %1 %2 is %3 pixels wide and takes %4 rows"), i + 1,
                             Quote(Utf8(lines[i]), 16), layout.natural_width, layout.rows));
    }
  }
  const std::string family = platform::ResolvedFontFamily(font);
  // A weight of 700 or more is bold on the usual font weight scale.
  report.Line(font.weight >= 700
                  ? Say(Check::tr("Drawn in %1 bold, %2 pixels, as the show draws it; %3 pixels a row."),
                        family, font.pixel_height, step)
                  : Say(Check::tr("Drawn in %1, %2 pixels, as the show draws it; %3 pixels a row."), family,
                        font.pixel_height, step));
  report.Line(Say(Check::tr("%1, %2 on a screen %3 pixels wide; the widest is line %4, %5 pixels."),
                  Count(static_cast<long long>(lines.size()), Check::tr("1 line"), Check::tr("%1 lines")),
                  Count(rows, Check::tr("1 row"), Check::tr("%1 rows")), screen.width, widest + 1,
                  widest_width));
  // The steps come from the show's own line count and the screen height, and each step takes
  // Delays.Subtitle milliseconds; a negative delay counts as zero. Example: 1500 steps at 20 ms
  // take about 30 seconds.
  const std::int64_t steps = SubtitleScrollSteps(CountLines(content.ShowTexts.Subtitle), screen.height);
  report.Line(Say(Check::tr("It rolls up in about %1 (%2 one-pixel steps on a screen %3 pixels high)."),
                  Duration(static_cast<double>(steps) * std::max(content.Delays.Subtitle, 0) / 1000.0), steps,
                  screen.height));

  if (!too_wide.empty()) {
    std::string list;
    // At most five lines are quoted: with eight lines too wide, five are quoted and the list ends
    // with "and 3 more".
    for (std::size_t i = 0; i < too_wide.size() && i < 5; ++i) list += (i == 0 ? "" : "; ") + too_wide[i];
    if (too_wide.size() > 5) {
      list += "; " + Say(Check::tr("and %1 more", "subtitle lines"), too_wide.size() - 5);
    }
    report.Warn(Say(Check::tr("Subtitle lines wider than a screen %1 pixels wide, which the show breaks onto "
                              "more rows: %2."),
                    screen.width, list),
                Say(Check::tr("Shorten these lines or break each in two with Enter.")),
                "Subtitle.txt:too-wide", kSubtitleCauses);
  }
  // Integer division, so only whole rows count. Example: a screen 1080 pixels high with a 40-pixel
  // step holds 27 rows, so 28 rows are too many.
  const int whole_rows = screen.height / step;
  if (rows > whole_rows) {
    report.Warn(
        Say(Check::tr("The subtitle takes %1 rows of %2 pixels, more than a screen %3 pixels high holds: "
                      "the show draws the subtitle on one sheet the size of the screen, so only its first "
                      "%4 rows roll up; the rest are cut off."),
            rows, step, screen.height, whole_rows),
        Say(Check::tr("Shorten the subtitle to at most %1 rows."), whole_rows), "Subtitle.txt:too-tall",
        kSubtitleCauses);
  }
}

}  // namespace heartstage::checker
