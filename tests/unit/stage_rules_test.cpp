/*
 * Tests MessageForButton, which takes the line for a button number counted from one and splits it
 * at the first '|' into message and title, the title ending at any second '|'. An empty line,
 * button 0 or a number past the last line gives the default message and title.
 */
#include "show/stage_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace heartstage {
namespace {

// The checker reports each button's message from the lines it read; the stage shows it from the state.
TEST(MessageForButtonTest, TakesTheMessageAndTitleFromTheButtonsLine) {
  // Button n reads lines[n - 1]: button 1 gives "Hi|Title", button 6 gives "a|b|c".
  const std::vector<Text> lines = {"Hi|Title", "just text", "text|", "", "|no message", "a|b|c"};
  const MessageBoxTexts fallback{Text(kDefaultMessage), Text(kDefaultTitle)};
  struct Case {
    const char* name;
    std::int32_t number;
    MessageBoxTexts expected;
  } const cases[] = {
      {"message and title", 1, {"Hi", "Title"}},
      {"no bar: no title", 2, {"just text", ""}},
      {"bar at the end: no title", 3, {"text", ""}},
      {"empty line: the default", 4, fallback},
      {"nothing before the bar", 5, {"", "no message"}},
      {"a second bar ends the title", 6, {"a", "b"}},
      {"beyond the last line", 7, fallback},
      {"button 0", 0, fallback},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const MessageBoxTexts texts = MessageForButton(lines, test.number);
    EXPECT_EQ(texts.message, test.expected.message);
    EXPECT_EQ(texts.title, test.expected.title);
  }
}

}  // namespace
}  // namespace heartstage
