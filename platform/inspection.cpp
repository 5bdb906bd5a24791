#include "platform/inspection.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

#include "platform/animation.h"
#include "platform/pictures.h"
#include "platform/show_text.h"

namespace heartstage::platform {

using internal::NextFrameChanges;
using internal::Premultiplied;
using internal::RowsOf;
using internal::SubtitleFont;
using internal::WritableRowsOf;

namespace {

// How far a colour may lie from the key (the sum of the three channels' differences) and still be taken for
// a failed attempt at it: a blend of at least two thirds key, or the noise of a lossy save. A deliberate
// pink such as (255, 105, 180) lies well beyond.
constexpr int kNearKeyDistance = 96;
// How deep a smoothed edge may be, in pixels, and how far apart two colours of it may lie and be one.
constexpr int kEdgeDepth = 4;
constexpr int kSameColourDistance = 24;

// Qt's notes about its own set-up (no XDG_RUNTIME_DIR over ssh, say) mean nothing to whoever reads the
// report; only what stops Qt gets through.
void KeepOnlySeriousMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) qt_message_output(type, context, message);
}

}  // namespace

struct InspectionSession::Application {
  // QGuiApplication keeps references to these for its whole life. The offscreen platform, whatever
  // QT_QPA_PLATFORM says: nothing here is ever shown, and a platform chosen for the desktop's programs (xcb
  // in a Wayland session, say) would end the checker where there is no display.
  int argument_count = 3;
  char name[20] = "heartstage-check";
  char platform_option[10] = "-platform";
  char platform[10] = "offscreen";
  char* arguments[4] = {name, platform_option, platform, nullptr};
  std::unique_ptr<QGuiApplication> application;
};

InspectionSession::InspectionSession() : application_(std::make_unique<Application>()) {
  if (QCoreApplication::instance() != nullptr) return;
  qInstallMessageHandler(KeepOnlySeriousMessages);
  application_->application =
      std::make_unique<QGuiApplication>(application_->argument_count, application_->arguments);
}

InspectionSession::~InspectionSession() = default;

namespace {

int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Whether `pixel` lies on the way from `inner` (the colour further in) to `key`: a blend of the two with at
// least a fifth of the key in it, give or take a little noise off the line between them. A pure edge of
// the inner colour, or of another colour (a white or pink outline round a red heart), is none.
bool BlendsTowardKey(QRgb pixel, QRgb inner, QRgb key) {
  const double toward[3] = {double(qRed(key) - qRed(inner)), double(qGreen(key) - qGreen(inner)),
                            double(qBlue(key) - qBlue(inner))};
  const double moved[3] = {double(qRed(pixel) - qRed(inner)), double(qGreen(pixel) - qGreen(inner)),
                           double(qBlue(pixel) - qBlue(inner))};
  const double length2 = toward[0] * toward[0] + toward[1] * toward[1] + toward[2] * toward[2];
  if (length2 < 96.0 * 96.0) return false;  // the inner colour is itself close to the key
  const double share = (moved[0] * toward[0] + moved[1] * toward[1] + moved[2] * toward[2]) / length2;
  if (share < 0.2 || share > 1.0) return false;
  double off2 = 0;
  for (int i = 0; i < 3; ++i) off2 += (moved[i] - share * toward[i]) * (moved[i] - share * toward[i]);
  return off2 <= 32.0 * 32.0;
}

// Whether `pixel` is plainly tinted by the key although it is no blend of `inner` with it (an export that
// blended the edge with a colour of its own, say half red over a dark outline): every channel within half
// the range of the key's, and much nearer to the key than the colour further in.
bool TintedByKey(QRgb pixel, QRgb inner, QRgb key) {
  constexpr int kChannelReach = 128;
  constexpr int kNearer = 96;
  const bool each_near = std::abs(qRed(pixel) - qRed(key)) <= kChannelReach &&
                         std::abs(qGreen(pixel) - qGreen(key)) <= kChannelReach &&
                         std::abs(qBlue(pixel) - qBlue(key)) <= kChannelReach;
  return each_near && Distance(pixel, key) + kNearer <= Distance(inner, key);
}

void CountKeyAndFringe(const QImage& image, QRgb key, PictureFacts& facts) {
  const int width = image.width();
  const int height = image.height();
  const auto at = [&](int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & 0xFFFFFF;
  };
  const auto is_key = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && at(x, y) == key;
  };
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = at(x, y);
      if (pixel == key) {
        ++facts.key_pixels;
        continue;
      }
      if (Distance(pixel, key) <= kNearKeyDistance) {
        ++facts.near_key_pixels;
        ++facts.fringe_pixels;
        continue;
      }
      bool fringe = false;
      for (const auto& step : kSteps) {
        if (!is_key(x + step[0], y + step[1])) continue;
        // The colour further in: the first that differs, a few pixels in at most, past a smoothed edge wider
        // than one pixel.
        for (int depth = 1; depth <= kEdgeDepth; ++depth) {
          const int inner_x = x - step[0] * depth;
          const int inner_y = y - step[1] * depth;
          if (inner_x < 0 || inner_y < 0 || inner_x >= width || inner_y >= height || is_key(inner_x, inner_y))
            break;
          const QRgb inner = at(inner_x, inner_y);
          if (Distance(inner, pixel) <= kSameColourDistance) continue;
          fringe = BlendsTowardKey(pixel, inner, key) || TintedByKey(pixel, inner, key);
          break;
        }
        if (fringe) break;
      }
      if (fringe) ++facts.fringe_pixels;
    }
  }
}

