// Throw-away bodies for the importers until their own are merged. Drop at merge.
#include <QFile>
#include <thread>

#include "studio/convert/importers.h"

namespace heartstage::studio {

// Hands the background's bytes back unchanged, with a note and no error; the size asked for plays
// no part.
Imported ImportBackground(const QByteArray& source, QSize) {
  return {source, QStringLiteral("Kept as it is"), {}};
}

Imported ImportButtonPicture(const QByteArray& source) {
  return {source, QStringLiteral("Kept as it is"), {}};
}

Imported DeriveLitPicture(const QByteArray& normal_picture) {
  return {normal_picture, QStringLiteral("Copied"), {}};
}

// Reports progress in 21 steps (0, 0.05, and so on up to 1.0) and pauses 50 ms after each, about a
// second in all. A callback that returns false ends it with "Cancelled." and no bytes, and an
// unreadable file ends it with its own error.
Imported ImportSong(const QString& path, const Progress& progress) {
  for (int i = 0; i <= 20; ++i) {
    if (progress && !progress(i / 20.0)) return {{}, {}, QStringLiteral("Cancelled.")};
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {{}, {}, QStringLiteral("Cannot read it.")};
  return {file.readAll(), QStringLiteral("Kept as it is"), {}};
}

}  // namespace heartstage::studio
