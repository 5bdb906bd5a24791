// A row of the form for one of the show's files (the background, a button picture, the song): a small
// preview, a line of facts, the buttons that import it, and the findings about it.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QMovie>
#include <QWidget>
#include <memory>

#include "studio/findings.h"

class QLabel;
class QPushButton;

namespace heartstage::studio {

class AssetRow : public QWidget {
  Q_OBJECT
 public:
  // `title` with its mnemonic ("&Background"); `extra` the text of a second button, if any.
  AssetRow(const QString& title, const QString& extra, QWidget* parent = nullptr);

  void SetPreview(const QPixmap& picture);
  // Plays an animated picture in the preview; a still one is shown still.
  void SetAnimatedPreview(const QByteArray& picture);
  void SetFacts(const QString& facts);
  QString Facts() const;

  QPushButton* ImportButton() const { return import_; }
  QPushButton* ExtraButton() const { return extra_; }
  FindingList* Findings() const { return findings_; }

  static constexpr QSize kPreviewSize{96, 64};

 private:
  QLabel* preview_;
  QLabel* facts_;
  QPushButton* import_;
  QPushButton* extra_ = nullptr;
  FindingList* findings_;
  std::unique_ptr<QBuffer> movie_bytes_;
  std::unique_ptr<QMovie> movie_;
};

}  // namespace heartstage::studio
