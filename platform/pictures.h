// The show's pictures as the controls draw them: decoded once per distinct file content, cut out around a
// key colour, and the show's colours as Qt's.
// Not for use outside platform/.
#pragma once

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <memory>
#include <optional>

#include "platform/animation.h"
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
// Drops every kept picture and cut-out; pictures already handed out stay valid. For a process that decodes
// far more distinct pictures than a show holds (the fuzz targets), whose memory would otherwise only grow.
void ForgetDecodedPictures();

// A picture with the pixels of a key colour cut out: `shape` holds the pixels that differ from the key, and
// `drawn` is the picture with the key's pixels transparent. Drawing `drawn` rather than clipping the picture
// to the shape keeps the key colour off the screen also where a scaled screen's pixels straddle the shape's
// edge. Cached with the picture; a copy shares the cached pixels.
struct KeyedPicture {
  QBitmap shape;
  QImage drawn;
};
KeyedPicture CutOutKey(const std::shared_ptr<const DecodedPicture>& picture, Color key);

// An animation's frames as the picture box keeps them: premultiplied 32-bit pixels, read by the animation
// arithmetic as rows.
QImage Premultiplied(const QImage& image);
bool HasTransparency(const QImage& premultiplied);
animation::PixelRows RowsOf(const QImage& image);
animation::WritablePixelRows WritableRowsOf(QImage& image);

// Decodes the next frame of an animation from `reader` as its changes from `shown`, the frame before it
// (which turns premultiplied with alpha when the new frame brings transparency). Nothing once a frame cannot
// be decoded or has another size: the frames before it are the whole animation.
std::optional<animation::Frame> NextFrameChanges(QImageReader& reader, QImage& shown);

}  // namespace heartstage::platform::internal
