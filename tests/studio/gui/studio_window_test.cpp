// The studio's window driven as a person drives it: typing in its fields, clicking the heart, choosing a
// screen, closing it; and what it writes read back with the show's own reader.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/song.h"
#include "show/assets.h"
#include "show/stage_rules.h"
#include "studio/field_panel.h"
#include "studio/heart_picture.h"
#include "studio/miniature.h"
#include "studio/play.h"
#include "studio/studio_window.h"
#include "studio/subtitle_editor.h"

namespace heartstage::studio {
namespace {

namespace fs = std::filesystem;

bool WaitFor(const std::function<bool()>& condition, int timeout_ms = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeout_ms) return false;
    QTest::qWait(20);
  }
  return true;
}

Text Gbk(const QString& text) {
  QStringEncoder encoder("GB18030");
  const QByteArray bytes = encoder(text);
  return bytes.toStdString();
}

// Types `text` into `field`: plain letters as keys, the others committed as a Chinese input method does.
void Type(QWidget* field, const QString& text) {
  for (const QChar character : text) {
    if (character.unicode() < 0x80) {
      QTest::keyClicks(field, QString(character));
    } else {
      QInputMethodEvent committed;
      committed.setCommitString(QString(character));
      QApplication::sendEvent(field, &committed);
    }
  }
}

// Replaces what a line edit or spin box holds by typing, as a person does.
void TypeInto(QWidget* field, const QString& text) {
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  Type(field, text);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A mono 16-bit WAV of `seconds` of a 440 Hz tone.
void WriteTone(const fs::path& path, int seconds) {
  constexpr int kRate = 44100;
  const auto le = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const std::uint32_t data_size = static_cast<std::uint32_t>(seconds) * kRate * 2;
  std::string wav = "RIFF";
  le(wav, 36 + data_size, 4);
  wav += "WAVEfmt ";
  le(wav, 16, 4);
  le(wav, 1, 2);  // PCM
  le(wav, 1, 2);  // mono
  le(wav, kRate, 4);
  le(wav, kRate * 2, 4);
  le(wav, 2, 2);
  le(wav, 16, 2);
  wav += "data";
  le(wav, data_size, 4);
  wav.reserve(wav.size() + data_size);
  for (std::uint32_t i = 0; i < data_size / 2; ++i) {
    const auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / kRate));
    le(wav, static_cast<std::uint16_t>(sample), 2);
  }
  WriteFile(path, wav);
}

// Runs `answer` on the first modal dialog of type T once it is up (a nested event loop is running then).
template <typename T>
void AnswerDialog(std::function<void(T*)> answer) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<T*>(widget);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      poll->stop();
      poll->deleteLater();
      answer(dialog);
      return;
    }
  });
  poll->start(50);
}

// A copy of the sample show in a temporary folder named Default, open in a window.
class StudioWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temporary_.isValid());
    folder_ = fs::path(temporary_.path().toStdString()) / "Default";
    fs::copy(HEARTSTAGE_SAMPLE_SHOW, folder_, fs::copy_options::recursive);
    window_ = std::make_unique<StudioWindow>(folder_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // No window manager gives it the keyboard on the test's screen.
    QApplication::setActiveWindow(window_.get());
  }

  void TearDown() override {
    if (window_) {
      // Closing asks nothing once the changes count as settled.
      window_->setAttribute(Qt::WA_DeleteOnClose, false);
      window_.reset();
    }
  }

  // Waits until the findings of the document as it is now are shown.
  void WaitForFindings() {
    ASSERT_TRUE(WaitFor([this] { return !window_->CheckPending(); }));
  }

  QTemporaryDir temporary_;
  fs::path folder_;
  std::unique_ptr<StudioWindow> window_;
};

