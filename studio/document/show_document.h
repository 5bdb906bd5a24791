// A show as the studio edits it: the settings, the texts as the person preparing the show reads and writes
// them, and the bytes of the pictures and the song. Read with the show's own reader; written as the show
// reads it (show_writer.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <filesystem>

namespace heartstage::studio {

inline constexpr int kButtonCount = 30;

// One line of MsgBox.txt: what a click on a heart button shows, and the message box's title.
struct ButtonMessage {
  QString message;
  QString title;
  friend bool operator==(const ButtonMessage&, const ButtonMessage&) = default;
};

struct ShowDocument {
  QString name;                      // [Love] Name
  std::int32_t color = 255;          // [Color] Color, as the show reads it: 0x00BBGGRR
  std::int32_t subtitle_delay = 10;  // [Delay] Subtitle, Flicker and Painting, in milliseconds
  std::int32_t flicker_delay = 200;
  std::int32_t painting_delay = 300;
  QString subtitle;  // Subtitle.txt, its lines separated by '\n' (written with CR LF)
  std::array<ButtonMessage, kButtonCount> messages;  // MsgBox.txt, button 1 first
  QStringList extra_message_lines;  // MsgBox.txt's lines after the 30th: never shown, kept as they were
  QByteArray background;            // MGH_BG.gif
  QByteArray normal_picture;        // MGH_Default.bmp
  QByteArray focus_picture;         // MGH_Focus.bmp
  QByteArray song;                  // Music_BG.mp3; empty for no song
  friend bool operator==(const ShowDocument&, const ShowDocument&) = default;
};

// Reads the show in `folder` (a show folder of any name) with the show's own reader: every setting as the
// show takes it (its default when the file does not give it), every button's message as a click shows it
// (the default message for a button without a line). A text saved in another encoding than GBK (UTF-8,
// UTF-16, Windows-1252) is read as what it is, so the person sees their own words; saving writes it as GBK.
ShowDocument LoadShow(const std::filesystem::path& folder);

}  // namespace heartstage::studio
