// heartstage: a full-screen declaration of love, read from the folder Default beside the program file, or
// from the show folder given as the one argument (`heartstage "my show"`).
#ifdef _WIN32
#include <windows.h>
#endif

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/runtime.h"
#include "show/assets.h"
#include "show/command_line.h"
#include "show/lifecycle.h"
#include "stage/main_window.h"

namespace {

class HeartstageRuntime : public heartstage::platform::QtRuntime {
 public:
  bool OpenMainWindow() override { return heartstage::stage::OpenMainWindow(); }
};

// The program's own sentences (its command line's) go through Qt Linguist: Show::tr("...").
struct Show {
  Q_DECLARE_TR_FUNCTIONS(Show)
};

// The exit status for a command line the program cannot use (EX_USAGE).
constexpr int kUsageError = 64;

struct Request {
  int exit_code = -1;  // -1: play the show
  std::string folder;  // empty: Default beside the program
};

// The command line is read before any window system is reached, so --help and --version work without a
// display and never show a window.
Request ReadCommandLine(int argc, char** argv) {
  const std::vector<std::string> operands = heartstage::OperandsOf(argc, argv);
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("heartstage");
  QCoreApplication::setApplicationVersion(HEARTSTAGE_VERSION);
  // In the reader's language: ours, and Qt's for the parser's own complaints.
  QTranslator own;
  if (own.load(QLocale(), "heartstage", "_", ":/i18n")) QCoreApplication::installTranslator(&own);
  QTranslator qt;
  if (qt.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qt);
  }
  QCommandLineParser parser;
  parser.setApplicationDescription(Show::tr(
      "Plays a full-screen declaration of love: the show in the folder Default beside the program, "
      "or in FOLDER.\nOnce the heart is complete, Esc ends the show; the right-click menu ends it at "
      "any time."));
  // Its own help and version options: the stage takes none of Qt's options, so it offers no --help-all.
  const QCommandLineOption help({"h", "help"}, Show::tr("Show this help and exit."));
  const QCommandLineOption version("version", Show::tr("Show the program's version and exit."));
  parser.addOptions({help, version});
  parser.addPositionalArgument(Show::tr("FOLDER"),
                               Show::tr("The show folder to play (default: Default beside the program)."),
                               Show::tr("[FOLDER]"));
  Request request;
  const auto refuse = [&](const QString& why) {
    std::fprintf(stderr, "heartstage: %s\n\n%s", qPrintable(why), qPrintable(parser.helpText()));
    request.exit_code = kUsageError;
    return request;
  };
  if (!parser.parse(QCoreApplication::arguments())) return refuse(parser.errorText());
  if (parser.isSet(help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    request.exit_code = 0;
    return request;
  }
  if (parser.isSet(version)) {
    std::printf("heartstage %s\n", HEARTSTAGE_VERSION);
    request.exit_code = 0;
    return request;
  }
  if (parser.positionalArguments().size() > 1)
    return refuse(Show::tr("give at most one show folder to play"));
  if (operands.size() == 1) {
    request.folder = operands.front();
    // Never start a show from elsewhere when the folder asked for is not there: the person would watch
    // another show than the one they meant.
    std::error_code error;
    if (!std::filesystem::is_directory(request.folder, error)) {
      const QString said = Show::tr("%1 is not a show folder").arg(QFile::decodeName(request.folder.c_str()));
      std::fprintf(stderr, "heartstage: %s\n", qPrintable(said));
      request.exit_code = kUsageError;
    }
  }
  return request;
}

#ifdef _WIN32
// The show is a windowed program, which Windows starts without a console; started from one (for --help,
// say), it writes to that console, unless its output already goes to a file or a pipe.
void WriteToStartingConsole() {
  if (GetStdHandle(STD_OUTPUT_HANDLE) != nullptr || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  heartstage::UseSystemNarrowEncoding();
#ifdef _WIN32
  WriteToStartingConsole();
#endif
  const Request request = ReadCommandLine(argc, argv);
  if (request.exit_code >= 0) return request.exit_code;
  // Taken before the run time moves the current directory to the program's own.
  if (!request.folder.empty()) heartstage::UseShowFolder(request.folder);
  static HeartstageRuntime runtime;
  heartstage::InstallRuntime(&runtime);
  heartstage::StartShow();
}