TEST_F(StudioWindowTest, WhatIsTypedInEveryFieldIsSavedAsTheShowReadsIt) {
  FieldPanel* fields = window_->Fields();
  const QString name = QStringLiteral("李雷 & Han Meimei");
  TypeInto(fields->NameEdit(), name);

  AnswerDialog<QColorDialog>([](QColorDialog* dialog) {
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog->accept();
  });
  QTest::mouseClick(fields->findChild<QPushButton*>("color"), Qt::LeftButton);

  TypeInto(fields->SubtitleDelay(), "25");
  TypeInto(fields->FlickerDelay(), "350");
  TypeInto(fields->PaintingDelay(), "1200");

  QPlainTextEdit* subtitle = window_->Subtitle()->Editor();
  subtitle->setFocus();
  QTest::keyClick(subtitle, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(subtitle, Qt::Key_Delete);
  const QStringList lines = {QStringLiteral("第一行"), "second line", "", QStringLiteral("最后 the end")};
  for (int i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(subtitle, Qt::Key_Return);
    Type(subtitle, lines[i]);
  }

  window_->Tabs()->setCurrentWidget(window_->Messages());
  QTableWidget* table = window_->Messages()->Table();
  const auto cell_text = [](int row, int column) {
    return column == 0 ? QStringLiteral("消息 %1").arg(row + 1) : QStringLiteral("Title %1").arg(row + 1);
  };
  for (int row = 0; row < kButtonCount; ++row) {
    for (int column = 0; column < 2; ++column) {
      table->setFocus();
      table->setCurrentCell(row, column);
      QTest::keyClick(table, Qt::Key_F2);
      // The editor of the cell: the one on show (those of earlier cells may be waiting to be deleted).
      QLineEdit* editor = nullptr;
      for (QLineEdit* candidate : table->viewport()->findChildren<QLineEdit*>()) {
        if (candidate->isVisible()) editor = candidate;
      }
      ASSERT_NE(editor, nullptr) << "no editor for row " << row << ", column " << column;
      editor->selectAll();
      Type(editor, cell_text(row, column));
      QTest::keyClick(editor, Qt::Key_Return);
    }
  }

  EXPECT_TRUE(window_->Changed());
  EXPECT_TRUE(window_->isWindowModified());
  // Saved at once, before the table takes in the last cell of its own accord: saving takes it in.
  window_->SaveAction()->trigger();
  EXPECT_FALSE(window_->Changed());

  const ShowFolderContent saved = ReadShowFolder(temporary_.path().toStdString());
  EXPECT_EQ(saved.ShowTexts.Name, Gbk(name));
  EXPECT_EQ(saved.ShowTexts.Color, 0x563412);
  EXPECT_EQ(saved.Delays.Subtitle, 25);
  EXPECT_EQ(saved.Delays.Flicker, 350);
  EXPECT_EQ(saved.Delays.Painting, 1200);
  EXPECT_EQ(saved.ShowTexts.Subtitle, Gbk(lines.join("\r\n")));
  for (int button = 1; button <= kButtonCount; ++button) {
    const MessageBoxTexts texts = MessageForButton(saved.Messages, button);
    EXPECT_EQ(texts.message, Gbk(cell_text(button - 1, 0))) << "button " << button;
    EXPECT_EQ(texts.title, Gbk(cell_text(button - 1, 1))) << "button " << button;
  }
}

TEST_F(StudioWindowTest, AHeartButtonAndItsRowChooseEachOther) {
  window_->Tabs()->setCurrentWidget(window_->Messages());
  HeartPicture* heart = window_->Messages()->Heart();
  QTableWidget* table = window_->Messages()->Table();
  for (int button : {7, 16, 30, 1}) {
    QTest::mouseClick(heart, Qt::LeftButton, {}, heart->CentreOf(button));
    EXPECT_EQ(table->currentRow(), button - 1) << "button " << button;
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table->selectionModel()->selectedRows().front().row(), button - 1);
  }
  table->setCurrentCell(11, 0);
  EXPECT_EQ(heart->Chosen(), 12);
  table->setFocus();
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(heart->Chosen(), 13);
}

TEST_F(StudioWindowTest, LinesWiderThanTheChosenScreenAreMarked) {
  QComboBox* screens = window_->ScreenChooser();
  const int narrow = screens->findData(QSize(1366, 768));
  const int wide = screens->findData(QSize(3840, 2160));
  ASSERT_GE(narrow, 0);
  ASSERT_GE(wide, 0);
  screens->setCurrentIndex(narrow);
  // A hundred 16-pixel characters: 1600 pixels, wider than 1366 and far narrower than 3840.
  const QString long_line(100, QChar(0x7231));
  window_->Subtitle()->Editor()->setPlainText("short\n" + long_line + "\nshort again");
  ASSERT_EQ(window_->Subtitle()->WideLines().size(), 1u);
  EXPECT_EQ(window_->Subtitle()->WideLines()[0].line, 2);
  EXPECT_EQ(window_->Subtitle()->WideLines()[0].rows, 2);
  EXPECT_EQ(window_->Subtitle()->Editor()->extraSelections().size(), 1);
  EXPECT_EQ(window_->Subtitle()->Editor()->extraSelections()[0].cursor.blockNumber(), 1);

  screens->setCurrentIndex(wide);
  EXPECT_TRUE(window_->Subtitle()->WideLines().empty());
  EXPECT_TRUE(window_->Subtitle()->Editor()->extraSelections().isEmpty());

  screens->setCurrentIndex(narrow);
  EXPECT_EQ(window_->Subtitle()->WideLines().size(), 1u);
  // The checker says so too, on the tab.
  WaitForFindings();
  EXPECT_TRUE(window_->Tabs()->tabText(0).contains("(")) << window_->Tabs()->tabText(0).toStdString();
}

