// Throw-away bodies for the document's functions until the document's own are merged. Drop at merge.
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <filesystem>
#include <fstream>

#include "show/assets.h"
#include "show/stage_rules.h"
#include "studio/document/show_writer.h"

namespace heartstage::studio {
namespace {

// The show's texts are GBK bytes, and GB18030 reads every GBK sequence as GBK does, so the texts
// come back as they were typed.
QString Decode(const Text& text) {
  QStringDecoder decoder("GB18030");
  return decoder(QByteArray::fromStdString(text));
}

QByteArray Encode(const QString& text) {
  QStringEncoder encoder("GB18030");
  QByteArray bytes = encoder(text);
  return bytes;
}

// Copies the buffer's bytes into a QByteArray of the same length; an empty buffer gives an empty
// array.
QByteArray Bytes(const ByteBuffer& buffer) {
  return QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(buffer.size()));
}

// The editor's widgets keep LF line ends, while the show splits its texts at CR LF. Each LF
// becomes CR LF before encoding, so "a\nb" goes out as "a\r\nb".
QByteArray CrLf(const QString& text) {
  QString copy = text;
  copy.replace("\n", "\r\n");
  return Encode(copy);
}

}  // namespace

ShowDocument LoadShow(const std::filesystem::path& folder) {
  const ShowFolderContent content = ReadShowFolder(folder.parent_path().string());
  ShowDocument document;
  document.name = Decode(content.ShowTexts.Name);
  document.color = content.ShowTexts.Color;
  document.subtitle_delay = content.Delays.Subtitle;
  document.flicker_delay = content.Delays.Flicker;
  document.painting_delay = content.Delays.Painting;
  // CR LF become LF so the editor shows one line per line; ShowFilesOf turns them back through
  // CrLf when writing.
  document.subtitle = Decode(content.ShowTexts.Subtitle).replace("\r\n", "\n");
  // Buttons are counted from 1 as MessageForButton takes them and stored from index 0, so button 1
  // goes to messages[0].
  for (int k = 1; k <= kButtonCount; ++k) {
    const MessageBoxTexts texts = MessageForButton(content.Messages, k);
    document.messages[k - 1] = {Decode(texts.message), Decode(texts.title)};
  }
  document.background = Bytes(content.Pictures.Background);
  document.normal_picture = Bytes(content.Pictures.Normal);
  document.focus_picture = Bytes(content.Pictures.Focus);
  QFile song(QString::fromStdString((folder / "Music_BG.mp3").string()));
  if (song.open(QIODevice::ReadOnly)) document.song = song.readAll();
  return document;
}

QString CharactersGbkLacks(const QString&) {
  return {};
}

// ShowFilesOf joins each message and its title with '|', so a '|' inside either would read back as
// a different split. One problem is reported however many messages hold it.
std::vector<SaveProblem> SaveProblems(const ShowDocument& document) {
  std::vector<SaveProblem> problems;
  for (const ButtonMessage& message : document.messages) {
    if (message.message.contains('|') || message.title.contains('|')) {
      problems.push_back({"MsgBox.txt", QStringLiteral("A message holds |.")});
      break;
    }
  }
  return problems;
}

// Builds every file of the show in memory: the three texts encoded with CR LF, the pictures as
// they are, and Music_BG.mp3 only when a song is set, so a show without a song writes no empty
// song file.
std::vector<ShowFileBytes> ShowFilesOf(const ShowDocument& document) {
  QString config =
      QString("[Love]\nName=%1\n[Color]\nColor=%2\n[Delay]\nSubtitle=%3\nFlicker=%4\nPainting=%5\n")
          .arg(document.name)
          .arg(document.color)
          .arg(document.subtitle_delay)
          .arg(document.flicker_delay)
          .arg(document.painting_delay);
  QString messages;
  for (const ButtonMessage& message : document.messages)
    messages += message.message + "|" + message.title + "\n";
  std::vector<ShowFileBytes> files = {{"Config.ini", CrLf(config)},
                                      {"Subtitle.txt", CrLf(document.subtitle)},
                                      {"MsgBox.txt", CrLf(messages)},
                                      {"MGH_BG.gif", document.background},
                                      {"MGH_Default.bmp", document.normal_picture},
                                      {"MGH_Focus.bmp", document.focus_picture}};
  if (!document.song.isEmpty()) files.push_back({"Music_BG.mp3", document.song});
  return files;
}

// Creates the folder and any missing parents, then writes each file in binary so CR LF and picture
// bytes go out unchanged. The result reports it saved, with no error and no note.
SaveResult WriteShowCopy(const ShowDocument& document, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const ShowFileBytes& file : ShowFilesOf(document)) {
    std::ofstream out(folder / file.name, std::ios::binary);
    out.write(file.bytes.constData(), file.bytes.size());
  }
  return {true, {}, {}};
}

// An existing folder is first renamed to the same path with "-backup" added, after any earlier
// backup of that name is removed, so only the last previous version is kept. The backup path
// returned is empty when there was no folder.
SaveResult SaveShow(const ShowDocument& document, const std::filesystem::path& folder) {
  std::filesystem::path backup;
  if (std::filesystem::exists(folder)) {
    backup = folder.string() + "-backup";
    std::filesystem::remove_all(backup);
    std::filesystem::rename(folder, backup);
  }
  SaveResult result = WriteShowCopy(document, folder);
  result.backup = backup;
  return result;
}

// The show is written into a folder Default inside the destination chosen.
SaveResult ExportForUsbStick(const ShowDocument& document, const std::filesystem::path&,
                             const std::filesystem::path& destination) {
  return WriteShowCopy(document, destination / "Default");
}

}  // namespace heartstage::studio
