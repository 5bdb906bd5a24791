/*
 * A form that edits the show document it is given and emits Edited after each change. Load fills
 * the widgets with loading_ set, so the spin boxes' own change signals do not write the values
 * back. Background and song imports and the song's measure run on worker threads through
 * QtConcurrent. A QFutureWatcher brings each result back to the panel's thread, where it is taken
 * in only if no other show was loaded meanwhile (loads_) or no newer song measured (measures_).
 * Busy reports this work, and the destructor waits for it.
 */
#include "studio/field_panel.h"

#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <climits>
#include <optional>

#include "platform/song.h"
#include "show/heart_layout.h"
#include "studio/asset_rows.h"
#include "studio/convert/importers.h"
#include "studio/show_look.h"
#include "studio/translate.h"

namespace heartstage::studio {
namespace {

// Reads only the header's size and frame count through QImageReader over an in-memory buffer,
// without decoding the frames. For example, a GIF of 640 by 480 with three frames gives "640 x 480
// pixels, animated: 3 frames", and a still PNG gives just its size.
QString PictureFacts(const QByteArray& bytes) {
  if (bytes.isEmpty()) return Studio::tr("None: the show draws nothing here.");
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!reader.canRead() || !size.isValid()) return Studio::tr("Not a picture the show can show.");
  const int frames = reader.imageCount();
  if (frames > 1) {
    return Studio::tr("%1 x %2 pixels, animated: %3 frames").arg(size.width()).arg(size.height()).arg(frames);
  }
  return Studio::tr("%1 x %2 pixels").arg(size.width()).arg(size.height());
}

}  // namespace

