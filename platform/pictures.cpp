/*
 * Decodes picture bytes once per distinct content into opaque RGB32 images, kept in a file-wide
 * cache keyed by byte count and content hash, so repeated writes of the same file share one
 * decoded picture. Each cache entry also keeps that picture's cut-outs, one per key colour, built
 * on first request by CutOutKey, which finds the entry by the picture's pointer. The animation
 * helpers keep frames as premultiplied ARGB and hand their pixels to the animation arithmetic as
 * rows with a stride.
 */
#include "platform/pictures.h"

#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

namespace heartstage::platform::internal {

QImage Premultiplied(const QImage& image) {
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool HasTransparency(const QImage& premultiplied) {
  for (int y = 0; y < premultiplied.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
    for (int x = 0; x < premultiplied.width(); ++x) {
      // In premultiplied pixels an alpha below 255 marks a pixel that is not fully covered; the
      // first one ends the scan.
      if (qAlpha(row[x]) != 255) return true;
    }
  }
  return false;
}

animation::PixelRows RowsOf(const QImage& image) {
  // The stride is counted in pixels, not bytes: a row of 408 bytes gives a stride of 102 pixels.
  return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
          image.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t))};
}

animation::WritablePixelRows WritableRowsOf(QImage& image) {
  return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
          image.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t))};
}

std::optional<animation::Frame> NextFrameChanges(QImageReader& reader, QImage& shown) {
  const QImage decoded = Premultiplied(reader.read());
  if (decoded.isNull() || decoded.size() != shown.size()) return std::nullopt;
  // The shown frame is switched in place, without converting its pixels, so later changes can
  // write transparent pixels into it.
  if (!shown.hasAlphaChannel() && HasTransparency(decoded))
    shown.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
  return animation::Changes(RowsOf(shown), RowsOf(decoded), animation::DelayOf(reader.nextImageDelay()));
}

QColor ShowColor(Color color) {
  // The low byte is red: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

namespace {

struct PictureKey {
  std::size_t size;
  std::size_t hash;
  bool operator==(const PictureKey&) const = default;
};
struct PictureKeyHash {
  std::size_t operator()(const PictureKey& key) const {
    // Keys compare by both fields; the hash only spreads them over buckets.
    return key.hash ^ (key.size * 0x9E3779B97F4A7C15ull);
  }
};

struct CachedPicture {
  std::shared_ptr<const DecodedPicture> picture;
  // Filled on demand by CutOutKey, one entry per key colour asked for.
  std::map<Color, KeyedPicture> keyed;
};

// Shows use a handful of pictures, each written many times (the chase writes two every step).
std::unordered_map<PictureKey, CachedPicture, PictureKeyHash> decoded_pictures;

PictureKey KeyOf(const ByteBuffer& bytes) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return {bytes.size(), std::hash<std::string_view>{}(view)};
}

}  // namespace

std::shared_ptr<const DecodedPicture> DecodePicture(const ByteBuffer& bytes) {
  if (bytes.empty()) return nullptr;
  const PictureKey key = KeyOf(bytes);
  // A cached null is returned too, so bytes that failed to decode are not decoded again.
  if (auto found = decoded_pictures.find(key); found != decoded_pictures.end()) return found->second.picture;
  QImage image;
  image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
  std::shared_ptr<const DecodedPicture> picture;
  if (!image.isNull()) {
    // RGB32 drops any alpha, so a picture's only transparency comes from a key colour.
    picture = std::make_shared<DecodedPicture>(DecodedPicture{image.convertToFormat(QImage::Format_RGB32)});
  }
  decoded_pictures[key].picture = picture;
  return picture;
}

void ForgetDecodedPictures() {
  decoded_pictures.clear();
}

namespace {

KeyedPicture CutOut(const QImage& image, Color key) {
  // The source is RGB32, so after conversion every pixel is opaque and compares equal to the
  // opaque key pixel exactly when its colour matches; 0 is fully transparent.
  const QRgb key_pixel = ShowColor(key).rgb();
  QImage drawn = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < drawn.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(drawn.scanLine(y));
    for (int x = 0; x < drawn.width(); ++x) {
      if (row[x] == key_pixel) row[x] = 0;
    }
  }
  return {QBitmap::fromImage(image.createMaskFromColor(key_pixel, Qt::MaskInColor)), drawn};
}

}  // namespace

KeyedPicture CutOutKey(const std::shared_ptr<const DecodedPicture>& picture, Color key) {
  // The lookup is a linear scan by pointer, so only the very object DecodePicture handed out is
  // found.
  for (auto& [cache_key, cached] : decoded_pictures) {
    if (cached.picture != picture) continue;
    // try_emplace adds an empty cut-out, which is computed only the first time this colour is
    // asked for.
    auto [keyed, inserted] = cached.keyed.try_emplace(key);
    if (inserted) keyed->second = CutOut(picture->image, key);
    return keyed->second;
  }
  // Every decoded picture is cached; a picture from elsewhere is cut out each time it is asked for.
  return CutOut(picture->image, key);
}

}  // namespace heartstage::platform::internal
