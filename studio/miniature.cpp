/*
 * Draws the stage in miniature for a document it follows but does not own. Refresh compares the
 * document's background, normal and focus picture bytes with the copies kept, decodes only those
 * that changed, and starts the light timer at the flicker delay. Each tick of that timer moves the
 * lit point, and paintEvent scales the screen into the widget to draw the background, the buttons
 * and the name in the screen's own pixels. Until SetDocument is given a document, Refresh does
 * nothing and only a black stage is drawn.
 */
#include "studio/miniature.h"

#include <QImageReader>
#include <QPainter>

#include "show/heart_layout.h"
#include "show/stage_rules.h"
#include "studio/show_look.h"

namespace heartstage::studio {
namespace {

// The name's label on the stage: 344 x 32, centred on the screen, its text centred on one line.
constexpr int kNameLabelWidth = 344;
constexpr int kNameLabelHeight = 32;
// A light that changes faster than the miniature can draw is shown at this pace.
constexpr int kFastestLightMs = 30;

}  // namespace

Miniature::Miniature(QWidget* parent) : QWidget(parent) {
  setObjectName("miniature");
  setMinimumSize(240, 135);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Only Refresh starts this timer, so the light stays still until a document is set.
  connect(&light_, &QTimer::timeout, this, &Miniature::MoveLight);
}

void Miniature::SetDocument(const ShowDocument* document) {
  document_ = document;
  Refresh();
}

void Miniature::SetScreen(checker::ScreenSize screen) {
  screen_ = screen;
  updateGeometry();
  update();
}

int Miniature::heightForWidth(int width) const {
  // The height keeps the screen's proportions: a 1920 x 1080 screen at width 480 gives 480 * 1080
  // / 1920 = 270. The max keeps a zero width from dividing by zero.
  return width * screen_.height / std::max(1, screen_.width);
}

void Miniature::Refresh() {
  if (document_ == nullptr) return;
  if (document_->background != background_bytes_) {
    background_bytes_ = document_->background;
    // The movie reads from the old buffer, so it must go before that buffer is replaced.
    background_.reset();
    background_buffer_ = std::make_unique<QBuffer>();
    background_buffer_->setData(background_bytes_);
    background_buffer_->open(QIODevice::ReadOnly);
    background_ = std::make_unique<QMovie>(background_buffer_.get());
    if (background_->isValid()) {
      // Only the frame on show is kept; the widget is drawn again at each frame.
      connect(background_.get(), &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
      background_->start();
    } else {
      // Bytes that are no readable image leave no background, and the stage stays black. Since the
      // bytes are kept, they are not tried again until they change.
      background_.reset();
    }
  }
  if (document_->normal_picture != normal_bytes_) {
    normal_bytes_ = document_->normal_picture;
    normal_ = CutOutMagenta(normal_bytes_);
  }
  if (document_->focus_picture != lit_bytes_) {
    lit_bytes_ = document_->focus_picture;
    lit_picture_ = CutOutMagenta(lit_bytes_);
  }
  // A flicker delay of 10 ms is shown at 30 ms, while 200 ms stays 200 ms.
  const int pace = std::max(kFastestLightMs, document_->flicker_delay);
  // Restarting only on a new pace keeps the light running evenly across refreshes.
  if (!light_.isActive() || light_.interval() != pace) light_.start(pace);
  update();
}

void Miniature::MoveLight() {
  // The stage's order: point 1 lights for an instant only, then points 2 to 30 each for the flicker delay.
  lit_ = lit_ >= kHeartPointCount ? 2 : lit_ + 1;
  update();
}

QRectF Miniature::StageRect() const {
  // The stage is letterboxed. In a 400 x 300 widget a 1920 x 1080 screen gets scale 0.208 and a
  // 400 x 225 rectangle with a top of 37.5.
  const double scale = std::min(width() / double(screen_.width), height() / double(screen_.height));
  const double w = screen_.width * scale;
  const double h = screen_.height * scale;
  return {(width() - w) / 2, (height() - h) / 2, w, h};
}

void Miniature::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QRectF stage = StageRect();
  painter.fillRect(stage, Qt::black);
  if (document_ == nullptr) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (background_) painter.drawImage(stage, background_->currentImage());
  painter.save();
  painter.setClipRect(stage);
  painter.translate(stage.topLeft());
  const double scale = stage.width() / screen_.width;
  painter.scale(scale, scale);
  // Everything below is in the screen's own pixels.
  for (int point = 1; point <= kHeartPointCount; ++point) {
    const ButtonPlace place = PlaceInReferenceArea(HeartPoints.X[point - 1], HeartPoints.Y[point - 1],
                                                   screen_.width, screen_.height);
    const QImage& picture = point == lit_ && !lit_picture_.isNull() ? lit_picture_ : normal_;
    if (!picture.isNull()) {
      painter.drawImage(QRect(place.Left, place.Top, kHeartButtonSize, kHeartButtonSize), picture);
    }
  }
  // On a 1920-wide screen this gives left = 960 - 172 = 788.
  const int left = static_cast<int>(screen_.width / 2.0 - kNameLabelWidth / 2.0);
  const int top = static_cast<int>(screen_.height / 2.0 - kNameLabelHeight / 2.0);
  painter.setFont(StageFont(kNameLabelFont));
  painter.setPen(ColorOfShow(document_->color));
  painter.drawText(QRect(left, top, kNameLabelWidth, kNameLabelHeight), Qt::AlignCenter | Qt::TextSingleLine,
                   document_->name);
  painter.restore();
}

}  // namespace heartstage::studio