FieldPanel::FieldPanel(QWidget* parent)
    : QWidget(parent),
      name_(new QLineEdit(this)),
      color_(new QPushButton(this)),
      color_value_(new QLabel(this)),
      background_(new AssetRow(Studio::tr("&Background"), {}, this)),
      normal_(new AssetRow(Studio::tr("&Heart button picture"), {}, this)),
      focus_(
          new AssetRow(Studio::tr("&Lit button picture"), Studio::tr("Make from the normal picture"), this)),
      song_(new AssetRow(Studio::tr("&Song"), Studio::tr("Listen"), this)) {
  auto* form = new QFormLayout;
  name_->setObjectName("name");
  auto* name_label = new QLabel(Studio::tr("&Name:"), this);
  name_label->setBuddy(name_);
  form->addRow(name_label, name_);
  findings_[Place::Name] = new FindingList(this);
  form->addRow(findings_[Place::Name]);
  // textEdited fires only when the user types, so Load's setText does not come here. The guard
  // still covers a panel given no document yet.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (document_ == nullptr || loading_) return;
    document_->name = text;
    emit Edited();
  });

  color_->setObjectName("color");
  color_->setToolTip(Studio::tr("The colour of the name and of the subtitle"));
  auto* color_row = new QHBoxLayout;
  color_row->addWidget(color_);
  QFont small = color_value_->font();
  // The raw number is secondary to the swatch, so it is shown a little smaller.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  color_value_->setFont(small);
  color_value_->setToolTip(Studio::tr("The colour as Config.ini writes it: 0x00BBGGRR as a decimal number"));
  color_row->addWidget(color_value_);
  color_row->addStretch();
  auto* color_label = new QLabel(Studio::tr("Text &colour:"), this);
  color_label->setBuddy(color_);
  form->addRow(color_label, color_row);
  findings_[Place::Color] = new FindingList(this);
  form->addRow(findings_[Place::Color]);
  connect(color_, &QPushButton::clicked, this, &FieldPanel::ChooseColor);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  // Builds one delay row: spin box, caption, a label saying what the delay means in time, and the
  // row's finding list. `field` is a pointer to the document member that the box writes. The
  // lambda takes form and this by reference and runs only here in the constructor.
  const auto add_delay = [&](const QString& label, Place place, std::int32_t ShowDocument::*field,
                             const char* object_name) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(object_name);
    // The show takes any number here; the box shows what the file holds, and the checker says what a
    // negative or very long delay does.
    spin->setRange(INT_MIN, INT_MAX);
    spin->setSuffix(Studio::tr(" ms"));
    spin->setAccelerated(true);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(spin);
    auto* meaning = new QLabel(this);
    meaning->setWordWrap(true);
    meanings_[spin] = meaning;
    form->addRow(caption, spin);
    form->addRow(meaning);
    findings_[place] = new FindingList(this);
    form->addRow(findings_[place]);
    connect(spin, &QSpinBox::valueChanged, this, [this, field](int value) {
      // Load's setValue emits valueChanged. Without the loading_ guard, opening a show would write
      // its own values back and emit Edited, making it look changed.
      if (document_ == nullptr || loading_) return;
      document_->*field = value;
      RefreshMeanings();
      emit Edited();
    });
    return spin;
  };
  subtitle_delay_ = add_delay(Studio::tr("S&ubtitle delay:"), Place::SubtitleDelay,
                              &ShowDocument::subtitle_delay, "subtitleDelay");
  painting_delay_ = add_delay(Studio::tr("&Painting delay:"), Place::PaintingDelay,
                              &ShowDocument::painting_delay, "paintingDelay");
  flicker_delay_ = add_delay(Studio::tr("Flic&ker delay:"), Place::FlickerDelay, &ShowDocument::flicker_delay,
                             "flickerDelay");

  // Each asset row owns its finding list; it is registered under the row's place so that
  // ShowFindings fills it with the rest.
  for (auto [row, place] : {std::pair{background_, Place::Background},
                            {normal_, Place::NormalPicture},
                            {focus_, Place::FocusPicture},
                            {song_, Place::Song}}) {
    layout->addWidget(row);
    findings_[place] = row->Findings();
  }
  // For Config.ini findings that belong to no field of the form.
  findings_[Place::Other] = new FindingList(this);
  layout->addWidget(findings_[Place::Other]);
  layout->addStretch();

  connect(background_->ImportButton(), &QPushButton::clicked, this, &FieldPanel::ImportBackground);
  connect(normal_->ImportButton(), &QPushButton::clicked, this,
          [this] { ImportButton(&ShowDocument::normal_picture); });
  connect(focus_->ImportButton(), &QPushButton::clicked, this,
          [this] { ImportButton(&ShowDocument::focus_picture); });
  connect(focus_->ExtraButton(), &QPushButton::clicked, this, &FieldPanel::MakeLitPicture);
  connect(song_->ImportButton(), &QPushButton::clicked, this, &FieldPanel::ImportSong);
  // The song row has no picture of its own, so it shows a volume icon.
  song_->SetPreview(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(48, 48));
  connect(song_->ExtraButton(), &QPushButton::clicked, this, &FieldPanel::ToggleListening);
}

// Counting loads lets an import begun for the previous document be dropped when it finishes.
// ShowSongFacts also stops any song being listened to and starts a new measure.
void FieldPanel::Load(ShowDocument* document) {
  document_ = document;
  ++loads_;
  loading_ = true;
  name_->setText(document->name);
  subtitle_delay_->setValue(document->subtitle_delay);
  flicker_delay_->setValue(document->flicker_delay);
  painting_delay_->setValue(document->painting_delay);
  loading_ = false;
  ShowColor();
  ShowPictures();
  ShowSongFacts();
  RefreshMeanings();
}

void FieldPanel::SetScreen(checker::ScreenSize screen) {
  screen_ = screen;
  RefreshMeanings();
}

