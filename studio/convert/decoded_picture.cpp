#include "studio/convert/decoded_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "studio/translate.h"

namespace heartstage::studio::internal {

namespace {

// As many pixels as Qt lets itself decode at four bytes each: 33 million under Qt 6.4's default limit, more
// than a phone's photo as it saves them by default. Qt refuses a larger picture anyway, but only after
// reading into it and only as "damaged"; the header's claim is enough to say why at once.
qint64 MostPixels() {
  const int megabytes = QImageReader::allocationLimit();
  return qint64(megabytes > 0 ? megabytes : 256) * 1024 * 1024 / 4;
}

// The most pixels a photo that can be decoded at a smaller size may claim: more than any camera makes.
constexpr qint64 kMostCameraPixels = 250'000'000;

}  // namespace

DecodedPicture DecodePicture(const QByteArray& bytes) {
  DecodedPicture picture;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // The format from the content alone: a picture's name says nothing here.
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // A phone's photo is stored sideways with a note to turn it; the person expects it as they saw it.
  reader.setAutoTransform(true);
  const QByteArray format = reader.format();
  picture.frames = reader.imageCount();
  if (format.isEmpty()) {
    picture.error = Studio::tr("This file is not a picture the studio can read.");
    return picture;
  }
  // Measured from the header before a pixel is decoded, so that a claim of 60000 x 60000 is refused at once.
  QSize size = reader.size();
  if (format == "gif" && bytes.size() >= 10) {
    // Qt tells a frame's size, but draws every frame on the whole logical screen the header gives.
    const auto word = [&bytes](int at) {
      return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
    };
    size = size.expandedTo(QSize(word(6), word(8)));
  }
  const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
  // Only the JPEG decoder truly decodes at a smaller size; the others decode the whole, then scale.
  const bool decodes_smaller = format == "jpeg";
  // A camera's large photo (a JPEG) decodes straight at a half, a quarter or an eighth of its size, which is
  // what such a decoder does without ever holding the whole; still more than any screen or button needs.
  int shrink = 1;
  if (pixels > MostPixels() && decodes_smaller && pixels <= kMostCameraPixels) {
    while (shrink < 8 && pixels / (qint64(shrink) * shrink) > MostPixels()) shrink *= 2;
    reader.setScaledSize(QSize((size.width() + shrink - 1) / shrink, (size.height() + shrink - 1) / shrink));
  }
  if (shrink == 1 && pixels > MostPixels()) {
    picture.error = Studio::tr(
                        "This picture is %1 x %2 pixels: too large to convert. The studio takes pictures "
                        "of up to %3 million pixels.")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(MostPixels() / 1'000'000);
    return picture;
  }
  if (!reader.read(&picture.image)) {
    // Recognised, but cut short, damaged, or larger than the decoder allows itself.
    picture.error = Studio::tr("This %1 picture could not be decoded: it is damaged or too large.")
                        .arg(QString::fromLatin1(format).toUpper());
    picture.image = QImage();
    return picture;
  }
  picture.format = QString::fromLatin1(format).toUpper();
  if (picture.frames < 1) picture.frames = 1;
  return picture;
}

}  // namespace heartstage::studio::internal
