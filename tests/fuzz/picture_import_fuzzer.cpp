// Fuzzes the studio's picture importers (studio/convert/importers.h). Input: the whole input is a picture
// file's bytes, imported as the background for a 64 x 48 screen and as a heart button; a button made is then
// lit with DeriveLitPicture.
//
// Invariants: nothing crashes; an import either fails with its error set and no bytes, or succeeds with
// bytes, a summary and no error, and then:
// - the background is the input itself when that is an animated GIF, otherwise a GIF no larger than the
//   screen, which Qt decodes;
// - the button is a 24-bit BMP of 100 x 100 that Qt decodes, with no alpha channel;
// - the lit button derived from it succeeds and is a 24-bit BMP of the same size; its cut-out (the pixels
//   exactly magenta) lies within the normal button's: a pixel of the heart never turns into the key.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "gui_session.h"
#include "studio/convert/importers.h"

namespace heartstage::fuzz {
namespace {

constexpr QSize kScreen(64, 48);
constexpr int kButtonSide = 100;
constexpr QRgb kKey = 0xFFFF00FF;

void CheckOutcome(const studio::Imported& imported) {
  if (!imported.ok()) {
    Require(imported.bytes.isEmpty(), "a failed import gives no bytes");
    return;
  }
  Require(!imported.bytes.isEmpty(), "a successful import gives bytes");
  Require(!imported.summary.isEmpty(), "a successful import says what it did");
}

// The picture Qt reads from `bytes`, taken as `format` whatever it looks like.
QImage Decoded(const QByteArray& bytes, const char* format) {
  QImage image;
  image.loadFromData(bytes, format);
  return image;
}

// A BMP's bits a pixel, from its header.
int BmpBitsPerPixel(const QByteArray& bytes) {
  if (bytes.size() < 30 || !bytes.startsWith("BM")) return 0;
  return static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
}

bool IsAnimatedGif(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  return reader.format() == "gif" && reader.imageCount() > 1;
}

void CheckBackground(const QByteArray& source, const studio::Imported& background) {
  CheckOutcome(background);
  if (!background.ok()) return;
  if (IsAnimatedGif(source)) {
    Require(background.bytes == source, "an animated GIF is kept as it is");
    return;
  }
  Require(background.bytes.startsWith("GIF89a") || background.bytes.startsWith("GIF87a"),
          "the background is written as a GIF");
  const QImage gif = Decoded(background.bytes, "GIF");
  Require(!gif.isNull(), "the background GIF decodes");
  Require(gif.width() <= kScreen.width() && gif.height() <= kScreen.height(),
          "the background is no larger than the screen");
}

void CheckButtons(const studio::Imported& button) {
  CheckOutcome(button);
  if (!button.ok()) return;
  Require(BmpBitsPerPixel(button.bytes) == 24, "the button is a 24-bit BMP");
  const QImage normal = Decoded(button.bytes, "BMP").convertToFormat(QImage::Format_ARGB32);
  Require(normal.width() == kButtonSide && normal.height() == kButtonSide, "the button is 100 x 100");

  const studio::Imported lit = studio::DeriveLitPicture(button.bytes);
  CheckOutcome(lit);
  Require(lit.ok(), "a button the importer made can be lit");
  Require(BmpBitsPerPixel(lit.bytes) == 24, "the lit button is a 24-bit BMP");
  const QImage lit_image = Decoded(lit.bytes, "BMP").convertToFormat(QImage::Format_ARGB32);
  Require(lit_image.size() == normal.size(), "the lit button has the normal one's size");
  for (int y = 0; y < normal.height(); ++y) {
    for (int x = 0; x < normal.width(); ++x) {
      if (lit_image.pixel(x, y) == kKey)
        Require(normal.pixel(x, y) == kKey, "no heart pixel turns into the key");
    }
  }
}

}  // namespace
}  // namespace heartstage::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  heartstage::fuzz::StartGuiSession();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace heartstage;
  using namespace heartstage::fuzz;
  const QByteArray source(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CheckBackground(source, studio::ImportBackground(source, kScreen));
  CheckButtons(studio::ImportButtonPicture(source));
  return 0;
}
