// The gump framework's drawing helpers: the frame blocks of a gump, the
// rectangles of the dirty-region walk and the copies of art and frames onto
// the screen (Gump.cpp, GumpArtDraw.cpp).
#pragma once

#include "TWTypes.h"

// One entry of a gump's frame table: a reserved word and the pixel block.
// A block is u16 width, u16 height, then height rows of FramePitch(width)
// 16-bit pixels in the back buffer's pixel format.
struct GumpFrame {
    M_DWORD reserved = 0;
    M_WORD* block = nullptr;
};

// Pixels per row of a frame block: the width rounded up to a multiple of 8.
// Every blit of a frame uses this pitch.
constexpr int FramePitch(int width) {
    return width > 0 ? (width + 7) & ~7 : 0;
}

// Runs draw while the block's header gives its pitch as its width.  The
// 16-bit bitmap routines of the font manager (lines, rectangles) step from
// row to row by the header's width, but a frame's rows lie FramePitch(width)
// pixels apart (the padding columns are never shown).
template <class Draw>
void OnPitchWide(M_WORD* block, Draw draw) {
    const M_WORD width = block[0];
    block[0] = static_cast<M_WORD>(FramePitch(width));
    draw();
    block[0] = width;
}

// Rectangles are (left, top, right, bottom) with right and bottom
// exclusive.  RectsIntersect: the two overlap.  IntersectRect: out = a
// clipped to b (edges of b where a's lie outside it).
BOOL RectsIntersect(const RECT& a, const RECT& b);
void IntersectRect(const RECT& a, const RECT& b, RECT* out);
BOOL RectIsEmpty(const RECT& r);
// Grows r to cover add; a rectangle of all zeros counts as empty.
void UnionRect(RECT& r, const RECT& add);

// Draws gump art with its top-left corner at screen (x, y) into the piece of
// the screen being drawn (CGumpManager::DrawAllGumps), clipped to clip and
// the screen, each row through copy (a span handler).
void DrawArtOnScreen(void (*copy)(M_WORD*, const void*, int), int art, int x, int y,
                     const RECT& clip);

// Copies `rows` rows of `count` pixels, skipping source pixels of 0.
void CopyPixelRows(int rows, int count, M_WORD* destination, const M_WORD* source,
                   int destinationPitch, int sourcePitch);
