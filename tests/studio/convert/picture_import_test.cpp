// The picture importers: a drawn heart with a smoothed edge becomes a button cut out exactly where it was
// transparent and nowhere tinted by magenta; a photo becomes a GIF the show decodes, no larger than the
// screen and close to the photo in colour; an animation is kept; the lit button glows only round the heart.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/inspection.h"
#include "studio/convert/importers.h"
#include "tests/gui/gif_writer.h"
#include "tests/studio/convert/picture_fixtures.h"

namespace heartstage::testing {
namespace {

using studio::Imported;

constexpr platform::Color kMagenta = 0xFF00FF;
constexpr QRgb kKey = 0xFFFF00FF;

QByteArray Encoded(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return bytes;
}

ByteBuffer Buffer(const QByteArray& bytes) {
  return ByteBuffer(bytes.begin(), bytes.end());
}

QImage Decoded(const QByteArray& bytes) {
  QImage image;
  image.loadFromData(bytes);
  return image;
}

// A heart of one colour on a transparent `width` x `height` canvas, drawn with an antialiased edge.
QImage DrawnHeart(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = width;
  const double h = height;
  QPainterPath heart;
  heart.moveTo(w * 0.5, h * 0.92);
  heart.cubicTo(w * 0.08, h * 0.62, w * 0.02, h * 0.28, w * 0.25, h * 0.14);
  heart.cubicTo(w * 0.38, h * 0.06, w * 0.48, h * 0.14, w * 0.5, h * 0.26);
  heart.cubicTo(w * 0.52, h * 0.14, w * 0.62, h * 0.06, w * 0.75, h * 0.14);
  heart.cubicTo(w * 0.98, h * 0.28, w * 0.92, h * 0.62, w * 0.5, h * 0.92);
  painter.fillPath(heart, colour);
  return image;
}

// Whether `bytes` are a BMP of 24 bits a pixel, as its header says.
int BmpBitsPerPixel(const QByteArray& bytes) {
  if (bytes.size() < 30 || bytes[0] != 'B' || bytes[1] != 'M') return 0;
  return static_cast<unsigned char>(bytes[28]) | (static_cast<unsigned char>(bytes[29]) << 8);
}

// The source as the importer should place it: scaled down to fit 100 x 100, centred, straight colours.
QImage PlacedOnButton(const QImage& source) {
  QImage scaled = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (scaled.width() > 100 || scaled.height() > 100)
    scaled = scaled.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage((100 - scaled.width()) / 2, (100 - scaled.height()) / 2, scaled);
  painter.end();
  return canvas.convertToFormat(QImage::Format_ARGB32);
}

TEST(ButtonPicture, CutOutExactlyWhereTheHeartWasTransparentAndNeverTintedByTheKey) {
  const QColor red(220, 20, 60);
  // Wider than high, so it is scaled down to 100 x 75 and centred with cut-out bands above and below.
  const QImage heart = DrawnHeart(400, 300, red);
  const Imported button = studio::ImportButtonPicture(Encoded(heart, "PNG"));
  ASSERT_TRUE(button.ok()) << button.error.toStdString();
  EXPECT_FALSE(button.summary.isEmpty());
  EXPECT_EQ(BmpBitsPerPixel(button.bytes), 24);

  const QImage written = Decoded(button.bytes);
  ASSERT_EQ(written.size(), QSize(100, 100));
  const QImage expected = PlacedOnButton(heart);
  int key = 0;
  int smoothed_edge = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const QRgb pixel = written.pixel(x, y);
      const int alpha = qAlpha(expected.pixel(x, y));
      SCOPED_TRACE(::testing::Message() << "at " << x << ", " << y << " alpha " << alpha);
      ASSERT_EQ(pixel == kKey, alpha < 128);
      if (pixel == kKey) {
        ++key;
        continue;
      }
      if (alpha < 255) ++smoothed_edge;
      // The heart's own red at its smoothed edge too: neither darkened by its alpha nor mixed with the key.
      ASSERT_LE(std::abs(qRed(pixel) - red.red()), 2);
      ASSERT_LE(std::abs(qGreen(pixel) - red.green()), 2);
      ASSERT_LE(std::abs(qBlue(pixel) - red.blue()), 2);
    }
  }
  EXPECT_GT(smoothed_edge, 50) << "the fixture has no smoothed edge to test";
  EXPECT_GT(key, 100 * 25) << "the bands above and below the scaled heart are cut out";

