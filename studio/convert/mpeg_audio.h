// Whether a file's bytes are an MP3: MPEG audio layer III frames, after any ID3v2 tags, one after another.
#pragma once

#include <QByteArray>

namespace heartstage::studio::internal {

// `head` is the file's beginning (a few hundred kilobytes are plenty); `whole` says whether it is all of it,
// so that a short file's last frame may end exactly where the file does.
bool LooksLikeMp3(const QByteArray& head, bool whole);

}  // namespace heartstage::studio::internal
