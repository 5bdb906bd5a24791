#include "platform/picture_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/pictures.h"
#include "platform/properties.h"
#include "platform/ui_thread.h"

namespace heartstage::platform::internal {
namespace {

class PictureButtonWidget : public QAbstractButton, public ControlWidget {
 public:
  PictureButtonWidget(const ControlForm& form, EventReporter report, QWidget* parent)
      : QAbstractButton(parent), report_(std::move(report)), transparent_color_(form.transparent_color) {
    // The stage's keys (Esc) belong to the window.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { report_(Event::Clicked); });
  }

  QWidget* Widget() override { return this; }

  bool WritePicture(int number, const ByteBuffer& bytes) override {
    std::shared_ptr<const DecodedPicture>* picture = nullptr;
    if (number == kNormalPicture) picture = &normal_;
    if (number == kHotPicture) picture = &hot_;
    if (number == kPressedPicture) picture = &pressed_;
    if (!picture) return false;
    // The button shows its picture from the top-left corner, unscaled: no more of it than its size is kept.
    *picture = DecodePicture(bytes, size());
    // A write to the picture of another state than the current one changes nothing on screen.
    if (number == kNormalPicture || PictureNumberOf(state_) == number) Refresh();
    return true;
  }

  bool WriteInt(int number, std::int32_t value) override {
    if (number != kTransparentColor) return false;
    const auto color = static_cast<Color>(value);
    if (color == transparent_color_) return true;
    transparent_color_ = color;
    Refresh();
    return true;
  }

  std::optional<std::int32_t> ReadInt(int number) const override {
    if (number != kTransparentColor) return std::nullopt;
    return static_cast<std::int32_t>(transparent_color_);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    if (on_show_ && transparent_color_ != kNoColor) {
      // Outside the picture and on its key pixels the button has no shape, so nothing is drawn there. The
      // shape clips each row to a piece or two; drawn whole, that many pieces make Qt hand the drawing to
      // its thread pool, whose threads then wake for every button repainted over a changing background.
      // Strips of a few rows stay on this thread.
      constexpr int kStrip = 32;
      const QRect area = event->rect() & cut_out_.drawn.rect();
      for (int top = area.top(); top <= area.bottom(); top += kStrip) {
        painter.setClipRect(QRect(area.left(), top, area.width(), std::min(kStrip, area.bottom() + 1 - top)));
        painter.drawImage(0, 0, cut_out_.drawn);
      }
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

  static constexpr int kNormalPicture = property::picture_button::NormalPicture.number;
  static constexpr int kHotPicture = property::picture_button::HotPicture.number;
  static constexpr int kPressedPicture = property::picture_button::PressedPicture.number;
  static constexpr int kTransparentColor = property::picture_button::TransparentColor.number;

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
        return kHotPicture;
      case State::Pressed:
        return kPressedPicture;
      case State::Normal:
        break;
    }
    return kNormalPicture;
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
  // and the button is repainted before the change that asked for it returns (with the other controls of a
  // change of several, in the same repaint).
  void Refresh() {
    const std::shared_ptr<const DecodedPicture>* wanted = &normal_;
    if (state_ == State::Hot && hot_) wanted = &hot_;
    if (state_ == State::Pressed && pressed_) wanted = &pressed_;
    on_show_ = *wanted;
    CutOut();
    if (!isVisible()) return;
    if (RepaintsHeld()) {
      update();
    } else {
      repaint();
    }
  }

  void CutOut() {
    if (on_show_ && transparent_color_ != kNoColor) {
      cut_out_ = CutOutKey(on_show_, transparent_color_);
      setMask(cut_out_.shape);
    } else {
      cut_out_ = {};
      clearMask();
    }
  }

  EventReporter report_;
  Color transparent_color_;
  State state_ = State::Normal;
  std::shared_ptr<const DecodedPicture> normal_, hot_, pressed_, on_show_;
  // The picture on show with its key cut out, while there is a transparent colour.
  KeyedPicture cut_out_;
};

}  // namespace

ControlWidget* MakePictureButton(const ControlForm& form, EventReporter report, QWidget* container) {
  return new PictureButtonWidget(form, std::move(report), container);
}

}  // namespace heartstage::platform::internal
