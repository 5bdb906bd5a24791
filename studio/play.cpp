/*
 * Plays the document being edited with the show program. The program is the one set by
 * UseShowProgram, else heartstage beside the studio, else the build tree's. Play writes a copy
 * named Default into a fresh temporary folder and starts the program on it, allowing only one play
 * at a time. Exiting, or failing to start, leads to Finish, which drops the process and the folder
 * and emits Ended with an error text that is empty after a normal end.
 */
#include "studio/play.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "studio/document/show_writer.h"
#include "studio/translate.h"

namespace heartstage::studio {
namespace {

QString& ChosenProgram() {
  static QString program;
  return program;
}

}  // namespace

void UseShowProgram(const QString& program) {
  ChosenProgram() = program;
}

QString ShowProgram() {
  if (!ChosenProgram().isEmpty()) return ChosenProgram();
  const QString beside = QCoreApplication::applicationDirPath() + "/heartstage";
  if (QFileInfo(beside).isExecutable()) return beside;
#ifdef HEARTSTAGE_SHOW_PROGRAM
  // In the build tree the show is built in a folder of its own.
  const QString built = QStringLiteral(HEARTSTAGE_SHOW_PROGRAM);
  if (QFileInfo(built).isExecutable()) return built;
#endif
  return {};
}

ShowPlayer::ShowPlayer(QObject* parent) : QObject(parent) {}

ShowPlayer::~ShowPlayer() {
  if (process_ != nullptr) {
    // Disconnecting first keeps the finish caused by this shutdown from reaching Exited and
    // emitting Ended.
    process_->disconnect(this);
    process_->terminate();
    // Terminate asks the show to stop. It is killed if it has not stopped after 3 s, then given 1
    // s more.
    if (!process_->waitForFinished(3000)) process_->kill();
    process_->waitForFinished(1000);
  }
}

bool ShowPlayer::Play(const ShowDocument& document, QString& error) {
  if (process_ != nullptr) {
    error = Studio::tr("The show is playing already.");
    return false;
  }
  const QString program = ShowProgram();
  if (program.isEmpty()) {
    error = Studio::tr(
                "The show program, heartstage, is not beside the studio (%1), so the show cannot be played. "
                "Put heartstage in that folder, or install the studio again.")
                .arg(QCoreApplication::applicationDirPath());
    return false;
  }
  // QTemporaryDir removes its folder when destroyed, so each reset of folder_ deletes the copy.
  folder_ = std::make_unique<QTemporaryDir>();
  if (!folder_->isValid()) {
    error = Studio::tr("No temporary folder could be made for the show: %1").arg(folder_->errorString());
    folder_.reset();
    return false;
  }
  const std::filesystem::path show = std::filesystem::path(folder_->path().toStdString()) / "Default";
  const SaveResult written = WriteShowCopy(document, show);
  if (!written.saved) {
    error = written.error;
    folder_.reset();
    return false;
  }
  process_ = new QProcess(this);
  // The show writes to the studio's own terminal, which the message for a nonzero exit status
  // refers to.
  process_->setProcessChannelMode(QProcess::ForwardedChannels);
  connect(process_, &QProcess::finished, this, &ShowPlayer::Exited);
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError failure) {
    // Only a start failure is handled here; a crash still arrives through finished and Exited.
    if (failure == QProcess::FailedToStart) {
      Finish(Studio::tr("The show could not be started: %1").arg(process_->errorString()));
    }
  });
  // Success means only that the start was asked for, since a start failure comes later through
  // errorOccurred.
  process_->start(program, {QString::fromStdString(show.string())});
  return true;
}

void ShowPlayer::Exited(int code, QProcess::ExitStatus status) {
  if (status == QProcess::CrashExit) {
    Finish(
        Studio::tr("The show stopped unexpectedly: heartstage crashed (%1).").arg(process_->errorString()));
  } else if (code != 0) {
    Finish(Studio::tr("The show stopped with exit status %1 instead of ending normally. If the studio was "
                      "started from a terminal, heartstage says why there.")
               .arg(code));
  } else {
    Finish({});
  }
}

void ShowPlayer::Finish(const QString& error) {
  // This guard makes a second call a no-op. deleteLater is used because Finish runs inside the
  // process's own signal.
  if (process_ == nullptr) return;
  process_->deleteLater();
  process_ = nullptr;
  folder_.reset();
  emit Ended(error);
}

}  // namespace heartstage::studio
