// The show that the save helper writes and the test expects after it: the sample show with a new name and
// a large song, so that a save takes long enough to be killed in the middle.
#pragma once

#include <filesystem>

#include "studio/document/show_document.h"

namespace heartstage::studio::testing {

inline ShowDocument LargeShow(const std::filesystem::path& sample) {
  ShowDocument document = LoadShow(sample);
  document.name = QStringLiteral("新的名字");
  constexpr qsizetype kSongBytes = 4 * 1024 * 1024;
  document.song = QByteArray(kSongBytes, '\0');
  char* song = document.song.data();
  for (qsizetype i = 0; i < kSongBytes; ++i) song[i] = static_cast<char>((i * 131 + i / 4099) & 0xFF);
  return document;
}

}  // namespace heartstage::studio::testing
