// How the show will look, worked out with the show's own rules, for the studio's previews and notes: its
// texts as the bytes it reads, its button pictures cut out at magenta, its colour and fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdint>

#include "show/stage_rules.h"
#include "show/text.h"

namespace heartstage::studio {

// A text as the show reads it: GBK, lines ended with CR LF.
Text ShowTextOf(const QString& text);

// The subtitle's lines as the show counts them (split at CR LF).
std::int32_t SubtitleLineCount(const QString& subtitle);

// A button picture's bytes decoded, with its exact magenta pixels made transparent. Null when it is no
// picture.
QImage CutOutMagenta(const QByteArray& picture);

// A transparent picture drawn over a light checkerboard, scaled to fit `size`, so the cut-out shows.
QPixmap OnCheckerboard(const QImage& picture, QSize size);

// The show's 0x00BBGGRR as a colour, and back.
QColor ColorOfShow(std::int32_t color);
std::int32_t ShowColorOf(const QColor& color);

// A font as the stage asks for it, resolved on this system.
QFont StageFont(const FontRule& rule);

// Milliseconds as the reader reads a length of time: "8.7 s", "3 min 20 s".
QString TimeOf(double milliseconds);

}  // namespace heartstage::studio
