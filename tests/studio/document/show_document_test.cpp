/*
 * Checks that a ShowDocument loaded from a show folder, changed and saved, reads back the same
 * both through LoadShow and through the show's own reader ReadShowFolderAt, byte for byte where
 * the file layout matters. Each test works in its own TestFolder, mostly on a copy of the sample
 * show, so the sample itself is only read. Saving goes through SaveShow into an existing folder or
 * WriteShowCopy into a new one. SaveProblems and CharactersGbkLacks are tested alone and as the
 * reason a save is refused with the folder left as it was. Loading is also tried on folders with
 * missing files, surplus message lines and texts in UTF-8 or UTF-16.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <string>

#include "folder_snapshot.h"
#include "show/assets.h"
#include "show/settings.h"
#include "show/stage_rules.h"
#include "studio/document/show_document.h"
#include "studio/document/show_writer.h"
#include "test_folder.h"

namespace heartstage::studio {
namespace {

namespace fs = std::filesystem;
using heartstage::testing::TestFolder;
using testing::CopyOfSample;
using testing::ReadWhole;
using testing::SnapshotOf;

// The sample show folder comes from a build-time definition; tests copy it rather than write into
// it.
const fs::path kSample = HEARTSTAGE_SAMPLE_SHOW;

// Turns Qt bytes into a std::string so they compare directly with what ReadWhole returns.
std::string Bytes(const QByteArray& bytes) {
  return bytes.toStdString();
}

// Every field changed, with Chinese where a person writes it.
ShowDocument EveryFieldChanged() {
  ShowDocument document = LoadShow(kSample);
  document.name = QStringLiteral("小雨 Rain");
  document.color = 0x00FF8040;
  document.subtitle_delay = 7;
  document.flicker_delay = 150;
  document.painting_delay = 25;
  document.subtitle = QStringLiteral("第一行\n second line\n\n最后");
  for (int i = 0; i < kButtonCount; ++i) {
    document.messages[static_cast<std::size_t>(i)] = {QStringLiteral("消息 %1").arg(i + 1),
                                                      QStringLiteral("标题 %1").arg(i + 1)};
  }
  // The length is given explicitly: 6 + 1 + 3 + 1 + 10 = 21 characters.
  document.background = QByteArray("GIF89a new background", 21);
  // The explicit length of 21 (13 letters, the NUL, 7 letters) keeps the embedded NUL byte;
  // without it the const char* constructor would stop at the NUL and drop "picture".
  document.normal_picture = QByteArray("BM new normal\0picture", 21);
  document.focus_picture = QByteArray("BM new focus picture");
  document.song = QByteArray("ID3 new song");
  return document;
}

TEST(ShowDocumentTest, EveryChangedFieldIsWhatTheShowReadsAfterSaving) {
  const TestFolder folder;
  const fs::path show = CopyOfSample(folder.Path());
  const ShowDocument document = EveryFieldChanged();
  const SaveResult result = SaveShow(document, show);
  ASSERT_TRUE(result.saved) << result.error.toStdString();

  // Sections come in the order Love, Color, Delay, with CRLF line ends and a blank line between
  // sections. The colour is written as a decimal number: 0x00FF8040 is 255·65536 + 128·256 + 64 =
  // 16744512.
  EXPECT_EQ(ReadWhole(show / "Config.ini"),
            "[Love]\r\nName=\xD0\xA1\xD3\xEA Rain\r\n\r\n[Color]\r\nColor=16744512\r\n\r\n"
            "[Delay]\r\nSubtitle=7\r\nFlicker=150\r\nPainting=25\r\n");
  // The document's "\n" line breaks become "\r\n" on disk, and the empty third line survives as
  // two CRLFs in a row.
  EXPECT_EQ(ReadWhole(show / "Subtitle.txt"),
            "\xB5\xDA\xD2\xBB\xD0\xD0\r\n second line\r\n\r\n\xD7\xEE\xBA\xF3");

  const ShowFolderContent content = ReadShowFolderAt(show.string());
  EXPECT_EQ(content.ShowTexts.Name, "\xD0\xA1\xD3\xEA Rain");
  EXPECT_EQ(content.ShowTexts.Color, 0x00FF8040);
  EXPECT_EQ(content.Delays.Subtitle, 7);
  EXPECT_EQ(content.Delays.Flicker, 150);
  EXPECT_EQ(content.Delays.Painting, 25);
  // The show's reader yields thirty message entries even though the document holds them as pairs.
  ASSERT_EQ(content.Messages.size(), 30u);
  for (int i = 1; i <= kButtonCount; ++i) {
    // Buttons are numbered from 1 while the document's messages start at 0, so button i carries
    // the text built from arg(i) for index i - 1.
    const MessageBoxTexts texts = MessageForButton(content.Messages, i);
    EXPECT_EQ(texts.message, "\xCF\xFB\xCF\xA2 " + std::to_string(i)) << "button " << i;
    EXPECT_EQ(texts.title, "\xB1\xEA\xCC\xE2 " + std::to_string(i)) << "button " << i;
  }
  // The show's reader holds pictures as ByteBuffer, so the document's QByteArray is copied into
  // one for comparison.
  const auto buffer = [](const QByteArray& bytes) { return ByteBuffer(bytes.begin(), bytes.end()); };
  EXPECT_EQ(content.Pictures.Background, buffer(document.background));
  EXPECT_EQ(content.Pictures.Normal, buffer(document.normal_picture));
  EXPECT_EQ(content.Pictures.Focus, buffer(document.focus_picture));
  EXPECT_EQ(ReadWhole(show / "Music_BG.mp3"), Bytes(document.song));

  // Loading what was saved gives back a document equal in every field, including the extra lines
  // and raw pictures.
  EXPECT_EQ(LoadShow(show), document);
}

TEST(ShowDocumentTest, TheSampleSavedUnchangedReadsAsBefore) {
  const TestFolder folder;
  const fs::path show = CopyOfSample(folder.Path());
  const ShowDocument document = LoadShow(show);
  ASSERT_TRUE(SaveShow(document, show).saved);

  const ShowFolderContent before = ReadShowFolderAt(kSample.string());
  const ShowFolderContent after = ReadShowFolderAt(show.string());
  // Settings and kSettings are indexed alike, so a mismatch is reported under the setting's key.
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    EXPECT_EQ(after.Settings[i].text, before.Settings[i].text) << kSettings[i].key;
  }
  EXPECT_EQ(after.ShowTexts.Subtitle, before.ShowTexts.Subtitle);
  // The sample's settings are laid out as the studio writes them.
  EXPECT_EQ(ReadWhole(show / "Config.ini"), ReadWhole(kSample / "Config.ini"));
  for (int i = 1; i <= kButtonCount; ++i) {
    EXPECT_EQ(MessageForButton(after.Messages, i).message, MessageForButton(before.Messages, i).message) << i;
    EXPECT_EQ(MessageForButton(after.Messages, i).title, MessageForButton(before.Messages, i).title) << i;
  }
  EXPECT_EQ(after.Pictures.Background, before.Pictures.Background);
  EXPECT_EQ(after.Pictures.Normal, before.Pictures.Normal);
  EXPECT_EQ(after.Pictures.Focus, before.Pictures.Focus);
  EXPECT_EQ(ReadWhole(show / "Music_BG.mp3"), ReadWhole(kSample / "Music_BG.mp3"));
  EXPECT_EQ(LoadShow(show), document);
}

TEST(ShowDocumentTest, AShowWithoutFilesLoadsAsTheShowPlaysIt) {
  const TestFolder folder;
  // Only MsgBox.txt exists: the first line has a bar, the second is empty and the third has no
  // bar. Lines after the third are missing altogether.
  folder.Write("show/MsgBox.txt", "A|a\r\n\r\nonly message\r\n");
  const ShowDocument document = LoadShow(folder.Path() / "show");
  EXPECT_EQ(document.name, QStringLiteral("未导入姓名"));
  EXPECT_EQ(document.color, 255);
  // Without Config.ini, every setting takes the value the show uses by default: colour 255 and
  // delays 10, 200 and 300.
  EXPECT_EQ(document.subtitle_delay, 10);
  EXPECT_EQ(document.flicker_delay, 200);
  EXPECT_EQ(document.painting_delay, 300);
  const ButtonMessage fallback{QStringLiteral("祝天下人有情人终成眷属！！"), QStringLiteral("Love")};
  EXPECT_EQ(document.messages[0], (ButtonMessage{"A", "a"}));
  EXPECT_EQ(document.messages[1], fallback);  // an empty line
  // A line without a bar is all message and an empty title, unlike an empty line, which falls back
  // entirely.
  EXPECT_EQ(document.messages[2], (ButtonMessage{"only message", ""}));
  EXPECT_EQ(document.messages[29], fallback);  // no line at all
  EXPECT_TRUE(document.song.isEmpty());
}

TEST(ShowDocumentTest, LinesAfterTheThirtiethAreKeptAsTheyWere) {
  const TestFolder folder;
  std::string lines;
  // Thirty-two lines "m1|t" to "m32|t"; the thirty-third line added below starts with non-ASCII
  // bytes and holds two bars.
  for (int i = 1; i <= 32; ++i) lines += "m" + std::to_string(i) + "|t\r\n";
  folder.Write("show/MsgBox.txt", lines + "\xC4\xE3\xBA\xC3 | x|y\r\n");
  const ShowDocument document = LoadShow(folder.Path() / "show");
  // The first thirty lines become the buttons' messages, and everything after them is kept whole,
  // bars included, as extra_message_lines.
  EXPECT_EQ(document.extra_message_lines, (QStringList{"m31|t", "m32|t", QStringLiteral("你好 | x|y")}));
  const SaveResult copy = WriteShowCopy(document, folder.Path() / "copy");
  ASSERT_TRUE(copy.saved) << copy.error.toStdString();
  // Written back, the thirty messages and the extra lines reproduce the original file byte for
  // byte.
  EXPECT_EQ(ReadWhole(folder.Path() / "copy" / "MsgBox.txt"), lines + "\xC4\xE3\xBA\xC3 | x|y\r\n");
}

// Texts an editor saved as something else than GBK are read as the words the person wrote.
TEST(ShowDocumentTest, TextsInOtherEncodingsLoadAsTheirWordsAndSaveAsGbk) {
  const TestFolder folder;
  folder.Write("show/Subtitle.txt", QStringLiteral("第一行\r\n最后").toStdString());  // UTF-8
  const QString messages = QStringLiteral("\uFEFF你好|标题\r\n");
  // The UTF-16 text is written in the machine's byte order with its byte-order mark, two bytes per
  // code unit.
  folder.Write("show/MsgBox.txt", std::string(reinterpret_cast<const char*>(messages.utf16()),
                                              static_cast<std::size_t>(messages.size()) * 2));  // UTF-16
  folder.Write("show/Config.ini", QStringLiteral("[Love]\r\nName=小雨\r\n").toStdString());
  const ShowDocument document = LoadShow(folder.Path() / "show");
  EXPECT_EQ(document.subtitle, QStringLiteral("第一行\n最后"));
  EXPECT_EQ(document.messages[0], (ButtonMessage{QStringLiteral("你好"), QStringLiteral("标题")}));
  EXPECT_EQ(document.name, QStringLiteral("小雨"));

  const SaveResult result = SaveShow(document, folder.Path() / "show");
  ASSERT_TRUE(result.saved) << result.error.toStdString();
  EXPECT_EQ(ReadWhole(folder.Path() / "show" / "Subtitle.txt"),
            "\xB5\xDA\xD2\xBB\xD0\xD0\r\n\xD7\xEE\xBA\xF3");
  // The first line's expected bytes are 4 + 1 + 4 + 2 = 11 long, which is why only the first 11
  // bytes are compared.
  EXPECT_EQ(ReadWhole(folder.Path() / "show" / "MsgBox.txt").substr(0, 11),
            "\xC4\xE3\xBA\xC3|\xB1\xEA\xCC\xE2\r\n");
  EXPECT_EQ(ReadShowFolderAt((folder.Path() / "show").string()).ShowTexts.Name, "\xD0\xA1\xD3\xEA");
}

// The settings reader takes blanks and one pair of quotes off a value: a name that has them is written so
// that it gets them back.
TEST(ShowDocumentTest, NamesWithBlanksAndQuotesComeBackAsTheyWere) {
  const TestFolder folder;
  const QString names[] = {
      "  padded  ", "\"quoted\"", "'single'", "\tTab", "a\"b", "\"", "", "x", QStringLiteral(" 小雨 ")};
  int n = 0;
  for (const QString& name : names) {
    // Each name starts from a default document and goes to its own folder copy0, copy1 and so on,
    // so no earlier save can affect a later one.
    ShowDocument document;
    document.name = name;
    const fs::path copy = folder.Path() / ("copy" + std::to_string(n++));
    ASSERT_TRUE(WriteShowCopy(document, copy).saved);
    EXPECT_EQ(LoadShow(copy).name, name) << name.toStdString();
  }
}

TEST(SaveProblemsTest, CharactersGbkLacksAreNamedOnceInOrder) {
  // Each character GBK cannot hold is named once, in the order it first appears. é and 中 are not
  // named because GBK holds them.
  EXPECT_EQ(CharactersGbkLacks(QStringLiteral("a😀b♫c😀♫é中")), QStringLiteral("😀♫"));
  // When every character fits, the result is a null QString rather than an empty one.
  EXPECT_EQ(CharactersGbkLacks(QStringLiteral("中文、ＡＢＣ…—“”")), QString());
}

TEST(SaveProblemsTest, RefusedTextsNameTheirFileAndLineAndTheFolderIsUntouched) {
  struct Case {
    const char* what;
    void (*change)(ShowDocument&);
    std::string file;
    std::vector<QString> said;
  } const cases[] = {
      {"emoji in the name",
       [](ShowDocument& d) { d.name = QStringLiteral("Rain 😀"); },
       "Config.ini",
       {QStringLiteral("😀")}},
      {"note in the subtitle",
       [](ShowDocument& d) { d.subtitle = QStringLiteral("one\nla ♫ la ♫\nthree"); },
       "Subtitle.txt",
       {QStringLiteral("♫"), "Subtitle.txt line 2"}},
      {"bar in a title",
       [](ShowDocument& d) { d.messages[4].title = "a|b"; },
       "MsgBox.txt",
       {"heart button 5", "|"}},
      {"bar in a message",
       [](ShowDocument& d) { d.messages[0].message = "a|b"; },
       "MsgBox.txt",
       {"heart button 1"}},
      {"line break in a message",
       [](ShowDocument& d) { d.messages[2].message = "a\nb"; },
       "MsgBox.txt",
       {"heart button 3"}},
      {"line break in the name", [](ShowDocument& d) { d.name = "a\r\nb"; }, "Config.ini", {"line break"}},
  };
  // Each case must give exactly one problem, naming its file and the given words. Button numbers
  // in the words are counted from 1, so messages[4] is "heart button 5".
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const TestFolder folder;
    const fs::path show = CopyOfSample(folder.Path());
    ShowDocument document = LoadShow(show);
    test.change(document);
    const std::vector<SaveProblem> problems = SaveProblems(document);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, test.file);
    for (const QString& said : test.said)
      EXPECT_TRUE(problems[0].what.contains(said)) << problems[0].what.toStdString();

    const auto before = SnapshotOf(folder.Path());
    const SaveResult result = SaveShow(document, show);
    EXPECT_FALSE(result.saved);
    for (const QString& said : test.said)
      EXPECT_TRUE(result.error.contains(said)) << result.error.toStdString();
    // A refused save leaves the whole test folder, not just the show, unchanged.
    EXPECT_EQ(SnapshotOf(folder.Path()), before);
    EXPECT_FALSE(WriteShowCopy(document, folder.Path() / "copy").saved);
    // A refused copy does not even create its target folder.
    EXPECT_FALSE(fs::exists(folder.Path() / "copy"));
  }
}

TEST(SaveProblemsTest, EmptyMessageAndTitleIsFineAndShowsTheDefault) {
  ShowDocument document;
  // Both texts empty is allowed: it is written as an empty line and read back as "".
  document.messages[3] = {"", ""};
  EXPECT_TRUE(SaveProblems(document).empty());
  const TestFolder folder;
  ASSERT_TRUE(WriteShowCopy(document, folder.Path() / "copy").saved);
  const ShowFolderContent content = ReadShowFolderAt((folder.Path() / "copy").string());
  EXPECT_EQ(content.Messages.at(3), "");
  // The fourth button, at index 3, then shows the default message, just as an empty line in the
  // file does.
  EXPECT_EQ(MessageForButton(content.Messages, 4).message, kDefaultMessage);
}

}  // namespace
}  // namespace heartstage::studio