  const platform::PictureFacts facts = platform::InspectPicture(Buffer(button.bytes), kMagenta);
  EXPECT_TRUE(facts.decoded);
  EXPECT_EQ(facts.format, "bmp");
  EXPECT_FALSE(facts.has_alpha);
  EXPECT_EQ(facts.key_pixels, key);
  EXPECT_EQ(facts.fringe_pixels, 0);
}

TEST(ButtonPicture, SmallPictureCentredUnscaledAndItsOpaqueMagentaKept) {
  // 60 x 40: an opaque square of exact magenta on a transparent ground, beside an opaque blue one.
  QImage small(60, 40, QImage::Format_ARGB32);
  small.fill(Qt::transparent);
  for (int y = 10; y < 30; ++y) {
    for (int x = 5; x < 25; ++x) small.setPixel(x, y, kKey);
    for (int x = 35; x < 55; ++x) small.setPixel(x, y, qRgb(0, 0, 200));
  }
  const Imported button = studio::ImportButtonPicture(Encoded(small, "PNG"));
  ASSERT_TRUE(button.ok()) << button.error.toStdString();
  const QImage written = Decoded(button.bytes);
  ASSERT_EQ(written.size(), QSize(100, 100));
  // Placed at (20, 30).
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool in_rows = y >= 40 && y < 60;
      const QRgb expected = in_rows && x >= 25 && x < 45   ? qRgb(254, 0, 254)
                            : in_rows && x >= 55 && x < 75 ? qRgb(0, 0, 200)
                                                           : kKey;
      ASSERT_EQ(written.pixel(x, y), expected) << "at " << x << ", " << y;
    }
  }
}

TEST(ButtonPicture, OpaquePhotoBecomesAWholeButton) {
  const Imported button = studio::ImportButtonPicture(Encoded(fixtures::PhotoLike(300, 300), "JPEG", 90));
  ASSERT_TRUE(button.ok()) << button.error.toStdString();
  const platform::PictureFacts facts = platform::InspectPicture(Buffer(button.bytes), kMagenta);
  EXPECT_EQ(facts.width, 100);
  EXPECT_EQ(facts.height, 100);
  EXPECT_EQ(facts.key_pixels, 0);
}

TEST(Pictures, NotAPictureOrADamagedOneRefusedByEveryImporterSayingWhich) {
  const QByteArray garbage("These words are no picture at all, whatever the file's name says.");
  for (const Imported& imported :
       {studio::ImportBackground(garbage, QSize(800, 600)), studio::ImportButtonPicture(garbage),
        studio::DeriveLitPicture(garbage), studio::ImportBackground(QByteArray(), QSize(800, 600))}) {
    EXPECT_FALSE(imported.ok());
    EXPECT_TRUE(imported.bytes.isEmpty());
    EXPECT_TRUE(imported.error.contains("not a picture")) << imported.error.toStdString();
  }
  // A PNG cut short after its header: a picture, but none that can be decoded, and the person is told so.
  const QByteArray cut_short = Encoded(DrawnHeart(64, 64, Qt::red), "PNG").left(40);
  for (const Imported& imported :
       {studio::ImportBackground(cut_short, QSize(800, 600)), studio::ImportButtonPicture(cut_short),
        studio::DeriveLitPicture(cut_short)}) {
    EXPECT_FALSE(imported.ok());
    EXPECT_TRUE(imported.bytes.isEmpty());
    EXPECT_TRUE(imported.error.contains("PNG picture could not be decoded")) << imported.error.toStdString();
  }
}

