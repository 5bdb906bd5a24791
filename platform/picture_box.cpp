#include "platform/picture_box.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/pictures.h"
#include "platform/properties.h"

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
    if (!bytes.empty()) {
      bytes_ = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
      buffer_ = std::make_unique<QBuffer>(&bytes_);
      buffer_->open(QIODevice::ReadOnly);
      reader_ = std::make_unique<QImageReader>(buffer_.get());
      const bool animated = reader_->supportsAnimation() && reader_->imageCount() != 1;
      const QImage first = Premultiplied(reader_->read());
      if (!first.isNull()) {
        shown_ = first.copy();
        if (!HasTransparency(first)) shown_.reinterpretAsFormat(QImage::Format_RGB32);
      }
      if (animated && !first.isNull()) {
        first_frame_ = first;
        frames_.push_back({DelayOf(reader_->nextImageDelay()), {}, {}, {}});
        current_ = 0;
        next_frame_.start(frames_.front().delay_ms);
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
  // A frame of an animation: the areas of the picture that differ from the frame before it, with their
  // pixels one area after the other, row by row; and the runs of tiles (in tile units) whose screen cells
  // must be repainted.
  struct Frame {
    int delay_ms;
    std::vector<QRect> areas;
    std::vector<QRgb> pixels;
    std::vector<QRect> repaint;
  };

  // The picture is cut into tiles of this many pixels square. Each tile owns the screen pixels whose sampling
  // point falls in it (its cell), which then read the tile and the pixels next to it. Small tiles filter
  // little unchanged picture again (the sample show changes 1.5 % of its pixels a frame, in specks); big
  // ones keep the areas few, each of which costs Qt a clip and a draw call.
  static constexpr int kTile = 6;

  static QImage Premultiplied(const QImage& image) {
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }

  static bool HasTransparency(const QImage& premultiplied) {
    for (int y = 0; y < premultiplied.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
      for (int x = 0; x < premultiplied.width(); ++x) {
        if (qAlpha(row[x]) != 255) return true;
      }
    }
    return false;
  }

  // A frame without a delay would keep a core busy redrawing.
  static int DelayOf(int milliseconds) { return std::max(milliseconds, 10); }

  void StopDecoding() {
    reader_.reset();
    buffer_.reset();
    bytes_.clear();
  }

  // The first time round, each frame is decoded when it is due and kept as its changes; from then on the
  // kept changes are replayed. A frame that cannot be decoded (a truncated file) ends the round there: the
  // frames before it play on as the whole animation.
  void NextFrame() {
    std::size_t next = current_ + 1;
    if (reader_) {
      const QImage decoded = Premultiplied(reader_->read());
      if (!decoded.isNull() && decoded.size() == shown_.size()) {
        if (!shown_.hasAlphaChannel() && HasTransparency(decoded))
          shown_.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        frames_.push_back(Changes(shown_, decoded, DelayOf(reader_->nextImageDelay())));
        Show(next);
        return;
      }
      loops_left_ = reader_->loopCount();
      StopDecoding();
      if (frames_.size() < 2) {
        frames_.clear();
        first_frame_ = QImage();
        return;
      }
      frames_.front() = Changes(shown_, first_frame_, frames_.front().delay_ms);
      first_frame_ = QImage();
    }
    if (next == frames_.size()) {
      // As QMovie counts: the loop count is the number of plays after the first; -1 plays for ever.
      if (loops_left_ == 0) return;
      if (loops_left_ > 0) --loops_left_;
      next = 0;
    }
    Show(next);
  }

  void Show(std::size_t frame_number) {
    current_ = frame_number;
    const Frame& frame = frames_[frame_number];
    const QRgb* pixels = frame.pixels.data();
    for (const QRect& area : frame.areas) {
      for (int y = area.top(); y <= area.bottom(); ++y) {
        std::memcpy(reinterpret_cast<QRgb*>(shown_.scanLine(y)) + area.left(), pixels,
                    static_cast<std::size_t>(area.width()) * sizeof(QRgb));
        pixels += area.width();
      }
    }
    for (const QRect& tiles : frame.repaint) update(ScreenCells(tiles));
    next_frame_.start(frame.delay_ms);
  }

  // Runs of marked tiles, row of tiles by row of tiles, in tile units.
  static std::vector<QRect> Runs(const std::vector<bool>& marked, int columns, int rows) {
    std::vector<QRect> runs;
    for (int row = 0; row < rows; ++row) {
      int start = -1;
      for (int column = 0; column <= columns; ++column) {
        const bool on = column < columns && marked[static_cast<std::size_t>(row * columns + column)];
        if (on && start < 0) start = column;
        if (!on && start >= 0) {
          runs.emplace_back(start, row, column - start, 1);
          start = -1;
        }
      }
    }
    return runs;
  }

  // What turns `before` into `after`: the tiles that differ, and the tiles whose cells read a changed pixel,
  // which are those within one pixel of it.
  static Frame Changes(const QImage& before, const QImage& after, int delay_ms) {
    const int columns = (after.width() + kTile - 1) / kTile;
    const int rows = (after.height() + kTile - 1) / kTile;
    std::vector<bool> changed(static_cast<std::size_t>(columns * rows)), read(changed.size());
    const auto mark = [&](std::vector<bool>& tiles, int x, int y) {
      if (x >= 0 && y >= 0 && x < after.width() && y < after.height())
        tiles[static_cast<std::size_t>(y / kTile * columns + x / kTile)] = true;
    };
    for (int y = 0; y < after.height(); ++y) {
      const auto* old_row = reinterpret_cast<const QRgb*>(before.constScanLine(y));
      const auto* new_row = reinterpret_cast<const QRgb*>(after.constScanLine(y));
      for (int x = 0; x < after.width(); ++x) {
        if (old_row[x] == new_row[x]) continue;
        mark(changed, x, y);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) mark(read, x + dx, y + dy);
        }
      }
    }
    Frame frame{delay_ms, {}, {}, Runs(read, columns, rows)};
    for (const QRect& tiles : Runs(changed, columns, rows)) {
      const QRect area =
          QRect(tiles.left() * kTile, tiles.top() * kTile, tiles.width() * kTile, kTile) & after.rect();
      frame.areas.push_back(area);
      for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(after.constScanLine(y)) + area.left();
        frame.pixels.insert(frame.pixels.end(), row, row + area.width());
      }
    }
    frame.pixels.shrink_to_fit();
    return frame;
  }

  // The first screen pixel (of `screen_length`) whose sampling point, (x + 0.5) * source / screen, lies at
  // or beyond the picture position `edge` (of `source_length`).
  static int CellStart(int edge, int source_length, int screen_length) {
    const std::int64_t twice = 2 * static_cast<std::int64_t>(edge) * screen_length - source_length;
    if (twice <= 0) return 0;
    return static_cast<int>(
        std::min<std::int64_t>(screen_length, (twice + 2 * source_length - 1) / (2 * source_length)));
  }

  // The screen cells of a run of tiles.
  QRect ScreenCells(const QRect& tiles) const {
    const auto edge = [&](int tile, int source_length, int screen_length) {
      return tile * kTile >= source_length ? screen_length
                                           : CellStart(tile * kTile, source_length, screen_length);
    };
    const int left = edge(tiles.left(), shown_.width(), width());
    const int right = edge(tiles.left() + tiles.width(), shown_.width(), width());
    const int top = edge(tiles.top(), shown_.height(), height());
    const int bottom = edge(tiles.top() + tiles.height(), shown_.height(), height());
    return QRect(left, top, right - left, bottom - top);
  }

  EventReporter report_;
  Color background_;
  // While the first round of an animation is decoded.
  QByteArray bytes_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QImageReader> reader_;
  QImage first_frame_;
  // The picture on screen, unstretched; an animation's frames are written into it in turn.
  QImage shown_;
  std::vector<Frame> frames_;
  std::size_t current_ = 0;
  int loops_left_ = -1;
  QTimer next_frame_;
};

}  // namespace

ControlWidget* MakePictureBox(const ControlForm& form, EventReporter report, QWidget* container) {
  return new PictureBoxWidget(form, std::move(report), container);
}

}  // namespace heartstage::platform::internal