// The transparency saved in the picture, against what the stage draws (`drawn`, the same pixels opaque).
void CountSeeThrough(const QImage& saved, const QImage& drawn, QRgb key, PictureFacts& facts) {
  if (!saved.hasAlphaChannel()) return;
  const QImage straight = saved.convertToFormat(QImage::Format_ARGB32);
  std::map<QRgb, std::int64_t> colours;
  for (int y = 0; y < straight.height(); ++y) {
    const auto* alpha_row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
    const auto* drawn_row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    for (int x = 0; x < straight.width(); ++x) {
      const int alpha = qAlpha(alpha_row[x]);
      if (alpha == 255) continue;
      facts.has_alpha = true;
      const QRgb colour = drawn_row[x] & 0xFFFFFF;
      if (alpha >= 128 || colour == key) continue;
      ++facts.see_through_pixels;
      ++colours[colour];
    }
  }
  const auto commonest = std::max_element(colours.begin(), colours.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
  if (commonest != colours.end()) facts.see_through_colour = commonest->first;
}

// Whether the show refuses the picture for its size, as it checks it before decoding: the bytes its pixels
// would take at 32 bits, against the show's largest picture.
// Qt's BMP decoder answers no size for a canvas that large, so a BMP's is read from its header here (a
// negative height is a top-down picture).
void CheckDecoderLimit(const ByteBuffer& bytes, QImageReader& reader, PictureFacts& facts) {
  QSize size = reader.size();
  if (!size.isValid() && facts.format == "bmp" && bytes.size() >= 30) {
    const auto word = [&bytes](std::size_t at) {
      return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                       static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    };
    // A negative height is a picture stored top down; the lowest one, -2^31, is told as the highest int.
    const std::int64_t height = std::abs(static_cast<std::int64_t>(word(22)));
    size = QSize(word(18), static_cast<int>(std::min<std::int64_t>(height, std::numeric_limits<int>::max())));
  }
  if (!size.isValid()) return;
  facts.width = size.width();
  facts.height = size.height();
  // The show holds every picture at 32 bits, whatever the file's own depth. A header may announce up to
  // 2^31 pixels each way, whose bytes no 64-bit count holds: the count then stops at its highest value, far
  // past any limit.
  const std::int64_t row_bytes = static_cast<std::int64_t>(size.width()) * 4;
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  facts.decoded_bytes =
      size.height() > 0 && row_bytes > kMost / size.height() ? kMost : row_bytes * size.height();
  facts.decoder_limit = kLargestPictureBytes;
  facts.too_large = !internal::WithinPictureLimit(size);
}

QByteArray BytesOf(const ByteBuffer& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

PictureFacts InspectPicture(const ByteBuffer& bytes, Color key) {
  PictureFacts facts;
  if (bytes.empty()) return facts;
  QByteArray data = BytesOf(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  // Recognised by content, as the picture controls do: a name's extension changes nothing.
  QImageReader reader(&buffer);
  facts.format = reader.format().toStdString();
  facts.frames = reader.supportsAnimation() ? reader.imageCount() : 1;

  const auto picture = internal::DecodePicture(bytes);
  if (!picture) {
    CheckDecoderLimit(bytes, reader, facts);
    return facts;
  }
  facts.decoded = true;
  facts.width = picture->image.width();
  facts.height = picture->image.height();
  if (facts.frames < 1) facts.frames = 1;

  const QRgb exact = internal::ShowColor(key).rgb() & 0xFFFFFF;
  CountKeyAndFringe(picture->image, exact, facts);
  // The picture as saved, transparency and all (the show's copy is opaque).
  QBuffer again(&data);
  again.open(QIODevice::ReadOnly);
  QImageReader saved_reader(&again);
  const QImage saved = internal::ReadPicture(saved_reader);
  if (saved.size() == picture->image.size()) CountSeeThrough(saved, picture->image, exact, facts);
  return facts;
}

AnimationFacts MeasureAnimation(const ByteBuffer& bytes, int screen_width, int screen_height) {
  AnimationFacts facts;
  if (bytes.empty() || screen_width <= 0 || screen_height <= 0) return facts;
  QByteArray data = BytesOf(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // As the picture box plays it: the first frame whole, then each frame as its changes from the one before,
  // until a frame cannot be decoded or changes size; the first frame's changes then replace it. Each frame
  // is counted and let go, so that measuring costs no more memory than playing.
  if (!reader.supportsAnimation() || reader.imageCount() == 1 ||
      !internal::WithinPictureLimit(internal::AnnouncedSize(reader)))
    return facts;
  QImage shown = Premultiplied(reader.read());
  if (shown.isNull() || !internal::WithinPictureLimit(shown.size())) return facts;
  const QImage first = shown.copy();
  const int first_delay_ms = animation::DelayOf(reader.nextImageDelay());
  double repainted = 0;
  std::int64_t changes_bytes = 0;
  const auto count = [&](const animation::Frame& frame) {
    facts.shortest_delay_ms = std::min(facts.shortest_delay_ms, frame.delay_ms);
    facts.longest_delay_ms = std::max(facts.longest_delay_ms, frame.delay_ms);
    facts.loop_ms += frame.delay_ms;
    changes_bytes += static_cast<std::int64_t>(animation::BytesHeld(frame));
    for (const animation::Rect& tiles : frame.repaint) {
      const animation::Rect cells =
          animation::ScreenCells(tiles, shown.width(), shown.height(), screen_width, screen_height);
      repainted += static_cast<double>(cells.width) * cells.height;
    }
  };
  facts.frames = 1;
  facts.shortest_delay_ms = first_delay_ms;
  facts.longest_delay_ms = first_delay_ms;
  // The box keeps the frames while they fit its budget.
  auto kept_while_decoding = static_cast<std::int64_t>(internal::AnimationBaseBytes(first));
  while (std::optional<animation::Frame> frame = NextFrameChanges(reader, shown)) {
    animation::ApplyChanges(*frame, WritableRowsOf(shown));
    count(*frame);
    ++facts.frames;
    kept_while_decoding += static_cast<std::int64_t>(animation::BytesHeld(*frame));
    if (kept_while_decoding > static_cast<std::int64_t>(internal::KeptFramesBudget()))
      facts.decoded_as_played = true;
  }
  if (facts.frames < 2) return AnimationFacts{};
  const animation::Frame wrap = animation::Changes(RowsOf(shown), RowsOf(first), first_delay_ms);
  facts.loop_ms += first_delay_ms;
  changes_bytes += static_cast<std::int64_t>(animation::BytesHeld(wrap));
  for (const animation::Rect& tiles : wrap.repaint) {
    const animation::Rect cells =
        animation::ScreenCells(tiles, shown.width(), shown.height(), screen_width, screen_height);
    repainted += static_cast<double>(cells.width) * cells.height;
  }

  const int loops = reader.loopCount();
  facts.plays = loops < 0 ? 0 : loops + 1;
  facts.changes_bytes = changes_bytes;
  facts.kept_bytes = shown.sizeInBytes() + (facts.decoded_as_played ? 0 : changes_bytes);
  facts.screens_a_loop = repainted / (static_cast<double>(screen_width) * screen_height);
  facts.screens_a_second = facts.screens_a_loop * 1000.0 / static_cast<double>(facts.loop_ms);
  return facts;
}

ByteBuffer OpaqueKeyedPicture(const ByteBuffer& bytes, Color key) {
  QByteArray data = BytesOf(bytes);
  QBuffer source(&data);
  source.open(QIODevice::ReadOnly);
  QImageReader reader(&source);
  // Read as the show reads it, so that a picture is mended exactly when the show would draw it.
  const QImage saved = internal::ReadPicture(reader);
  if (saved.isNull()) return {};
  // Straight colours: a half-transparent edge keeps its own colour, not one darkened by its alpha.
  const QImage straight = saved.convertToFormat(QImage::Format_ARGB32);
  QImage opaque(straight.size(), QImage::Format_RGB32);
  const QRgb key_pixel = internal::ShowColor(key).rgb();
  for (int y = 0; y < straight.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(opaque.scanLine(y));
    for (int x = 0; x < straight.width(); ++x)
      to[x] = qAlpha(from[x]) < 128 ? key_pixel : from[x] | 0xFF000000;
  }
  QByteArray written;
  QBuffer buffer(&written);
  buffer.open(QIODevice::WriteOnly);
  if (!QImageWriter(&buffer, "bmp").write(opaque)) return {};
  return ByteBuffer(written.begin(), written.end());
}

LineLayout LayOutSubtitleLine(const Text& line, const FontForm& form, int width) {
  const QFont font = SubtitleFont(form);
  const QString text = internal::ShowTextToQString(line);
  LineLayout result;
  result.natural_width = QFontMetrics(font).horizontalAdvance(text);
  QTextLayout layout(text, font);
  result.rows = internal::LayOutSubtitleParagraph(layout, width, 0, 0);
  return result;
}

int SubtitleRowStep(const FontForm& form) {
  return internal::SubtitleLineStep(QFontMetrics(SubtitleFont(form)));
}

std::string ResolvedFontFamily(const FontForm& form) {
  return QFontInfo(SubtitleFont(form)).family().toStdString();
}

std::string ShowTextToUtf8(const Text& text) {
  return internal::ShowTextToQString(text).toStdString();
}

}  // namespace heartstage::platform
