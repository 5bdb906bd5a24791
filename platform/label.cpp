#include "platform/label.h"

#include <QPainter>
#include <QTextLayout>
#include <QWidget>

#include "platform/pictures.h"
#include "platform/properties.h"
#include "platform/show_text.h"

namespace heartstage::platform::internal {
namespace {

class LabelWidget : public QWidget, public ControlWidget {
 public:
  LabelWidget(const ControlForm& form, bool transparent, QWidget* parent)
      : QWidget(parent),
        transparent_(transparent),
        caption_(form.caption),
        text_(ShownPart(form.caption)),
        color_(form.text_color),
        background_(form.background) {
    // The subtitle label is drawn on the key colour of a colour-keyed window.
    setFont(transparent_ ? ShowFont(form.font) : SubtitleFont(form.font));
    // The name lies on the background picture; double-clicks and right-clicks on it are the background's.
    if (transparent_) setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  QWidget* Widget() override { return this; }

  bool WriteText(int number, const Text& caption) override {
    if (number != CaptionNumber()) return false;
    caption_ = caption;
    text_ = ShownPart(caption);
    update();
    return true;
  }

  std::optional<Text> ReadText(int number) const override {
    if (number != CaptionNumber()) return std::nullopt;
    return caption_;
  }

  bool WriteInt(int number, std::int32_t value) override {
    if (number != TextColorNumber()) return false;
    color_ = static_cast<Color>(value);
    update();
    return true;
  }

  std::optional<std::int32_t> ReadInt(int number) const override {
    if (number != TextColorNumber()) return std::nullopt;
    return static_cast<std::int32_t>(color_);
  }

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

  int CaptionNumber() const {
    return transparent_ ? property::transparent_label::Caption.number : property::label::Caption.number;
  }
  int TextColorNumber() const {
    return transparent_ ? property::transparent_label::TextColor.number : property::label::TextColor.number;
  }

  // Broken into lines at the label's width, every line centred, laid out from the top edge downward.
  void DrawWrappedLines(QPainter& painter) const {
    const QFontMetrics metrics(font());
    const int line_step = SubtitleLineStep(metrics);
    int top = 0;
    for (QStringView paragraph : QStringView(text_).split(u"\r\n")) {
      QTextLayout layout(paragraph.toString(), font());
      top += line_step * LayOutSubtitleParagraph(layout, width(), top, line_step);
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

}  // namespace

ControlWidget* MakeLabel(const ControlForm& form, bool transparent, QWidget* container) {
  return new LabelWidget(form, transparent, container);
}

}  // namespace heartstage::platform::internal