TEST_F(StudioWindowTest, FindingsAppearBesideTheirFieldAndGoWhenPutRight) {
  FieldPanel* fields = window_->Fields();
  WaitForFindings();
  ASSERT_TRUE(fields->FindingsAt(Place::Name).isEmpty());

  TypeInto(fields->NameEdit(), "");
  WaitForFindings();
  ASSERT_EQ(fields->FindingsAt(Place::Name).size(), 1);
  // What the show will do, without the checker's advice for editing Config.ini by hand: here the field is
  // where it is put right.
  EXPECT_TRUE(fields->FindingsAt(Place::Name).front().contains("centre of the heart"));
  EXPECT_FALSE(fields->FindingsAt(Place::Name).front().contains("Config.ini"));

  TypeInto(fields->PaintingDelay(), "600000");
  WaitForFindings();
  EXPECT_EQ(fields->FindingsAt(Place::PaintingDelay).size(), 1);
  EXPECT_TRUE(fields->FindingsAt(Place::FlickerDelay).isEmpty());

  TypeInto(fields->NameEdit(), "Lily");
  TypeInto(fields->PaintingDelay(), "300");
  WaitForFindings();
  EXPECT_TRUE(fields->FindingsAt(Place::Name).isEmpty());
  EXPECT_TRUE(fields->FindingsAt(Place::PaintingDelay).isEmpty());
}

TEST_F(StudioWindowTest, TheSongIsHeardUntilStoppedAndStopsWhenItIsNoLongerTheSong) {
  FieldPanel* fields = window_->Fields();
  QPushButton* listen = fields->ListenButton();
  ASSERT_TRUE(listen->isEnabled());
  listen->click();
  EXPECT_TRUE(fields->Listening());
  EXPECT_TRUE(WaitFor([] { return platform::SongStartCount() >= 1; }));
  listen->click();
  EXPECT_FALSE(fields->Listening());
  EXPECT_EQ(platform::SongStartCount(), 0);

  // Another show opened ends what was being listened to.
  listen->click();
  ASSERT_TRUE(WaitFor([] { return platform::SongStartCount() >= 1; }));
  const fs::path silent = folder_.parent_path() / "silent";
  fs::copy(folder_, silent, fs::copy_options::recursive);
  fs::remove(silent / "Music_BG.mp3");
  window_->OpenShow(silent);
  EXPECT_FALSE(fields->Listening());
  EXPECT_EQ(platform::SongStartCount(), 0);
  EXPECT_FALSE(listen->isEnabled()) << "a show without a song has nothing to listen to";
}

TEST_F(StudioWindowTest, TheDelaysSayWhatTheyMeanInTime) {
  FieldPanel* fields = window_->Fields();
  window_->ScreenChooser()->setCurrentIndex(window_->ScreenChooser()->findData(QSize(1920, 1080)));
  TypeInto(fields->PaintingDelay(), "100");
  TypeInto(fields->FlickerDelay(), "1000");
  window_->Subtitle()->Editor()->setPlainText("one\ntwo\nthree");
  TypeInto(fields->SubtitleDelay(), "10");
  EXPECT_EQ(fields->MeaningOf(fields->PaintingDelay()), "The heart is painted in 2.9 s.");
  EXPECT_EQ(fields->MeaningOf(fields->FlickerDelay()), "The light goes round the heart in 29.0 s.");
  const double seconds = static_cast<double>(SubtitleScrollSteps(3, 1080)) * 10 / 1000;
  EXPECT_EQ(fields->MeaningOf(fields->SubtitleDelay()),
            QString("The subtitle rolls up in %1 s.").arg(seconds, 0, 'f', 1));
}

TEST_F(StudioWindowTest, TheMiniatureKeepsTheScreensProportions) {
  QComboBox* screens = window_->ScreenChooser();
  for (const QSize size : {QSize(1366, 768), QSize(2560, 1440), QSize(3840, 2160)}) {
    screens->setCurrentIndex(screens->findData(size));
    const QRectF stage = window_->Stage()->StageRect();
    EXPECT_NEAR(stage.width() / stage.height(), double(size.width()) / size.height(), 0.01);
  }
}

