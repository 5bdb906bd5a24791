// The song: an MP3 is kept; what libsndfile decodes (WAV, FLAC, OGG Vorbis, Opus, ...) is encoded by LAME,
// with the LAME tag at the start, which tells the player the encoder's delay and padding so that the MP3
// plays exactly as long as the source.
#include <lame/lame.h>
#include <sndfile.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/song_info.h"
#include "studio/convert/importers.h"
#include "studio/convert/mpeg_audio.h"
#include "studio/translate.h"

namespace heartstage::studio {

namespace {

struct CloseSound {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
struct CloseEncoder {
  void operator()(lame_global_flags* encoder) const { lame_close(encoder); }
};
using Sound = std::unique_ptr<SNDFILE, CloseSound>;
using Encoder = std::unique_ptr<lame_global_flags, CloseEncoder>;

QString NotASong() {
  return Studio::tr("This file is not a song the studio can read (MP3, OGG, FLAC, WAV or Opus).");
}

QString Duration(double seconds) {
  const auto whole = static_cast<long>(seconds + 0.5);
  return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// The rates an MP3 can have (MPEG-1, -2 and -2.5); LAME resamples any other to 44100 itself.
bool Mp3Rate(int rate) {
  constexpr std::array kRates = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
  return std::find(kRates.begin(), kRates.end(), rate) != kRates.end();
}

QString DamagedOrCutShort() {
  return Studio::tr("The song's end could not be found: the file is damaged or cut short.");
}

Imported KeepMp3(const QString& path, QFile& file) {
  Imported imported;
  const platform::SongFacts facts = platform::InspectSong(path.toStdString());
  // Its frames look right, but the player is the judge: a song it cannot play would leave the show silent.
  if (!facts.decodable || facts.seconds <= 0) {
    imported.error = NotASong();
    return imported;
  }
  QByteArray bytes;
  if (file.seek(0)) bytes = file.readAll();
  if (bytes.size() != file.size()) {
    imported.error = Studio::tr("The file %1 could not be read.").arg(path);
    return imported;
  }
  imported.bytes = bytes;
  imported.summary = Studio::tr("Kept the MP3 as it is; it plays for %1.").arg(Duration(facts.seconds));
  return imported;
}

}  // namespace

Imported ImportSong(const QString& path, const Progress& progress) {
  Imported imported;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    imported.error = Studio::tr("The file %1 could not be opened.").arg(path);
    return imported;
  }
  if (internal::LooksLikeMp3(file)) return KeepMp3(path, file);
  file.close();

