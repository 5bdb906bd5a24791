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
  if (!reader.read(&picture.image)) return {};
  picture.format = QString::fromLatin1(format).toUpper();
  if (picture.frames < 1) picture.frames = 1;
  return picture;
}

QString NotAPicture() {
  return Studio::tr("This file is not a picture the studio can read.");
}

}  // namespace heartstage::studio::internal
