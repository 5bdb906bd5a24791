// The stage's rules that are plain data or arithmetic, kept below the stage so that the show checker
// reports by the very rules the stage runs by: what a heart button's click shows, how many steps the
// subtitle scrolls, the fonts of the subtitle and of the name, and the size of a heart button.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "show/text.h"

namespace heartstage {

// "祝天下人有情人终成眷属！！" titled "Love", in GBK: shown for a button beyond the last message line.
inline constexpr std::string_view kDefaultMessage =
    "\xD7\xA3\xCC\xEC\xCF\xC2\xC8\xCB\xD3\xD0\xC7\xE9\xC8\xCB\xD6\xD5\xB3\xC9\xBE\xEC\xCA\xF4\xA3\xA1\xA3"
    "\xA1";
inline constexpr std::string_view kDefaultTitle = "Love";

struct MessageBoxTexts {
  Text message;
  Text title;
};

// What a click on the heart button numbered `number` shows, from `lines`, the lines of MsgBox.txt.
MessageBoxTexts MessageForButton(const std::vector<Text>& lines, std::int32_t number);

// The same from the Messages of the show state.
MessageBoxTexts MessageForButton(std::int32_t number);

// Pixels allowed for one line of the subtitle.
inline constexpr int kSubtitleLineHeight = 21;

// The number of one-pixel steps of the scroll for a subtitle of `lines` lines on a screen `height` high.
std::int64_t SubtitleScrollSteps(std::int32_t lines, std::int32_t height);

// A font as the stage asks for it; the platform resolves the face.
struct FontRule {
  std::string_view face;
  std::int32_t pixel_height = 12;
  std::int32_t weight = 400;  // 700 is bold
};

inline constexpr FontRule kSubtitleFont{"宋体", 16, 700};
inline constexpr FontRule kNameLabelFont{"宋体", 14, 700};

// The size of every heart button.
inline constexpr int kHeartButtonSize = 100;

}  // namespace heartstage
