// A picture file decoded once for the importers, with what its reader learned about it on the way.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace heartstage::studio::internal {

struct DecodedPicture {
  QImage image;    // the first frame, turned upright as its EXIF says; null when it is no picture
  QString format;  // "JPEG", "PNG", ... as the reader recognised the content
  int frames = 0;  // more than one for an animation
  // Why there is no image, in the reader's language: the file is no picture, or a picture that could not be
  // decoded. Empty when there is one.
  QString error;
};

DecodedPicture DecodePicture(const QByteArray& bytes);

}  // namespace heartstage::studio::internal
