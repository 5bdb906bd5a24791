/*
 * Works out how the show will render and read what the studio edits. Texts become the GBK bytes
 * with CR LF the show reads, button pictures have their magenta key made transparent and are drawn
 * over a checkerboard, and the show's packed colour number is turned into a QColor and back. Fonts
 * are resolved through the platform's rules, and times are put in the checker's words. Each
 * function stands alone and keeps no state.
 */
#include "studio/show_look.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QStringEncoder>

#include "checker/report.h"
#include "platform/inspection.h"
#include "platform/window_form.h"

namespace heartstage::studio {

Text ShowTextOf(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  // GB18030 writes every character GBK holds as GBK does.
  QStringEncoder encoder("GB18030");
  const QByteArray bytes = encoder(lines);
  return bytes.toStdString();
}

std::int32_t SubtitleLineCount(const QString& subtitle) {
  return CountLines(ShowTextOf(subtitle));
}

// Only pixels whose red, green and blue are exactly 255, 0 and 255 become fully transparent, since
// the alpha byte is masked off. A pixel of 250, 0, 255 stays as it is, and bytes no reader can
// decode give a null image.
QImage CutOutMagenta(const QByteArray& picture) {
  QBuffer buffer;
  buffer.setData(picture);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull()) return {};
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((row[x] & 0xFFFFFF) == 0xFF00FF) row[x] = 0;
    }
  }
  return image;
}

QPixmap OnCheckerboard(const QImage& picture, QSize size) {
  QPixmap result(size);
  QPainter painter(&result);
  const int square = 8;
  // x and y step by 8, so (x + y) / 8 equals x / 8 + y / 8 and its parity flips from square to
  // square: the square at (8, 0) is white, the one at (8, 8) grey.
  for (int y = 0; y < size.height(); y += square) {
    for (int x = 0; x < size.width(); x += square) {
      painter.fillRect(x, y, square, square, ((x + y) / square) % 2 == 0 ? QColor(230, 230, 230) : Qt::white);
    }
  }
  if (!picture.isNull()) {
    // The picture is scaled to fit inside the size, keeping its proportions, then centred: a 100 x
    // 100 picture on 200 x 100 is drawn at (50, 0).
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
  }
  return result;
}

// Red is the lowest byte and blue the third, so 255 gives QColor(255, 0, 0) and 16711935 gives
// (255, 0, 255). The top byte is ignored.
QColor ColorOfShow(std::int32_t color) {
  const auto value = static_cast<std::uint32_t>(color);
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int32_t ShowColorOf(const QColor& color) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                   (static_cast<std::uint32_t>(color.green()) << 8) |
                                   (static_cast<std::uint32_t>(color.blue()) << 16));
}

QFont StageFont(const FontRule& rule) {
  QFont font(QString::fromStdString(platform::ResolvedFontFamily(platform::FontFormOf(rule))));
  font.setPixelSize(rule.pixel_height);
  // Weights of 700 and above become bold and all lower ones normal.
  font.setWeight(rule.weight >= 700 ? QFont::Bold : QFont::Normal);
  return font;
}

QString TimeOf(double milliseconds) {
  return QString::fromStdString(checker::Duration(milliseconds / 1000.0));
}

}  // namespace heartstage::studio
