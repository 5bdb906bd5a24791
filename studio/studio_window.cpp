/*
 * Builds the studio's main window around one ShowDocument, which the window owns and whose address
 * it hands to the fields panel, messages tab and miniature so they edit it in place. OpenShow
 * loads a folder, or the sample show for a folder not there yet, and pushes it into every pane.
 * Each edit passes through Edited, which marks the show changed, refreshes the previews and
 * schedules a check for the chosen screen. The check's result comes back through Checked, whose
 * findings are spread over the panes they concern. Save, Export and Play first refuse a document
 * that cannot be written, and closing, New and Open first settle unsaved changes.
 */
#include "studio/studio_window.h"

#include <unistd.h>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "studio/document/show_writer.h"
#include "studio/field_panel.h"
#include "studio/heart_picture.h"
#include "studio/miniature.h"
#include "studio/play.h"
#include "studio/subtitle_editor.h"
#include "studio/translate.h"

namespace heartstage::studio {
namespace {

QString Native(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// The primary screen in device pixels, as the stage covers it.
checker::ScreenSize ThisScreen() {
  // QScreen::size is in device-independent pixels, and multiplying by the ratio gives the pixels
  // the stage covers: 1280 x 720 at a ratio of 1.5 gives 1920 x 1080. Without a primary screen the
  // size keeps ScreenSize's defaults.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QSize size = screen->size() * screen->devicePixelRatio();
  return {size.width(), size.height()};
}

}  // namespace

std::filesystem::path SampleShowFolder() {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "Default";
}

namespace {

// Whether a show saved in `folder` can replace it: saving writes the new show beside the old one and swaps
// the two, so the folder holding it must take new files too. Where the folder is reached through a link,
// its real place counts.
bool CanBeSavedOver(const std::filesystem::path& folder) {
  // canonical fails for a folder that does not exist yet, and then the path is taken as given. The
  // parent must be writable for the swap and the new folder, and the folder itself must be too
  // when it exists.
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(folder, error);
  if (error) real = folder;
  return ::access(real.parent_path().c_str(), W_OK) == 0 &&
         (!std::filesystem::exists(real, error) || ::access(real.c_str(), W_OK) == 0);
}

}  // namespace

std::filesystem::path DefaultShowFolder() {
  // Installed for everyone, the sample show is the package's, whoever runs the studio: root may write there,
  // but a show saved over it would be lost at the next upgrade and left behind at removal.
#ifdef HEARTSTAGE_SHARED_SAMPLE_SHOW
  constexpr bool kSampleIsShared = true;
#else
  constexpr bool kSampleIsShared = false;
#endif
  const std::filesystem::path beside = SampleShowFolder();
  // In a shared build the sample folder is never chosen, whatever the permissions; otherwise it is
  // chosen only where CanBeSavedOver allows.
  if (!kSampleIsShared && CanBeSavedOver(beside)) return beside;
  return std::filesystem::path(
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString()) /
         "heartstage-show";
}

StudioWindow::StudioWindow(const std::filesystem::path& folder, QWidget* parent)
    : QMainWindow(parent),
      fields_(new FieldPanel),
      subtitle_(new SubtitleEditor),
      messages_(new MessagesTab),
      miniature_(new Miniature),
      screen_findings_(new FindingList),
      tabs_(new QTabWidget),
      checker_(new ShowChecker(this)),
      player_(new ShowPlayer(this)) {
  // screen_ is set before BuildMenus, which names the first screen choice after it.
  screen_ = ThisScreen();
  auto* left = new QScrollArea;
  left->setWidget(fields_);
  left->setWidgetResizable(true);
  left->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With horizontal scrolling off, the area is kept at least 24 pixels wider than the form's
  // preferred width, so the form keeps its width instead of being squeezed.
  left->setMinimumWidth(fields_->sizeHint().width() + 24);

  tabs_->addTab(subtitle_, Studio::tr("Sub&title"));
  tabs_->addTab(messages_, Studio::tr("&Messages"));

  auto* right = new QWidget;
  auto* right_layout = new QVBoxLayout(right);
  right_layout->addWidget(new QLabel(Studio::tr("The stage")));
  right_layout->addWidget(miniature_);
  right_layout->addWidget(screen_findings_);
  right_layout->addStretch();

  auto* splitter = new QSplitter;
  splitter->addWidget(left);
  splitter->addWidget(tabs_);
  splitter->addWidget(right);
  // Only the middle pane, index 1, stretches, so extra width goes to the subtitle and messages
  // tabs.
  splitter->setStretchFactor(1, 1);
  setCentralWidget(splitter);
  BuildMenus();
  // Calling statusBar() creates the bar now, so it is in place before the first message.
  statusBar();

  connect(fields_, &FieldPanel::Edited, this, &StudioWindow::Edited);
  connect(fields_, &FieldPanel::Told, this,
          [this](const QString& sentence) { statusBar()->showMessage(sentence); });
  // The subtitle editor keeps its own text, so that text is copied into document_ before the
  // fields' meanings are renewed and the check runs on it.
  connect(subtitle_, &SubtitleEditor::Edited, this, [this] {
    document_.subtitle = subtitle_->Text();
    fields_->RefreshMeanings();
    Edited();
  });
  connect(messages_, &MessagesTab::Edited, this, &StudioWindow::Edited);
  connect(checker_, &ShowChecker::Checked, this, &StudioWindow::Checked);
  // Re-enables Play, which Play disabled, and brings the window back in front. An empty error
  // means the show ran, and no box is shown.
  connect(player_, &ShowPlayer::Ended, this, [this](const QString& error) {
    play_->setEnabled(true);
    statusBar()->clearMessage();
    show();
    raise();
    activateWindow();
    if (!error.isEmpty()) QMessageBox::warning(this, Studio::tr("Play the show"), error);
  });

  // OpenShow runs last because it reads screen_box_, which BuildMenus creates, and because the
  // panes it fills are connected by now.
  OpenShow(folder);
  resize(1280, 760);
}

StudioWindow::~StudioWindow() = default;

void StudioWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(Studio::tr("&File"));
  QAction* new_show = file->addAction(Studio::tr("&New show…"), this, &StudioWindow::NewShow);
  new_show->setShortcut(QKeySequence::New);
  QAction* open = file->addAction(Studio::tr("&Open…"), this, &StudioWindow::Open);
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  save_ = file->addAction(Studio::tr("&Save"), this, &StudioWindow::Save);
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  QAction* usb = file->addAction(Studio::tr("&Export for a USB stick…"), this, &StudioWindow::Export);
  file->addSeparator();
  QAction* quit = file->addAction(Studio::tr("&Quit"), this, &QWidget::close);
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* show = menuBar()->addMenu(Studio::tr("Sh&ow"));
  play_ = show->addAction(Studio::tr("&Play the show"), this, &StudioWindow::Play);
  play_->setShortcut(QKeySequence(Qt::Key_F5));

