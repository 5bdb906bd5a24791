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
// Sets Qt's decoders' own allowance to the show's largest picture, so that a picture whose header gives no
// size is refused before its pixels are allocated too. Once, after the Qt application is made.
void LimitPictureDecoding();
// The size of the next picture from `reader` as its header announces it, invalid when unknown.
QSize AnnouncedSize(QImageReader& reader);
// Whether a picture of `size` is within the show's largest picture (a size unknown yet passes).
bool WithinPictureLimit(QSize size);
// The next picture from `reader` as the show takes it: null when there is none or it is past the show's
// largest picture (told from its header where it can be, before anything is decoded), and with any pixels a
// file cut short never reached black (or a palette's first colour), the same every time.
QImage ReadPicture(QImageReader& reader);

// Decodes a picture file's bytes; decoded pictures are kept so the same bytes are decoded once. Of a picture
// larger than a non-empty `area`, only the part within it from the top-left corner is kept: a heart button
// shows no more, and a large button picture then costs no more memory than a small one. Null when the bytes
// are empty, not a picture, or a picture past the show's largest.
std::shared_ptr<const DecodedPicture> DecodePicture(const ByteBuffer& bytes, QSize area = QSize());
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

// What an animation keeps of its frames: kKeptFramesBudget, but for tests.
std::size_t KeptFramesBudget();
// What an animation whose first frame is `first` holds before it keeps any frame's changes, counted in its
// budget: the picture on show, the first frame whole to come back to, and the decoder's two frames (the one
// it decodes into and the one converted for the show), so that the budget bounds all the animation holds.
std::size_t AnimationBaseBytes(const QImage& first);
// For tests: sets the budget for animations set from now on, and gives the one before.
std::size_t SetKeptFramesBudget(std::size_t bytes);

// Decodes the next frame of an animation from `reader` as its changes from `shown`, the frame before it
// (which turns premultiplied with alpha when the new frame brings transparency). Nothing once a frame cannot
// be decoded or has another size: the frames before it are the whole animation.
std::optional<animation::Frame> NextFrameChanges(QImageReader& reader, QImage& shown);

}  // namespace heartstage::platform::internal
