// The song importer: songs of a known length in the formats a person has, converted into MP3s that the
// player measures at that length; an MP3 kept as it is whatever its name; cancelling; files that are no song.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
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
