#include "platform/picture_box.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/animation.h"
#include "platform/pictures.h"
#include "platform/properties.h"
#include "platform/stretch.h"

namespace heartstage::platform::internal {
namespace {

// The picture is stretched over the whole box with a bilinear filter as it is painted, never into a full-size
// copy: the backing store already holds the stretched picture, so an animation frame repaints only the screen
// area over the source pixels that changed since the frame before (a GIF's frames mostly differ in small
// spots), and a child that changes (a heart button) only the area under it. An animation keeps one frame
// whole and each frame as its changes from the one before, which is a tenth of what all frames whole take.
// Before, stretching each whole frame into a new pixmap took 13 % of a core and 20 MB more at 1920 x 1080.
class PictureBoxWidget : public QWidget, public ControlWidget {
 public:
  PictureBoxWidget(const ControlForm& form, EventReporter report, QWidget* parent)
      : QWidget(parent), report_(std::move(report)), background_(form.background) {
    // Every pixel is painted here (colour, then picture), so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    next_frame_.setSingleShot(true);
    QObject::connect(&next_frame_, &QTimer::timeout, this, [this] { NextFrame(); });
  }

  QWidget* Widget() override { return this; }

  bool WritePicture(int number, const ByteBuffer& picture) override {
    if (number != property::picture_box::Picture.number) return false;
    SetPicture(picture);
    return true;
  }

  void SetPicture(const ByteBuffer& bytes) {
    next_frame_.stop();
    StopDecoding();
    frames_.clear();
    first_frame_ = QImage();
    shown_ = QImage();
    kept_bytes_ = 0;
    decoding_as_played_ = false;
    first_play_ = true;
    frames_after_the_first_ = 0;
    if (!bytes.empty()) {
      bytes_ = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
      OpenReader();
      const bool animated = reader_->supportsAnimation() && reader_->imageCount() != 1;
      QImage first = Premultiplied(ReadPicture(*reader_));
      const bool decoded = !first.isNull();
      // A first frame that fills the budget alone leaves no room for any frame's changes: the animation is
      // decoded as it plays from the start, with no copy of its first frame.
      const bool keeps_frames = animated && decoded && AnimationBaseBytes(first) < KeptFramesBudget();
      if (decoded) {
        const bool opaque = !HasTransparency(first);
        if (keeps_frames) {
          shown_ = first.copy();
          first_frame_ = std::move(first);
          kept_bytes_ = AnimationBaseBytes(first_frame_);
        } else {
          shown_ = std::move(first);
        }
        if (opaque) shown_.reinterpretAsFormat(QImage::Format_RGB32);
      }
      if (animated && decoded) {
        decoding_as_played_ = !keeps_frames;
        const int delay_ms = animation::DelayOf(reader_->nextImageDelay());
        if (keeps_frames) frames_.push_back({delay_ms, {}, {}, {}});
        current_ = 0;
        next_frame_.start(delay_ms);
      } else {
        StopDecoding();
      }
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    if (shown_.isNull() || shown_.hasAlphaChannel()) {
      painter.fillRect(event->rect(),
                       background_ == kNoColor ? palette().window().color() : ShowColor(background_));
    }
    if (shown_.isNull()) return;
    if (!shown_.hasAlphaChannel() && DrawStretched(painter, event->region())) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole picture is drawn under a clip, so the filter reads across the edges of the repainted areas
    // exactly as across the rest of the picture, and only the clipped pixels are computed. A clip of one
    // rectangle at most kStrip rows high keeps Qt from handing the rows to its thread pool (it does from 96
    // rows on): on two cores the hand-offs cost more than the filtering itself.
    constexpr int kStrip = 64;
    const QRectF target(rect());
    const QRectF source(shown_.rect());
    // The outline of a child (a heart button's shape) comes as a rectangle or two a row; clipping to each
    // would cost more than the filtering, so such a small region is drawn in strips under its own clip, few
    // enough rows a strip that its pieces of rows stay under Qt's threshold.
    const QRegion& region = event->region();
    const QRect bounds = region.boundingRect();
    const auto draw_in_strips = [&](const QRect& area, int strip) {
      for (int top = area.top(); top <= area.bottom(); top += strip) {
        painter.setClipRect(QRect(area.left(), top, area.width(), std::min(strip, area.bottom() + 1 - top)));
        painter.drawImage(target, shown_, source);
      }
    };
    if (region.rectCount() > 8 && static_cast<std::int64_t>(bounds.width()) * bounds.height() <= 200 * 200) {
      draw_in_strips(bounds, 32);
      return;
    }
    for (const QRect& area : region) draw_in_strips(area, kStrip);
  }

  void resizeEvent(QResizeEvent*) override { update(); }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) report_(Event::LeftDoubleClicked);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) report_(Event::RightReleased);
  }