// The CRC-32 a PNG chunk ends with.
std::uint32_t Crc32(const QByteArray& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(QByteArray& bytes, qsizetype at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

void PutLittleEndian(QByteArray& bytes, qsizetype at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Small files whose headers claim a picture of `width` x `height`, as a damaged or hostile file may.
std::vector<std::pair<const char*, QByteArray>> HugeClaims(int width, int height) {
  const QImage small = fixtures::PhotoLike(16, 16);
  QByteArray png = Encoded(small, "PNG");
  // IHDR's width and height right after the signature and the chunk's length and type, then its CRC.
  PutBigEndian(png, 16, static_cast<std::uint32_t>(width), 4);
  PutBigEndian(png, 20, static_cast<std::uint32_t>(height), 4);
  PutBigEndian(png, 29, Crc32(png.mid(12, 17)), 4);
  QByteArray jpeg = Encoded(small, "JPEG", 90);
  const qsizetype frame = jpeg.indexOf("\xFF\xC0");  // the baseline frame: length, precision, height, width
  PutBigEndian(jpeg, frame + 5, static_cast<std::uint32_t>(height), 2);
  PutBigEndian(jpeg, frame + 7, static_cast<std::uint32_t>(width), 2);
  // An animation, which the background would keep as it is for the show to decode.
  fixtures::GifPicture animation{16, 16, {0xFF0000, 0x00FF00}, {}, 0};
  animation.frames.push_back({std::vector<std::uint8_t>(16 * 16, 0), 10, std::nullopt});
  animation.frames.push_back({std::vector<std::uint8_t>(16 * 16, 1), 10, std::nullopt});
  const std::vector<std::uint8_t> encoded = fixtures::EncodeGif(animation);
  QByteArray gif(reinterpret_cast<const char*>(encoded.data()), static_cast<qsizetype>(encoded.size()));
  PutLittleEndian(gif, 6, static_cast<std::uint32_t>(width), 2);  // the logical screen
  PutLittleEndian(gif, 8, static_cast<std::uint32_t>(height), 2);
  return {{"PNG", png}, {"JPEG", jpeg}, {"GIF", gif}};
}

TEST(Pictures, HeaderClaimingAHugePictureRefusedBeforeDecodingSayingHowLarge) {
  for (const auto& [format, bytes] : HugeClaims(60000, 60000)) {
    SCOPED_TRACE(format);
    for (const Imported& imported : {studio::ImportBackground(bytes, QSize(1920, 1080)),
                                     studio::ImportButtonPicture(bytes), studio::DeriveLitPicture(bytes)}) {
      EXPECT_FALSE(imported.ok());
      EXPECT_TRUE(imported.bytes.isEmpty());
      EXPECT_TRUE(imported.error.contains("60000 x 60000") && imported.error.contains("too large to convert"))
          << imported.error.toStdString();
    }
  }
  // A large photo, though, is what a camera makes: 6000 x 4000 is read (and may fail here only because the
  // file holds far fewer pixels than it claims).
  for (const auto& [format, bytes] : HugeClaims(6000, 4000)) {
    SCOPED_TRACE(format);
    EXPECT_FALSE(studio::ImportButtonPicture(bytes).error.contains("too large to convert"));
  }
}

TEST(Pictures, PhotoLargerThanTheDecoderAllowsIsReadAtASmallerSize) {
  // The decoder's allowance made small, so that an ordinary photo stands for a 48-megapixel one.
  const int allowance = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(8);  // megabytes: two million pixels
  const QByteArray jpeg = Encoded(fixtures::PhotoLike(3000, 2000), "JPEG");
  const Imported background = studio::ImportBackground(jpeg, QSize(1366, 768));
  const Imported button = studio::ImportButtonPicture(jpeg);
  QImageReader::setAllocationLimit(allowance);
  ASSERT_TRUE(background.ok()) << background.error.toStdString();
  EXPECT_EQ(QImage::fromData(background.bytes).size(), QSize(1152, 768));
  ASSERT_TRUE(button.ok()) << button.error.toStdString();
  // A picture that cannot be read smaller (a PNG) is still refused, saying why.
  QImageReader::setAllocationLimit(8);
  const Imported png =
      studio::ImportBackground(Encoded(fixtures::PhotoLike(3000, 2000), "PNG"), QSize(1366, 768));
  QImageReader::setAllocationLimit(allowance);
  EXPECT_TRUE(png.error.contains("too large to convert")) << png.error.toStdString();
}

// The mean difference a channel, over the whole picture, between two pictures of one size.
double MeanChannelError(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row);
      const QRgb q = y.pixel(column, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * x.width() * x.height());
}

TEST(Background, PhotoBecomesAGifThatFitsTheScreenKeepsItsProportionsAndItsColours) {
  struct Case {
    QSize photo;
    QSize screen;
    QSize expected;
  };
  for (const Case& c : {Case{{1600, 1200}, {640, 480}, {640, 480}}, Case{{1600, 900}, {640, 480}, {640, 360}},
                        Case{{900, 1600}, {1366, 768}, {432, 768}}}) {
    SCOPED_TRACE(::testing::Message() << c.photo.width() << " x " << c.photo.height());
    const QByteArray jpeg = Encoded(fixtures::PhotoLike(c.photo.width(), c.photo.height()), "JPEG", 90);
    const Imported background = studio::ImportBackground(jpeg, c.screen);
    ASSERT_TRUE(background.ok()) << background.error.toStdString();
    EXPECT_TRUE(background.summary.contains("JPEG")) << background.summary.toStdString();
    ASSERT_TRUE(background.bytes.startsWith("GIF89a"));

    const platform::PictureFacts facts = platform::InspectPicture(Buffer(background.bytes), kMagenta);
    EXPECT_TRUE(facts.decoded);
    EXPECT_EQ(facts.format, "gif");
    EXPECT_EQ(facts.frames, 1);
    EXPECT_EQ(QSize(facts.width, facts.height), c.expected);

    // 256 colours chosen for the picture and dithered keep this smooth picture within a level or so of 255
    // a channel on average (0.4 to 0.9 here); the red and blue swapped come out near 55, and a palette that
    // is not fitted to the picture, or bands where the gradients are not dithered, far beyond 3.
    const QImage reference = Decoded(jpeg)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 .scaled(c.expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage gif = Decoded(background.bytes);
    ASSERT_EQ(gif.size(), c.expected);
    EXPECT_LT(MeanChannelError(gif, reference), 3.0);
    bool opaque = true;
    for (int y = 0; y < gif.height(); ++y)
      for (int x = 0; x < gif.width(); ++x) opaque = opaque && qAlpha(gif.pixel(x, y)) == 255;
    EXPECT_TRUE(opaque) << "a photo has no transparency to keep";
  }
}

TEST(Background, AnimationKeptStillPicturesScaledDownNeverUp) {
  fixtures::GifPicture animation{40, 30, {0xFF0000, 0x00FF00}, {}, 0};
  animation.frames.push_back({std::vector<std::uint8_t>(40 * 30, 0), 10, std::nullopt});
  animation.frames.push_back({std::vector<std::uint8_t>(40 * 30, 1), 10, std::nullopt});
  const std::vector<std::uint8_t> gif = fixtures::EncodeGif(animation);
  const QByteArray animated(reinterpret_cast<const char*>(gif.data()), static_cast<qsizetype>(gif.size()));
  // Larger than the screen, and kept all the same: the stage stretches it.
  const Imported kept = studio::ImportBackground(animated, QSize(20, 20));
  ASSERT_TRUE(kept.ok()) << kept.error.toStdString();
  EXPECT_EQ(kept.bytes, animated);

  animation.frames.pop_back();
  const std::vector<std::uint8_t> still_gif = fixtures::EncodeGif(animation);
  struct Case {
    QByteArray picture;
    QSize expected;
  };
  const QSize screen(800, 600);
  for (const Case& c : {
           Case{Encoded(fixtures::PhotoLike(3000, 1000), "PNG"), {800, 266}},
           Case{Encoded(fixtures::PhotoLike(300, 200), "PNG"), {300, 200}},
           Case{Encoded(fixtures::PhotoLike(800, 600), "BMP"), {800, 600}},
           Case{QByteArray(reinterpret_cast<const char*>(still_gif.data()), qsizetype(still_gif.size())),
                {40, 30}},
       }) {
    const Imported background = studio::ImportBackground(c.picture, screen);
    ASSERT_TRUE(background.ok()) << background.error.toStdString();
    EXPECT_NE(background.bytes, c.picture);
    const platform::PictureFacts facts = platform::InspectPicture(Buffer(background.bytes), kMagenta);
    EXPECT_EQ(facts.format, "gif");
    EXPECT_EQ(QSize(facts.width, facts.height), c.expected);
  }
}

TEST(Background, TransparencyKeptAsTheGifsOwn) {
  QImage picture(200, 100, QImage::Format_ARGB32);
  picture.fill(qRgba(0, 90, 200, 255));
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x) picture.setPixel(x, y, qRgba(0, 0, 0, x < 150 ? 100 : 0));
  const Imported background = studio::ImportBackground(Encoded(picture, "PNG"), QSize(800, 600));
  ASSERT_TRUE(background.ok()) << background.error.toStdString();
  const QImage gif = Decoded(background.bytes);
  ASSERT_EQ(gif.size(), QSize(200, 100));
  for (int y = 0; y < 100; y += 7) {
    for (int x = 0; x < 200; x += 7) {
      const QRgb pixel = gif.pixel(x, y);
      if (x < 100) {
        EXPECT_EQ(pixel, qRgba(0, 90, 200, 255)) << x << ", " << y;
      } else {
        EXPECT_EQ(qAlpha(pixel), 0) << x << ", " << y;
      }
    }
  }
}

// The mean brightness (the sum of the channels) of the pixels that are not the key in `mask`.
double MeanBrightness(const QImage& picture, const QImage& mask) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      if (mask.pixel(x, y) == kKey) continue;
      const QRgb pixel = picture.pixel(x, y);
      sum += qRed(pixel) + qGreen(pixel) + qBlue(pixel);
      ++count;
    }
  }
  return sum / count;
}

