// The widgets that draw the controls of the forms.
#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/dispatch.h"
#include "platform/internal.h"

namespace heartstage::platform::internal {
namespace {

// Raises the events of a control of a form; the widget knows which control it stands for.
class ControlIdentity {
 public:
  ControlIdentity(std::uint32_t window, std::uint32_t control) : window_(window), control_(control) {}
  void Raise(Event event) const { RaiseEvent(window_, control_, event); }

 private:
  std::uint32_t window_;
  std::uint32_t control_;
};

// The picture is stretched over the whole box with a bilinear filter as it is painted, never into a full-size
// copy: the backing store already holds the stretched picture, so an animation frame repaints only the screen
// area over the source pixels that changed since the frame before (a GIF's frames mostly differ in small
// spots), and a child that changes (a heart button) only the area under it. An animation keeps one frame
// whole and each frame as its changes from the one before, which is a tenth of what all frames whole take.
// Before, stretching each whole frame into a new pixmap took 13 % of a core and 20 MB more at 1920 x 1080.
class PictureBoxWidget : public QWidget {
 public:
  PictureBoxWidget(const ControlForm& form, std::uint32_t window, std::uint32_t control, QWidget* parent)
      : QWidget(parent), identity_(window, control), background_(form.background) {
    // Every pixel is painted here (colour, then picture), so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    next_frame_.setSingleShot(true);
    QObject::connect(&next_frame_, &QTimer::timeout, this, [this] { NextFrame(); });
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
    if (event->button() == Qt::LeftButton) identity_.Raise(Event::LeftDoubleClicked);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) identity_.Raise(Event::RightReleased);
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

  ControlIdentity identity_;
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

class LabelWidget : public QWidget {
 public:
  LabelWidget(const ControlForm& form, bool transparent, QWidget* parent)
      : QWidget(parent),
        transparent_(transparent),
        caption_(form.caption),
        text_(ShownPart(form.caption)),
        color_(form.text_color),
        background_(form.background) {
    QFont font = ShowFont(form.font);
    // The subtitle label is drawn on the key colour of a colour-keyed window: blended edge pixels would
    // be neither key nor text and show as a fringe, so its letters are drawn without antialiasing.
    if (!transparent_) font.setStyleStrategy(QFont::NoAntialias);
    setFont(font);
    // The name lies on the background picture; double-clicks and right-clicks on it are the background's.
    if (transparent_) setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  void SetCaption(const Text& caption) {
    caption_ = caption;
    text_ = ShownPart(caption);
    update();
  }
  const Text& Caption() const { return caption_; }
  void SetColor(Color color) {
    color_ = color;
    update();
  }
  Color TextColor() const { return color_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!transparent_) {
      painter.fillRect(rect(), background_ == kNoColor ? palette().window().color() : ShowColor(background_));
    }
    painter.setPen(ShowColor(color_));
    painter.setFont(font());
    if (transparent_) {
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
    } else {
      DrawWrappedLines(painter);
    }
  }

 private:
  // A label never shows more than a screenful, however long its caption (a subtitle file may be huge):
  // only the caption's start is decoded and laid out. Half a megabyte is more lines than a 4K screen holds.
  static QString ShownPart(const Text& caption) {
    constexpr std::size_t kMostShown = 512 * 1024;
    return ShowTextToQString(caption.size() <= kMostShown ? caption : caption.substr(0, kMostShown));
  }

  // Broken into lines at the label's width, every line centred, laid out from the top edge downward.
  void DrawWrappedLines(QPainter& painter) const {
    const QFontMetrics metrics(font());
    const int line_step = SubtitleLineStep(metrics);
    int top = 0;
    for (QStringView paragraph : QStringView(text_).split(u"\r\n")) {
      QTextLayout layout(paragraph.toString(), font());
      QTextOption option(Qt::AlignHCenter);
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, top));
        top += line_step;
      }
      layout.endLayout();
      layout.draw(&painter, QPointF(0, 0));
      if (top > height()) return;
    }
  }

  bool transparent_;
  Text caption_;
  QString text_;
  Color color_;
  Color background_;
};

class PictureButtonWidget : public QAbstractButton {
 public:
  PictureButtonWidget(const ControlForm& form, std::uint32_t window, std::uint32_t control, QWidget* parent)
      : QAbstractButton(parent), identity_(window, control), transparent_color_(form.transparent_color) {
    // The stage's keys (Esc) belong to the window.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { identity_.Raise(Event::Clicked); });
  }

  void SetPicture(int number, const ByteBuffer& bytes) {
    const auto decoded = DecodePicture(bytes);
    if (number == property::NormalPicture) normal_ = decoded;
    if (number == property::HotPicture) hot_ = decoded;
    if (number == property::PressedPicture) pressed_ = decoded;
    // A write to the picture of another state than the current one changes nothing on screen.
    if (number == property::NormalPicture || PictureNumberOf(state_) == number) Refresh();
  }

  void SetTransparentColor(Color color) {
    if (color == transparent_color_) return;
    transparent_color_ = color;
    Refresh();
  }
  Color TransparentColor() const { return transparent_color_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (on_show_ && transparent_color_ != kNoColor) {
      // Outside the picture and on its key pixels the button has no shape, so nothing is drawn there.
      painter.drawImage(0, 0, CutOutKey(on_show_, transparent_color_).drawn);
      return;
    }
    painter.fillRect(rect(), Qt::black);
    if (on_show_) painter.drawImage(0, 0, on_show_->image);
  }

