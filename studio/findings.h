// The checker's findings for the show being edited: the document written into a temporary folder and
// checked there, on a worker thread, a moment after the last change; each warning shown beside the field
// it concerns.
#pragma once

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <string_view>
#include <vector>

#include "checker/report.h"
#include "checker/show_files.h"
#include "studio/document/show_writer.h"

class QVBoxLayout;

namespace heartstage::studio {

// Where in the window a finding is shown.
enum class Place {
  Name,
  Color,
  SubtitleDelay,
  FlickerDelay,
  PaintingDelay,
  Background,
  NormalPicture,
  FocusPicture,
  Song,
  Subtitle,
  Messages,
  Screen,
  Other,  // beneath the fields, for what concerns the show as a whole
};

// The place of a checker warning, by its key ("Subtitle.txt:too-wide" -> Subtitle).
Place PlaceOfKey(std::string_view key);
// The place of something that stops saving, by its file.
Place PlaceOfSaveProblem(const SaveProblem& problem);

struct Finding {
  Place place = Place::Other;
  QString text;  // the problem and, on the next line, its fix
  bool stops_saving = false;
};

// The findings of a check and of SaveProblems, in one list.
std::vector<Finding> FindingsOf(const std::vector<checker::Warning>& warnings,
                                const std::vector<SaveProblem>& problems);

// A column of small warning labels under a field: an icon and the words, wrapped. Hidden when empty.
class FindingList : public QWidget {
  Q_OBJECT
 public:
  explicit FindingList(QWidget* parent = nullptr);
  void Show(const QStringList& texts);
  const QStringList& Texts() const { return texts_; }

 private:
  QVBoxLayout* layout_;
  QStringList texts_;
};

struct CheckOutcome {
  std::vector<checker::Warning> warnings;
  qint64 milliseconds = 0;  // what the check took, written copy included
  QString error;            // the copy could not be written
};

// Checks a copy of the document on a worker thread, one check at a time; a change during a check asks for
// another one after it, and the findings of a document that has changed since are never shown.
class ShowChecker : public QObject {
  Q_OBJECT
 public:
  explicit ShowChecker(QObject* parent = nullptr);
  ~ShowChecker() override;
  // Checks `document` on `screen` once no further call has come for the debounce time.
  void Schedule(const ShowDocument& document, checker::ScreenSize screen);
  // True from Schedule until the findings of the latest document are out.
  bool Pending() const { return timer_.isActive() || running_; }
  // True while a check runs on the worker thread.
  bool Checking() const { return running_; }

  static constexpr int kDebounceMs = 500;

 signals:
  void Checked(const CheckOutcome& outcome);

 private:
  void Start();
  void Finished();

  QTimer timer_;
  QFutureWatcher<CheckOutcome> watcher_;
  ShowDocument document_;
  checker::ScreenSize screen_;
  bool running_ = false;  // from Start until the findings are out
  // Counts the documents scheduled; the check running is of the one counted `checking_`.
  quint64 scheduled_ = 0;
  quint64 checking_ = 0;
};

// Checks `document` as shown on `screen` (blocking): for the worker, and for a benchmark.
CheckOutcome CheckDocument(const ShowDocument& document, checker::ScreenSize screen);

}  // namespace heartstage::studio
