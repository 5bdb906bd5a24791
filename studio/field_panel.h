// The form on the left: the name, the text colour, the three delays with what each means in time on the
// chosen screen, and the rows of the background, the two button pictures and the song. It edits the
// document it is given and says so.
#pragma once

#include <QFuture>
#include <QPointer>
#include <QTemporaryFile>
#include <QWidget>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "checker/show_files.h"
#include "platform/song_info.h"
#include "studio/convert/importers.h"
#include "studio/document/show_document.h"
#include "studio/findings.h"

class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QSpinBox;

namespace heartstage::studio {

class AssetRow;

class FieldPanel : public QWidget {
  Q_OBJECT
 public:
  explicit FieldPanel(QWidget* parent = nullptr);
  ~FieldPanel() override;

  // Shows `document` and edits it from now on; it must outlive the panel or the next Load.
  void Load(ShowDocument* document);
  void SetScreen(checker::ScreenSize screen);
  // What the delays mean depends on the subtitle's lines too.
  void RefreshMeanings();
  // Shows the findings of the panel's places; the others are left to the window.
  void ShowFindings(const std::vector<Finding>& findings);
  // The findings shown at `place` (a place of this panel).
  QStringList FindingsAt(Place place) const;

  // Sets the text colour as the colour dialog would.
  void SetColor(const QColor& color);

  QLineEdit* NameEdit() const { return name_; }
  QSpinBox* SubtitleDelay() const { return subtitle_delay_; }
  QSpinBox* FlickerDelay() const { return flicker_delay_; }
  QSpinBox* PaintingDelay() const { return painting_delay_; }
  QString MeaningOf(const QSpinBox* delay) const;
  // Stops the song started with "Listen", if it plays (before the show itself plays, say).
  void StopListening();
  bool Listening() const { return listening_ != nullptr; }
  QPushButton* ListenButton() const;

  // Import the picture or song at `path` as the Import buttons do once a file is chosen: on a worker
  // thread, the document edited when it is done.
  void ImportBackgroundFrom(const QString& path);
  void ImportSongFrom(const QString& path);
  // True while a background or a song is imported or the song is measured, until what they found is shown.
  bool Busy() const;
  // The line beside the song: how long it plays, or "Measuring…" while that is found out.
  QString SongFacts() const;

 signals:
  void Edited();
  // A sentence for the status bar: what an import did.
  void Told(const QString& sentence);

 private:
  void ShowColor();
  void ShowPictures();
  void ShowSongFacts();
  void ChooseColor();
  void ImportBackground();
  void ImportButton(QByteArray ShowDocument::*picture);
  // Puts an importer's file into the document and shows it with `show`, or says under `title` why it
  // could not be made.
  void Take(const Imported& imported, const QString& title, QByteArray ShowDocument::*file,
            void (FieldPanel::*show)());
  void MakeLitPicture();
  void ImportSong();
  void ToggleListening();

  ShowDocument* document_ = nullptr;
  checker::ScreenSize screen_;
  QLineEdit* name_;
  QPushButton* color_;
  QLabel* color_value_;
  QSpinBox* subtitle_delay_ = nullptr;
  QSpinBox* flicker_delay_ = nullptr;
  QSpinBox* painting_delay_ = nullptr;
  std::map<const QSpinBox*, QLabel*> meanings_;
  AssetRow* background_;
  AssetRow* normal_;
  AssetRow* focus_;
  AssetRow* song_;
  std::map<Place, FindingList*> findings_;
  bool loading_ = false;
  // The song being listened to, written where the player can read it.
  std::unique_ptr<QTemporaryFile> listening_;
  // Work on worker threads, waited for (the song's conversion cancelled first) when the panel goes. Each
  // load counts, so that what was begun for the show before is not put into the next one.
  int loads_ = 0;
  int measures_ = 0;
  QFuture<platform::SongFacts> measuring_;
  QFuture<Imported> background_import_;
  bool importing_background_ = false;  // the busy cursor is on until its result is taken in
  bool importing_song_ = false;        // until its result is taken in
  int measured_ = 0;                   // the last measure whose facts are shown
  QFuture<Imported> song_import_;
  std::shared_ptr<std::atomic<bool>> song_cancelled_;
  QPointer<QProgressDialog> song_progress_;
};

}  // namespace heartstage::studio