  SF_INFO info{};
  const Sound sound(sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
  if (!sound || info.channels < 1 || info.samplerate < 1 || info.frames < 1) {
    imported.error = NotASong();
    return imported;
  }
  // libsndfile measures an Ogg song by its last page; when it finds none, the end of the file is missing,
  // and what could be read would make a shorter song than the person's without a word.
  if (info.frames == SF_COUNT_MAX) {
    imported.error = DamagedOrCutShort();
    return imported;
  }

  const Encoder encoder(lame_init());
  if (!encoder) {
    imported.error = Studio::tr("The song could not be converted into an MP3.");
    return imported;
  }
  const bool mono = info.channels == 1;
  lame_set_num_channels(encoder.get(), mono ? 1 : 2);
  lame_set_mode(encoder.get(), mono ? MONO : JOINT_STEREO);
  lame_set_in_samplerate(encoder.get(), info.samplerate);
  lame_set_out_samplerate(encoder.get(), Mp3Rate(info.samplerate) ? info.samplerate : 44100);
  // Variable bit rate at V2 (about 190 kbit/s for music): transparent to nearly every ear.
  lame_set_VBR(encoder.get(), vbr_mtrh);
  lame_set_VBR_quality(encoder.get(), 2.0f);
  lame_set_bWriteVbrTag(encoder.get(), 1);
  lame_set_write_id3tag_automatic(encoder.get(), 0);
  if (lame_init_params(encoder.get()) < 0) {
    imported.error = Studio::tr("The song could not be converted into an MP3.");
    return imported;
  }

  constexpr int kChunk = 8192;  // frames read and encoded at a time
  std::vector<float> interleaved(static_cast<std::size_t>(kChunk) * info.channels);
  std::vector<float> left(kChunk);
  std::vector<float> right(kChunk);
  std::vector<unsigned char> encoded(kChunk * 5 / 4 + 7200);
  QByteArray mp3;
  // Room for V2's usual 40 kB a second, as long as the header says the song is; bounded, as the header
  // may claim anything.
  constexpr double kMostReserved = 64.0 * 1024 * 1024;
  mp3.reserve(static_cast<qsizetype>(
      std::min(kMostReserved, static_cast<double>(info.frames) / info.samplerate * 40000.0)));
  sf_count_t done = 0;
  bool failed = false;
  for (;;) {
    const sf_count_t got = sf_readf_float(sound.get(), interleaved.data(), kChunk);
    if (got <= 0) break;
    const int channels = info.channels;
    // A float file may hold any number, infinities and NaN included, where LAME takes -1 to 1 and asserts
    // on a signal whose energy it cannot measure: beyond full scale is clipped, as a player would clip it.
    for (sf_count_t i = 0; i < got * channels; ++i) {
      float& sample = interleaved[static_cast<std::size_t>(i)];
      sample = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    }
    for (sf_count_t i = 0; i < got; ++i) {
      const float* frame = interleaved.data() + i * channels;
      if (channels <= 2) {
        left[i] = frame[0];
        right[i] = frame[channels - 1];
      } else {
        // More than two channels: the even ones to the left, the odd ones to the right.
        float sums[2] = {0, 0};
        for (int c = 0; c < channels; ++c) sums[c % 2] += frame[c];
        left[i] = sums[0] / static_cast<float>((channels + 1) / 2);
        right[i] = sums[1] / static_cast<float>(channels / 2);
      }
    }
    const int bytes =
        lame_encode_buffer_ieee_float(encoder.get(), left.data(), right.data(), static_cast<int>(got),
                                      encoded.data(), static_cast<int>(encoded.size()));
    if (bytes < 0) {
      failed = true;
      break;
    }
    mp3.append(reinterpret_cast<const char*>(encoded.data()), bytes);
    done += got;
    if (progress && !progress(std::min(1.0, static_cast<double>(done) / static_cast<double>(info.frames)))) {
      imported.error = Studio::tr("The song's conversion was cancelled.");
      return imported;
    }
  }
  if (sf_error(sound.get()) != SF_ERR_NO_ERROR && done == 0) {
    imported.error = NotASong();
    return imported;
  }
  // A read error, or fewer frames than the header announced: the decoder gave up part-way.
  if (sf_error(sound.get()) != SF_ERR_NO_ERROR || done < info.frames) {
    imported.error =
        Studio::tr(
            "The song could not be read to its end: the file is damaged or cut short after %1 of its %2.")
            .arg(Duration(static_cast<double>(done) / info.samplerate))
            .arg(Duration(static_cast<double>(info.frames) / info.samplerate));
    return imported;
  }
  // A header may claim any rate: a few frames at millions a second make no whole sample at the MP3's rate,
  // and an MP3 that plays for no time at all, which the show cannot loop.
  const int out_rate = Mp3Rate(info.samplerate) ? info.samplerate : 44100;
  if (static_cast<double>(done) * out_rate / info.samplerate < 1.0) {
    imported.error = NotASong();
    return imported;
  }
  // The flush encodes in steps, each given the room the steps before left; when they fill the buffer to the
  // byte, the next step gets a room of 0, which LAME takes for no limit at all, and writes on past the end.
  // What a flush emits is a few frames (what LAME still holds, resampler included): a megabyte of room is
  // never filled.
  encoded.resize(std::max<std::size_t>(encoded.size(), std::size_t{1} << 20));
  const int flushed =
      failed ? -1 : lame_encode_flush(encoder.get(), encoded.data(), static_cast<int>(encoded.size()));
  if (flushed < 0 || done == 0) {
    imported.error = Studio::tr("The song could not be converted into an MP3.");
    return imported;
  }
  mp3.append(reinterpret_cast<const char*>(encoded.data()), flushed);

  // The LAME tag, now that the frame count and the padding are known, over the frame kept for it at the
  // start.
  std::vector<unsigned char> tag(lame_get_lametag_frame(encoder.get(), nullptr, 0));
  const std::size_t tag_size = lame_get_lametag_frame(encoder.get(), tag.data(), tag.size());
  if (tag_size > 0 && tag_size <= static_cast<std::size_t>(mp3.size()))
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tag_size), mp3.begin());

  imported.bytes = mp3;
  const double seconds = static_cast<double>(done) / info.samplerate;
  imported.summary =
      Mp3Rate(info.samplerate)
          ? Studio::tr("Converted the song into an MP3 of %1.").arg(Duration(seconds))
          : Studio::tr("Converted the song into an MP3 of %1, resampled from %2 Hz to 44100 Hz.")
                .arg(Duration(seconds))
                .arg(info.samplerate);
  return imported;
}

}  // namespace heartstage::studio
