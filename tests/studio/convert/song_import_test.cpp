// The song importer: songs of a known length in the formats a person has, converted into MP3s that the
// player measures at that length; an MP3 kept as it is whatever its name; cancelling; files that are no song.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/song_info.h"
#include "studio/convert/importers.h"
#include "tests/studio/convert/sound_fixtures.h"

namespace heartstage::testing {
namespace {

using studio::Imported;

class SongImport : public ::testing::Test {
 protected:
  QString PathOf(const QString& name) const { return folder_.filePath(name); }

  QString Sound(const QString& name, int format, int rate, int channels, double seconds) const {
    const QString path = PathOf(name);
    EXPECT_TRUE(fixtures::WriteSound(path.toStdString(), format, rate, channels, seconds))
        << name.toStdString();
    return path;
  }

  QString Write(const QString& name, const QByteArray& bytes) const {
    const QString path = PathOf(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private:
  QTemporaryDir folder_;
};

TEST_F(SongImport, ConvertedIntoAnMp3ThatPlaysAsLongAsTheSource) {
  struct Case {
    const char* name;  // the extensions mislead on purpose: the content decides
    int format;
    int rate;
    int channels;
    long mp3_rate;
  };
  const Case cases[] = {
      {"vorbis.mp3", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100},
      {"flac.wav", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 1, 48000},
      {"wave.flac", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 48000},
      {"opus.ogg", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 2, 48000},
      {"studio.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 96000, 2, 44100},
      {"phone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 22050},
  };
  constexpr double kSeconds = 3.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString source = Sound(c.name, c.format, c.rate, c.channels, kSeconds);
    std::vector<double> told;
    const Imported song = studio::ImportSong(source, [&told](double done) {
      told.push_back(done);
      return true;
    });
    ASSERT_TRUE(song.ok()) << song.error.toStdString();
    EXPECT_FALSE(song.summary.isEmpty());
    ASSERT_GT(told.size(), 3u) << "progress told as the song is encoded";
    for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GE(told[i], told[i - 1]);
    EXPECT_NEAR(told.back(), 1.0, 1e-9);

    const QString mp3 = Write(QString(c.name) + ".converted.mp3", song.bytes);
    const platform::SongFacts facts = platform::InspectSong(mp3.toStdString());
    ASSERT_TRUE(facts.decodable);
    // Exact with the LAME tag; without it the encoder's delay and padding add 50 to 80 ms.
    EXPECT_NEAR(facts.seconds, kSeconds, 0.010);
    EXPECT_EQ(facts.sample_rate, c.mp3_rate);
    EXPECT_EQ(facts.channels, c.channels);
    // V2 for a tone with a little noise: far below 320 kbit/s, far above a broken stream's few bytes.
    const double kbps = song.bytes.size() * 8.0 / kSeconds / 1000.0;
    EXPECT_GT(kbps, 24.0);
    EXPECT_LT(kbps, 320.0);
  }
}

TEST_F(SongImport, Mp3KeptByteForByteWithOrWithoutATag) {
  const Imported made =
      studio::ImportSong(Sound("source.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 2.0), nullptr);
  ASSERT_TRUE(made.ok()) << made.error.toStdString();
  // An ID3v2.3 tag with a title frame ("TIT2", 9 bytes: encoding 0 and "Our song") and 20 bytes of padding:
  // 39 after the header.
  QByteArray tag("ID3\x03\x00\x00\x00\x00\x00\x27", 10);
  tag += QByteArray("TIT2\x00\x00\x00\x09\x00\x00\x00Our song", 19);
  tag += QByteArray(20, '\0');
  for (const QByteArray& mp3 : {made.bytes, tag + made.bytes}) {
    int calls = 0;
    const Imported kept =
        studio::ImportSong(Write("kept.ogg", mp3), [&calls](double) { return ++calls > 0; });
    ASSERT_TRUE(kept.ok()) << kept.error.toStdString();
    EXPECT_EQ(kept.bytes, mp3);
    EXPECT_TRUE(kept.summary.contains("0:02")) << kept.summary.toStdString();
  }
}

// An ID3v2 tag of `body` bytes after its header, in the version given (3 or 4), with a footer when asked.
QByteArray Id3Tag(int version, const QByteArray& body, bool footer) {
  const auto size = static_cast<std::uint32_t>(body.size());
  // The tag's size in four bytes of seven bits each, as ID3v2 writes it.
  const char synchsafe[4] = {char((size >> 21) & 0x7F), char((size >> 14) & 0x7F), char((size >> 7) & 0x7F),
                             char(size & 0x7F)};
  QByteArray header("ID3", 3);
  header += char(version);
  header += '\0';
  header += footer ? '\x10' : '\0';
  header += QByteArray(synchsafe, 4);
  QByteArray tag = header + body;
  if (footer) tag += "3DI" + header.mid(3);
  return tag;
}

// An ID3v2.3 body holding a cover picture of `bytes` random bytes, as a phone's music app tags a song.
QByteArray CoverPictureFrame(int bytes) {
  QByteArray picture(bytes, Qt::Uninitialized);
  std::uint32_t noise = 2024;
  for (char& byte : picture) {
    noise = noise * 1664525u + 1013904223u;
    byte = static_cast<char>(noise >> 24);
  }
  const QByteArray content = QByteArray("\0image/jpeg\0\x03\0", 14) + picture;
  const auto size = static_cast<std::uint32_t>(content.size());
  const char frame_size[4] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
  return QByteArray("APIC", 4) + QByteArray(frame_size, 4) + QByteArray(2, '\0') + content;
}

TEST_F(SongImport, Mp3KeptByteForByteAfterTagsLargerThanWhatIsReadAtFirst) {
  const Imported made =
      studio::ImportSong(Sound("source.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 2.0), nullptr);
  ASSERT_TRUE(made.ok()) << made.error.toStdString();
  const QByteArray cover = CoverPictureFrame(1024 * 1024);
  struct Case {
    const char* name;
    QByteArray tags;
  };
  const Case cases[] = {
      {"a 1 MB cover picture", Id3Tag(3, cover, false)},
      {"a cover picture, a footer, then a second tag",
       Id3Tag(4, cover, true) + Id3Tag(3, QByteArray(300 * 1024, '\0'), false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray mp3 = c.tags + made.bytes;
    const Imported kept = studio::ImportSong(Write("tagged.mp3", mp3));
    ASSERT_TRUE(kept.ok()) << kept.error.toStdString();
    EXPECT_TRUE(kept.bytes == mp3) << "kept " << kept.bytes.size() << " bytes of " << mp3.size();
    EXPECT_TRUE(kept.summary.contains("Kept")) << kept.summary.toStdString();
  }
}

// A copy of the file at `path` with only its first `share` of bytes, as a download cut off part-way.
QByteArray FirstShareOf(const QString& path, double share) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(static_cast<qint64>(static_cast<double>(file.size()) * share));
}

TEST_F(SongImport, SongCutShortOrDamagedPartWayIsRefusedNotShortened) {
  struct Case {
    const char* name;
    int format;
    bool cut;  // cut in half, or else a stretch in the middle overwritten with noise
  };
  const Case cases[] = {
      {"cut.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, true},
      {"cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
      {"cut.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, true},
      {"damaged.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false},
      {"damaged.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString whole = Sound(QString("whole-") + c.name, c.format, 48000, 2, 4.0);
    ASSERT_TRUE(studio::ImportSong(whole).ok()) << "the song itself converts";
    QByteArray bytes = Read(whole);
    if (c.cut) {
      bytes = FirstShareOf(whole, 0.5);
    } else {
      std::uint32_t noise = 7;
      for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 2000; ++i) {
        noise = noise * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(noise >> 24);
      }
    }
    const Imported song = studio::ImportSong(Write(c.name, bytes));
    EXPECT_FALSE(song.ok()) << song.summary.toStdString();
    EXPECT_TRUE(song.bytes.isEmpty());
    EXPECT_TRUE(song.error.contains("damaged or cut short")) << song.error.toStdString();
  }
}

// A float WAV may hold any number, far beyond the -1 to 1 of full scale, infinities and NaN included; the
// encoder must never see them (LAME asserts on the energy it cannot measure, ending the studio). Clipped,
// the song converts and plays for its length.
TEST_F(SongImport, FloatSamplesBeyondFullScaleAreClipped) {
  const std::vector<float> wild = {
      1e30f, -1e30f, 3.0e38f, -3.0e38f, std::numeric_limits<float>::infinity(), std::nanf(""), 0.5f, -0.25f};
  for (const int channels : {1, 2, 3}) {
    SCOPED_TRACE(channels);
    const QString path = PathOf(QString("wild-%1.wav").arg(channels));
    SF_INFO info{};
    info.samplerate = 11025;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.toStdString().c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    constexpr sf_count_t kFrames = 11025;
    std::vector<float> samples(static_cast<std::size_t>(kFrames * channels));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = wild[i % wild.size()];
    ASSERT_EQ(sf_writef_float(file, samples.data(), kFrames), kFrames);
    sf_close(file);

    const Imported song = studio::ImportSong(path);
    ASSERT_TRUE(song.ok()) << song.error.toStdString();
    const QString mp3 = Write(QString("wild-%1.mp3").arg(channels), song.bytes);
    const platform::SongFacts facts = platform::InspectSong(mp3.toStdString());
    EXPECT_TRUE(facts.decodable);
    EXPECT_NEAR(facts.seconds, 1.0, 0.01);
  }
}

// A WAV whose header claims 67 million samples a second, with two samples: resampled to 44100 Hz nothing is
// left, and an MP3 that plays for no time is no song for the show.
TEST_F(SongImport, SongThatWouldPlayForNoTimeIsRefused) {
  const QByteArray wav = QByteArray::fromHex(
      "524946464403000057415645666d74201000000001000100401f0104803e000002001000646174616120030000"
      "9b95d009");
  const Imported song = studio::ImportSong(Write("no-time.wav", wav));
  EXPECT_FALSE(song.ok()) << song.summary.toStdString();
  EXPECT_TRUE(song.bytes.isEmpty());
}

// A 60-byte AIFF at 8790 Hz, resampled to 44100 Hz: its last frames, flushed at the end, once filled the
// buffer given for them to the byte, and LAME takes no room left for no limit and wrote on past it (under
// AddressSanitizer, a heap-buffer-overflow; without, memory quietly overwritten).
TEST_F(SongImport, ShortSongResampledFlushesWithinItsBuffer) {
  const QByteArray aiff = QByteArray::fromHex(
      "464f524d000004de41494646434f4d4d000000120001ff00012c00100d4044ac00000000000053534e44000004b8"
      "00000000000b000000000f3a1f14");
  const Imported song = studio::ImportSong(Write("short.aiff", aiff));
  EXPECT_EQ(song.ok(), !song.bytes.isEmpty()) << song.error.toStdString();
}

TEST_F(SongImport, CancellingStopsTheConversion) {
  const QString source = Sound("long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 20.0);
  int calls = 0;
  const Imported song = studio::ImportSong(source, [&calls](double) {
    ++calls;
    return false;
  });
  EXPECT_FALSE(song.ok());
  EXPECT_TRUE(song.bytes.isEmpty());
  EXPECT_EQ(calls, 1) << "nothing more encoded once cancelled";

  int later = 0;
  const Imported halfway = studio::ImportSong(source, [&later](double done) {
    ++later;
    return done < 0.5;
  });
  EXPECT_FALSE(halfway.ok());
  EXPECT_TRUE(halfway.bytes.isEmpty());
  EXPECT_GT(later, 1);
}

TEST_F(SongImport, WhatIsNoSongIsRefused) {
  // Text with an MPEG sync word in it: one frame header alone makes no MP3.
  QByteArray sync_in_text("Not a song at all, though it has \xFF\xFB\x90\x64 in it and goes on and on.");
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
  }
  for (const QString& path : {Write("words.mp3", sync_in_text), Write("picture.ogg", png),
                              Write("empty.wav", {}), PathOf("missing.mp3")}) {
    SCOPED_TRACE(path.toStdString());
    const Imported song = studio::ImportSong(path);
    EXPECT_FALSE(song.ok());
    EXPECT_TRUE(song.bytes.isEmpty());
  }
  EXPECT_TRUE(studio::ImportSong(Write("words.flac", sync_in_text)).error.contains("not a song"));
}

}  // namespace
}  // namespace heartstage::testing