 private:
  // An opaque picture is stretched by our own filter straight into the pixels being painted (the backing
  // store's image) when they are plain 32-bit pixels at a whole-pixel scale: a frame that changes the whole
  // picture then costs one filtered pass over the screen, where Qt's painter filtered every pixel from four
  // and copied each row once more. Anything else (a fractional scale, a device of another kind) is left to
  // the painter. True when the region was drawn.
  bool DrawStretched(QPainter& painter, const QRegion& region) {
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
      return false;
    // Writing into pixels shared with another image would change that one too.
    if (!image->isDetached()) return false;
    const QTransform transform = painter.deviceTransform();
    // At a fractional scale the painted region's pixels are rounded in ways of Qt's own.
    if (transform.type() > QTransform::TxScale || transform.m11() != std::round(transform.m11()) ||
        transform.m22() != std::round(transform.m22()))
      return false;
    const QRectF mapped = transform.mapRect(QRectF(rect()));
    const QRect screen = mapped.toAlignedRect();
    if (QRectF(screen) != mapped || screen.isEmpty()) return false;
    QRegion clip = transform.map(region) & screen & image->rect();
    const QRegion system_clip = engine->systemClip();
    if (!system_clip.isEmpty()) clip &= system_clip;

    if (!stretch_ || !stretch_->Fits(shown_.width(), shown_.height(), screen.width(), screen.height())) {
      stretch_.emplace(shown_.width(), shown_.height(), screen.width(), screen.height());
    }
    const animation::WritablePixelRows pixels{reinterpret_cast<std::uint32_t*>(image->bits()) +
                                                  screen.top() * (image->bytesPerLine() / 4) + screen.left(),
                                              screen.width(), screen.height(), image->bytesPerLine() / 4};
    for (const QRect& area : clip) {
      stretch_->Draw(RowsOf(shown_),
                     {area.left() - screen.left(), area.top() - screen.top(), area.width(), area.height()},
                     pixels);
    }
    return true;
  }

  void OpenReader() {
    buffer_ = std::make_unique<QBuffer>(&bytes_);
    buffer_->open(QIODevice::ReadOnly);
    reader_ = std::make_unique<QImageReader>(buffer_.get());
  }

  void StopDecoding() {
    reader_.reset();
    buffer_.reset();
    bytes_.clear();
  }

  // The first time round, each frame is decoded when it is due and kept as its changes, while the kept
  // frames fit their budget; from then on the kept changes are replayed. An animation that outgrows the
  // budget lets its kept frames go and is decoded from its file as it plays, every time round: a decode a
  // frame where the frames kept would otherwise grow with their number (a 300-frame animation at 1366 x 768
  // whose every pixel changes would keep 1.2 GB). A frame that cannot be decoded (a truncated file) ends
  // the play there: the frames before it are the whole animation.
  void NextFrame() {
    if (reader_) {
      if (std::optional<animation::Frame> frame = NextFrameChanges(*reader_, shown_)) {
        if (!decoding_as_played_) {
          kept_bytes_ += animation::BytesHeld(*frame);
          if (kept_bytes_ <= KeptFramesBudget()) {
            frames_.push_back(std::move(*frame));
            Show(current_ + 1);
            return;
          }
          LetKeptFramesGo();
        }
        ++frames_after_the_first_;
        ShowChanges(*frame);
        return;
      }
      if (first_play_) loops_left_ = reader_->loopCount();
      first_play_ = false;
      if (decoding_as_played_) {
        StopReading();
        // Only the first frame decodes: a still picture, as when the frames are kept.
        if (frames_after_the_first_ == 0 || !animation::PlaysAgain(loops_left_)) {
          StopDecoding();
          return;
        }
        // The first frame again, as its changes from the last.
        frames_after_the_first_ = 0;
        OpenReader();
        if (std::optional<animation::Frame> first = NextFrameChanges(*reader_, shown_)) {
          ShowChanges(*first);
        } else {
          StopDecoding();
        }
        return;
      }
      StopDecoding();
      if (frames_.size() < 2) {
        frames_.clear();
        first_frame_ = QImage();
        return;
      }
      frames_.front() = animation::Changes(RowsOf(shown_), RowsOf(first_frame_), frames_.front().delay_ms);
      first_frame_ = QImage();
    }
    if (const std::optional<std::size_t> next = animation::FrameAfter(current_, frames_.size(), loops_left_))
      Show(*next);
  }

  void LetKeptFramesGo() {
    frames_.clear();
    frames_.shrink_to_fit();
    first_frame_ = QImage();
    decoding_as_played_ = true;
  }

  // The reader of a finished play goes before the next one's is made, so that the two never hold their
  // frames at the same time.
  void StopReading() {
    reader_.reset();
    buffer_.reset();
  }

  void Show(std::size_t frame_number) {
    current_ = frame_number;
    ShowChanges(frames_[frame_number]);
  }

  void ShowChanges(const animation::Frame& frame) {
    animation::ApplyChanges(frame, WritableRowsOf(shown_));
    for (const animation::Rect& tiles : frame.repaint) {
      const animation::Rect cells =
          animation::ScreenCells(tiles, shown_.width(), shown_.height(), width(), height());
      update(QRect(cells.left, cells.top, cells.width, cells.height));
    }
    next_frame_.start(frame.delay_ms);
  }

  EventReporter report_;
  Color background_;
  // While the first play of an animation is decoded, and for good once it is decoded as it plays.
  QByteArray bytes_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QImageReader> reader_;
  QImage first_frame_;
  // The picture on screen, unstretched; an animation's frames are written into it in turn.
  QImage shown_;
  // The frames kept, and the bytes they hold with the frames every animation holds (AnimationBaseBytes).
  std::vector<animation::Frame> frames_;
  std::size_t kept_bytes_ = 0;
  bool decoding_as_played_ = false;
  bool first_play_ = true;
  // Frames decoded in this play after its first, while they are decoded as they play.
  std::size_t frames_after_the_first_ = 0;
  std::size_t current_ = 0;
  int loops_left_ = -1;
  QTimer next_frame_;
  std::optional<stretch::Stretch> stretch_;
};

}  // namespace

ControlWidget* MakePictureBox(const ControlForm& form, EventReporter report, QWidget* container) {
  return new PictureBoxWidget(form, std::move(report), container);
}

}  // namespace heartstage::platform::internal
