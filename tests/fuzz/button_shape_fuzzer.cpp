// Fuzzes the heart buttons' shape: a picture decoded as the controls decode it (DecodePicture), cut out
// around a key colour (CutOutKey). Input: the key colour's red, green and blue bytes, then a picture file's
// bytes.
//
// Whatever the bytes, nothing crashes, and for a picture that decodes:
// - the shape bitmap and the drawn image have the picture's size;
// - a pixel is in the shape (as a window's mask takes it) exactly when it differs from the key colour;
// - the drawn image is transparent exactly there where the shape is not, and elsewhere holds the picture's
//   pixel, opaque;
// - asking again for the same key gives the kept cut-out, with the same pixels.
#include <QBitmap>
#include <QImage>
#include <QImageReader>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "gui_session.h"
#include "platform/pictures.h"

namespace heartstage::fuzz {
namespace {

// Pictures up to 512 x 512: larger ones take no other path through the cut-out, only longer.
constexpr int kAllocationLimitMb = 1;

// The pixels a window's mask from `shape` keeps: color1 (black) is inside.
QImage InsideOf(const QBitmap& shape) {
  return shape.toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace
}  // namespace heartstage::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  heartstage::fuzz::StartGuiSession(heartstage::fuzz::kAllocationLimitMb);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace heartstage;
  using fuzz::Require;
  namespace internal = platform::internal;
  if (size < 3) return 0;
  const platform::Color key = data[0] | data[1] << 8 | static_cast<platform::Color>(data[2]) << 16;
  const ByteBuffer bytes(data + 3, data + size);
  if (fuzz::CostlyButWithinTheLargest(bytes, std::int64_t{fuzz::kAllocationLimitMb} << 20)) return 0;

  internal::ForgetDecodedPictures();
  const auto picture = internal::DecodePicture(bytes);
  if (picture == nullptr) return 0;
  const QImage& image = picture->image;
  const internal::KeyedPicture keyed = internal::CutOutKey(picture, key);
  Require(keyed.shape.size() == image.size() && keyed.drawn.size() == image.size(),
          "the shape and the drawn picture have the picture's size");

  const QRgb key_rgb = qRgb(data[0], data[1], data[2]);
  const QImage inside = fuzz::InsideOf(keyed.shape);
  const QImage drawn = keyed.drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    const auto* picture_row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const auto* inside_row = reinterpret_cast<const QRgb*>(inside.constScanLine(y));
    const auto* drawn_row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const bool differs = (picture_row[x] & 0xFFFFFF) != (key_rgb & 0xFFFFFF);
      Require((inside_row[x] == qRgb(0, 0, 0)) == differs,
              "a pixel is in the shape exactly when it differs from the key");
      Require(drawn_row[x] == (differs ? picture_row[x] | 0xFF000000 : 0u),
              "a pixel is drawn, opaque, exactly when it differs from the key, and transparent otherwise");
    }
  }

  const internal::KeyedPicture again = internal::CutOutKey(picture, key);
  Require(again.drawn == keyed.drawn && again.shape.toImage() == keyed.shape.toImage(),
          "the same key gives the same cut-out");
  return 0;
}
