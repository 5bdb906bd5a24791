// The checker's report: sections of plain lines, written as the checks go, and the warnings, each with what
// the show will do and how to put it right, gathered and printed together at the end, causes first, with
// what follows from a cause folded under it. Printed as text for a reader or as one JSON object for a
// program.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace heartstage::checker {

// The process's exit status.
enum class Verdict {
  Sound = 0,       // no warnings
  Warnings = 1,    // the show runs, but not as prepared
  CannotRead = 2,  // no folder to check
  BadUsage = 64,   // the command line asks for something the checker does not do
};

struct Warning {
  std::string problem;  // what is wrong and what the show will do because of it
  std::string fix;
  // What the warning is about, as "<file>:<what>" (e.g. "Subtitle.txt:line-ends"); may be empty.
  std::string key;
  // For a warning that follows from another (a long subtitle line that is really LF line ends), the key of
  // its cause: when the cause is reported too, this one is folded under it and only the cause's fix is given.
  // Several possible causes are separated by commas; the first one reported is taken.
  std::string because_of;
};

// Where the size of the screen the show is measured for came from.
enum class ScreenSource {
  Display,  // the primary monitor of the display the checker runs on
  Option,   // --screen
  Common,   // no display: a common screen
};

class Report {
 public:
  // The show folder checked and the screen measured for, for the JSON report (the text says them in lines).
  void About(std::string folder, int screen_width, int screen_height, ScreenSource source);
  // What --fix did, one line each, reported before everything else.
  void FixLine(std::string text);
  void Section(std::string_view title);
  void Line(std::string_view text);
  void Warn(std::string problem, std::string fix, std::string key = {}, std::string because_of = {});
  // The folder cannot be checked at all: these sentences are the whole report.
  void CannotRead(std::vector<std::string> sentences);

  // Every warning, in the order they were given.
  const std::vector<Warning>& Warnings() const { return warnings_; }
  // The warnings counted on their own: those not folded under their cause.
  std::size_t WarningCount() const;
  Verdict Outcome() const;

  // What --fix did, the sections, then the warnings and a closing verdict.
  void Print(std::ostream& out) const;
  // The same as one JSON object, in UTF-8, ending with a line end.
  void PrintJson(std::ostream& out) const;

 private:
  // A warning as printed: its number, the warnings folded under it, and the earlier warning whose fix it
  // shares (0 when its fix is printed with it).
  struct Entry {
    std::size_t warning = 0;
    std::size_t number = 0;
    std::vector<std::size_t> consequences;
    std::size_t same_fix_as = 0;
  };
  std::vector<Entry> Arrange() const;
  // The reported warning that warning `index` follows from, if any.
  std::optional<std::size_t> CauseOf(std::size_t index) const;
  // The warning `index` follows from, folded under: itself when it is a root.
  std::size_t RootOf(std::size_t index) const;

  struct SectionLines {
    std::string title;
    std::vector<std::string> lines;
  };
  std::string folder_;
  int screen_width_ = 0;
  int screen_height_ = 0;
  ScreenSource screen_source_ = ScreenSource::Common;
  std::vector<std::string> fix_lines_;
  std::vector<SectionLines> sections_;
  std::vector<Warning> warnings_;
  std::optional<std::vector<std::string>> cannot_read_;
};

// A text of the show, already in UTF-8, made fit for one line of the report: quoted, line breaks and tabs
// made visible, cut to `max_characters` with an ellipsis.
std::string Quote(std::string_view utf8, std::size_t max_characters = 40);

// `name` padded with spaces to `width` columns (ASCII names only).
std::string Padded(std::string_view name, std::size_t width);

// A number with its word, in the reader's language: `one` when `number` is 1, else `many` with %1 replaced,
// e.g. Count(n, Check::tr("1 row"), Check::tr("%1 rows")).
std::string Count(long long number, const QString& one, const QString& many);

// Buttons by number, runs of them as ranges: "button 4", "buttons 2, 5 to 9 and 30". `numbers` ascending.
std::string ButtonList(const std::vector<int>& numbers);

// Seconds with one decimal, or minutes and hours where that reads better: "8.7 s", "3 min 20 s", "2.5 h".
std::string Duration(double seconds);

}  // namespace heartstage::checker
