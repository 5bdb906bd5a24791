// Turning the files a person has into the files the show reads, with no other tool: a picture into the
// background GIF, a picture into a heart button's BMP cut out at magenta (and a lit one derived from it), a
// song into an MP3.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>

namespace heartstage::studio {

struct Imported {
  QByteArray bytes;  // the file as the show reads it; empty when it failed
  QString summary;   // what was done, for the preview: "Converted a 4000 x 3000 JPEG into a 1920 x 1440 GIF"
  QString error;     // why it failed, in the reader's language
  bool ok() const { return error.isEmpty(); }
};

// The background: an animated GIF is kept as it is; any other picture Qt reads (PNG, JPEG, WebP, BMP, a
// still GIF) is scaled down, keeping its proportions, to fit within `screen` (never up) and written as a GIF
// with its colours quantized for quality.
Imported ImportBackground(const QByteArray& source, QSize screen);

// A heart button picture from any picture: scaled down to fit the button (100 x 100), centred, written as a
// 24-bit BMP; what was transparent (alpha below half) becomes exact magenta, every other pixel opaque in its
// own colour, never blended toward magenta.
Imported ImportButtonPicture(const QByteArray& source);

// The lit button derived from the normal one (a BMP as ImportButtonPicture makes it): brighter, with a glow
// round the heart, the same cut-out.
Imported DeriveLitPicture(const QByteArray& normal_picture);

// Told the share done (0 to 1) now and then; returns false to cancel.
using Progress = std::function<bool(double done)>;

// The song from the file at `path`: an MP3 is kept as it is; OGG (Vorbis), FLAC, WAV and Opus are decoded and
// encoded as an MP3 that plays for the same length. Cancelled through `progress`: not ok, error says so.
Imported ImportSong(const QString& path, const Progress& progress = {});

}  // namespace heartstage::studio
