// The stage in miniature, in the chosen screen's proportions: the background stretched over it (playing
// when animated), the 30 heart buttons where the stage puts them, the name in its colour and font, and the
// light running round the heart at the flicker delay.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QMovie>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "checker/show_files.h"
#include "studio/document/show_document.h"

namespace heartstage::studio {

class Miniature : public QWidget {
  Q_OBJECT
 public:
  explicit Miniature(QWidget* parent = nullptr);

  // Follows `document` (which must outlive it); Refresh after it changes.
  void SetDocument(const ShowDocument* document);
  void SetScreen(checker::ScreenSize screen);
  void Refresh();

  // The heart point lit now (2 ... 30).
  int LitPoint() const { return lit_; }
  // Where the stage's rectangle lies in the widget.
  QRectF StageRect() const;

  QSize sizeHint() const override { return {360, 220}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void MoveLight();

  const ShowDocument* document_ = nullptr;
  checker::ScreenSize screen_;
  QByteArray background_bytes_;
  std::unique_ptr<QBuffer> background_buffer_;
  std::unique_ptr<QMovie> background_;
  QImage still_background_;
  QByteArray normal_bytes_;
  QByteArray lit_bytes_;
  QImage normal_;
  QImage lit_picture_;
  QTimer light_;
  int lit_ = 2;
};

}  // namespace heartstage::studio
