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
};

DecodedPicture DecodePicture(const QByteArray& bytes);

// The sentence for a file that is no picture the studio reads.
QString NotAPicture();

}  // namespace heartstage::studio::internal
