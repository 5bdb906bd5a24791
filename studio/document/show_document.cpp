/*
 * Loads a show folder into a ShowDocument for the studio. It reads the folder as the show would,
 * then redoes the settings, subtitle and messages from converted text wherever an editor saved
 * that file in another encoding. Every text is decoded from GB18030 into a QString, and the
 * pictures and song are copied as raw bytes.
 */
#include "studio/document/show_document.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <optional>
#include <string>

#include "checker/text_files.h"
#include "show/assets.h"
#include "show/profile.h"
#include "show/settings.h"
#include "show/stage_rules.h"

namespace heartstage::studio {

namespace {

// The show decodes its texts as GB18030, a superset of GBK.
QString DecodeShowText(std::string_view bytes) {
  QStringDecoder decoder("GB18030");
  return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The text file at `path` in the show's encoding when an editor saved it as something else (UTF-8,
// UTF-16, Windows-1252), so that the person sees their own words; nothing when the show reads it as it is.
std::optional<Text> ConvertedText(const std::filesystem::path& path) {
  const ByteBuffer raw = ReadAssetFile(path.string());
  const std::string_view bytes(reinterpret_cast<const char*>(raw.data()), raw.size());
  const checker::TextEncoding encoding = checker::ClassifyTextEncoding(bytes);
  // When the show reads the file as it is, nothing is returned, so what ReadShowFolderAt already
  // read stands.
  if (!checker::NeedsConversion(encoding)) return std::nullopt;
  std::optional<Text> converted = checker::ConvertToShowText(bytes, encoding);
  // A failed conversion also falls back to the folder's content as read.
  if (!converted) return std::nullopt;
  // The show's text ends at its first zero byte.
  return Text(converted->c_str());
}

}  // namespace

ShowDocument LoadShow(const std::filesystem::path& folder) {
  ShowFolderContent content = ReadShowFolderAt(folder.string());

  if (std::optional<Text> config = ConvertedText(folder / ShowFileName(kConfigFile))) {
    // Every setting is redone from the converted file: a key missing from it takes its default,
    // not the value read before, and from_file says which case held.
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      std::optional<Text> found = FindProfileValue(*config, kSettings[i].section, kSettings[i].key);
      content.Settings[i].from_file = found.has_value();
      content.Settings[i].text = found ? std::move(*found) : ProfileDefault(kSettings[i].default_value);
    }
  }
  if (std::optional<Text> subtitle = ConvertedText(folder / ShowFileName(kSubtitleFile))) {
    content.ShowTexts.Subtitle = std::move(*subtitle);
  }
  if (std::optional<Text> messages = ConvertedText(folder / ShowFileName(kMessagesFile))) {
    // Split on CRLF; MessageForButton picks each button's lines from this list by its number
    // counted from 1.
    content.Messages = SplitText(*messages, kCrLf);
  }

  ShowDocument document;
  document.name = DecodeShowText(content.Of(kNameSetting).text);
  document.color = TextToInt(content.Of(kColorSetting).text);
  document.subtitle_delay = TextToInt(content.Of(kSubtitleDelay).text);
  document.flicker_delay = TextToInt(content.Of(kFlickerDelay).text);
  document.painting_delay = TextToInt(content.Of(kPaintingDelay).text);
  // CRLF becomes LF, so the editor deals in single newlines.
  document.subtitle =
      DecodeShowText(content.ShowTexts.Subtitle).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (int i = 0; i < kButtonCount; ++i) {
    const MessageBoxTexts texts = MessageForButton(content.Messages, i + 1);
    document.messages[static_cast<std::size_t>(i)] = {DecodeShowText(texts.message),
                                                      DecodeShowText(texts.title)};
  }
  // Lines from index kButtonCount on are kept as extra_message_lines in the show's order.
  for (std::size_t i = kButtonCount; i < content.Messages.size(); ++i) {
    document.extra_message_lines.append(DecodeShowText(content.Messages[i]));
  }
  const auto bytes = [](const ByteBuffer& buffer) {
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(buffer.size()));
  };
  document.background = bytes(content.Pictures.Background);
  document.normal_picture = bytes(content.Pictures.Normal);
  document.focus_picture = bytes(content.Pictures.Focus);
  // The song is read straight from the folder, not from the ShowFolderContent.
  document.song = bytes(ReadAssetFile((folder / ShowFileName(kSongFile)).string()));
  return document;
}

}  // namespace heartstage::studio
