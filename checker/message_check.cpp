/*
 * Lists what each heart button shows when clicked, using the message and title MessageForButton
 * picks from the lines of MsgBox.txt, and marks the buttons that fall back to the default message.
 * Only when `judge_lines` is set does it go on to warn about malformed lines and about too few or
 * too many of them. Every warning gets a key of its own and names kMessageCauses as the file-level
 * causes it may come from.
 */
#include "checker/message_check.h"

#include <algorithm>

#include "checker/show_check.h"
#include "checker/show_files.h"
#include "checker/translate.h"
#include "show/heart_layout.h"
#include "show/stage_rules.h"

namespace heartstage::checker {

namespace {

// A message line looks wrong most often because the show reads the file wrong: with LF line ends it is one
// line, in another encoding other characters. Then the file's fix is the one that counts.
constexpr const char* kMessageCauses = "MsgBox.txt:line-ends,MsgBox.txt:encoding,MsgBox.txt:damaged";

}  // namespace

void CheckMessages(const std::vector<Text>& messages, bool judge_lines, Report& report) {
  const auto count = static_cast<std::int32_t>(messages.size());
  // Counted from 1, as the buttons are.
  const auto line_of = [&messages](std::int32_t number) -> const Text& {
    // Valid only for numbers from 1 to messages.size(); callers check against `count` before
    // calling it.
    return messages[static_cast<std::size_t>(number - 1)];
  };
  report.Section(Say(Check::tr("Heart buttons: what a click shows (MsgBox.txt)")));
  for (std::int32_t number = 1; number <= kHeartPointCount; ++number) {
    const MessageBoxTexts texts = MessageForButton(messages, number);
    const std::string message = Quote(Utf8(texts.message), kMessageReportCharacters);
    const std::string title = Quote(Utf8(texts.title), 20);
    // A button counts as having its own line only when the file reaches that line and the line is
    // not empty. Otherwise its row is marked as the default message.
    const bool from_line = number <= count && !line_of(number).empty();
    // Numbers below 10 get a leading space so the rows line up.
    report.Line((number < 10 ? " " : "") +
                (from_line
                     ? Say(Check::tr("%1  %2  titled %3"), number, message, title)
                     : Say(Check::tr("%1  %2  titled %3  (the default message)"), number, message, title)));
  }
  if (!judge_lines) return;

  // Empty lines at the very end change nothing: their buttons show what buttons without a line show.
  std::int32_t last_written = 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (!line_of(i).empty()) last_written = i;
  }
  for (std::int32_t number = 1; number <= std::min(last_written, kHeartPointCount); ++number) {
    const Text& line = line_of(number);
    const std::vector<Text> pieces = SplitText(line, "|");
    const MessageBoxTexts shown = MessageForButton(messages, number);
    const std::string key = "MsgBox.txt:line-" + std::to_string(number);
    // These three shapes are the only ones warned about: no pieces at all, one piece with no "|",
    // or nothing before the "|".
    if (pieces.empty()) {
      report.Warn(Say(Check::tr("MsgBox.txt line %1 is empty: button %1 shows %2."), number,
                      DefaultMessageDescription()),
                  Say(Check::tr("Write a message there as message|title, or move the later lines up.")), key,
                  kMessageCauses);
    } else if (pieces.size() == 1) {
      report.Warn(
          Say(Check::tr("MsgBox.txt line %1, %2, has no title after a \"|\": button %1 shows %3 with an "
                        "empty title."),
              number, Quote(Utf8(line)), Quote(Utf8(shown.message))),
          Say(Check::tr("Write the line as message|title.")), key, kMessageCauses);
    } else if (pieces[0].empty()) {
      report.Warn(
          Say(Check::tr("MsgBox.txt line %1, %2, has nothing before its \"|\": button %1 shows an empty "
                        "message titled %3."),
              number, Quote(Utf8(line)), Quote(Utf8(shown.title))),
          Say(Check::tr("Write the line as message|title.")), key, kMessageCauses);
    }
  }
  // No warning here when every line is empty (last_written is 0).
  if (last_written > 0 && last_written < kHeartPointCount) {
    std::vector<int> defaulted;
    for (int number = last_written + 1; number <= kHeartPointCount; ++number) defaulted.push_back(number);
    report.Warn(
        Say(Check::tr("MsgBox.txt has messages for only %1 of the heart's %2 buttons: %3 will show %4."),
            last_written, kHeartPointCount, ButtonList(defaulted), DefaultMessageDescription()),
        Say(Check::tr("Write a message|title line for each of the %1 buttons."), kHeartPointCount),
        "MsgBox.txt:too-few", kMessageCauses);
  }
  if (last_written > kHeartPointCount) {
    // Example: one line past the heart's button count gets the singular wording ("line N+1 is
    // never shown"); two or more get a range.
    const std::string beyond =
        last_written == kHeartPointCount + 1
            ? Say(Check::tr("line %1 is never shown"), last_written)
            : Say(Check::tr("lines %1 to %2 are never shown"), kHeartPointCount + 1, last_written);
    report.Warn(Say(Check::tr("MsgBox.txt has more than %1 message lines, but the heart has %1 buttons: %2."),
                    kHeartPointCount, beyond),
                Say(Check::tr("Keep the %1 messages you want most, one per button."), kHeartPointCount),
                "MsgBox.txt:too-many", kMessageCauses);
  }
}

}  // namespace heartstage::checker