  bool event(QEvent* event) override {
    const bool handled = TakenWithoutPressing(event) || QAbstractButton::event(event);
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::Show:
        UpdateState();
        break;
      default:
        break;
    }
    return handled;
  }

  void checkStateSet() override {}
  void nextCheckState() override {}

 private:
  enum class State { Normal, Hot, Pressed };

  // Only the left button presses a heart button. Presses, releases and double-clicks of the others are taken
  // here, where the button would pass them on to the background beneath (whose right-button release opens
  // its menu).
  static bool TakenWithoutPressing(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
      return false;
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) return false;
    event->accept();
    return true;
  }

  static int PictureNumberOf(State state) {
    switch (state) {
      case State::Hot:
        return property::HotPicture;
      case State::Pressed:
        return property::PressedPicture;
      case State::Normal:
        break;
    }
    return property::NormalPicture;
  }

  void UpdateState() {
    State state = State::Normal;
    if (isDown()) {
      state = State::Pressed;
    } else if (underMouse() && QApplication::mouseButtons() == Qt::NoButton) {
      state = State::Hot;
    }
    if (state == state_) return;
    state_ = state;
    Refresh();
  }

  // The picture of the current state, falling back to the normal one; the shape follows the picture on show,
  // and the button is repainted before the change that asked for it returns.
  void Refresh() {
    const std::shared_ptr<const DecodedPicture>* wanted = &normal_;
    if (state_ == State::Hot && hot_) wanted = &hot_;
    if (state_ == State::Pressed && pressed_) wanted = &pressed_;
    on_show_ = *wanted;
    if (on_show_ && transparent_color_ != kNoColor) {
      setMask(CutOutKey(on_show_, transparent_color_).shape);
    } else {
      clearMask();
    }
    if (isVisible()) repaint();
  }

  ControlIdentity identity_;
  Color transparent_color_;
  State state_ = State::Normal;
  std::shared_ptr<const DecodedPicture> normal_, hot_, pressed_, on_show_;
};

}  // namespace

QWidget* MakeControlWidget(const ControlForm& form, std::uint32_t window, std::uint32_t control,
                           QWidget* container) {
  QWidget* widget = nullptr;
  switch (form.kind) {
    case ControlKind::PictureBox:
      widget = new PictureBoxWidget(form, window, control, container);
      break;
    case ControlKind::Label:
      widget = new LabelWidget(form, false, container);
      break;
    case ControlKind::TransparentLabel:
      widget = new LabelWidget(form, true, container);
      break;
    case ControlKind::PictureButton:
      widget = new PictureButtonWidget(form, window, control, container);
      break;
    case ControlKind::Window:
    case ControlKind::Menu:
    case ControlKind::MenuItem:
      return nullptr;
  }
  widget->setGeometry(form.left, form.top, form.width, form.height);
  widget->setVisible(form.visible);
  return widget;
}

void SetPicture(QWidget* widget, ControlKind kind, int number, const ByteBuffer& picture) {
  if (kind == ControlKind::PictureBox && number == property::Picture) {
    static_cast<PictureBoxWidget*>(widget)->SetPicture(picture);
  } else if (kind == ControlKind::PictureButton) {
    static_cast<PictureButtonWidget*>(widget)->SetPicture(number, picture);
  }
}

void SetCaption(QWidget* widget, ControlKind kind, const Text& caption) {
  if (kind == ControlKind::Label || kind == ControlKind::TransparentLabel) {
    static_cast<LabelWidget*>(widget)->SetCaption(caption);
  }
}

Text CaptionOf(QWidget* widget, ControlKind kind) {
  if (kind == ControlKind::Label || kind == ControlKind::TransparentLabel) {
    return static_cast<LabelWidget*>(widget)->Caption();
  }
  return {};
}

void SetTextColor(QWidget* widget, ControlKind kind, Color color) {
  if (kind == ControlKind::Label || kind == ControlKind::TransparentLabel) {
    static_cast<LabelWidget*>(widget)->SetColor(color);
  }
}

Color TextColorOf(QWidget* widget, ControlKind kind) {
  if (kind == ControlKind::Label || kind == ControlKind::TransparentLabel) {
    return static_cast<LabelWidget*>(widget)->TextColor();
  }
  return 0;
}

void SetTransparentColor(QWidget* widget, Color color) {
  static_cast<PictureButtonWidget*>(widget)->SetTransparentColor(color);
}

Color TransparentColorOf(QWidget* widget) {
  return static_cast<PictureButtonWidget*>(widget)->TransparentColor();
}

StageWindow::StageWindow(std::uint32_t identifier, const WindowForm& form)
    : QWidget(nullptr, WindowFlagsFor(form)), identifier_(identifier) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromStdString(form.name));
  // The form's name as the X window role: window manager rules and tests tell the windows apart by it,
  // while the caption stays empty.
  setWindowRole(QString::fromStdString(form.name));
  if (!form.takes_focus) setAttribute(Qt::WA_ShowWithoutActivating);
}

StageWindow::~StageWindow() {
  WindowGoing(identifier_);
}

bool StageWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    // A window manager raises the window it activates; what must stay above it goes back on top.
    RaiseTopmostWindows();
    if (!std::exchange(activated_once_, true)) {
      // After the activation has been delivered, so that a long handler does not hold the event up.
      const std::uint32_t window = identifier_;
      QMetaObject::invokeMethod(
          this, [window] { RaiseEvent(window, 0, Event::FirstActivated); }, Qt::QueuedConnection);
    }
  }
  return QWidget::event(event);
}

void StageWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  WindowClosing(identifier_);
}

void StageWindow::keyPressEvent(QKeyEvent* event) {
  const WindowRecord* record = FindWindow(identifier_);
  const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (record && record->esc_closes && event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace heartstage::platform::internal
