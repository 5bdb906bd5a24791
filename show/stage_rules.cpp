#include "show/stage_rules.h"

#include "show/state.h"

namespace heartstage {
namespace {

MessageBoxTexts DefaultMessageBox() {
  return {Text(kDefaultMessage), Text(kDefaultTitle)};
}

MessageBoxTexts MessageOfLine(const Text& line) {
  const std::vector<Text> pieces = SplitText(line, "|");
  if (pieces.size() >= 2) return {pieces[0], pieces[1]};
  // A line without a title ("text", "text|") still says something: its text, with no title. An empty line
  // says nothing, so the button says what buttons without a line say.
  if (pieces.size() == 1) return {pieces[0], Text()};
  return DefaultMessageBox();
}

}  // namespace

MessageBoxTexts MessageForButton(const std::vector<Text>& lines, std::int32_t number) {
  if (number < 1 || static_cast<std::size_t>(number) > lines.size()) return DefaultMessageBox();
  return MessageOfLine(lines[static_cast<std::size_t>(number - 1)]);
}

MessageBoxTexts MessageForButton(std::int32_t number) {
  const ShowList<Text>& messages = ShowData().Messages;
  if (number > messages.Count()) return DefaultMessageBox();
  // A number below 1 is an internal failure, which the list's own check reports.
  return MessageOfLine(messages.At(number));
}

std::int64_t SubtitleScrollSteps(std::int32_t lines, std::int32_t height) {
  return static_cast<std::int64_t>(lines * static_cast<double>(kSubtitleLineHeight) + height);
}

}  // namespace heartstage