TEST(LitPicture, BrighterHeartAndAGlowOnlyJustRoundItNeverTintedByTheKey) {
  for (const QColor colour : {QColor(220, 20, 60), QColor(255, 105, 180), QColor(20, 30, 120),
                              QColor(128, 128, 128), QColor(200, 0, 200), QColor(250, 240, 20)}) {
    SCOPED_TRACE(colour.name().toStdString());
    const Imported normal = studio::ImportButtonPicture(Encoded(DrawnHeart(300, 300, colour), "PNG"));
    ASSERT_TRUE(normal.ok()) << normal.error.toStdString();
    const Imported lit = studio::DeriveLitPicture(normal.bytes);
    ASSERT_TRUE(lit.ok()) << lit.error.toStdString();
    EXPECT_EQ(BmpBitsPerPixel(lit.bytes), 24);

    const QImage before = Decoded(normal.bytes);
    const QImage after = Decoded(lit.bytes);
    ASSERT_EQ(after.size(), before.size());
    // Where the glow may be: the key pixels within a few pixels of the heart.
    const auto near_heart = [&](int x, int y) {
      for (int dy = -5; dy <= 5; ++dy) {
        for (int dx = -5; dx <= 5; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < 100 && ny < 100 && before.pixel(nx, ny) != kKey) return true;
        }
      }
      return false;
    };
    int glow = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (before.pixel(x, y) != kKey) {
          ASSERT_NE(after.pixel(x, y), kKey) << "the heart keeps every pixel, at " << x << ", " << y;
        } else if (after.pixel(x, y) != kKey) {
          ASSERT_TRUE(near_heart(x, y)) << "a glow far from the heart, at " << x << ", " << y;
          ++glow;
        }
      }
    }
    EXPECT_GT(glow, 300) << "a glow all round the heart";

    const platform::PictureFacts facts = platform::InspectPicture(Buffer(lit.bytes), kMagenta);
    EXPECT_EQ(facts.key_pixels, platform::InspectPicture(Buffer(normal.bytes), kMagenta).key_pixels - glow);
    EXPECT_EQ(facts.fringe_pixels, 0);
    EXPECT_GT(MeanBrightness(after, before), MeanBrightness(before, before) + 40);
  }
}

}  // namespace
}  // namespace heartstage::testing