void FieldPanel::RefreshMeanings() {
  if (document_ == nullptr) return;
  // The subtitle rolls one scroll step per delay. The step count comes from the subtitle's line
  // count and the screen height. A negative delay counts as 0, so 200 steps at 30 ms make 6000 ms,
  // and at -5 ms they make 0.
  const double subtitle_ms =
      static_cast<double>(SubtitleScrollSteps(SubtitleLineCount(document_->subtitle), screen_.height)) *
      std::max(0, document_->subtitle_delay);
  meanings_[subtitle_delay_]->setText(Studio::tr("The subtitle rolls up in %1.").arg(TimeOf(subtitle_ms)));
  // With N heart points there are N - 1 waits between them, one delay each, for both the painting
  // and the flicker.
  const double steps = kHeartPointCount - 1;
  meanings_[painting_delay_]->setText(
      Studio::tr("The heart is painted in %1.").arg(TimeOf(steps * std::max(0, document_->painting_delay))));
  meanings_[flicker_delay_]->setText(Studio::tr("The light goes round the heart in %1.")
                                         .arg(TimeOf(steps * std::max(0, document_->flicker_delay))));
}

QString FieldPanel::MeaningOf(const QSpinBox* delay) const {
  // at() throws for a box that is not one of the three delays.
  return meanings_.at(delay)->text();
}

void FieldPanel::ShowFindings(const std::vector<Finding>& findings) {
  // Every list of the panel is given its texts, an empty list included, so a finding that has gone
  // away is cleared. Findings at places this panel lacks are left unshown here.
  for (auto& [place, list] : findings_) {
    QStringList texts;
    for (const Finding& finding : findings) {
      if (finding.place == place) texts << finding.text;
    }
    list->Show(texts);
  }
}

QStringList FieldPanel::FindingsAt(Place place) const {
  const auto found = findings_.find(place);
  // A place that is not this panel's gives an empty list.
  return found == findings_.end() ? QStringList() : found->second->Texts();
}

void FieldPanel::ShowColor() {
  // The document holds the colour as Config.ini writes it. The label beside the button shows that
  // number as it is, top byte included.
  const QColor color = ColorOfShow(document_->color);
  QPixmap swatch(40, 16);
  swatch.fill(color);
  color_->setIcon(QIcon(swatch));
  color_->setIconSize(swatch.size());
  color_->setText(color.name(QColor::HexRgb).toUpper());
  color_value_->setText(QString::number(document_->color));
}

void FieldPanel::SetColor(const QColor& color) {
  if (document_ == nullptr || !color.isValid()) return;
  // The byte the show ignores is kept as it was.
  const std::int32_t kept =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(document_->color) & 0xFF000000u);
  document_->color = kept | ShowColorOf(color);
  ShowColor();
  emit Edited();
}

void FieldPanel::ChooseColor() {
  if (document_ == nullptr) return;
  const QColor chosen = QColorDialog::getColor(ColorOfShow(document_->color), this,
                                               Studio::tr("The colour of the name and subtitle"));
  // A cancelled dialog returns an invalid colour, which leaves the document as it was.
  if (chosen.isValid()) SetColor(chosen);
}

void FieldPanel::ShowPictures() {
  background_->SetAnimatedPreview(document_->background);
  background_->SetFacts(PictureFacts(document_->background));
  normal_->SetPreview(OnCheckerboard(CutOutMagenta(document_->normal_picture), AssetRow::kPreviewSize));
  normal_->SetFacts(PictureFacts(document_->normal_picture));
  focus_->SetPreview(OnCheckerboard(CutOutMagenta(document_->focus_picture), AssetRow::kPreviewSize));
  focus_->SetFacts(PictureFacts(document_->focus_picture));
}

// Order matters here. The song is stopped, then the song conversion is told to stop early and the
// busy cursor is restored, because the finished handlers will not run once the panel is gone. Only
// then are the workers waited for.
FieldPanel::~FieldPanel() {
  StopListening();
  // The workers post to this panel: they must be over before it goes.
  if (song_cancelled_) *song_cancelled_ = true;
  if (importing_background_) QApplication::restoreOverrideCursor();
  song_import_.waitForFinished();
  background_import_.waitForFinished();
  measuring_.waitForFinished();
}

