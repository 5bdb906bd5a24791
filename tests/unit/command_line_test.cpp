/*
 * Checks that OperandsOf returns, byte for byte, the arguments after the program's name that are
 * not options. Arguments starting with - are dropped, except a lone - and everything after --.
 */
#include "show/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace heartstage {
namespace {

struct OperandCase {
  const char* what;
  std::vector<std::string> arguments;  // after the program's name
  std::vector<std::string> operands;
};

TEST(OperandsOf, TakesTheOperandsAsTheirBytes) {
  const std::vector<OperandCase> cases = {
      {"none", {}, {}},
      {"a folder", {"my show"}, {"my show"}},
      {"options are left out", {"--version", "show", "-h"}, {"show"}},
      {"after --, a name beginning with -", {"--", "-dash", "--help"}, {"-dash", "--help"}},
      {"a lone - is a name", {"-"}, {"-"}},
      {"bytes that are no UTF-8", {"caf\xe9", "\xff\xfe"}, {"caf\xe9", "\xff\xfe"}},
      {"two folders", {"one", "two"}, {"one", "two"}},
  };
  for (const OperandCase& c : cases) {
    // argv[0] is the program's name, which OperandsOf skips. The pointers stay valid because
    // c.arguments outlives the call.
    std::vector<const char*> argv = {"heartstage"};
    for (const std::string& argument : c.arguments) argv.push_back(argument.c_str());
    EXPECT_EQ(OperandsOf(static_cast<int>(argv.size()), argv.data()), c.operands) << c.what;
  }
}

}  // namespace
}  // namespace heartstage
