/*
 * Collects a command line's operands as raw bytes, skipping options until "--".
 */
#include "show/command_line.h"

#include <string_view>

namespace heartstage {

std::vector<std::string> OperandsOf(int argc, const char* const* argv) {
  std::vector<std::string> operands;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!options_ended && argument == "--") {
      options_ended = true;
    } else if (options_ended || argument.size() < 2 || argument.front() != '-') {
      operands.emplace_back(argument);
    }
  }
  return operands;
}

}  // namespace heartstage
