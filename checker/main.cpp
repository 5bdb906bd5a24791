// heartstage-check [--fix] [--json] [--screen WxH] [--] [FOLDER]: checks a show folder (by default the
// Default beside this program) and tells whoever prepares the show what the show will make of it. Exit status
// 0 when the show is sound, 1 with warnings, 2 when the folder cannot be read, 64 when the command line is
// wrong.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>
#include <iostream>
#include <optional>

#include "checker/show_check.h"
#include "checker/translate.h"
#include "platform/display_size.h"
#include "platform/inspection.h"
#include "show/assets.h"

namespace {

using heartstage::checker::Check;
using heartstage::checker::Say;
using heartstage::checker::Verdict;

// The help text is built from translated pieces, each a sentence or one option's line. It goes to
// standard output for --help and after the error for a wrong command line.
std::string Usage() {
  return Say(Check::tr("usage: heartstage-check [--fix] [--json] [--screen WIDTHxHEIGHT] [--] [FOLDER]")) +
         "\n\n" +
         Say(Check::tr(
             "Checks a show folder as the show will read it and reports, in plain words, what the show "
             "will do with each file, with a warning and its fix for everything that would give a "
             "wrong show.")) +
         "\n" +
         Say(Check::tr(
             "FOLDER defaults to the folder Default beside this program. A folder that is not a show "
             "but holds a folder Default (the program's own folder) has that one checked.")) +
         "\n\n" +
         Say(Check::tr(
             "  --fix        first convert the text files to GBK with CR LF line ends and the button "
             "pictures with transparency to BMPs cut out at magenta, keeping the originals in a dated "
             "folder beside the show folder")) +
         "\n" + Say(Check::tr("  --json       write the whole report as one JSON object")) + "\n" +
         Say(Check::tr(
             "  --screen WxH measure for a screen of W x H pixels (by default the primary monitor of "
             "this display, or 1920x1080 without one)")) +
         "\n" + Say(Check::tr("  --help       show this help")) + "\n" +
         Say(Check::tr("  --version    show the program's version")) + "\n" +
         Say(Check::tr(
             "  --           end of the options: what follows is the folder, even if it begins with "
             "\"-\"")) +
         "\n\n" +
         Say(Check::tr(
             "Exit status: 0 the show is sound, 1 warnings, 2 the folder cannot be read, 64 a wrong "
             "command line.")) +
         "\n";
}

// The complaint and the usage text go to standard error, and the program exits with
// Verdict::BadUsage's value.
int BadUsage(const std::string& what) {
  std::cerr << "heartstage-check: " << what << "\n\n" << Usage();
  return static_cast<int>(Verdict::BadUsage);
}

// "1366x768": both at least 1 and at most 100000.
std::optional<heartstage::checker::ScreenSize> ParseScreen(const QString& text) {
  // At most six digits on each side, so toInt cannot overflow. Either "x" or "X" may separate the
  // two numbers. The expression is compiled once, on first call.
  static const QRegularExpression form(QStringLiteral("^([0-9]{1,6})[xX]([0-9]{1,6})$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const int width = match.captured(1).toInt();
  const int height = match.captured(2).toInt();
  // Example: "1366x768" gives 1366 by 768. "0x768" passes the pattern but fails here, as does
  // "200000x1". "1234567x1" fails the pattern already.
  if (width < 1 || height < 1 || width > 100000 || height > 100000) return std::nullopt;
  return heartstage::checker::ScreenSize{width, height};
}

}  // namespace

int main(int argument_count, char** arguments) {
  // The process-wide settings are made before any argument is read or any report text is
  // translated.
  heartstage::UseSystemNarrowEncoding();
  const heartstage::platform::InspectionSession session;
  heartstage::checker::UseReportLanguage();

  QStringList words;
  for (int i = 0; i < argument_count; ++i) words.append(QString::fromLocal8Bit(arguments[i]));
  QCommandLineParser parser;
  const QCommandLineOption fix(QStringLiteral("fix"));
  const QCommandLineOption json(QStringLiteral("json"));
  const QCommandLineOption screen(QStringLiteral("screen"), QString(), QStringLiteral("WxH"));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  parser.addOptions({fix, json, screen, help, version});
  parser.addPositionalArgument(QStringLiteral("folder"), QString());
  // A parse failure with no unknown option is reported as a --screen given without its value,
  // --screen being the one option here that takes a value.
  if (!parser.parse(words)) {
    if (!parser.unknownOptionNames().isEmpty()) {
      return BadUsage(Say(Check::tr("unknown option %1"), parser.unknownOptionNames().front()));
    }
    return BadUsage(Say(Check::tr("--screen wants a width and a height in pixels, such as 1366x768")));
  }
  // --help is tested first, so it wins when --version is also given.
  if (parser.isSet(help)) {
    std::cout << Usage();
    return 0;
  }
  if (parser.isSet(version)) {
    std::cout << "heartstage-check " HEARTSTAGE_VERSION "\n";
    return 0;
  }
  const QStringList folders = parser.positionalArguments();
  if (folders.size() > 1) return BadUsage(Say(Check::tr("one show folder at a time")));

  heartstage::checker::CheckOptions options;
  options.fix = parser.isSet(fix);
  options.folder = folders.isEmpty() ? heartstage::checker::DefaultShowFolder()
                                     : std::filesystem::path(folders.front().toLocal8Bit().toStdString());
  // A valid --screen takes precedence over the display's primary monitor. With neither,
  // options.screen and screen_source keep the values CheckOptions gives them.
  if (parser.isSet(screen)) {
    const auto size = ParseScreen(parser.value(screen));
    if (!size) {
      return BadUsage(
          Say(Check::tr("--screen wants a width and a height in pixels, such as 1366x768, not %1"),
              parser.value(screen)));
    }
    options.screen = *size;
    options.screen_source = heartstage::checker::ScreenSource::Option;
  } else if (const auto monitor = heartstage::platform::PrimaryMonitorOfDisplay()) {
    options.screen = {monitor->width, monitor->height};
    options.screen_source = heartstage::checker::ScreenSource::Display;
  }

  heartstage::checker::Report report;
  // The report is printed in either form for every verdict, a folder that cannot be read included,
  // and the exit status is the verdict's own number.
  const Verdict verdict = heartstage::checker::CheckShow(options, report);
  if (parser.isSet(json)) {
    report.PrintJson(std::cout);
  } else {
    report.Print(std::cout);
  }
  std::cout.flush();
  return static_cast<int>(verdict);
}
