// The background: an animation is kept; a still picture becomes a one-frame GIF no larger than the screen,
// its colours chosen by libimagequant (a palette of 256 fitted to the picture, dithered, as a photo needs)
// and written by giflib.
#include <gif_lib.h>
#include <libimagequant.h>

#include <QImage>
#include <algorithm>
#include <memory>
#include <vector>

#include "studio/convert/decoded_picture.h"
#include "studio/convert/importers.h"
#include "studio/translate.h"

namespace heartstage::studio {

namespace {

using internal::DecodedPicture;

struct Indexed {
  std::vector<unsigned char> pixels;  // a palette index a pixel, row by row
  std::vector<liq_color> palette;
  int transparent = -1;  // the palette index drawn as transparent, if any
};

// Keeps the transparency a GIF can hold: a pixel is either transparent or opaque. False when the picture
// has no transparent pixel at all (most photos, though some are saved with an alpha channel).
bool SplitTransparency(QImage& rgba) {
  bool any = false;
  for (int y = 0; y < rgba.height(); ++y) {
    unsigned char* pixel = rgba.scanLine(y);
    for (int x = 0; x < rgba.width(); ++x, pixel += 4) {
      if (pixel[3] == 255) continue;
      if (pixel[3] < 128) {
        std::fill(pixel, pixel + 4, 0);
        any = true;
      } else {
        pixel[3] = 255;
      }
    }
  }
  return any;
}

template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* object) const { Free(object); }
};
using Attributes = std::unique_ptr<liq_attr, Freer<liq_attr, liq_attr_destroy>>;
using LiqImage = std::unique_ptr<liq_image, Freer<liq_image, liq_image_destroy>>;
using Result = std::unique_ptr<liq_result, Freer<liq_result, liq_result_destroy>>;

// `rgba` in QImage::Format_RGBA8888 (straight alpha).
bool Quantize(const QImage& rgba, bool transparent, Indexed& indexed) {
  const Attributes attributes(liq_attr_create());
  if (!attributes) return false;
  // The best palette it can find, however far from perfect: a photo is never refused. Speed 3 of 10 costs a
  // fraction of a second on a full screen and gives smoother skies than the default.
  liq_set_quality(attributes.get(), 0, 100);
  liq_set_speed(attributes.get(), 3);
  const int width = rgba.width();
  const int height = rgba.height();
  std::vector<const unsigned char*> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = rgba.constScanLine(y);
  // libimagequant reads the rows and never writes them; its interface is not const.
  const LiqImage image(liq_image_create_rgba_rows(
      attributes.get(), const_cast<void**>(reinterpret_cast<const void**>(rows.data())), width, height, 0));
  if (!image) return false;
  liq_result* quantized = nullptr;
  if (liq_image_quantize(image.get(), attributes.get(), &quantized) != LIQ_OK) return false;
  const Result result(quantized);
  liq_set_dithering_level(result.get(), 1.0f);
  indexed.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  std::vector<unsigned char*> index_rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    index_rows[static_cast<std::size_t>(y)] = indexed.pixels.data() + static_cast<std::size_t>(y) * width;
  if (liq_write_remapped_image_rows(result.get(), image.get(), index_rows.data()) != LIQ_OK) return false;
  const liq_palette* palette = liq_get_palette(result.get());
  indexed.palette.assign(palette->entries, palette->entries + palette->count);
  if (transparent) {
    // One index a GIF may call transparent: every entry the quantizer left see-through becomes that one.
    std::vector<int> see_through(indexed.palette.size(), -1);
    for (std::size_t i = 0; i < indexed.palette.size(); ++i) {
      if (indexed.palette[i].a >= 128) continue;
      if (indexed.transparent < 0) indexed.transparent = static_cast<int>(i);
      see_through[i] = indexed.transparent;
    }
    if (indexed.transparent >= 0) {
      for (unsigned char& pixel : indexed.pixels)
        if (see_through[pixel] >= 0) pixel = static_cast<unsigned char>(indexed.transparent);
    }
  }
  return true;
}

int WriteToArray(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
  return length;
}

QByteArray WriteGif(const Indexed& indexed, int width, int height) {
  int palette_size = 2;
  while (palette_size < static_cast<int>(indexed.palette.size())) palette_size *= 2;
  std::vector<GifColorType> colours(static_cast<std::size_t>(palette_size), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < indexed.palette.size(); ++i)
    colours[i] = GifColorType{indexed.palette[i].r, indexed.palette[i].g, indexed.palette[i].b};
  ColorMapObject* map = GifMakeMapObject(palette_size, colours.data());
  if (map == nullptr) return {};

  QByteArray written;
  int error = 0;
  GifFileType* gif = EGifOpen(&written, WriteToArray, &error);
  bool ok = gif != nullptr;
  if (ok) {
    EGifSetGifVersion(gif, true);
    int colour_bits = 1;
    while ((1 << colour_bits) < palette_size) ++colour_bits;
    ok = EGifPutScreenDesc(gif, width, height, colour_bits, 0, map) == GIF_OK;
    if (ok && indexed.transparent >= 0) {
      GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, indexed.transparent};
      GifByteType extension[4];
      EGifGCBToExtension(&control, extension);
      ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y) {
      // giflib reads the line and never writes it; its interface is not const.
      auto* line = const_cast<GifPixelType*>(indexed.pixels.data() + static_cast<std::size_t>(y) * width);
      ok = EGifPutLine(gif, line, width) == GIF_OK;
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  }
  GifFreeMapObject(map);
  return ok ? written : QByteArray();
}

}  // namespace

Imported ImportBackground(const QByteArray& source, QSize screen) {
  Imported imported;
  DecodedPicture picture = internal::DecodePicture(source);
  if (picture.image.isNull()) {
    imported.error = picture.error;
    return imported;
  }
  const int width = picture.image.width();
  const int height = picture.image.height();
  if (picture.format == QLatin1String("GIF") && picture.frames > 1) {
    imported.bytes = source;
    imported.summary = Studio::tr("Kept the animated GIF as it is: %1 x %2, %3 frames.")
                           .arg(width)
                           .arg(height)
                           .arg(picture.frames);
    return imported;
  }

  // Scaled with premultiplied colours, so a transparent pixel's hidden colour does not bleed into its
  // neighbours; quantized with straight ones.
  QImage image = picture.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  picture.image = QImage();
  if (!screen.isEmpty() && (width > screen.width() || height > screen.height()))
    image = image.scaled(screen, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  image.convertTo(QImage::Format_RGBA8888);
  const bool transparent = SplitTransparency(image);

  Indexed indexed;
  QByteArray gif;
  if (Quantize(image, transparent, indexed)) gif = WriteGif(indexed, image.width(), image.height());
  if (gif.isEmpty()) {
    imported.error = Studio::tr("The picture could not be converted into a GIF.");
    return imported;
  }
  imported.bytes = gif;
  imported.summary = Studio::tr("Converted a %1 x %2 %3 into a %4 x %5 GIF.")
                         .arg(width)
                         .arg(height)
                         .arg(picture.format)
                         .arg(image.width())
                         .arg(image.height());
  return imported;
}

}  // namespace heartstage::studio