  QToolBar* tools = addToolBar(Studio::tr("Show"));
  tools->setObjectName("tools");
  tools->addAction(open);
  tools->addAction(save_);
  tools->addAction(play_);
  tools->addAction(usb);
  tools->addSeparator();
  auto* screen_label = new QLabel(Studio::tr("Sc&reen:"));
  screen_box_ = new QComboBox;
  screen_box_->setObjectName("screen");
  screen_label->setBuddy(screen_box_);
  const checker::ScreenSize here = screen_;
  // Each entry carries its size as a QSize that ChooseScreen reads back; the first entry is this
  // screen, so the box starts on it.
  screen_box_->addItem(Studio::tr("This screen (%1 x %2)").arg(here.width).arg(here.height),
                       QSize(here.width, here.height));
  for (const QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)}) {
    screen_box_->addItem(Studio::tr("%1 x %2").arg(size.width()).arg(size.height()), size);
  }
  tools->addWidget(screen_label);
  tools->addWidget(screen_box_);
  // Connected only after the items are added: the first addItem makes the current index 0, and
  // that would otherwise call ChooseScreen before any document is loaded.
  connect(screen_box_, &QComboBox::currentIndexChanged, this, &StudioWindow::ChooseScreen);
}

void StudioWindow::OpenShow(const std::filesystem::path& folder) {
  std::error_code error;
  // The error_code form returns false for a missing folder instead of throwing.
  const bool exists = std::filesystem::is_directory(folder, error);
  folder_ = std::filesystem::absolute(folder, error).lexically_normal();
  // A path given with a trailing slash, such as "/shows/mine/", keeps an empty filename after
  // normalising. Dropping it leaves "/shows/mine", whose filename the title shows.
  if (!folder_.has_filename()) folder_ = folder_.parent_path();
  // A folder that is not there yet gets the sample show's contents but keeps its own path in
  // folder_, which is where Save writes.
  document_ = LoadShow(exists ? folder_ : SampleShowFolder());
  // A new show is only in the studio until it is saved.
  changed_ = !exists;
  // The warnings belonged to the previous show; the check scheduled below brings new ones.
  warnings_.clear();
  // Each pane gets the address of document_, the window's own member, which outlives them.
  fields_->Load(&document_);
  subtitle_->SetText(document_.subtitle);
  messages_->Load(&document_);
  miniature_->SetDocument(&document_);
  // Applies the chosen screen to the new document and schedules its first check.
  ChooseScreen(screen_box_->currentIndex());
  ShowTitle();
  if (!exists)
    statusBar()->showMessage(
        Studio::tr("A new show, made from the sample show: it is written in %1 when you save it.")
            .arg(Native(folder_)));
}

