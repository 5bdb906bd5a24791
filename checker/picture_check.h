// The stage's pictures: whether the show can decode them, their size, the button pictures' key colour, their
// transparency and fringes, and what an animated background costs on the screen it is measured for; and the
// --fix of a button picture saved with transparency.
#pragma once

#include <ostream>

#include "checker/fix_files.h"
#include "checker/report.h"
#include "checker/show_files.h"

namespace heartstage::checker {

void CheckPicture(const ShowFile& file, const ScreenSize& screen, Report& report);

// Whether --fix has something to do for this file: a button picture whose transparency the show would draw.
bool PictureNeedsFix(const ShowFile& file);

// Turns the transparency of a button picture into the key colour, in a 24-bit BMP, keeping the original
// through `fixer`; says what it did on `out`.
void FixPicture(const ShowFile& file, ShowFixer& fixer, std::ostream& out);

}  // namespace heartstage::checker