bool FieldPanel::Busy() const {
  // measured_ lags measures_ while the latest song measure has not been shown. Clearing the song
  // sets both equal, so a silent show is never busy.
  return measured_ != measures_ || importing_background_ || importing_song_;
}

QString FieldPanel::SongFacts() const {
  return song_->Facts();
}

QPushButton* FieldPanel::ListenButton() const {
  return song_->ExtraButton();
}

void FieldPanel::ToggleListening() {
  if (listening_) {
    StopListening();
    return;
  }
  if (document_ == nullptr || document_->song.isEmpty()) return;
  // The player reads the song by file name. The temporary file is kept in listening_ for as long
  // as the song plays, and is removed when it is reset.
  auto file = std::make_unique<QTemporaryFile>();
  // A short write means the file does not hold the whole song, so it is treated as a failure like
  // a failed open or flush.
  if (!file->open() || file->write(document_->song) != document_->song.size() || !file->flush()) {
    emit Told(
        Studio::tr("The song cannot be played here: no room for a copy of it in the temporary folder."));
    return;
  }
  // Again and again, as the show plays it, until stopped.
  platform::PlaySong(file->fileName().toStdString(), -1);
  listening_ = std::move(file);
  song_->ExtraButton()->setText(Studio::tr("Stop"));
}

void FieldPanel::StopListening() {
  if (!listening_) return;
  // The song is stopped before its file is deleted.
  platform::StopSong();
  listening_.reset();
  song_->ExtraButton()->setText(Studio::tr("Listen"));
}

void FieldPanel::ShowSongFacts() {
  // A new song or a new show: what played is no longer the song.
  StopListening();
  // Listen has nothing to play without a song.
  song_->ExtraButton()->setEnabled(!document_->song.isEmpty());
  if (document_->song.isEmpty()) {
    // A measure still running is of a song no longer there.
    measured_ = ++measures_;
    song_->SetFacts(Studio::tr("No song: the show is silent."));
    return;
  }
  // The player's measure decodes the whole song: on a worker thread, the window going on meanwhile.
  song_->SetFacts(Studio::tr("Measuring…"));
  // The worker and the finished handler each hold these bytes, unaffected by later edits to the
  // document's song. QByteArray shares its data, so the copy is cheap.
  const QByteArray song = document_->song;
  const int measure = ++measures_;
  // The watcher is parented to the panel and deletes itself once its result is handled.
  auto* watcher = new QFutureWatcher<platform::SongFacts>(this);
  connect(watcher, &QFutureWatcher<platform::SongFacts>::finished, this, [this, watcher, measure, song] {
    watcher->deleteLater();
    // A newer song is being measured, or was.
    if (measure != measures_) return;
    measured_ = measure;
    const platform::SongFacts facts = watcher->result();
    const QString size = QLocale().formattedDataSize(song.size());
    if (!facts.decodable) {
      song_->SetFacts(Studio::tr("%1, but the player finds no sound in it.").arg(size));
    } else {
      // The player gives seconds; TimeOf takes milliseconds.
      song_->SetFacts(
          Studio::tr("Plays for %1 and starts again (%2).").arg(TimeOf(facts.seconds * 1000), size));
    }
  });
  measuring_ = QtConcurrent::run([song] {
    // The player's own measure reads a file.
    QTemporaryFile file;
    if (file.open() && file.write(song) == song.size() && file.flush()) {
      return platform::InspectSong(file.fileName().toStdString());
    }
    return platform::SongFacts{};
  });
  watcher->setFuture(measuring_);
}

