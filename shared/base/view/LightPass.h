// The light pass's view of the lights that reach a rectangle.  For the
// view's folder only.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "view/LightFile.h"

class CDrawItem;
class CMobile;

// How each kind of light source lowers the three channel levels.
enum class LightColour {
    White,
    SoftWhite,
    Red,
    Orange,
    SoftOrange,
    Yellow,
    SoftYellow,
    Green,
    Blue,
    Violet
};

// The colour of a light carried by an object of that graphic.
LightColour LightColourOf(int graphic);

// One light that reaches the rectangle being repainted.
struct ActiveLight {
    RECT area;  // play-area pixels
    LightMap map;
    LightColour colour;
};

// How many light sources the view shines, from the head of the light-source
// list (the newest first).  A lit street at night shows a few dozen, and
// the list holds every lamp, torch and candle within the player's range; a
// server can send tens of thousands, and each costs every frame and every
// item filed in front of one.  Past this many the oldest give no light.
constexpr int kMaxLightSources = 1024;

// The lights of the light-source list that shine into rect: placed, shown,
// not covered by a floor in front of them, with a light map.
void CollectLights(const RECT& rect, std::vector<ActiveLight>* out);
// While a frame is painted (TRUE until FALSE), its rectangles share one
// collection of the lights: nothing they light moves meanwhile.
void KeepFrameLights(BOOL keep);

// An item filed into or taken out of the cell in front of a light may cover
// or uncover it: its cell is noted, and the light areas of the lights
// behind the noted cells are marked dirty once, before the frame is painted
// (InvalidateCoveredLights), so that filing costs the same however many
// lights there are.
void InvalidateLightsCoveredBy(CDrawItem* item);
void InvalidateCoveredLights();

// Test support: the light sources visited so far by the walks above.
extern long g_lightSourcesVisited;

// Marks dirty the light areas of the light sources a mobile wears.
void InvalidateEquipmentLights(CMobile* mobile);
