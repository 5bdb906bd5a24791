// What the checker learns about pictures through the stage's own decoders: transparency the stage draws
// solid, fringes that blend toward the key, pictures the decoder refuses for their size, what an animated
// background costs, and the fix of a button picture's transparency. Pictures are made here, small.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/inspection.h"
#include "tests/gui/gif_writer.h"

namespace heartstage::testing {
namespace {

using platform::InspectPicture;
using platform::PictureFacts;

constexpr platform::Color kMagenta = 0xFF00FF;
constexpr QRgb kKeyPixel = 0xFFFF00FF;

ByteBuffer Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return ByteBuffer(bytes.begin(), bytes.end());
}

// A 100 x 100 heart button: a disc of `inner`, a ring three pixels wide of `edge` round it, `outside` beyond.
QImage Button(QRgb inner, QRgb edge, QRgb outside) {
  QImage image(100, 100, QImage::Format_ARGB32);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const int d2 = (x - 50) * (x - 50) + (y - 50) * (y - 50);
      image.setPixel(x, y, d2 < 30 * 30 ? inner : d2 < 33 * 33 ? edge : outside);
    }
  }
  return image;
}

// A 32-bit BMP with an alpha mask in its header (BITMAPV4HEADER, BI_BITFIELDS), as drawing programs save
// transparency into a BMP; Qt writes none such.
ByteBuffer AlphaBmp(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const int header = 108;
  const int data_size = image.width() * image.height() * 4;
  ByteBuffer bmp(static_cast<std::size_t>(14 + header + data_size), 0);
  const auto put32 = [&bmp](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bmp.size()));
  put32(10, 14 + header);
  put32(14, header);
  put32(18, static_cast<std::uint32_t>(image.width()));
  put32(22, static_cast<std::uint32_t>(image.height()));
  bmp[26] = 1;
  bmp[28] = 32;
  put32(30, 3);  // BI_BITFIELDS
  put32(34, static_cast<std::uint32_t>(data_size));
  put32(54, 0x00FF0000);
  put32(58, 0x0000FF00);
  put32(62, 0x000000FF);
  put32(66, 0xFF000000);
  put32(70, 0x73524742);  // sRGB
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const auto at =
          static_cast<std::size_t>(14 + header + ((image.height() - 1 - y) * image.width() + x) * 4);
      put32(at, image.pixel(x, y));
    }
  }
  return bmp;
}

struct ButtonCase {
  const char* name;
  std::function<ByteBuffer()> picture;
  bool see_through;         // transparent pixels the stage draws solid
  QRgb see_through_colour;  // their colour, 0xRRGGBB
  bool fringe;
  bool near_key;
};

std::vector<ButtonCase> ButtonCases() {
  constexpr QRgb kRed = 0xFFFF0000;
  return {
      {"alphaBmpOverTransparentBlack", [] { return AlphaBmp(Button(kRed, kRed, 0x00000000)); }, true,
       0x000000, false, false},
      {"alphaPngOverTransparentWhite", [] { return Encoded(Button(kRed, 0x80FF0000, 0x00FFFFFF), "PNG"); },
       true, 0xFFFFFF, false, false},
      // Transparent, but stored as magenta: the stage cuts it out all the same.
      {"alphaPngStoredAsMagenta", [] { return Encoded(Button(kRed, kRed, 0x00FF00FF), "PNG"); }, false, 0,
       false, false},
      {"halfRedHalfMagentaEdge", [] { return Encoded(Button(kRed, 0xFFFF0080, kKeyPixel), "BMP"); }, false, 0,
       true, false},
      {"twoThirdsMagentaEdge", [] { return Encoded(Button(kRed, 0xFFFF00AA, kKeyPixel), "BMP"); }, false, 0,
       true, true},
      {"pinkHeartWithThirdMagentaEdge",
       [] { return Encoded(Button(0xFFFF69B4, 0xFFFF46CD, kKeyPixel), "BMP"); }, false, 0, true, false},
      {"pureRedEdge", [] { return Encoded(Button(kRed, kRed, kKeyPixel), "BMP"); }, false, 0, false, false},
      {"pinkEdgeOnRed", [] { return Encoded(Button(kRed, 0xFFFF69B4, kKeyPixel), "BMP"); }, false, 0, false,
       false},
      {"whiteEdgeOnRed", [] { return Encoded(Button(kRed, 0xFFFFFFFF, kKeyPixel), "BMP"); }, false, 0, false,
       false},
      {"pinkHeart", [] { return Encoded(Button(0xFFFF69B4, 0xFFFF69B4, kKeyPixel), "BMP"); }, false, 0, false,
       false},
      // Half red, half magenta round a dark outline: no blend of the outline with the key, but pink all the
      // same.
      {"halfRedHalfMagentaRoundDarkOutline",
       [] { return Encoded(Button(0xFF640020, 0xFFFF0080, kKeyPixel), "BMP"); }, false, 0, true, false},
      {"purpleOutlineOnRed", [] { return Encoded(Button(kRed, 0xFF800080, kKeyPixel), "BMP"); }, false, 0,
       false, false},
      {"whiteOutlineOnDarkRed", [] { return Encoded(Button(0xFF640020, 0xFFFFFFFF, kKeyPixel), "BMP"); },
       false, 0, false, false},
      {"darkOutlineOnRed", [] { return Encoded(Button(kRed, 0xFF400000, kKeyPixel), "BMP"); }, false, 0,
       false, false},
  };
}

class ButtonPictureTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonPictureTest, seeThroughAndFringeAsTheStageDrawsThem) {
  const ButtonCase& c = GetParam();
  const PictureFacts facts = InspectPicture(c.picture(), kMagenta);
  ASSERT_TRUE(facts.decoded);
  EXPECT_EQ(facts.width, 100);
  EXPECT_EQ(facts.see_through_pixels > 0, c.see_through) << facts.see_through_pixels;
  if (c.see_through) {
    EXPECT_EQ(facts.see_through_colour, c.see_through_colour);
  }
  EXPECT_EQ(facts.fringe_pixels > 0, c.fringe) << facts.fringe_pixels;
  EXPECT_EQ(facts.near_key_pixels > 0, c.near_key) << facts.near_key_pixels;
  // The ring is three pixels wide, but only its outer row touches the cut-out.
  if (c.fringe && !c.near_key) {
    EXPECT_GT(facts.fringe_pixels, 150);
    EXPECT_LT(facts.fringe_pixels, 450);
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ButtonPictureTest, ::testing::ValuesIn(ButtonCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What the stage draws where the picture is transparent: the colour stored there, opaque. Read from the same
// decoded pixels the button paints, so this pins the claim the checker makes.
TEST(ButtonPicture, transparentPixelsAreDrawnInTheirStoredColour) {
  const ByteBuffer bmp = AlphaBmp(Button(0xFFFF0000, 0x80FF0000, 0x0000FF00));
  const PictureFacts facts = InspectPicture(bmp, kMagenta);
  EXPECT_TRUE(facts.has_alpha);
  EXPECT_EQ(facts.see_through_colour, 0x00FF00u);
  EXPECT_EQ(facts.key_pixels, 0);
}

TEST(ButtonPicture, fixTurnsTransparencyIntoTheKeyWithoutAFringe) {
  for (const ByteBuffer& saved : {AlphaBmp(Button(0xFFFF0000, 0x80FF0000, 0x00000000)),
                                  Encoded(Button(0xFFFF0000, 0xC0FF0000, 0x10FFFFFF), "PNG")}) {
    const ByteBuffer fixed = platform::OpaqueKeyedPicture(saved, kMagenta);
    ASSERT_GT(fixed.size(), 54u);
    EXPECT_EQ(fixed[0], 'B');
    EXPECT_EQ(fixed[28], 24) << "bits a pixel";
    QImage image;
    ASSERT_TRUE(image.loadFromData(fixed.data(), static_cast<int>(fixed.size())));
    EXPECT_EQ(image.pixel(0, 0), kKeyPixel);
    EXPECT_EQ(image.pixel(50, 50), 0xFFFF0000);
    EXPECT_EQ(image.pixel(50, 50 - 31), 0xFFFF0000) << "the half-transparent edge, opaque in its own colour";
    const PictureFacts facts = InspectPicture(fixed, kMagenta);
    EXPECT_FALSE(facts.has_alpha);
    EXPECT_EQ(facts.see_through_pixels, 0);
    EXPECT_EQ(facts.fringe_pixels, 0);
    EXPECT_GT(facts.key_pixels, 5000);
  }
  EXPECT_TRUE(platform::OpaqueKeyedPicture(ByteBuffer{'n', 'o'}, kMagenta).empty());
}

ByteBuffer HugeGifHeader(int width, int height) {
  ByteBuffer gif = {'G', 'I', 'F', '8', '9', 'a'};
  const auto word = [&gif](int value) {
    gif.push_back(static_cast<std::uint8_t>(value & 0xFF));
    gif.push_back(static_cast<std::uint8_t>(value >> 8));
  };
  word(width);
  word(height);
  gif.insert(gif.end(), {0, 0, 0, 0x2C});
  word(0);
  word(0);
  word(width);
  word(height);
  gif.insert(gif.end(), {0, 8, 1, 0, 0, 0x3B});
  return gif;
}

ByteBuffer HugeBmpHeader(int width, int height, int bits) {
  ByteBuffer bmp(54, 0);
  const auto put32 = [&bmp](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  bmp[26] = 1;
  bmp[28] = static_cast<std::uint8_t>(bits);
  return bmp;
}

TEST(PictureSize, aCanvasTooLargeToDecodeIsToldByItsHeader) {
  const std::int64_t limit = static_cast<std::int64_t>(QImageReader::allocationLimit()) << 20;
  constexpr int kMostInt = std::numeric_limits<int>::max();
  constexpr std::int64_t kMostBytes = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* name;
    ByteBuffer bytes;
    int width, height;
    std::int64_t decoded_bytes;
    bool too_large;
  };
  const Case cases[] = {
      {"gif 30000 x 30000", HugeGifHeader(30000, 30000), 30000, 30000, 30000LL * 30000 * 4, true},
      {"bmp 24-bit 20000 x 20000", HugeBmpHeader(20000, 20000, 24), 20000, 20000, 20000LL * 20000 * 4, true},
      {"bmp 8-bit 12000 x 12000", HugeBmpHeader(12000, 12000, 8), 12000, 12000, 12000LL * 12000, true},
      // Bytes past what 64 bits count: as many as they can say.
      {"bmp 24-bit 2^31-1 x 2^31-1", HugeBmpHeader(kMostInt, kMostInt, 24), kMostInt, kMostInt, kMostBytes,
       true},
      {"bmp 24-bit 1734829927 x 1734829927", HugeBmpHeader(1734829927, 1734829927, 24), 1734829927,
       1734829927, kMostBytes, true},
      // Stored top down, as high as a header can say.
      {"bmp 24-bit 100000 x -2^31", HugeBmpHeader(100000, std::numeric_limits<int>::min(), 24), 100000,
       kMostInt, 400000LL * kMostInt, true},
      // Small enough: decoded, its missing pixels blank.
      {"gif 100 x 100", HugeGifHeader(100, 100), 100, 100, 100 * 100 * 4, false},
  };
  for (const Case& c : cases) {
    const PictureFacts facts = InspectPicture(c.bytes, kMagenta);
    EXPECT_NE(facts.decoded, c.too_large) << c.name;
    EXPECT_EQ(facts.too_large, c.too_large) << c.name;
    if (!c.too_large) continue;
    EXPECT_EQ(facts.width, c.width) << c.name;
    EXPECT_EQ(facts.height, c.height) << c.name;
    EXPECT_EQ(facts.decoded_bytes, c.decoded_bytes) << c.name;
    EXPECT_EQ(facts.decoder_limit, limit) << c.name;
  }
}

// Frames of 60 x 40: each wholly of one palette colour.
ByteBuffer SolidFramesGif(const std::vector<std::pair<std::uint8_t, int>>& colour_and_delay,
                          std::optional<int> loop_count) {
  fixtures::GifPicture gif;
  gif.width = 60;
  gif.height = 40;
  gif.palette = {0xFF0000, 0x00FF00, 0x0000FF};
  gif.loop_count = loop_count;
  for (const auto& [colour, delay] : colour_and_delay) {
    gif.frames.push_back({std::vector<std::uint8_t>(60 * 40, colour), delay, std::nullopt});
  }
  const std::vector<std::uint8_t> bytes = fixtures::EncodeGif(gif);
  return ByteBuffer(bytes.begin(), bytes.end());
}

TEST(Animation, delaysRoundsAndWhatItCostsOnTheScreen) {
  // Every frame differs wholly from the one before, but the second and third are the same.
  const ByteBuffer gif = SolidFramesGif({{0, 10}, {1, 20}, {1, 5}, {2, 40}}, 0);
  const platform::AnimationFacts facts = platform::MeasureAnimation(gif, 1920, 1080);
  EXPECT_EQ(facts.frames, 4);
  EXPECT_EQ(facts.shortest_delay_ms, 50);
  EXPECT_EQ(facts.longest_delay_ms, 400);
  EXPECT_EQ(facts.loop_ms, 100 + 200 + 50 + 400);
  EXPECT_EQ(facts.plays, 0);
  // Three whole changes a round (the unchanged frame repaints nothing), the first one back to the start.
  EXPECT_DOUBLE_EQ(facts.screens_a_loop, 3.0);
  EXPECT_DOUBLE_EQ(facts.screens_a_second, 3.0 / 0.75);
  // The picture on show and three frames of changes, each the whole 60 x 40.
  EXPECT_GE(facts.kept_bytes, 4 * 60 * 40 * 4);
  EXPECT_LT(facts.kept_bytes, 4 * 60 * 40 * 4 + 4096);

  // The decoder gives a frame saved without a delay 100 ms.
  EXPECT_EQ(platform::MeasureAnimation(SolidFramesGif({{0, 0}, {1, 0}}, 0), 800, 600).loop_ms, 200);
  EXPECT_EQ(platform::MeasureAnimation(SolidFramesGif({{0, 10}, {1, 10}}, 2), 800, 600).plays, 3);
  EXPECT_EQ(platform::MeasureAnimation(SolidFramesGif({{0, 10}, {1, 10}}, std::nullopt), 800, 600).plays, 1);
  EXPECT_EQ(platform::MeasureAnimation(SolidFramesGif({{0, 10}}, 0), 800, 600).frames, 0)
      << "a still picture";
}

}  // namespace
}  // namespace heartstage::testing

int main(int argc, char** argv) {
  const heartstage::platform::InspectionSession session;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
