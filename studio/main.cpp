// heartstage-studio [FOLDER]: prepares the show in FOLDER (by default the folder Default beside the
// program, or heartstage-show in the person's documents where that one cannot be changed), with its fields,
// importers, findings, a miniature of the stage, and the show itself played.
#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "checker/translate.h"
#include "platform/runtime.h"
#include "show/command_line.h"
#include "studio/studio_window.h"
#include "studio/translate.h"

namespace {

using heartstage::studio::Studio;

constexpr int kBadUsage = 64;

// The studio's own sentences and Qt's (the dialogs' buttons) in the reader's language.
void InstallTranslators(QCoreApplication& application) {
  auto* studio = new QTranslator(&application);
  if (studio->load(QLocale(), "heartstage-studio", "_", ":/i18n")) application.installTranslator(studio);
  auto* qt = new QTranslator(&application);
  if (qt->load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    application.installTranslator(qt);
  }
  heartstage::checker::UseReportLanguage();
}

struct Request {
  int exit_code = -1;  // -1: open the window
  std::string folder;  // empty: the default show
};

// The command line is read before any window system is reached, so --help works without a display.
Request ReadCommandLine(int argc, char** argv) {
  // The folder as the bytes given: a name need not be text in the locale's encoding.
  const std::vector<std::string> operands = heartstage::OperandsOf(argc, argv);
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("heartstage-studio");
  QCoreApplication::setApplicationVersion(HEARTSTAGE_VERSION);
  InstallTranslators(application);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      Studio::tr("Prepares a heartstage show: its name, colour, texts, pictures and song, checked as you go, "
                 "with the stage in miniature and the show played on the spot."));
  // Its own help and version options rather than Qt's, which would offer a --help-all that this reading of
  // the command line does not answer.
  const QCommandLineOption help({"h", "help"}, Studio::tr("Show this help and exit."));
  const QCommandLineOption version("version", Studio::tr("Show the program's version and exit."));
  parser.addOptions({help, version});
  parser.addPositionalArgument(
      Studio::tr("FOLDER"),
      Studio::tr(
          "The show folder to prepare; a folder that is not there yet is a new show made from the "
          "sample show. Default: the folder Default beside the program or, where that cannot be changed "
          "(an installed package), heartstage-show in your documents folder."),
      Studio::tr("[FOLDER]"));
  Request request;
  if (!parser.parse(QCoreApplication::arguments()) || parser.positionalArguments().size() > 1) {
    const QString why =
        parser.errorText().isEmpty() ? Studio::tr("Give one show folder at most.") : parser.errorText();
    std::fprintf(stderr, "heartstage-studio: %s\n\n%s", qPrintable(why), qPrintable(parser.helpText()));
    request.exit_code = kBadUsage;
    return request;
  }
  if (parser.isSet(help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    request.exit_code = 0;
    return request;
  }
  if (parser.isSet(version)) {
    std::printf("heartstage-studio %s\n", HEARTSTAGE_VERSION);
    request.exit_code = 0;
    return request;
  }
  if (operands.size() == 1) request.folder = operands.front();
  return request;
}

}  // namespace

int main(int argc, char** argv) {
  const Request request = ReadCommandLine(argc, argv);
  if (request.exit_code >= 0) return request.exit_code;

  heartstage::platform::ChooseWindowSystem();
  QApplication application(argc, argv);
  QApplication::setApplicationName("heartstage-studio");
  QApplication::setApplicationVersion(HEARTSTAGE_VERSION);
  // Lets a dock or a task bar match the window to the studio's desktop entry and its icon.
  QGuiApplication::setDesktopFileName("io.github.heartstage.Studio");
  InstallTranslators(application);
  const std::filesystem::path folder = request.folder.empty() ? heartstage::studio::DefaultShowFolder()
                                                              : std::filesystem::path(request.folder);
  heartstage::studio::StudioWindow window(folder);
  // On a laptop's screen the three columns need all of it.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr && screen->availableSize().width() < 1440) {
    window.showMaximized();
  } else {
    window.show();
  }
  return QApplication::exec();
}
