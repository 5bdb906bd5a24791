#include "studio/convert/decoded_picture.h"

#include <QBuffer>
#include <QImageReader>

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
  if (size.isValid() && qint64(size.width()) * size.height() > MostPixels()) {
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
