#include "studio/convert/decoded_picture.h"

#include <QBuffer>
#include <QImageReader>

#include "studio/translate.h"

namespace heartstage::studio::internal {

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
