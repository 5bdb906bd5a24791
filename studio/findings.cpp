#include "studio/findings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "checker/show_check.h"
#include "studio/translate.h"

namespace heartstage::studio {

Place PlaceOfKey(std::string_view key) {
  const auto starts = [&](std::string_view prefix) { return key.substr(0, prefix.size()) == prefix; };
  if (starts("Config.ini:name")) return Place::Name;
  if (starts("Config.ini:Color.")) return Place::Color;
  if (starts("Config.ini:Delay.Subtitle")) return Place::SubtitleDelay;
  if (starts("Config.ini:Delay.Flicker")) return Place::FlickerDelay;
  if (starts("Config.ini:Delay.Painting")) return Place::PaintingDelay;
  if (starts("Config.ini:")) return Place::Other;
  if (starts("Subtitle.txt:")) return Place::Subtitle;
  if (starts("MsgBox.txt:")) return Place::Messages;
  if (starts("MGH_BG.gif:")) return Place::Background;
  if (starts("MGH_Default.bmp:")) return Place::NormalPicture;
  if (starts("MGH_Focus.bmp:")) return Place::FocusPicture;
  if (starts("Music_BG.mp3:")) return Place::Song;
  if (starts("screen:")) return Place::Screen;
  return Place::Other;
}

Place PlaceOfSaveProblem(const SaveProblem& problem) {
  if (problem.file == "Subtitle.txt") return Place::Subtitle;
  if (problem.file == "MsgBox.txt") return Place::Messages;
  // Config.ini holds one text: the name.
  if (problem.file == "Config.ini") return Place::Name;
  return Place::Other;
}

// The checker's fixes are written for someone editing the files: "Write the name after Name= in
// Config.ini", "Run heartstage-check --fix". In the studio the field itself is the fix, and saving writes the
// files as the show reads them, so such a fix would only mislead. Fixes that say what to aim for (a
// shorter subtitle, a larger screen, a smaller picture) stay.
namespace {

bool SaysHowToEditByHand(std::string_view fix) {
  for (std::string_view file_talk :
       {"Config.ini", "Subtitle.txt", "MsgBox.txt", "--fix", ".bmp", ".gif", ".mp3"}) {
    if (fix.find(file_talk) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::vector<Finding> FindingsOf(const std::vector<checker::Warning>& warnings,
                                const std::vector<SaveProblem>& problems) {
  std::vector<Finding> findings;
  for (const SaveProblem& problem : problems) {
    findings.push_back({PlaceOfSaveProblem(problem), problem.what, true});
  }
  for (const checker::Warning& warning : warnings) {
    QString text = QString::fromStdString(warning.problem);
    if (!warning.fix.empty() && !SaysHowToEditByHand(warning.fix)) {
      text += "\n" + QString::fromStdString(warning.fix);
    }
    findings.push_back({PlaceOfKey(warning.key), text, false});
  }
  return findings;
}

FindingList::FindingList(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(2);
  hide();
}

void FindingList::Show(const QStringList& texts) {
  if (texts == texts_) return;
  texts_ = texts;
  while (QLayoutItem* item = layout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QPixmap icon = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16);
  for (const QString& text : texts) {
    auto* row = new QWidget(this);
    auto* row_layout = new QHBoxLayout(row);
    row_layout->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(row);
    picture->setPixmap(icon);
    picture->setAlignment(Qt::AlignTop);
    auto* words = new QLabel(text, row);
    words->setWordWrap(true);
    words->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont small = words->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    words->setFont(small);
    row_layout->addWidget(picture, 0, Qt::AlignTop);
    row_layout->addWidget(words, 1);
    layout_->addWidget(row);
  }
  setVisible(!texts.isEmpty());
}

CheckOutcome CheckDocument(const ShowDocument& document, checker::ScreenSize screen) {
  QElapsedTimer clock;
  clock.start();
  CheckOutcome outcome;
  QTemporaryDir temporary;
  if (!temporary.isValid()) {
    outcome.error = Studio::tr("No temporary folder could be made to check the show in.");
    return outcome;
  }
  const std::filesystem::path folder = std::filesystem::path(temporary.path().toStdString()) / "Default";
  const SaveResult written = WriteShowCopy(document, folder);
  if (!written.saved) {
    outcome.error = written.error;
    return outcome;
  }
  checker::CheckOptions options;
  options.folder = folder;
  options.screen = screen;
  options.screen_source = checker::ScreenSource::Option;
  checker::Report report;
  checker::CheckShow(options, report);
  outcome.warnings = report.Warnings();
  outcome.milliseconds = clock.elapsed();
  return outcome;
}

ShowChecker::ShowChecker(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(kDebounceMs);
  connect(&timer_, &QTimer::timeout, this, &ShowChecker::Start);
  connect(&watcher_, &QFutureWatcher<CheckOutcome>::finished, this, &ShowChecker::Finished);
}

ShowChecker::~ShowChecker() {
  // The worker holds a copy of the document only; waiting keeps it from outliving the application.
  watcher_.waitForFinished();
}

void ShowChecker::Schedule(const ShowDocument& document, checker::ScreenSize screen) {
  document_ = document;
  screen_ = screen;
  ++scheduled_;
  timer_.start();
}

void ShowChecker::Start() {
  // The checker reads the show through process-wide state: one check at a time; the latest document is
  // checked when the running check is over.
  if (running_) return;
  running_ = true;
  checking_ = scheduled_;
  watcher_.setFuture(QtConcurrent::run(CheckDocument, document_, screen_));
}

void ShowChecker::Finished() {
  const CheckOutcome outcome = watcher_.result();
  running_ = false;
  if (checking_ != scheduled_) {
    // The document changed during the check: its findings are stale. The newer one is checked now, or
    // when its debounce time is over.
    if (!timer_.isActive()) Start();
    return;
  }
  emit Checked(outcome);
}

}  // namespace heartstage::studio
