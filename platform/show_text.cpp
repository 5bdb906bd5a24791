#include "platform/show_text.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

#include <QFontDatabase>
#include <QStringDecoder>
#include <QTextLayout>
#include <climits>

namespace heartstage::platform::internal {

QString ShowTextToQString(const Text& text) {
#ifdef _WIN32
  // Where the system's own code page is the one shows are written in (a Chinese Windows), the system reads
  // them; elsewhere they are read as the GBK they are, as on every other system.
  if (GetACP() == 936 && !text.empty() && text.size() < static_cast<std::size_t>(INT_MAX)) {
    const int bytes = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, nullptr, 0);
    QString converted(length, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, reinterpret_cast<wchar_t*>(converted.data()), length);
    return converted;
  }
#endif
  // A decoder per call: a dangling lead byte is held by the decoder, never carried into the next text.
  QStringDecoder decoder("GB18030");
  if (!decoder.isValid()) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

QFont ShowFont(const FontForm& form) {
  // Shows are prepared with SimSun; on other systems the closest faces are the Song (Ming) styles.
  static const QStringList song_faces = {"SimSun",           "NSimSun",           "AR PL UMing CN",
                                         "AR PL SungtiL GB", "Noto Serif CJK SC", "Source Han Serif SC",
                                         "AR PL UMing TW",   "WenQuanYi Zen Hei", "Noto Sans CJK SC"};
  static const QStringList any_chinese_faces = [] {
    QStringList faces = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    faces += QFontDatabase::families(QFontDatabase::TraditionalChinese);
    return faces;
  }();
  QStringList faces;
  if (!form.face.empty()) faces << QString::fromStdString(form.face);
  faces << song_faces << any_chinese_faces;
  QFont font;
  font.setFamilies(faces);
  font.setPixelSize(form.pixel_height > 0 ? form.pixel_height : 12);
  font.setWeight(static_cast<QFont::Weight>(form.weight));
  return font;
}

QFont SubtitleFont(const FontForm& form) {
  QFont font = ShowFont(form);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

int LayOutSubtitleParagraph(QTextLayout& layout, int width, int top, int line_step) {
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  int rows = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, top + rows * line_step));
    ++rows;
  }
  layout.endLayout();
  return rows;
}

}  // namespace heartstage::platform::internal
