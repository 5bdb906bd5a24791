/*
 * Edits the subtitle as plain text and measures it against the show's own layout. After every
 * change of text or screen width, each line is laid out with the show's subtitle font at that
 * width. Lines the show breaks into several rows are tinted, kept in wide_, and listed in a note
 * below. The findings list underneath shows only what the window passes in, and Edited is emitted
 * for typing only, not for SetText.
 */
#include "studio/subtitle_editor.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include "platform/inspection.h"
#include "platform/window_form.h"
#include "studio/show_look.h"
#include "studio/translate.h"

namespace heartstage::studio {

SubtitleEditor::SubtitleEditor(QWidget* parent)
    : QWidget(parent),
      editor_(new QPlainTextEdit(this)),
      note_(new QLabel(this)),
      findings_(new FindingList(this)) {
  editor_->setObjectName("subtitle");
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor_->setTabChangesFocus(true);
  note_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(editor_, 1);
  layout->addWidget(note_);
  layout->addWidget(findings_);
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
    Measure();
    emit Edited();
  });
}

void SubtitleEditor::SetText(const QString& text) {
  // The blocker keeps textChanged from firing, so loading a show does not emit Edited and mark it
  // changed. Measure is then called by hand.
  const QSignalBlocker quiet(editor_);
  editor_->setPlainText(text);
  Measure();
}

QString SubtitleEditor::Text() const {
  return editor_->toPlainText();
}

void SubtitleEditor::SetScreenWidth(int width) {
  screen_width_ = width;
  Measure();
}

void SubtitleEditor::ShowFindings(const QStringList& texts) {
  findings_->Show(texts);
}

void SubtitleEditor::Measure() {
  wide_.clear();
  QList<QTextEdit::ExtraSelection> marks;
  const platform::FontForm font = platform::FontFormOf(kSubtitleFont);
  const QColor tint(255, 200, 120, 110);
  int number = 1;
  for (QTextBlock block = editor_->document()->begin(); block.isValid(); block = block.next(), ++number) {
    const QString line = block.text();
    if (line.isEmpty()) continue;
    // The line is encoded as the show reads it before layout, so widths are those of the show's
    // GBK text on the chosen screen.
    const platform::LineLayout layout = platform::LayOutSubtitleLine(ShowTextOf(line), font, screen_width_);
    if (layout.rows <= 1) continue;
    wide_.push_back({number, layout.rows});
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(block);
    mark.format.setBackground(tint);
    // FullWidthSelection tints the whole row of the editor, not only the characters typed.
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    marks << mark;
  }
  editor_->setExtraSelections(marks);
  QStringList notes;
  for (const WideLine& wide : wide_) {
    notes << Studio::tr("Line %1 is wider than the screen: the show breaks it into %2 rows.")
                 .arg(wide.line)
                 .arg(wide.rows);
  }
  note_->setText(notes.join('\n'));
  // The note is hidden while no line is too wide.
  note_->setVisible(!notes.isEmpty());
}

}  // namespace heartstage::studio
