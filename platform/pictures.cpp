#include "platform/pictures.h"

#include <QBuffer>

#include <functional>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/inspection.h"

namespace heartstage::platform::internal {

QImage Premultiplied(const QImage& image) {
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool HasTransparency(const QImage& premultiplied) {
  for (int y = 0; y < premultiplied.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
    for (int x = 0; x < premultiplied.width(); ++x) {
      if (qAlpha(row[x]) != 255) return true;
    }
  }
  return false;
}

animation::PixelRows RowsOf(const QImage& image) {
  return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
          image.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t))};
}

animation::WritablePixelRows WritableRowsOf(QImage& image) {
  return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
          image.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t))};
}

namespace {
std::size_t kept_frames_budget = kKeptFramesBudget;
}  // namespace

std::size_t KeptFramesBudget() {
  return kept_frames_budget;
}

std::size_t SetKeptFramesBudget(std::size_t bytes) {
  return std::exchange(kept_frames_budget, bytes);
}

std::size_t AnimationBaseBytes(const QImage& first) {
  return 4 * static_cast<std::size_t>(first.sizeInBytes());
}

std::optional<animation::Frame> NextFrameChanges(QImageReader& reader, QImage& shown) {
  const QImage decoded = Premultiplied(reader.read());
  if (decoded.isNull() || decoded.size() != shown.size()) return std::nullopt;
  if (!shown.hasAlphaChannel() && HasTransparency(decoded))
    shown.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
  return animation::Changes(RowsOf(shown), RowsOf(decoded), animation::DelayOf(reader.nextImageDelay()));
}

QColor ShowColor(Color color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

namespace {

// The bytes (by their size and hash) and the area kept of the picture.
struct PictureKey {
  std::size_t size;
  std::size_t hash;
  int width;
  int height;
  bool operator==(const PictureKey&) const = default;
};
struct PictureKeyHash {
  std::size_t operator()(const PictureKey& key) const {
    return key.hash ^ (key.size * 0x9E3779B97F4A7C15ull) ^
           (static_cast<std::size_t>(static_cast<unsigned>(key.width)) << 32 |
            static_cast<unsigned>(key.height));
  }
};

struct CachedPicture {
  std::shared_ptr<const DecodedPicture> picture;
  std::map<Color, KeyedPicture> keyed;
};

// Shows use a handful of pictures, each written many times (the chase writes two every step).
std::unordered_map<PictureKey, CachedPicture, PictureKeyHash> decoded_pictures;

PictureKey KeyOf(const ByteBuffer& bytes, QSize area) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return {bytes.size(), std::hash<std::string_view>{}(view), area.width(), area.height()};
}

// 32-bit pixels 0xFFRRGGBB. Qt's decoders may hand out such a picture with the unused top byte 0 in some
// pixels (those a truncated GIF leaves out, say), which Qt's comparisons of whole pixels, as in the mask of a
// key colour, then take for another colour.
QImage Opaque(const QImage& decoded) {
  QImage image = decoded.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] |= 0xFF000000;
  }
  return image;
}

}  // namespace

QSize AnnouncedSize(QImageReader& reader) {
  // Qt's BMP decoder gives a picture stored top down its header's negative height.
  const QSize size = reader.size();
  return size.height() < 0 && size.height() != std::numeric_limits<int>::min()
             ? QSize(size.width(), -size.height())
             : size;
}

QImage ReadPicture(QImageReader& reader) {
  const QSize size = AnnouncedSize(reader);
  if (!WithinPictureLimit(size)) return QImage();
  // A file cut short leaves the pixels the decoder never reached as it found them in memory, which would
  // show whatever was there before, and differently each time. Given a picture of the size and format the
  // header announces, cleared, the decoders write into it, so those pixels come out the same every time.
  QImage image;
  const QImage::Format format = reader.imageFormat();
  if (!size.isEmpty() && format != QImage::Format_Invalid) {
    image = QImage(size, format);
    image.fill(0);
  }
  if (!reader.read(&image) || !WithinPictureLimit(image.size())) return QImage();
  return image;
}

void LimitPictureDecoding() {
  QImageReader::setAllocationLimit(static_cast<int>(kLargestPictureBytes >> 20));
}

bool WithinPictureLimit(QSize size) {
  if (!size.isValid() || size.width() == 0) return true;
  // As a division, for a header may announce 2^31 pixels each way.
  return size.height() <= kLargestPictureBytes / 4 / size.width();
}

std::shared_ptr<const DecodedPicture> DecodePicture(const ByteBuffer& bytes, QSize area) {
  if (bytes.empty()) return nullptr;
  const PictureKey key = KeyOf(bytes, area);
  if (auto found = decoded_pictures.find(key); found != decoded_pictures.end()) return found->second.picture;
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image = ReadPicture(reader);
  if (!area.isEmpty() && !image.isNull()) {
    const QRect kept = QRect(QPoint(0, 0), area) & image.rect();
    if (kept != image.rect()) image = image.copy(kept);
  }
  std::shared_ptr<const DecodedPicture> picture;
  if (!image.isNull()) picture = std::make_shared<DecodedPicture>(DecodedPicture{Opaque(image)});
  decoded_pictures[key].picture = picture;
  return picture;
}

void ForgetDecodedPictures() {
  decoded_pictures.clear();
}

namespace {

KeyedPicture CutOut(const QImage& image, Color key) {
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
  for (auto& [cache_key, cached] : decoded_pictures) {
    if (cached.picture != picture) continue;
    auto [keyed, inserted] = cached.keyed.try_emplace(key);
    if (inserted) keyed->second = CutOut(picture->image, key);
    return keyed->second;
  }
  // Every decoded picture is cached; a picture from elsewhere is cut out each time it is asked for.
  return CutOut(picture->image, key);
}

}  // namespace heartstage::platform::internal
