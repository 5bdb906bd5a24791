// How the show's texts look on screen: GBK decoded for display, the show's fonts, and the layout of the
// subtitle's rows, shared by the labels that draw them and by the checker's inspection that measures them.
// Not for use outside platform/.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "platform/window_form.h"
#include "show/text.h"

class QTextLayout;

namespace heartstage::platform::internal {

// GBK bytes as they are shown, decoded as GB18030 (a superset of GBK).
QString ShowTextToQString(const Text& text);

// The form's face if installed, else a Song-style Chinese face, else any face with Chinese characters.
QFont ShowFont(const FontForm& form);

// The subtitle label's font: its letters are drawn on the key colour of a colour-keyed window, where blended
// edge pixels would be neither key nor text and show as a fringe, so they are drawn without antialiasing.
QFont SubtitleFont(const FontForm& form);

// How far apart the subtitle label lays its lines: the font's full height and a little. The Chinese faces
// found on Linux report a line spacing at or below their glyphs' height, which makes lines touch; a show
// counts 21 pixels a line, which leaves room for it.
inline int SubtitleLineStep(const QFontMetrics& metrics) {
  return std::max(metrics.height(), metrics.lineSpacing()) + 2;
}

// Lays out one paragraph of the subtitle (the text and font `layout` was made with) as the subtitle label
// shows it: rows `width` wide, each centred, broken at word boundaries or anywhere when a word is too long;
// the first row's top at `top` and each next one `line_step` lower. Returns the number of rows.
int LayOutSubtitleParagraph(QTextLayout& layout, int width, int top, int line_step);

}  // namespace heartstage::platform::internal