void StudioWindow::ChooseScreen(int index) {
  // The screen size comes from the item's data, not its label, and reaches every pane that
  // measures for it before the new check is scheduled.
  const QSize size = screen_box_->itemData(index).toSize();
  screen_ = {size.width(), size.height()};
  fields_->SetScreen(screen_);
  subtitle_->SetScreenWidth(screen_.width);
  miniature_->SetScreen(screen_);
  checker_->Schedule(document_, screen_);
}

// Every edit from any pane comes here. The miniature and the message pictures are refreshed at
// once, while the check is only scheduled.
void StudioWindow::Edited() {
  changed_ = true;
  ShowTitle();
  miniature_->Refresh();
  messages_->RefreshPictures();
  checker_->Schedule(document_, screen_);
}

void StudioWindow::ShowTitle() {
  // Qt shows its modified mark in place of [*] whenever setWindowModified turns it on.
  setWindowTitle(
      Studio::tr("heartstage studio — %1[*]").arg(QString::fromStdString(folder_.filename().string())));
  setWindowModified(changed_);
}

bool StudioWindow::CheckPending() const {
  return checker_->Pending();
}

void StudioWindow::Checked(const CheckOutcome& outcome) {
  // A check that failed shows its error in the status bar, yet its warnings, possibly none, still
  // replace the shown findings.
  if (!outcome.error.isEmpty()) statusBar()->showMessage(outcome.error);
  ShowFindings(outcome.warnings);
}

void StudioWindow::ShowFindings(const std::vector<checker::Warning>& warnings) {
  warnings_ = warnings;
  // Save problems are recomputed from document_ each time, so they follow edits even when the
  // checker's warnings are the last ones it gave.
  findings_ = FindingsOf(warnings_, SaveProblems(document_));
  fields_->ShowFindings(findings_);
  QStringList subtitle;
  QStringList messages;
  QStringList screen;
  // The fields panel was given the whole list above; each finding also goes to the pane of its
  // place, and findings of any other place reach only the fields panel.
  for (const Finding& finding : findings_) {
    if (finding.place == Place::Subtitle) subtitle << finding.text;
    if (finding.place == Place::Messages) messages << finding.text;
    if (finding.place == Place::Screen) screen << finding.text;
  }
  subtitle_->ShowFindings(subtitle);
  messages_->ShowFindings(messages);
  screen_findings_->Show(screen);
  // A tab with no findings keeps its bare name; with two findings it reads "Sub&title (2)".
  const auto title = [](const QString& name, qsizetype count) {
    return count == 0 ? name
                      : Studio::tr("%1 (%2)", "a tab's name and its findings' count").arg(name).arg(count);
  };
  // Tab indices 0 and 1 are the order in which the constructor added the tabs.
  tabs_->setTabText(0, title(Studio::tr("Sub&title"), subtitle.size()));
  tabs_->setTabText(1, title(Studio::tr("&Messages"), messages.size()));
}

bool StudioWindow::RefuseWithSaveProblems(const QString& title) {
  // Commits an edit still open in the messages tab first, so the document checked holds what the
  // person sees.
  messages_->CommitEditing();
  const std::vector<SaveProblem> problems = SaveProblems(document_);
  if (problems.empty()) return false;
  QStringList lines;
  for (const SaveProblem& problem : problems) lines << problem.what;
  QMessageBox::warning(this, title,
                       Studio::tr("The show cannot be written as it is:\n\n%1").arg(lines.join("\n\n")));
  // Shown beside their fields too, at once.
  ShowFindings(warnings_);
  return true;
}

