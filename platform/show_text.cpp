#include "platform/show_text.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

#include <QFontDatabase>
#include <QStringDecoder>
#include <QTextLayout>
#include <algorithm>
#include <climits>

namespace heartstage::platform::internal {

QString ShowTextToQString(const Text& text) {
#ifdef _WIN32
  // The system converts, from its ANSI code page where that is GBK (936, a Chinese Windows); elsewhere
  // the texts are read as the GBK they are, through GB18030 (54936), its superset, as on every other
  // system, or GBK itself where the system lacks GB18030 (Wine). Qt here has no converters of its own
  // but Unicode's.
  if (text.empty()) return {};
  UINT code_page = GetACP() == 936 ? CP_ACP : 54936;
  const int bytes = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
  int length = MultiByteToWideChar(code_page, 0, text.data(), bytes, nullptr, 0);
  if (length == 0 && code_page == 54936) {
    code_page = 936;
    length = MultiByteToWideChar(code_page, 0, text.data(), bytes, nullptr, 0);
  }
  QString converted(length, Qt::Uninitialized);
  MultiByteToWideChar(code_page, 0, text.data(), bytes, reinterpret_cast<wchar_t*>(converted.data()), length);
  return converted;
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
