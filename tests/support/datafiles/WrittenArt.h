// Fixture data of the books, the spellbook, the bulletin boards and signs:
// their gump art (a sign, an open book with its page corners, the
// spellbook with its circle tabs, ribbons, minimized picture and the 64
// spell icons, the board with its scroll thumb and line marks, the message
// gump's strip and buttons) and the items that carry them (a book, a
// spellbook and its spells, a board and its messages) for the sample world.
// Shapes, sizes and colours are made up.
#pragma once

#include <utility>
#include <vector>

#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/FontFormats.h"
#include "support/datafiles/SampleWorld.h"

namespace tw::datafiles::written {

// Item graphics.
constexpr M_WORD kBook = 4082;
constexpr M_WORD kSpellbook = 3834;  // a container of spells
constexpr M_WORD kSpell = 7982;      // a spell inside a spellbook (amount = spell + 1)
constexpr M_WORD kBoard = 7774;      // a container of messages
constexpr M_WORD kBoardMessage = 3636;
// The sign's gump art: the gump framework writes a sign's text into the
// area (30, 30)-(270, 170) of this art.
constexpr int kSignArt = 7;

// (gump art id, picture) of every piece the book, spellbook and board
// gumps draw that is theirs alone.
std::vector<std::pair<int, Image>> WrittenGumpArt();
// The parchment strip, its arrows, rule and resize handle that a board
// message shares with the text windows (an installation has them already).
std::vector<std::pair<int, Image>> ParchmentArt();
// Adds them to a "gumpidx.mul"/"gumpart.mul" pair (replacing art of the
// same ids).
void AddWrittenGumpArt(IndexedPair& gumps);
// Adds the items' tile data and static art to the sample world.
void AddWrittenItems(sample::SampleWorld& world);
// A font whose every glyph of 32..126 is `width` pixels wide and `height`
// high, so that line and page breaks fall at known characters.
BitmapFont FixedWidthFont(int width, int height, M_WORD colour);

}  // namespace tw::datafiles::written
