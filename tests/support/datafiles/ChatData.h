// Fixture data of the chat windows: their gump art (edge pieces, scroll
// arrows, thumb and track, the buttons, the grip and the minimized icon)
// and the texts of the language section "chat" (the window's labels, the
// system texts of the numbered messages, the command words and the menu's
// prompts).  Shapes, sizes, colours and wording are made up.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/datafiles/ArtFormats.h"

namespace tw::datafiles::chat {

// (gump art id, picture) of every piece the chat windows draw.
std::vector<std::pair<int, Image>> ChatGumpArt();
// Adds them to a "gumpidx.mul"/"gumpart.mul" pair (replacing art of the
// same ids).
void AddChatGumpArt(IndexedPair& gumps);
// Chat strings 0 to 105.
std::vector<std::u16string> ChatTexts();

}  // namespace tw::datafiles::chat
