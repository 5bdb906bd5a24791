/*
 * Collects the checker's output and arranges it when it is printed. Lines go into the current
 * section as the checks run; warnings are stored in the order given, and only Print or PrintJson
 * groups them: CauseOf looks up a warning's because_of keys among the other warnings, RootOf
 * follows those links to the warning it folds under, and Arrange numbers the roots, causes with
 * consequences first, and marks repeated fixes. CannotRead replaces everything but the fix lines.
 * The free helpers format quotes, padding, counts, button ranges and durations for the sentences.
 */
#include "checker/report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "checker/translate.h"

namespace heartstage::checker {

namespace {

// QString::fromStdString reads the std::string as UTF-8, which every report text already is.
QString Json(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

QJsonArray JsonLines(const std::vector<std::string>& lines) {
  QJsonArray array;
  for (const std::string& line : lines) array.append(Json(line));
  return array;
}

// The fallback after the switch covers a value outside the three enumerators, reported as
// "common".
const char* SourceName(ScreenSource source) {
  switch (source) {
    case ScreenSource::Display:
      return "display";
    case ScreenSource::Option:
      return "option";
    case ScreenSource::Common:
      return "common";
  }
  return "common";
}

// Given the count of arranged entries, so folded consequences do not add to it.
std::string VerdictLine(std::size_t warnings) {
  if (warnings == 0) return Say(Check::tr("Sound: no warnings. The show will run as prepared."));
  if (warnings == 1) return Say(Check::tr("1 warning: the show will run, but not quite as prepared."));
  return Say(Check::tr("%1 warnings: the show will run, but not quite as prepared."), warnings);
}

}  // namespace

void Report::About(std::string folder, int screen_width, int screen_height, ScreenSource source) {
  folder_ = std::move(folder);
  screen_width_ = screen_width;
  screen_height_ = screen_height;
  screen_source_ = source;
}

void Report::FixLine(std::string text) {
  fix_lines_.push_back(std::move(text));
}

void Report::Section(std::string_view title) {
  sections_.push_back({std::string(title), {}});
}

// A line written before any Section opens a section with an empty title, printed as a blank title
// line.
void Report::Line(std::string_view text) {
  if (sections_.empty()) sections_.emplace_back();
  sections_.back().lines.emplace_back(text);
}

void Report::Warn(std::string problem, std::string fix, std::string key, std::string because_of) {
  warnings_.push_back({std::move(problem), std::move(fix), std::move(key), std::move(because_of)});
}

void Report::CannotRead(std::vector<std::string> sentences) {
  cannot_read_ = std::move(sentences);
}

// because_of is split at commas and each key tried in order; the first key carried by some other
// warning wins. With "A:x,B:y", no warning keyed "A:x" and warning 3 keyed "B:y", the result is 3.
// Empty pieces, as in "A:x,,B:y", match nothing.
std::optional<std::size_t> Report::CauseOf(std::size_t index) const {
  const std::string_view causes = warnings_[index].because_of;
  for (std::size_t start = 0; start < causes.size();) {
    const std::size_t comma = std::min(causes.find(',', start), causes.size());
    const std::string_view key = causes.substr(start, comma - start);
    for (std::size_t i = 0; i < warnings_.size() && !key.empty(); ++i) {
      if (i != index && warnings_[i].key == key) return i;
    }
    start = comma + 1;
  }
  return std::nullopt;
}

std::size_t Report::RootOf(std::size_t index) const {
  // The chain keeps every warning visited, so a cause already on it is recognised instead of
  // looping forever.
  std::vector<std::size_t> chain = {index};
  for (;;) {
    const auto cause = CauseOf(chain.back());
    if (!cause) return chain.back();
    const std::size_t cause_index = *cause;
    const auto seen = std::find(chain.begin(), chain.end(), cause_index);
    // Warnings that follow from one another in a ring: the first of the ring reported stands for them all.
    if (seen != chain.end()) return *std::min_element(seen, chain.end());
    chain.push_back(cause_index);
  }
}

std::vector<Report::Entry> Report::Arrange() const {
  std::vector<Entry> causes;
  std::vector<Entry> others;
  std::vector<std::size_t> roots(warnings_.size());
  // Roots are worked out once for all warnings; then each root gathers, in the order given, every
  // other warning whose root it is.
  for (std::size_t i = 0; i < warnings_.size(); ++i) roots[i] = RootOf(i);
  for (std::size_t i = 0; i < warnings_.size(); ++i) {
    if (roots[i] != i) continue;
    Entry entry;
    entry.warning = i;
    for (std::size_t j = 0; j < warnings_.size(); ++j) {
      if (j != i && roots[j] == i) entry.consequences.push_back(j);
    }
    (entry.consequences.empty() ? others : causes).push_back(std::move(entry));
  }
  // Causes with consequences come first, then the rest, each group in warning order; the numbers
  // then run 1, 2, and so on over that order.
  causes.insert(causes.end(), others.begin(), others.end());
  for (std::size_t n = 0; n < causes.size(); ++n) {
    causes[n].number = n + 1;
    const std::string& fix = warnings_[causes[n].warning].fix;
    // An empty fix never refers back; a fix equal to an earlier entry's takes that entry's number,
    // so the second of two warnings with the same advice prints "Fix: as for warning 1."
    for (std::size_t earlier = 0; earlier < n && !fix.empty(); ++earlier) {
      if (warnings_[causes[earlier].warning].fix == fix) {
        causes[n].same_fix_as = causes[earlier].number;
        break;
      }
    }
  }
  return causes;
}

// Counts roots only, the same number of entries Arrange returns.
std::size_t Report::WarningCount() const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < warnings_.size(); ++i) count += RootOf(i) == i ? 1 : 0;
  return count;
}

