// The Qt application that the targets over the platform's pictures and fonts need, started once before the
// first input on the offscreen platform: no display, and the same application the show checker runs in.
// Call from LLVMFuzzerInitialize.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>

#include "platform/inspection.h"
#include "platform/pictures.h"

namespace heartstage::fuzz {

// With `allocation_limit_mb`, Qt's decoders refuse pictures past that many megabytes, so that an input
// stays cheap.
inline void StartGuiSession(int allocation_limit_mb = 0) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Kept for the whole run: libFuzzer ends the process without returning to here.
  static platform::InspectionSession session;
  if (allocation_limit_mb > 0) QImageReader::setAllocationLimit(allocation_limit_mb);
}

// Whether picture `bytes`' header announces more than `cheap_bytes` of 32-bit pixels, yet no more than the
// show's largest picture. Such a picture takes the same path through our code as a small one, only more
// slowly (its pixels are cleared, then decoded), so the targets leave it out. A larger claim is refused from
// the header alone, cheaply, and is kept.
inline bool CostlyButWithinTheLargest(const ByteBuffer& bytes, std::int64_t cheap_bytes) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = platform::internal::AnnouncedSize(reader);
  if (!size.isValid()) return false;
  return platform::internal::WithinPictureLimit(size) &&
         static_cast<std::int64_t>(size.width()) * size.height() * 4 > cheap_bytes;
}

}  // namespace heartstage::fuzz