TEST_F(StudioWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindow) {
  const QByteArray config_before = [&] {
    QFile file(QString::fromStdString((folder_ / "Config.ini").string()));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }();
  TypeInto(window_->Fields()->NameEdit(), "Someone");

  bool asked = false;
  AnswerDialog<QMessageBox>([&asked](QMessageBox* box) {
    asked = true;
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(asked);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(window_->Changed());

  asked = false;
  AnswerDialog<QMessageBox>([&asked](QMessageBox* box) {
    asked = true;
    box->button(QMessageBox::Discard)->click();
  });
  EXPECT_TRUE(window_->close());
  EXPECT_TRUE(asked);
  QFile file(QString::fromStdString((folder_ / "Config.ini").string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), config_before);
}

TEST(StudioNewShow, AFolderNotThereYetStartsFromTheSampleAndIsWrittenAtTheFirstSave) {
  QTemporaryDir temporary;
  const fs::path folder = fs::path(temporary.path().toStdString()) / "Default";
  StudioWindow window(folder);
  EXPECT_TRUE(window.Changed());
  EXPECT_TRUE(window.windowTitle().contains("Default"));
  const ShowDocument sample = LoadShow(SampleShowFolder());
  ASSERT_FALSE(sample.name.isEmpty());
  EXPECT_EQ(window.Document(), sample);
  EXPECT_FALSE(fs::exists(folder));
  ASSERT_TRUE(window.Save());
  EXPECT_EQ(LoadShow(folder), sample);
}

// Delays the spin boxes could not hold once were shown clamped and could not be put right by typing what was
// shown; now the box shows the file's number, and whatever is typed is saved.
TEST_F(StudioWindowTest, DelaysOfAnySizeAreShownAsTheFileHoldsThem) {
  WriteFile(folder_ / "Config.ini",
            "[Love]\r\nName=Lily\r\n[Color]\r\nColor=255\r\n[Delay]\r\nSubtitle=-5\r\nFlicker=700000\r\n"
            "Painting=2147483647\r\n");
  window_->OpenShow(folder_);
  FieldPanel* fields = window_->Fields();
  EXPECT_EQ(fields->SubtitleDelay()->value(), -5);
  EXPECT_EQ(fields->FlickerDelay()->value(), 700000);
  EXPECT_EQ(fields->PaintingDelay()->value(), 2147483647);

  TypeInto(fields->SubtitleDelay(), "10");
  // What a narrower box would have shown: typed, it is what is saved.
  TypeInto(fields->FlickerDelay(), "600000");
  TypeInto(fields->PaintingDelay(), "0");
  ASSERT_TRUE(window_->Save());
  const ShowFolderContent saved = ReadShowFolder(temporary_.path().toStdString());
  EXPECT_EQ(saved.Delays.Subtitle, 10);
  EXPECT_EQ(saved.Delays.Flicker, 600000);
  EXPECT_EQ(saved.Delays.Painting, 0);
}

TEST_F(StudioWindowTest, ASaveThatFailsSaysWhyOnce) {
  // A file where the show's folder should be: a new show that cannot be written there.
  const fs::path blocked = folder_.parent_path() / "blocked";
  WriteFile(blocked, "not a folder");
  window_->OpenShow(blocked);
  QString said;
  AnswerDialog<QMessageBox>([&said](QMessageBox* box) {
    said = box->text();
    box->accept();
  });
  EXPECT_FALSE(window_->Save());
  EXPECT_EQ(said.count("could not be saved"), 1) << said.toStdString();
  EXPECT_TRUE(said.contains(QString::fromStdString(blocked.string()))) << said.toStdString();
}

// The song is measured and a background converted away from the window's thread: the window answers
// meanwhile, and what they find is shown once they are done.
TEST_F(StudioWindowTest, SongsAndBackgroundsAreWorkedOnBesideTheWindow) {
  FieldPanel* fields = window_->Fields();
  // Just opened: the show's song is being measured.
  window_->OpenShow(folder_);
  EXPECT_EQ(fields->SongFacts(), "Measuring…");
  ASSERT_TRUE(WaitFor([fields] { return !fields->Busy(); }));
  EXPECT_TRUE(fields->SongFacts().startsWith("Plays for ")) << fields->SongFacts().toStdString();

  const QByteArray sample_song = window_->Document().song;
  const fs::path tone = folder_.parent_path() / "tone.wav";
  WriteTone(tone, 3);
  fields->ImportSongFrom(QString::fromStdString(tone.string()));
  EXPECT_TRUE(fields->Busy());
  ASSERT_TRUE(WaitFor([fields] { return !fields->Busy(); }));
  EXPECT_NE(window_->Document().song, sample_song);
  EXPECT_TRUE(fields->SongFacts().startsWith("Plays for ")) << fields->SongFacts().toStdString();

  const fs::path picture = folder_.parent_path() / "picture.png";
  QImage image(640, 480, QImage::Format_RGB32);
  image.fill(QColor(10, 200, 30));
  ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
  fields->ImportBackgroundFrom(QString::fromStdString(picture.string()));
  EXPECT_TRUE(fields->Busy());
  ASSERT_TRUE(WaitFor([fields] { return !fields->Busy(); }));
  EXPECT_TRUE(window_->Document().background.startsWith("GIF8"));
  EXPECT_TRUE(window_->Changed());
  EXPECT_FALSE(QApplication::overrideCursor()) << "the busy cursor stays after the import";
}

TEST_F(StudioWindowTest, ClosingTheWindowStopsASongBeingConverted) {
  // Minutes of sound: its conversion would go on long after the window, were it not stopped.
  const fs::path tone = folder_.parent_path() / "long.wav";
  WriteTone(tone, 300);
  window_->Fields()->ImportSongFrom(QString::fromStdString(tone.string()));
  QTest::qWait(200);
  ASSERT_TRUE(window_->Fields()->Busy());
  window_->setAttribute(Qt::WA_DeleteOnClose, false);
  window_.reset();
  // Only the pool's own bookkeeping may be left once the window is gone.
  EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(2000));
}

// "Play the show" runs a program and says when that program did not end as a show ends.
TEST(ShowPlayerTest, APlayThatFailsSaysSo) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const ShowDocument document = LoadShow(HEARTSTAGE_SAMPLE_SHOW);
  struct Case {
    const char* script;
    const char* said;  // empty: nothing is said
  } const cases[] = {
      // The show folder is given to it, with the show in it.
      {"test -f \"$1/Config.ini\" && test -f \"$1/MsgBox.txt\" || exit 9", ""},
      {"exit 3", "exit status 3"},
      {"exit 64", "exit status 64"},
      {"kill -SEGV $$", "crashed"},
  };
  int number = 0;
  for (const Case& test : cases) {
    const QString program = temporary.filePath(QString("show%1.sh").arg(++number));
    WriteFile(program.toStdString(), std::string("#!/bin/sh\n") + test.script + "\n");
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    UseShowProgram(program);
    ShowPlayer player;
    QSignalSpy ended(&player, &ShowPlayer::Ended);
    QString error;
    ASSERT_TRUE(player.Play(document, error)) << error.toStdString();
    ASSERT_TRUE(ended.wait(10000)) << test.script;
    const QString said = ended.front().front().toString();
    if (*test.said == '\0') {
      EXPECT_TRUE(said.isEmpty()) << test.script << ": " << said.toStdString();
    } else {
      EXPECT_TRUE(said.contains(test.said)) << test.script << ": " << said.toStdString();
    }
    EXPECT_FALSE(player.Playing());
  }
  UseShowProgram({});
}