Verdict Report::Outcome() const {
  // CannotRead outranks any warnings given before it.
  if (cannot_read_) return Verdict::CannotRead;
  return WarningCount() == 0 ? Verdict::Sound : Verdict::Warnings;
}

void Report::Print(std::ostream& out) const {
  // Fix lines come first even when the folder cannot be read; the cannot-read sentences then end
  // the report, with no sections or verdict.
  for (const std::string& line : fix_lines_) out << line << '\n';
  if (!fix_lines_.empty()) out << '\n';
  if (cannot_read_) {
    for (const std::string& sentence : *cannot_read_) out << sentence << '\n';
    return;
  }
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (i > 0) out << '\n';
    out << sections_[i].title << '\n';
    // Each section's lines are indented two spaces under its title, with a blank line between
    // sections.
    for (const std::string& line : sections_[i].lines) out << "  " << line << '\n';
  }
  out << '\n';
  const std::vector<Entry> entries = Arrange();
  if (!entries.empty()) {
    out << Say(Check::tr("Warnings")) << '\n';
    for (const Entry& entry : entries) {
      const Warning& warning = warnings_[entry.warning];
      out << "  " << entry.number << ". " << warning.problem << '\n';
      // Consequences are printed under their cause with their problem only; their own fixes are
      // not printed.
      for (const std::size_t consequence : entry.consequences) {
        out << "     " << Say(Check::tr("Follows from it: %1"), warnings_[consequence].problem) << '\n';
      }
      if (entry.same_fix_as != 0) {
        out << "     " << Say(Check::tr("Fix: as for warning %1."), entry.same_fix_as) << '\n';
      } else if (!warning.fix.empty()) {
        out << "     " << Say(Check::tr("Fix: %1"), warning.fix) << '\n';
      }
    }
    out << '\n';
  }
  // Printed even when there are no entries, and then it is the no-warnings line.
  out << VerdictLine(entries.size()) << '\n';
}

