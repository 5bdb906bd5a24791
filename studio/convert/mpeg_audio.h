// Whether a file is an MP3: MPEG audio layer III frames, after any ID3v2 tags, one after another.
#pragma once

#include <QIODevice>

namespace heartstage::studio::internal {

// `file` open for reading and seekable. Reads the tags' headers and skips the tags however large they are (a
// cover picture makes them megabytes), then looks for frames in a window after them: never the whole file.
bool LooksLikeMp3(QIODevice& file);

}  // namespace heartstage::studio::internal
