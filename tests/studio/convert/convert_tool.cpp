// The importers from the command line, to try them on real files and to time them:
//   studio_convert_tool song IN OUT.mp3
//   studio_convert_tool background IN OUT.gif WIDTHxHEIGHT
//   studio_convert_tool button IN OUT.bmp
//   studio_convert_tool lit NORMAL.bmp OUT.bmp
//   studio_convert_tool make-song OUT.ogg SECONDS    (a 44100 Hz stereo Vorbis song to convert)
//   studio_convert_tool make-photo OUT.jpg WIDTHxHEIGHT  (a photo-like JPEG)
#include <QFile>
#include <QGuiApplication>
#include <QSize>
#include <QStringList>
#include <cstdio>

#include "studio/convert/importers.h"
#include "tests/studio/convert/picture_fixtures.h"
#include "tests/studio/convert/sound_fixtures.h"

namespace {

// Returns 2, which main passes on as the exit status, so a mistake in the arguments can be told
// apart from a failed conversion, which exits 1.
int Usage() {
  std::fprintf(stderr,
               "usage: studio_convert_tool song|background|button|lit IN OUT [WIDTHxHEIGHT]\n"
               "       studio_convert_tool make-song OUT.ogg SECONDS\n"
               "       studio_convert_tool make-photo OUT.jpg WIDTHxHEIGHT\n");
  return 2;
}

QByteArray Read(const QString& path) {
  QFile file(path);
  // A missing or unreadable file gives empty bytes, which still go to the importer, so such a path
  // is reported through the importer's error rather than here.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
  // Off screen lets the tool run with no display, while a platform the caller has already set is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  // Every command needs the program name, the command and two operands, so fewer than four
  // arguments is always a usage error.
  if (arguments.size() < 4) return Usage();
  const QString& what = arguments[1];
  if (what == "make-song") {
    return heartstage::fixtures::WriteSound(arguments[2].toStdString(), SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                                            44100, 2, arguments[3].toDouble())
               ? 0
               : 1;
  }
  if (what == "make-photo") {
    // "640x480" splits into "640" and "480". toInt turns text that is not a number into 0, which
    // is passed on as it is.
    const QStringList size = arguments[3].split('x');
    if (size.size() != 2) return Usage();
    return heartstage::fixtures::PhotoLike(size[0].toInt(), size[1].toInt()).save(arguments[2], "JPEG", 90)
               ? 0
               : 1;
  }
  heartstage::studio::Imported imported;
  if (what == "song") {
    // A song is converted from its path, not from bytes read here.
    imported = heartstage::studio::ImportSong(arguments[2]);
  } else if (what == "background" && arguments.size() == 5) {
    const QStringList size = arguments[4].split('x');
    if (size.size() != 2) return Usage();
    imported =
        heartstage::studio::ImportBackground(Read(arguments[2]), QSize(size[0].toInt(), size[1].toInt()));
  } else if (what == "button") {
    imported = heartstage::studio::ImportButtonPicture(Read(arguments[2]));
  } else if (what == "lit") {
    imported = heartstage::studio::DeriveLitPicture(Read(arguments[2]));
  } else {
    return Usage();
  }
  if (!imported.ok()) {
    std::fprintf(stderr, "%s\n", qPrintable(imported.error));
    return 1;
  }
  QFile out(arguments[3]);
  // The summary is printed only once every converted byte has been written.
  if (!out.open(QIODevice::WriteOnly) || out.write(imported.bytes) != imported.bytes.size()) return 1;
  std::printf("%s\n", qPrintable(imported.summary));
  return 0;
}