void Report::PrintJson(std::ostream& out) const {
  QJsonObject report;
  report.insert("folder", Json(folder_));
  const Verdict verdict = Outcome();
  // exit_status is the Verdict's numeric value, 0, 1 or 2 here.
  report.insert("exit_status", static_cast<int>(verdict));
  if (!fix_lines_.empty()) report.insert("fix", JsonLines(fix_lines_));
  if (cannot_read_) {
    report.insert("verdict", "cannot-read");
    report.insert("cannot_read", JsonLines(*cannot_read_));
  } else {
    QJsonObject screen;
    screen.insert("width", screen_width_);
    screen.insert("height", screen_height_);
    screen.insert("source", SourceName(screen_source_));
    report.insert("screen", screen);

    QJsonArray sections;
    for (const SectionLines& section : sections_) {
      QJsonObject object;
      object.insert("title", Json(section.title));
      object.insert("lines", JsonLines(section.lines));
      sections.append(object);
    }
    report.insert("sections", sections);

    QJsonArray warnings;
    const std::vector<Entry> entries = Arrange();
    // Each folded consequence becomes its own object, carrying its root's number and folded=true,
    // so a program sees every warning, not only the numbered ones.
    const auto add = [&](std::size_t index, std::size_t number, bool folded, std::size_t same_fix_as) {
      const Warning& warning = warnings_[index];
      QJsonObject object;
      object.insert("number", static_cast<int>(number));
      object.insert("key", Json(warning.key));
      object.insert("because_of", Json(warning.because_of));
      object.insert("problem", Json(warning.problem));
      object.insert("fix", Json(warning.fix));
      object.insert("folded", folded);
      if (same_fix_as != 0) object.insert("fix_as_for", static_cast<int>(same_fix_as));
      warnings.append(object);
    };
    for (const Entry& entry : entries) {
      add(entry.warning, entry.number, false, entry.same_fix_as);
      for (const std::size_t consequence : entry.consequences) add(consequence, entry.number, true, 0);
    }
    report.insert("warnings", warnings);
    // warning_count counts entries, not the objects in `warnings`, which include the folded ones.
    report.insert("warning_count", static_cast<int>(entries.size()));
    report.insert("verdict", verdict == Verdict::Sound ? "sound" : "warnings");
    report.insert("verdict_line", Json(VerdictLine(entries.size())));
  }
  out << QJsonDocument(report).toJson(QJsonDocument::Indented).toStdString();
}

std::string Quote(std::string_view utf8, std::size_t max_characters) {
  // Characters are counted by UTF-8 lead byte and cut at `max_characters`: Quote("abcdef", 3)
  // gives “abc…”. Carriage returns, line feeds and tabs become \r, \n and \t, other control bytes
  // become ?, and each counts as one character.
  std::string quoted = "\xE2\x80\x9C";  // “
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    if (characters == max_characters) {
      quoted += "\xE2\x80\xA6";  // …
      break;
    }
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
    // otherwise four.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead == '\r') {
      quoted += "\\r";
    } else if (lead == '\n') {
      quoted += "\\n";
    } else if (lead == '\t') {
      quoted += "\\t";
    } else if (lead < 0x20 || lead == 0x7F) {
      quoted += '?';
    } else {
      quoted.append(utf8.substr(i, length));
    }
    i += length;
    ++characters;
  }
  return quoted + "\xE2\x80\x9D";  // ”
}

std::string Padded(std::string_view name, std::size_t width) {
  std::string padded(name);
  // Never truncates: a name of `width` or more characters comes back as it is.
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

// `one` is used as it stands, with no argument; `many` gets the number for %1.
std::string Count(long long number, const QString& one, const QString& many) {
  return number == 1 ? Say(one) : Say(many, number);
}

std::string ButtonList(const std::vector<int>& numbers) {
  std::vector<std::string> runs;
  // A run grows while the next number is one more: {2, 5, 6, 7, 8, 9, 30} gives the runs "2", "5
  // to 9" and "30", then "buttons 2, 5 to 9 and 30"; {4} gives "button 4" and {4, 5} gives
  // "buttons 4 to 5".
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t end = i;
    while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
    runs.push_back(end == i
                       ? std::to_string(numbers[i])
                       : Say(Check::tr("%1 to %2", "a run of button numbers"), numbers[i], numbers[end]));
    i = end + 1;
  }
  if (runs.size() == 1) {
    return numbers.size() == 1 ? Say(Check::tr("button %1"), runs[0]) : Say(Check::tr("buttons %1"), runs[0]);
  }
  std::string first;
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) first += (i == 0 ? "" : ", ") + runs[i];
  return Say(Check::tr("buttons %1 and %2"), first, runs.back());
}

// Under a minute, one decimal; under an hour, rounded to whole seconds, so 200 gives "3 min 20 s";
// from an hour on, hours with one decimal, so 9000 gives "2.5 h".
std::string Duration(double seconds) {
  char number[32];
  if (seconds < 60.0) {
    std::snprintf(number, sizeof number, "%.1f", seconds);
    return Say(Check::tr("%1 s", "seconds"), number);
  }
  if (seconds < 3600.0) {
    const long long whole = std::llround(seconds);
    return Say(Check::tr("%1 min %2 s", "minutes and seconds"), whole / 60, whole % 60);
  }
  std::snprintf(number, sizeof number, "%.1f", seconds / 3600.0);
  return Say(Check::tr("%1 h", "hours"), number);
}

}  // namespace heartstage::checker
