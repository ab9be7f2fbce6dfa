// Fixture data of the container, paperdoll and amount gumps: their gump art
// (a paperdoll background with its buttons, the two human bodies and the
// worn items' paperdoll pictures, the amount gump and its slider) and a few
// carried items for the sample world (a backpack worn on layer 21, a pouch,
// a bottle, a dagger and a stack of gems, with their static art and tile
// data).  Shapes, sizes and colours are made up.
#pragma once

#include <utility>
#include <vector>

#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/SampleWorld.h"

namespace tw::datafiles::dialogs {

// Item graphics.
constexpr M_WORD kBackpack = 3701;  // a container, worn on layer 21; window art 60
constexpr M_WORD kPouch = 3705;     // a container; window art 60
constexpr M_WORD kBottle = 3854;
constexpr M_WORD kDagger = 3921;
constexpr M_WORD kGems = 3885;  // stackable
// The backpack's paperdoll animation number (paperdoll art 50460).
constexpr int kBackpackAnimation = 460;
constexpr int kBackpackLayer = 21;

// (gump art id, picture) of every piece the three gumps draw.
std::vector<std::pair<int, Image>> DialogGumpArt();
// The list art of an edit list (and its rows' background, + 1).
constexpr int kEditListArt = 2490;
// The shop, bill, trade, picker, hue, fighting and profile windows' own
// pieces (ShopTradeArt.cpp); DialogGumpArt includes them.
std::vector<std::pair<int, Image>> ShopTradeGumpArt();
// Pieces those windows share with other screens (the text menu's frame,
// radio boxes and buttons, the text query, the profile's parchment column,
// the edit list's arrows), which the sample installation already draws its
// own way: for the tests' installations only.
std::vector<std::pair<int, Image>> SharedDialogPieceArt();
// Adds them to a "gumpidx.mul"/"gumpart.mul" pair (replacing art of the
// same ids).
void AddDialogGumpArt(IndexedPair& gumps);
// Adds the carried items' static art and tile data to the sample world.  A
// side margin of blank columns on either side of each item's picture keeps
// the pictures apart where they stand edge to edge (the picture menu).
void AddDialogItems(sample::SampleWorld& world, int sideMargin = 0);

}  // namespace tw::datafiles::dialogs