namespace {

// A file dialog's filter of `kind` for the file name endings `endings` ("gif png"), in either letter case
// (pictures from a camera or Windows end in .JPG), followed by every file.
QString FilterOf(const QString& kind, const QString& endings) {
  QStringList patterns;
  // For "gif png" the patterns are "*.gif *.GIF *.png *.PNG", giving "Pictures (*.gif *.GIF *.png
  // *.PNG);;All files (*)".
  for (const QString& ending : endings.split(' ')) patterns << "*." + ending << "*." + ending.toUpper();
  return QStringLiteral("%1 (%2);;%3 (*)").arg(kind, patterns.join(' '), Studio::tr("All files"));
}

// A file dialog opens where the last file was chosen, else in the user's folder for such files (Pictures,
// Music), not in whatever folder the studio was started from.
QString ChooseFile(QWidget* parent, const QString& title, const QString& filter,
                   QStandardPaths::StandardLocation kind) {
  // One remembered folder per kind, shared by every panel for the life of the program. A cancelled
  // dialog leaves it as it was.
  static QMap<QStandardPaths::StandardLocation, QString> last_folders;
  QString& last_folder = last_folders[kind];
  const QString start = last_folder.isEmpty() ? QStandardPaths::writableLocation(kind) : last_folder;
  const QString path = QFileDialog::getOpenFileName(parent, title, start, filter);
  if (!path.isEmpty()) last_folder = QFileInfo(path).absolutePath();
  return path;
}

// The bytes of the file at `path`; nothing, with the reason told under `title`, when it cannot be read.
std::optional<QByteArray> ReadChosenFile(QWidget* parent, const QString& title, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    QMessageBox::warning(parent, title, Studio::tr("%1 cannot be read: %2").arg(path, file.errorString()));
    return std::nullopt;
  }
  return file.readAll();
}

}  // namespace

void FieldPanel::ImportBackground() {
  const QString path = ChooseFile(this, Studio::tr("Import a background"),
                                  FilterOf(Studio::tr("Pictures"), "gif png jpg jpeg webp bmp"),
                                  QStandardPaths::PicturesLocation);
  if (!path.isEmpty()) ImportBackgroundFrom(path);
}

void FieldPanel::ImportBackgroundFrom(const QString& path) {
  const QString title = Studio::tr("Import a background");
  // One background import at a time. The button is also disabled until the result is taken in.
  if (document_ == nullptr || importing_background_) return;
  const std::optional<QByteArray> bytes = ReadChosenFile(this, title, path);
  if (!bytes) return;
  // Quantizing a large picture's colours takes a while: the window stays alive, and says it is at work.
  background_->ImportButton()->setEnabled(false);
  // Paired with restoreOverrideCursor in the finished handler, or in the destructor when the panel
  // goes first.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  importing_background_ = true;
  const int load = loads_;
  auto* watcher = new QFutureWatcher<Imported>(this);
  connect(watcher, &QFutureWatcher<Imported>::finished, this, [this, watcher, load, title] {
    watcher->deleteLater();
    // The cursor and the button are restored even when the result is dropped, or the window would
    // stay busy.
    QApplication::restoreOverrideCursor();
    importing_background_ = false;
    background_->ImportButton()->setEnabled(true);
    // Another show was opened meanwhile: the picture was meant for the one before.
    if (load != loads_) return;
    Take(watcher->result(), title, &ShowDocument::background, &FieldPanel::ShowPictures);
  });
  // Qualified with studio:: because inside a member function the unqualified name would find
  // FieldPanel::ImportBackground. The picture is fitted to the chosen screen's size.
  background_import_ =
      QtConcurrent::run(studio::ImportBackground, *bytes, QSize(screen_.width, screen_.height));
  watcher->setFuture(background_import_);
}

void FieldPanel::Take(const Imported& imported, const QString& title, QByteArray ShowDocument::*file,
                      void (FieldPanel::*show)()) {
  // A failed import leaves the document untouched; only a warning is shown.
  if (!imported.ok()) {
    QMessageBox::warning(this, title, imported.error);
    return;
  }
  // The document is changed first, then the row shows it. The status bar sentence and Edited come
  // last, so listeners see the new file.
  document_->*file = imported.bytes;
  (this->*show)();
  emit Told(imported.summary);
  emit Edited();
}

