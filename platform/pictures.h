// The show's pictures as the controls draw them: decoded once per distinct file content, cut out around a
// key colour, and the show's colours as Qt's.
// Not for use outside platform/.
#pragma once

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <memory>

#include "platform/window_form.h"
#include "show/text.h"

namespace heartstage::platform::internal {

// 0x00BBGGRR to a Qt colour.
QColor ShowColor(Color color);

// A decoded still picture.
struct DecodedPicture {
  QImage image;
};
// Decodes a picture file's bytes; decoded pictures are kept so the same bytes are decoded once.
// Null when the bytes are empty or not a picture.
std::shared_ptr<const DecodedPicture> DecodePicture(const ByteBuffer& bytes);

// A picture with the pixels of a key colour cut out: `shape` holds the pixels that differ from the key, and
// `drawn` is the picture with the key's pixels transparent. Drawing `drawn` rather than clipping the picture
// to the shape keeps the key colour off the screen also where a scaled screen's pixels straddle the shape's
// edge. Cached with the picture; a copy shares the cached pixels.
struct KeyedPicture {
  QBitmap shape;
  QImage drawn;
};
KeyedPicture CutOutKey(const std::shared_ptr<const DecodedPicture>& picture, Color key);

}  // namespace heartstage::platform::internal
