// The show's text files: what they were saved as, their line ends, characters an editor lost, and --fix,
// which rewrites them as the show reads them and never touches a damaged one.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "checker/fix_files.h"
#include "checker/report.h"
#include "checker/show_files.h"
#include "checker/text_files.h"

namespace heartstage::checker {

void CheckTextFile(const ShowFile& file, Report& report);
bool TextNeedsFix(const ShowFile& file);
// Rewrites one text file as GBK with CR LF line ends, its original kept by `fixer`; a damaged file is left as
// it is. Says what it did.
void FixTextFile(ShowFixer& fixer, const ShowFile& file, std::ostream& out);

// "UTF-8", "GBK", "LF line ends"...: the descriptions of text_files.h in the reader's language.
std::string EncodingWords(TextEncoding encoding);
std::string LineEndWords(LineEnds line_ends);

// The report keys of a text file's warnings: "<file>:encoding", "<file>:damaged".
std::string EncodingKey(const ShowFile& file);
std::string DamageKey(const ShowFile& file);

// The folder the show's files are read from, for ShowFixer.
std::filesystem::path ShowFolderOf(const ShowFile& file);

}  // namespace heartstage::checker