void FieldPanel::ImportButton(QByteArray ShowDocument::*picture) {
  const QString title = Studio::tr("Import a heart button picture");
  const QString path = ChooseFile(this, title, FilterOf(Studio::tr("Pictures"), "png bmp gif jpg jpeg webp"),
                                  QStandardPaths::PicturesLocation);
  if (path.isEmpty()) return;
  // Both button pictures share this path; `picture` chooses which member of the document receives
  // the import.
  if (const std::optional<QByteArray> bytes = ReadChosenFile(this, title, path)) {
    Take(ImportButtonPicture(*bytes), title, picture, &FieldPanel::ShowPictures);
  }
}

void FieldPanel::MakeLitPicture() {
  // Derived from the normal picture as the document holds it now; if that cannot be done, Take
  // shows the importer's error.
  Take(DeriveLitPicture(document_->normal_picture), Studio::tr("Make the lit picture"),
       &ShowDocument::focus_picture, &FieldPanel::ShowPictures);
}

void FieldPanel::ImportSong() {
  const QString path =
      ChooseFile(this, Studio::tr("Import a song"), FilterOf(Studio::tr("Songs"), "mp3 ogg flac wav opus"),
                 QStandardPaths::MusicLocation);
  if (!path.isEmpty()) ImportSongFrom(path);
}

void FieldPanel::ImportSongFrom(const QString& path) {
  // One song import at a time. The button is also disabled until the result is taken in.
  if (document_ == nullptr || importing_song_) return;
  // The range 0 to 1000 lets a fraction done map to permille: 0.25 becomes 250. The dialog appears
  // only when the conversion runs past 300 ms. Auto close and reset are off, so reaching 1000 does
  // not hide or rewind the dialog before the handler deletes it.
  auto* dialog = new QProgressDialog(Studio::tr("Converting the song…"), Studio::tr("Cancel"), 0, 1000, this);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setMinimumDuration(300);
  dialog->setAutoClose(false);
  dialog->setAutoReset(false);
  song_progress_ = dialog;
  // The flag is shared by the Cancel slot, the worker's progress callback and the panel, whose
  // destructor sets it.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  song_cancelled_ = cancelled;
  connect(dialog, &QProgressDialog::canceled, this, [cancelled] { *cancelled = true; });
  song_->ImportButton()->setEnabled(false);
  importing_song_ = true;
  const int load = loads_;
  auto* watcher = new QFutureWatcher<Imported>(this);
  connect(watcher, &QFutureWatcher<Imported>::finished, this, [this, watcher, dialog, cancelled, load] {
    // The result is read before the watcher is scheduled for deletion.
    const Imported imported = watcher->result();
    watcher->deleteLater();
    dialog->deleteLater();
    song_->ImportButton()->setEnabled(true);
    importing_song_ = false;
    // A cancelled conversion, or one finished after another show was loaded, is thrown away
    // unused.
    if (*cancelled || load != loads_) return;
    Take(imported, Studio::tr("Import a song"), &ShowDocument::song, &FieldPanel::ShowSongFacts);
  });
  // The worker only posts to the panel, which waits for it before it goes; the dialog is looked at on the
  // panel's own thread, where it may have been deleted.
  song_import_ = QtConcurrent::run([this, path, cancelled] {
    // The callback answers whether to go on: false once Cancel was pressed.
    return studio::ImportSong(path, [this, cancelled](double done) {
      // Progress is queued to the panel's thread. There song_progress_, a QPointer, is null if the
      // dialog has already been deleted.
      QMetaObject::invokeMethod(
          this,
          [this, done] {
            if (song_progress_) song_progress_->setValue(static_cast<int>(done * 1000));
          },
          Qt::QueuedConnection);
      return !cancelled->load();
    });
  });
  watcher->setFuture(song_import_);
}

}  // namespace heartstage::studio
