// The heart buttons: 100 x 100, 24 bits, cut out where the pixels are exactly magenta. The rule that turns
// transparency into the cut-out is the checker's own (platform::OpaqueKeyedPicture), so what the studio
// writes is what the checker's fix would write.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/inspection.h"
#include "studio/convert/decoded_picture.h"
#include "studio/convert/importers.h"
#include "studio/translate.h"

namespace heartstage::studio {

namespace {

constexpr int kButtonSide = 100;
constexpr QRgb kKey = 0xFFFF00FF;
// An opaque pixel of exactly the key colour would be cut out with the rest; one step off, it stays.
constexpr QRgb kBesideKey = 0xFFFE00FE;
constexpr platform::Color kShowKey = 0xFF00FF;  // 0x00BBGGRR: magenta reads the same either way

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) return {};
  return bytes;
}

QByteArray Bmp24(const QImage& image) {
  return Encoded(image.convertToFormat(QImage::Format_RGB888), "BMP");
}

// Straight (unpremultiplied) colours in, the cut-out BMP out.
QByteArray KeyedBmp(QImage straight) {
  for (int y = 0; y < straight.height(); ++y) {
    auto* pixel = reinterpret_cast<QRgb*>(straight.scanLine(y));
    for (int x = 0; x < straight.width(); ++x)
      if (qAlpha(pixel[x]) >= 128 && (pixel[x] & 0xFFFFFF) == (kKey & 0xFFFFFF)) pixel[x] = kBesideKey;
  }
  const QByteArray png = Encoded(straight, "PNG");
  const ByteBuffer keyed = platform::OpaqueKeyedPicture(ByteBuffer(png.begin(), png.end()), kShowKey);
  if (keyed.empty()) return {};
  // OpaqueKeyedPicture's BMP is already 24 bits as Qt writes it; made so here whatever Qt does with RGB32.
  QImage bmp;
  if (!bmp.loadFromData(reinterpret_cast<const uchar*>(keyed.data()), static_cast<int>(keyed.size()), "BMP"))
    return {};
  return Bmp24(bmp);
}

QRgb TowardWhite(QRgb colour, double share) {
  const auto channel = [share](int value) {
    return static_cast<int>(std::lround(value + (255 - value) * share));
  };
  return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

}  // namespace

Imported ImportButtonPicture(const QByteArray& source) {
  Imported imported;
  const internal::DecodedPicture picture = internal::DecodePicture(source);
  if (picture.image.isNull()) {
    imported.error = picture.error;
    return imported;
  }
  // Premultiplied while scaled, so the colour hidden under a transparent pixel does not bleed into the edge.
  QImage image = picture.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.width() > kButtonSide || image.height() > kButtonSide)
    image = image.scaled(kButtonSide, kButtonSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage canvas(kButtonSide, kButtonSide, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((kButtonSide - image.width()) / 2, (kButtonSide - image.height()) / 2, image);
  }
  imported.bytes = KeyedBmp(canvas.convertToFormat(QImage::Format_ARGB32));
  if (imported.bytes.isEmpty()) {
    imported.error = Studio::tr("The picture could not be converted into a heart button.");
    return imported;
  }
  if (picture.image.width() > kButtonSide || picture.image.height() > kButtonSide) {
    imported.summary = Studio::tr("Converted a %1 x %2 %3 into a heart button, scaled down to %4 x %5.")
                           .arg(picture.image.width())
                           .arg(picture.image.height())
                           .arg(picture.format)
                           .arg(image.width())
                           .arg(image.height());
  } else {
    imported.summary = Studio::tr("Converted a %1 x %2 %3 into a heart button.")
                           .arg(picture.image.width())
                           .arg(picture.image.height())
                           .arg(picture.format);
  }
  return imported;
}

Imported DeriveLitPicture(const QByteArray& normal_picture) {
  Imported imported;
  const internal::DecodedPicture picture = internal::DecodePicture(normal_picture);
  if (picture.image.isNull()) {
    imported.error = picture.error;
    return imported;
  }
  const QImage normal = picture.image.convertToFormat(QImage::Format_RGB32);
  const int width = normal.width();
  const int height = normal.height();
  const auto is_key = [&](int x, int y) { return normal.pixel(x, y) == kKey; };

  // The heart's own pixels lighter by a third of the way to white; its average colour lighter still for the
  // glow, so the glow reads as light from the heart and never as the key. Toward white, not up in HSV value:
  // a purple heart lit up in value ends up close to magenta, and shows as a fringe.
  QImage lit = normal;
  double sum[3] = {0, 0, 0};
  std::int64_t heart_pixels = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (is_key(x, y)) continue;
      const QRgb pixel = normal.pixel(x, y);
      sum[0] += qRed(pixel);
      sum[1] += qGreen(pixel);
      sum[2] += qBlue(pixel);
      ++heart_pixels;
      lit.setPixel(x, y, TowardWhite(pixel, 0.35));
    }
  }
  if (heart_pixels > 0) {
    const QRgb average =
        qRgb(static_cast<int>(sum[0] / heart_pixels), static_cast<int>(sum[1] / heart_pixels),
             static_cast<int>(sum[2] / heart_pixels));
    // The glow: solid light pixels in the cut-out round the heart, lighter and sparser further out so that
    // it fades into whatever is behind the button without a pixel blended toward the key.
    constexpr int kReach = 4;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (!is_key(x, y)) continue;
        int nearest2 = 4 * kReach * kReach;  // beyond reach until a heart pixel is found
        for (int dy = -kReach; dy <= kReach; ++dy) {
          for (int dx = -kReach; dx <= kReach; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || is_key(nx, ny)) continue;
            nearest2 = std::min(nearest2, dx * dx + dy * dy);
          }
        }
        const double distance = std::sqrt(static_cast<double>(nearest2));
        if (distance > kReach + 0.5) continue;
        // Whole rings close in; a checkerboard, then one pixel in four, further out.
        if (distance > 2.5 && ((x + y) % 2 != 0 || (distance > 3.5 && y % 2 != 0))) continue;
        lit.setPixel(x, y, TowardWhite(average, 0.6 + 0.08 * (distance - 1.0)));
      }
    }
  }
  imported.bytes = Bmp24(lit);
  if (imported.bytes.isEmpty()) {
    imported.error = Studio::tr("The lit heart button could not be made.");
    return imported;
  }
  imported.summary = Studio::tr("Made the lit heart button: the heart brighter, with a glow round it.");
  return imported;
}

}  // namespace heartstage::studio
