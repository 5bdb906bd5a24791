#include "checker/message_check.h"

#include <algorithm>

#include "checker/show_check.h"
#include "checker/show_files.h"
#include "show/heart_layout.h"
#include "show/stage_rules.h"

namespace heartstage::checker {

void CheckMessages(const std::vector<Text>& messages, bool judge_lines, Report& report) {
  const auto count = static_cast<std::int32_t>(messages.size());
  // Counted from 1, as the buttons are.
  const auto line_of = [&messages](std::int32_t number) -> const Text& {
    return messages[static_cast<std::size_t>(number - 1)];
  };
  report.Section("Heart buttons: what a click shows (MsgBox.txt)");
  for (std::int32_t number = 1; number <= kHeartPointCount; ++number) {
    const MessageBoxTexts texts = MessageForButton(messages, number);
    std::string line = (number < 10 ? " " : "") + std::to_string(number) + "  ";
    const bool from_line = number <= count && !line_of(number).empty();
    line += Quote(Utf8(texts.message), kMessageReportCharacters) + "  titled " + Quote(Utf8(texts.title), 20);
    if (!from_line) line += "  (the default message)";
    report.Line(line);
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
    const std::string which = "MsgBox.txt line " + std::to_string(number);
    if (pieces.empty()) {
      report.Warn(which + " is empty: button " + std::to_string(number) + " shows " +
                      DefaultMessageDescription() + ".",
                  "Write a message there as message|title, or move the later lines up.");
    } else if (pieces.size() == 1) {
      report.Warn(which + ", " + Quote(Utf8(line)) + ", has no title after a \"|\": button " +
                      std::to_string(number) + " shows " + Quote(Utf8(shown.message)) +
                      " with an empty title.",
                  "Write the line as message|title.");
    } else if (pieces[0].empty()) {
      report.Warn(which + ", " + Quote(Utf8(line)) + ", has nothing before its \"|\": button " +
                      std::to_string(number) + " shows an empty message titled " + Quote(Utf8(shown.title)) +
                      ".",
                  "Write the line as message|title.");
    }
  }
  if (last_written > kHeartPointCount) {
    const std::string beyond = last_written == kHeartPointCount + 1
                                   ? "line " + std::to_string(last_written) + " is"
                                   : "lines " + std::to_string(kHeartPointCount + 1) + " to " +
                                         std::to_string(last_written) + " are";
    report.Warn("MsgBox.txt has more than " + std::to_string(kHeartPointCount) +
                    " message lines, but the heart has " + std::to_string(kHeartPointCount) +
                    " buttons: " + beyond + " never shown.",
                "Keep the " + std::to_string(kHeartPointCount) + " messages you want most, one per button.");
  }
}

}  // namespace heartstage::checker
