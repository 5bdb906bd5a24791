#include "checker/picture_check.h"

#include <string_view>

#include "checker/show_files.h"
#include "checker/translate.h"
#include "platform/inspection.h"
#include "show/stage_rules.h"
#include "show/state.h"

namespace heartstage::checker {

namespace {

// An animated background above either figure gets a warning: the memory it keeps, and the whole screens a
// second it redraws (each redraw stretches the picture with a filter over that much of the screen).
constexpr double kCostlyMegabytes = 128;
constexpr double kCostlyScreensASecond = 25;

// ColorKey cast to the platform's colour type: the one key colour passed to every inspection and
// to the fix.
constexpr platform::Color kKey = static_cast<platform::Color>(ColorKey);

// With a point whatever the locale.
std::string Decimal(double value, int places) {
  // Fixed notation with `places` decimals, so Decimal(12.345, 1) gives "12.3" and Decimal(49.6, 0)
  // gives "50"; used for rates and percentages in the sentences below.
  return QString::number(value, 'f', places).toStdString();
}

// Only ASCII a to z change, so "png" becomes "PNG", while any other byte, including UTF-8
// sequences, passes through untouched.
std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return text;
}

// `rgb` holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x336699 reads as red
// 51, green 102, blue 153; pure black and pure white are named instead.
std::string ColourName(std::uint32_t rgb) {
  if (rgb == 0x000000) return Say(Check::tr("black"));
  if (rgb == 0xFFFFFF) return Say(Check::tr("white"));
  return Say(Check::tr("the colour red %1, green %2, blue %3"), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF,
             rgb & 0xFF);
}

// Seventeen blanks, the width Padded(file.name, 17) gives a file's first line, so a file's
// follow-up lines align under its text.
std::string Indent() {
  return Padded("", 17);
}

void ReportNotAPicture(const ShowFile& file, const platform::PictureFacts& facts, const ScreenSize& screen,
                       Report& report) {
  // A picture too large to decode still has its format and size in the facts; the advice depends
  // on the rule's kind: a button picture is to be scaled to kHeartButtonSize square, anything else
  // to the screen's size.
  if (facts.too_large) {
    report.Line(Padded(file.name, 17) +
                Say(Check::tr("found: %1 picture, %2 x %3 pixels, too large for the show to decode"),
                    UpperCase(facts.format), facts.width, facts.height));
    const bool button = file.rule->kind == FileKind::ButtonPicture;
    report.Warn(
        Say(Check::tr("%1 is %2 x %3 pixels: decoded, they would take %4 MB, more than the %5 MB the "
                      "show's picture decoder allows itself, so the show does not show it at all: %6."),
            file.name, facts.width, facts.height, Megabytes(facts.decoded_bytes),
            Megabytes(facts.decoder_limit), file.rule->without_it),
        button ? Say(Check::tr("Scale it down to %1 x %1 pixels, the size of a heart button, and save it "
                               "again."),
                     kHeartButtonSize)
               : Say(Check::tr("Scale it down to the screen's size, %1 x %2 pixels, and save it again."),
                     screen.width, screen.height),
        file.name + ":too-large");
    // Returns here so that a file too large to decode does not also get the generic not-a-picture
    // line and warning.
    return;
  }
  // Any other file that does not decode: only its byte count is known, and the fix is the rule's
  // own save_again text.
  report.Line(Padded(file.name, 17) + Say(Check::tr("found, %1 bytes, but not a picture the show can read"),
                                          static_cast<long long>(file.bytes.size())));
  report.Warn(Say(Check::tr("%1 is not a picture the show can read: %2."), file.name, file.rule->without_it),
              file.rule->save_again, file.name + ":not-a-picture");
}

void ReportBackground(const ShowFile& file, const platform::PictureFacts& facts, const ScreenSize& screen,
                      Report& report) {
  const std::string format = UpperCase(facts.format);
  // A single frame, or none counted, is a still picture: one line, no measurement and no cost
  // warnings.
  if (facts.frames <= 1) {
    report.Line(Padded(file.name, 17) +
                Say(Check::tr("found: %1 picture, %2 x %3 pixels, still; stretched over the screen"), format,
                    facts.width, facts.height));
    return;
  }
  report.Line(
      Padded(file.name, 17) +
      Say(Check::tr("found: %1 picture, %2 x %3 pixels, %4 frames, animated; stretched over the screen"),
          format, facts.width, facts.height, facts.frames));
  // Measured at the screen's size because the background is stretched over it; the memory and
  // redraw figures below depend on that size.
  const platform::AnimationFacts animation =
      platform::MeasureAnimation(file.bytes, screen.width, screen.height);
  // When the measurement yields fewer than two frames, only the "found" line stays and nothing is
  // warned.
  if (animation.frames < 2) return;
  // Frames over the loop's length: 12 frames in a 600 ms loop give 12 × 1000 / 600 = 20.0 frames a
  // second, and Duration prints the loop as "0.6 s".
  const double frames_a_second = animation.frames * 1000.0 / static_cast<double>(animation.loop_ms);
  const std::string loop = Duration(static_cast<double>(animation.loop_ms) / 1000.0);
  // Equal shortest and longest delays mean every frame has the same delay, so one value is said
  // instead of a range.
  if (animation.shortest_delay_ms == animation.longest_delay_ms) {
    report.Line(Indent() +
                Say(Check::tr("It plays %1 frames, each shown %2 ms: one round takes %3, %4 frames a "
                              "second."),
                    animation.frames, animation.shortest_delay_ms, loop, Decimal(frames_a_second, 1)));
  } else {
    report.Line(Indent() + Say(Check::tr("It plays %1 frames, each shown %2 to %3 ms: one round takes %4, %5 "
                                         "frames a second."),
                               animation.frames, animation.shortest_delay_ms, animation.longest_delay_ms,
                               loop, Decimal(frames_a_second, 1)));
  }
  // A play count of 0 is taken as endless looping; any other count is the number of rounds before
  // the animation rests on its last frame.
  if (animation.plays == 0) {
    report.Line(Indent() + Say(Check::tr("It starts again after each round, without end.")));
  } else {
    report.Line(Indent() +
                Say(Check::tr("It plays %1 rounds, then stays on its last frame."), animation.plays));
  }
  // Bytes to MiB for the memory threshold: 150994944 bytes are 144 MiB, above kCostlyMegabytes,
  // and warn.
  const double megabytes = static_cast<double>(animation.kept_bytes) / (1024.0 * 1024.0);
  // The sentence depends on whether the platform decodes the frames as they play, because their
  // changes exceed platform::kKeptFramesBudget, or keeps them.
  if (animation.decoded_as_played) {
    report.Line(Indent() +
                Say(Check::tr("Its frames' changes would take about %1 MB, more than the %2 MB the "
                              "show keeps of an animation, so the show decodes each frame from "
                              "the file as it plays, every round;"),
                    Megabytes(animation.changes_bytes),
                    Megabytes(static_cast<std::int64_t>(platform::kKeptFramesBudget))));
  } else {
    report.Line(Indent() + Say(Check::tr("On a screen of %1 x %2 pixels the show keeps the picture and each "
                                         "frame's changes, about %3 MB;"),
                               screen.width, screen.height, Megabytes(animation.kept_bytes)));
  }
  // The share of the screen redrawn per frame is screens_a_loop over frames: 5 screens over 10
  // frames print "50".
  report.Line(Indent() + Say(Check::tr("it redraws about %1 % of the screen a frame, the equal of %2 whole "
                                       "screens a second."),
                             Decimal(100.0 * animation.screens_a_loop / animation.frames, 0),
                             Decimal(animation.screens_a_second, 1)));
  // Only more than 128 MiB warns; exactly 128 does not.
  if (megabytes > kCostlyMegabytes) {
    report.Warn(
        Say(Check::tr("%1 keeps about %2 MB of frames in memory, more than %3 MB: on a small computer "
                      "the show may stutter, or be stopped for lack of memory."),
            file.name, Megabytes(animation.kept_bytes), kCostlyMegabytes),
        Say(Check::tr("Use fewer frames, let less of the picture change from one frame to the next, or "
                      "scale it down to the screen's size, %1 x %2 pixels."),
            screen.width, screen.height),
        file.name + ":memory");
  }
  // The same strict comparison for redraws: 25.0 screens a second passes, 25.1 warns.
  if (animation.screens_a_second > kCostlyScreensASecond) {
    report.Warn(
        Say(Check::tr("%1 makes the show redraw the equal of %2 whole screens a second, more than %3: "
                      "the computer works hard, and the animation and the heart may stutter."),
            file.name, Decimal(animation.screens_a_second, 1), kCostlyScreensASecond),
        Say(Check::tr("Give the frames longer delays (fewer frames a second), or let less of the "
                      "picture change from one frame to the next.")),
        file.name + ":redraws");
  }
}

void ReportButtonPicture(const ShowFile& file, const platform::PictureFacts& facts, Report& report) {
  const std::string format = UpperCase(facts.format);
  // No key-colour pixel means nothing is cut out; otherwise the count is said, with the singular
  // sentence for exactly one pixel.
  if (facts.key_pixels == 0) {
    report.Line(Padded(file.name, 17) + Say(Check::tr("found: %1 picture, %2 x %3 pixels, no magenta, so "
                                                      "nothing is cut out: the button is a whole rectangle"),
                                            format, facts.width, facts.height));
  } else {
    report.Line(Padded(file.name, 17) +
                Say(facts.key_pixels == 1
                        ? Check::tr("found: %1 picture, %2 x %3 pixels, %4 magenta pixel cut out")
                        : Check::tr("found: %1 picture, %2 x %3 pixels, %4 magenta pixels cut out"),
                    format, facts.width, facts.height, static_cast<long long>(facts.key_pixels)));
  }

  // Warned only when a side exceeds the button's size; a smaller picture gets no size warning
  // here.
  const int size = kHeartButtonSize;
  if (facts.width > size || facts.height > size) {
    report.Warn(
        Say(Check::tr("%1 is %2 x %3 pixels, but a heart button is %4 x %4: the show shows only its top "
                      "left %4 x %4 pixels."),
            file.name, facts.width, facts.height, size),
        Say(Check::tr("Scale the picture to %1 x %1 pixels."), size), file.name + ":size");
  }
  // The same condition PictureNeedsFix tests, so every file warned here is one that --fix will try
  // to convert.
  if (facts.see_through_pixels > 0) {
    report.Warn(
        Say(Check::tr("%1 is saved with transparency, which the show does not use: its transparent "
                      "pixels (%2 in all) are drawn solid, mostly %3, so the heart button shows them "
                      "instead of the stage behind; only exact magenta is cut out."),
            file.name, static_cast<long long>(facts.see_through_pixels),
            ColourName(facts.see_through_colour)),
        Say(Check::tr("Run heartstage-check --fix: it makes the transparent parts exactly magenta and "
                      "saves %1 as a 24-bit BMP, keeping the original beside the show folder. Or save "
                      "it again yourself on magenta, without transparency (alpha), as a 24-bit BMP."),
            file.name),
        file.name + ":alpha");
  }
  if (facts.fringe_pixels > 0) {
    const auto fringe = static_cast<long long>(facts.fringe_pixels);
    // The wording follows how the fringe splits: when every fringe pixel is near the key colour, a
    // lossy save is blamed; when none is, blended edges; otherwise both. With 40 fringe pixels, 40
    // near the key take the first sentence, 0 the second, 15 the third.
    const std::string problem =
        facts.near_key_pixels == facts.fringe_pixels
            ? Say(Check::tr(
                      "%1 has pixels close to magenta but not exactly it (%2 in all; smoothed edges or a "
                      "lossy save): they are not cut out and show as a pink fringe."),
                  file.name, fringe)
        : facts.near_key_pixels == 0
            ? Say(Check::tr(
                      "%1 has pixels at the edge of the cut-out that are blends of the heart's colour and "
                      "magenta (%2 in all; smoothed edges): they are not cut out and show as a pink "
                      "fringe round the heart."),
                  file.name, fringe)
            : Say(Check::tr(
                      "%1 has pixels close to magenta but not exactly it, or blends of the heart's colour "
                      "and magenta at the edge of the cut-out (%2 in all; smoothed edges or a lossy "
                      "save): they are not cut out and show as a pink fringe."),
                  file.name, fringe);
    report.Warn(
        problem,
        Say(Check::tr("Paint the background exactly magenta, red 255, green 0, blue 255, with smoothing "
                      "(antialiasing) off, and save as BMP.")),
        file.name + ":fringe");
  }
}

}  // namespace

