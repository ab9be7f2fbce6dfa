// Strips of gump art: a vertical strip of any height (a top piece, middle
// pieces repeated below it, and a bottom piece: the list boxes' column) and
// a horizontal row of one piece repeated across.
#pragma once

#include "TWTypes.h"

// Paints into a frame block (u16 width, u16 height, rows of
// FramePitch(width) pixels): art at (0, topY); the bottom piece
// art + middleCount + 1 at height - its height - bottomMargin - 1; between
// them the middle pieces art + 1 to art + middleCount in turn, the first
// starting on the top piece's last row, each below the one before, centred
// when narrower than the top piece, the last one clipped where the bottom
// piece begins.  Nothing is drawn between when art + 1 has no width.  Pixel
// 0 of a piece is transparent.  The second form draws only inside clip (a
// band of the column drawn again).
void DrawArtColumn(int art, int middleCount, M_WORD* bitmap, int topY, int bottomMargin);
void DrawArtColumn(int art, int middleCount, M_WORD* bitmap, int topY, int bottomMargin,
                   const RECT& clip);

// Paints art into a frame block (u16 width, u16 height, rows of
// FramePitch(width) pixels) again and again along the row at y, from startX
// in steps of the art's width while x lies left of clip's right edge; every
// copy is cut at clip, and pixel 0 is transparent.  A start beyond the
// right edge, or an art without width, draws nothing.
void DrawArtRow(int startX, int y, int art, M_WORD* bitmap, const RECT& clip);
