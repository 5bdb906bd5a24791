// The operands of a command line (the show folder, for heartstage and the studio) as the bytes the program
// was given. A file name need not be text in the locale's encoding (a folder named in Latin-1 on a UTF-8
// system, copied from an old stick), and a parser's decoded strings would turn such bytes into U+FFFD and
// name a folder that is not there.
#pragma once

#include <string>
#include <vector>

namespace heartstage {

// The arguments after the program's name that are no options: before "--", those that do not begin with
// "-" (and "-" itself); after it, all. Meant for command lines whose options take no values.
std::vector<std::string> OperandsOf(int argc, const char* const* argv);

}  // namespace heartstage
