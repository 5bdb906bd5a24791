// Fuzzes the show's picture decoding: DecodePicture, as the picture controls decode a file, and
// InspectPicture, what the checker reports of the same bytes. Input: a picture file's bytes. The key colour
// counted is the show's usual magenta.
//
// Whatever the bytes:
// - nothing crashes, and the inspection says decoded exactly when DecodePicture gives a picture;
// - a picture the inspection calls too large (its pixels past the show's largest picture) decodes to null;
// - a decoded picture is 32-bit, not empty, and has the inspection's width and height, at least one frame,
//   and exactly as many key pixels as counted here; key, near-key and fringe pixels add up to no more than
//   the picture, and see-through pixels are counted only in a picture with transparency;
// - decoding the same bytes again, after the kept pictures are dropped, gives the same pixels;
// - the checker's fix of a button picture's transparency (OpaqueKeyedPicture) gives a picture exactly when
//   the bytes decode, one of the same size, each pixel of it the key or the colour the stage draws there.
#include <QImageReader>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_check.h"
#include "gui_session.h"
#include "platform/inspection.h"
#include "platform/pictures.h"

namespace heartstage::fuzz {
namespace {

constexpr platform::Color kMagenta = 0xFF00FF;
// Megabytes of decoded pixels: a 512 x 512 picture still decodes; a larger one, up to the show's largest, is
// left out (its header tells), or refused by Qt where the header does not tell. Such pictures take no other
// path through our code, only longer.
constexpr int kAllocationLimitMb = 1;

std::int64_t CountExactly(const QImage& image, QRgb rgb) {
  std::int64_t count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) count += (row[x] & 0xFFFFFF) == rgb ? 1 : 0;
  }
  return count;
}

bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return false;
  const auto row_bytes = static_cast<std::size_t>(a.width()) * 4;
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), row_bytes) != 0) return false;
  }
  return true;
}

}  // namespace
}  // namespace heartstage::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  heartstage::fuzz::StartGuiSession(heartstage::fuzz::kAllocationLimitMb);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace heartstage;
  using fuzz::Require;
  namespace internal = platform::internal;
  const ByteBuffer bytes(data, data + size);
  if (fuzz::CostlyButWithinTheLargest(bytes, std::int64_t{fuzz::kAllocationLimitMb} << 20)) return 0;

  internal::ForgetDecodedPictures();
  const auto picture = internal::DecodePicture(bytes);
  const platform::PictureFacts facts = platform::InspectPicture(bytes, fuzz::kMagenta);
  Require(facts.decoded == (picture != nullptr), "the inspection decodes what the controls decode");
  if (facts.too_large) Require(picture == nullptr, "a picture too large for the decoder decodes to null");
  const ByteBuffer fixed = platform::OpaqueKeyedPicture(bytes, fuzz::kMagenta);
  Require(fixed.empty() == (picture == nullptr), "the fix gives a picture exactly when the bytes decode");
  if (picture == nullptr) {
    Require(facts.key_pixels == 0 && facts.fringe_pixels == 0 && !facts.has_alpha,
            "nothing is counted of a picture that is not decoded");
    return 0;
  }

  const QImage& image = picture->image;
  Require(!image.isNull() && image.format() == QImage::Format_RGB32, "a decoded picture has 32-bit pixels");
  Require(facts.width == image.width() && facts.height == image.height(),
          "a decoded picture has the inspection's width and height");
  Require(!facts.too_large, "a decoded picture is not too large");
  Require(facts.frames >= 1, "a decoded picture has a frame");
  const std::int64_t pixels = static_cast<std::int64_t>(image.width()) * image.height();
  Require(facts.key_pixels == fuzz::CountExactly(image, internal::ShowColor(fuzz::kMagenta).rgb() & 0xFFFFFF),
          "every pixel of exactly the key is counted as key");
  Require(facts.near_key_pixels <= facts.fringe_pixels && facts.key_pixels + facts.fringe_pixels <= pixels,
          "key, near-key and fringe pixels are parts of the picture");
  Require(facts.see_through_pixels <= pixels && (facts.see_through_pixels == 0 || facts.has_alpha),
          "see-through pixels are counted in a picture with transparency only");

  const auto fixed_picture = internal::DecodePicture(fixed);
  Require(fixed_picture != nullptr && fixed_picture->image.size() == image.size(),
          "the fixed picture decodes, with the picture's size");
  const QRgb key = internal::ShowColor(fuzz::kMagenta).rgb();
  for (int y = 0; y < image.height(); ++y) {
    const auto* drawn_row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const auto* fixed_row = reinterpret_cast<const QRgb*>(fixed_picture->image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      Require(fixed_row[x] == key || fixed_row[x] == drawn_row[x],
              "each pixel of the fixed picture is the key or the colour the stage draws there");
    }
  }

  internal::ForgetDecodedPictures();
  const auto again = internal::DecodePicture(bytes);
  Require(again != nullptr && again != picture && fuzz::SamePixels(again->image, image),
          "the same bytes decode to the same pixels");
  return 0;
}