// A failed decode is handled first, so the kind-specific reporters only ever see decoded facts;
// anything that is not a background is reported as a button picture.
void CheckPicture(const ShowFile& file, const ScreenSize& screen, Report& report) {
  const platform::PictureFacts facts = platform::InspectPicture(file.bytes, kKey);
  if (!facts.decoded) {
    ReportNotAPicture(file, facts, screen, report);
    return;
  }
  if (file.rule->kind == FileKind::Background) {
    ReportBackground(file, facts, screen, report);
  } else {
    ReportButtonPicture(file, facts, report);
  }
}

bool PictureNeedsFix(const ShowFile& file) {
  // Only found button pictures qualify; the bytes are inspected again here, independently of
  // CheckPicture.
  if (file.presence != Presence::Found || file.rule->kind != FileKind::ButtonPicture) return false;
  return platform::InspectPicture(file.bytes, kKey).see_through_pixels > 0;
}

void FixPicture(const ShowFile& file, ShowFixer& fixer, std::ostream& out) {
  // The picture is converted before anything on disk is touched, so an undecodable picture leaves
  // both the folder and the backup alone.
  const ByteBuffer opaque = platform::OpaqueKeyedPicture(file.bytes, kKey);
  if (opaque.empty()) {
    out << Say(Check::tr("Could not fix %1: the picture cannot be decoded."), file.name) << '\n';
    return;
  }
  // The original is kept before the replacement is written; if keeping it fails, the file is not
  // replaced at all.
  if (const std::string why = fixer.KeepOriginal(file.name); !why.empty()) {
    out << Say(Check::tr("Did not fix %1: could not keep the original (%2)."), file.name, why) << '\n';
    return;
  }
  // A failed replacement leaves the original in place, as its message says; on success the message
  // names the backup folder.
  if (const std::string why = fixer.Replace(file.name, AsView(opaque)); !why.empty()) {
    out << Say(Check::tr("Could not fix %1: %2. The original is unchanged."), file.name, why) << '\n';
    return;
  }
  out << Say(Check::tr(
                 "Fixed %1: its transparent parts are now exactly magenta, in a 24-bit BMP; the original "
                 "is kept in %2."),
             file.name, fixer.BackupFolder().string())
      << '\n';
}

}  // namespace heartstage::checker