// A check that ends after the document changed again must not show its findings beside the newer one.
TEST(ShowCheckerTest, OnlyTheLatestDocumentsFindingsAreShown) {
  ShowDocument nameless = LoadShow(HEARTSTAGE_SAMPLE_SHOW);
  nameless.name.clear();
  ShowDocument named = nameless;
  named.name = "Lily";
  const checker::ScreenSize screen{1920, 1080};
  const auto says_name = [](const CheckOutcome& outcome) {
    for (const checker::Warning& warning : outcome.warnings) {
      if (PlaceOfKey(warning.key) == Place::Name) return true;
    }
    return false;
  };
  ASSERT_TRUE(says_name(CheckDocument(nameless, screen)));
  ASSERT_FALSE(says_name(CheckDocument(named, screen)));

  ShowChecker checker;
  std::vector<CheckOutcome> shown;
  QObject::connect(&checker, &ShowChecker::Checked,
                   [&shown](const CheckOutcome& outcome) { shown.push_back(outcome); });
  checker.Schedule(nameless, screen);
  // The debounce time ends and the check of the nameless document starts; then the name is typed.
  while (checker.Pending() && !checker.Checking()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  ASSERT_TRUE(shown.empty()) << "the check ended before the second document came";
  checker.Schedule(named, screen);
  ASSERT_TRUE(WaitFor([&checker] { return !checker.Pending(); }));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(says_name(shown.front()));
}

}  // namespace
}  // namespace heartstage::studio
