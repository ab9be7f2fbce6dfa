// The item pictures that the shop, the bill and the pickers draw into their
// frames: the static art of an item graphic, hued the way those lists hue
// (hue 0 plain, hues up to 60000 through entry hue - 1, higher ones through
// entry 1), converted to 5-6-5 on a 5-6-5 screen.
#pragma once

#include "TWTypes.h"
#include "resources/BlitTarget.h"

// The size of the graphic's static art; FALSE (0 x 0) when it has none.
BOOL ItemArtSize(int graphic, int* width, int* height);
// Draws the art with its top-left corner at (x, y) of the target, clipped.
// partialHue hues only its grey pixels.
void DrawItemArt(const BlitTarget& target, int graphic, int hue, int x, int y,
                 BOOL partialHue = FALSE);
