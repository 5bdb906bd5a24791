// "Play the show": the document written into a temporary folder and played there by the real heartstage,
// in its own process, while the studio waits without blocking; the folder is removed when it ends.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "studio/document/show_document.h"

namespace heartstage::studio {

// The heartstage program beside the studio's real file, or the one of the build tree; empty when neither
// is there. The program given to UseShowProgram instead, when there is one.
QString ShowProgram();
// Plays shows with `program` from now on (a stand-in for heartstage, in tests); empty goes back to
// heartstage.
void UseShowProgram(const QString& program);

class ShowPlayer : public QObject {
  Q_OBJECT
 public:
  explicit ShowPlayer(QObject* parent = nullptr);
  ~ShowPlayer() override;

  // Starts the show of `document`; false with `error` set when it cannot start.
  bool Play(const ShowDocument& document, QString& error);
  bool Playing() const { return process_ != nullptr; }

 signals:
  // The show has ended; `error` says why it could not run, empty when it ran.
  void Ended(const QString& error);

 private:
  void Finish(const QString& error);
  void Exited(int code, QProcess::ExitStatus status);

  std::unique_ptr<QTemporaryDir> folder_;
  QProcess* process_ = nullptr;
};

}  // namespace heartstage::studio