bool StudioWindow::Save() {
  if (RefuseWithSaveProblems(Studio::tr("Save"))) return false;
  // SaveShow swaps the new folder in for the old one, which becomes the backup reported below.
  const SaveResult result = SaveShow(document_, folder_);
  if (!result.saved) {
    // The error names the folder and says why already.
    QMessageBox::critical(this, Studio::tr("Save"), result.error);
    return false;
  }
  changed_ = false;
  ShowTitle();
  // A note from the save takes the place of the usual sentence. Otherwise the message names the
  // backup folder when there was an earlier version.
  if (!result.note.isEmpty()) {
    // It was saved another way than usual, and the person should know where the previous version went.
    statusBar()->showMessage(Studio::tr("Saved in %1. %2").arg(Native(folder_), result.note));
  } else if (result.backup.empty()) {
    statusBar()->showMessage(Studio::tr("Saved in %1.").arg(Native(folder_)));
  } else {
    statusBar()->showMessage(Studio::tr("Saved in %1. The previous version is in %2.")
                                 .arg(Native(folder_), Native(result.backup)));
  }
  return true;
}

bool StudioWindow::ChangesSettled() {
  // The open edit is committed before changed_ is read, so it counts as a change.
  messages_->CommitEditing();
  if (!changed_) return true;
  QMessageBox box(
      QMessageBox::Question, Studio::tr("Unsaved changes"),
      Studio::tr("The show in %1 has changes that are not saved. Save them?").arg(Native(folder_)),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  // Save returns false when it is refused or fails, so the close or open that asked stays
  // cancelled. Escape and closing the box both give Cancel, which lands in default.
  switch (box.exec()) {
    case QMessageBox::Save:
      return Save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

void StudioWindow::closeEvent(QCloseEvent* event) {
  if (ChangesSettled()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void StudioWindow::NewShow() {
  if (!ChangesSettled()) return;
  // A save dialog lets the person type a folder name that does not exist yet.
  const QString path = QFileDialog::getSaveFileName(this, Studio::tr("New show: name its folder"), {}, {},
                                                    nullptr, QFileDialog::ShowDirsOnly);
  if (path.isEmpty()) return;
  // An existing folder would be opened rather than made new, so it is refused here.
  if (QFileInfo::exists(path)) {
    QMessageBox::warning(
        this, Studio::tr("New show"),
        Studio::tr("%1 is there already. Choose a name for a new folder, or open that show.").arg(path));
    return;
  }
  // OpenShow treats the missing folder as a new show made from the sample show.
  OpenShow(path.toStdString());
}

void StudioWindow::Open() {
  if (!ChangesSettled()) return;
  const QString path = QFileDialog::getExistingDirectory(this, Studio::tr("Open a show folder"));
  if (!path.isEmpty()) OpenShow(path.toStdString());
}

void StudioWindow::Export() {
  const QString title = Studio::tr("Export for a USB stick");
  if (RefuseWithSaveProblems(title)) return;
  const QString chosen =
      QFileDialog::getExistingDirectory(this, Studio::tr("Choose the USB stick or a folder on it"));
  if (chosen.isEmpty()) return;
  // The show always goes into a folder heartstage-show in the place chosen. An existing one is
  // refused, so nothing there is overwritten.
  const std::filesystem::path destination = std::filesystem::path(chosen.toStdString()) / "heartstage-show";
  if (std::filesystem::exists(destination)) {
    QMessageBox::warning(
        this, title,
        Studio::tr("%1 is there already. Remove it or rename it first, or choose another place.")
            .arg(Native(destination)));
    return;
  }
  // Besides the destination, the studio's own folder is passed along.
  const SaveResult result = ExportForUsbStick(
      document_, std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()), destination);
  if (!result.saved) {
    QMessageBox::critical(this, title, Studio::tr("The show could not be exported.\n\n%1").arg(result.error));
    return;
  }
  statusBar()->showMessage(
      Studio::tr("Exported to %1: open READ-ME.txt there to see how to play it.").arg(Native(destination)));
}

void StudioWindow::Play() {
  const QString title = Studio::tr("Play the show");
  if (RefuseWithSaveProblems(title)) return;
  fields_->StopListening();
  QString error;
  if (!player_->Play(document_, error)) {
    QMessageBox::warning(this, title, error);
    return;
  }
  // The action stays disabled until the player's Ended handler re-enables it, so Play cannot start
  // a second show while one runs.
  play_->setEnabled(false);
  statusBar()->showMessage(
      Studio::tr("Playing… Once the heart is complete, Esc brings you back here; before that, "
                 "right-click the show and choose 退出程序."));
}

}  // namespace heartstage::studio
