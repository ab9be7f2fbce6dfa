// Fixture data of the options window: its gump art (the paper frame, the
// ten tabs, the bottom buttons, the item controls, the scroll bar, the
// word-filter page's pieces) and a sample options layout that puts every
// kind of item on its tabs.  Shapes, sizes, colours and wording are made
// up.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/datafiles/ArtFormats.h"

namespace tw::datafiles::options {

// (gump art id, picture) of every piece the options window draws.
std::vector<std::pair<int, Image>> OptionsGumpArt();
// Adds them to a "gumpidx.mul"/"gumpart.mul" pair (replacing art of the
// same ids).
void AddOptionsGumpArt(IndexedPair& gumps);
// The lines of the "options" language section.
std::vector<std::u16string> OptionsTexts();

}  // namespace tw::datafiles::options
