// Fixture art of the radar and the course map: the radar's two backgrounds
// (5010, 160 x 160, and 5011, 120 x 120: a frame round a diamond of the key
// colour where the map shows), the course map's pin (5020), its compass
// (5021), the edit button up and down (5016, 5017), the clear button
// (5018), the nine pieces of its border (5170-5178) and a parchment
// picture (5022) for maps drawn from art.  Shapes and colours are made up.
#pragma once

#include <vector>

#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/SampleWorld.h"

namespace tw::datafiles {

// 5-5-5 grey 1, 1, 1: where a radar background shows the map.
constexpr M_WORD kRadarKey = 1057;
// A rolled map: an item object (tile flag 0x100000), which keeps map pins.
constexpr M_WORD kMapItem = 5355;
// The world picture of "multimap.rle" in the sample: a quarter of the
// world's resolution.
constexpr int kWorldPictureColumns = 1280;
constexpr int kWorldPictureRows = 1024;

// Adds them to a "gumpidx.mul"/"gumpart.mul" pair (replacing art of the
// same ids).
void AddMapGumpArt(IndexedPair& gumps);
// Adds the rolled map's static art and tile data to the sample world.
void AddMapItem(sample::SampleWorld& world);
// The land of a made-up continent round the sample world's corner of the
// map, kWorldPictureColumns x kWorldPictureRows cells, row by row: true
// where there is land.
std::vector<bool> SampleContinent();

}  // namespace tw::datafiles
