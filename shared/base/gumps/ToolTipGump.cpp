/*
 * Builds a tool-tip box for a Unicode text: the nine frame pieces 3000-3008 must have exact sizes,
 * the text is measured in the tool-tip font, the frame is laid around a text area 2 pixels larger
 * than the text, and the text is drawn there outlined. Make keeps the finished picture in a Look
 * so that an unchanged tip is copied instead of measured and drawn again. Every tip links itself
 * at the top level with PutInGump(nullptr), and deletes itself on a right button release or when
 * the mouse moves away.
 */
#include "gumps/ToolTipGump.h"

#include <algorithm>
#include <vector>

#include "TWReport.h"
#include "config/Config.h"
#include "resources/GumpArt.h"
#include "resources/ResourceSettings.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"

namespace {

struct PieceSize {
    int width;
    int height;
};
// 3000 top-left, 3001 top, 3002 top-right, 3003 left, 3004 centre, 3005 right,
// 3006 bottom-left, 3007 bottom, 3008 bottom-right.
constexpr PieceSize kPieceSizes[ToolTipGump::FRAME_PIECES] = {
    {4, 4}, {245, 4}, {4, 4}, {4, 244}, {240, 240}, {4, 244}, {4, 4}, {245, 4}, {4, 4},
};
// How much the wrap width grows on each try in MeasureText.
constexpr int kWidthStep = 16;
// No tool-tip grows wider than this, whatever its text.
constexpr int kMaxWrapWidth = 4096;
// The colour OutlinePixels is given for the outline around the text.
constexpr M_WORD kOutlineColour = 1;

int art(int piece) {
    return ToolTipGump::FRAME_ART_FIRST + piece;
}

}  // namespace

BOOL ToolTipGump::HasFrameArt() {
    for (int i = 0; i < FRAME_PIECES; ++i) {
        int w = 0, h = 0;
        GetGumpArtSize(art(i), &w, &h);
        // Any piece missing or of another size fails the check, since DrawFrame tiles by these
        // fixed sizes rather than the art's own.
        if (w != kPieceSizes[i].width || h != kPieceSizes[i].height) return FALSE;
    }
    return TRUE;
}

int ToolTipGump::GetFont() {
    return ToolTipFont;
}

void ToolTipGump::MeasureText(const M_WORD* text, int* wrapWidth, int* wrappedHeight) {
    int width = 0;
    // The start is the widest word found from any character on; an empty text leaves it 0.
    for (const M_WORD* p = text; *p; ++p) width = std::max(width, UnicodeGetWordWidth(p));
    int measuredWidth = 0, height = 0, baseline = 0;
    for (;;) {
        UnicodeCalcInfo(text, width, &measuredWidth, &height, &baseline);
        // An empty text has no height: nothing to weigh the width against.
        if (height <= 0) break;
        // The ratio is taken in whole numbers, so the box stops at twice as
        // wide as it is tall.
        if (static_cast<double>(width / height) > 1.6 || width >= kMaxWrapWidth) break;
        // With a height that stays 30, a widest word of 40 grows 40, 56, 72: 40/30 and 56/30 give
        // 1, 72/30 gives 2, which passes 1.6, so 72 is kept.
        width += kWidthStep;
    }
    *wrapWidth = width;
    *wrappedHeight = height;
}

ToolTipGump::ToolTipGump(int xIn, int yIn, const M_WORD* text)
    : CGump(xIn, yIn, nullptr, nullptr, 1, 0, 0) {
    if (!HasFrameArt()) {
        // A data file never ends the program: the tip stays empty.
        TWReport::error("ToolTipGump::ToolTipGump: Gump Tooltip art is wrong size!\n");
        visible = FALSE;
        // The tip is still linked so that the drawing pass can close it like any other.
        PutInGump(nullptr);
        return;
    }
    const int savedFont = UnicodeGetCurrentFont();
    // MeasureText and DrawText use the current Unicode font, so it is switched for the build and
    // restored at the end.
    UnicodeSetCurrentFont(GetFont());
    int wrapWidth = 0, wrappedHeight = 0;
    static const M_WORD kEmpty[1] = {0};
    MeasureText(text ? text : kEmpty, &wrapWidth, &wrappedHeight);
    textWidth = wrapWidth + 2;
    textHeight = wrappedHeight + 2;
    // The text area starts right after the 4-pixel frame edge; the frame adds INSET on each side.
    innerLeft = innerTop = textX = textY = INSET;
    width = textWidth + 2 * INSET;
    height = textHeight + 2 * INSET;
    pitch = FramePitch(width);
    DrawFrame();
    if (text) DrawText(text);
    UnicodeSetCurrentFont(savedFont);
    PutInGump(nullptr);
}

namespace {

bool SameLook(const ToolTipGump::Look& look, const M_WORD* text) {
    if (look.text.empty() || look.font != ToolTipGump::GetFont() ||
        look.colour != ToolTipTextColor || look.wide != resource_settings::Display565())
        return false;
    // look.text ends in its terminator, so a shorter text meets a mismatch at its own 0 before
    // being read past its end, and a full match means equal length.
    for (size_t i = 0; i < look.text.size(); ++i)
        if (look.text[i] != text[i]) return false;  // stops at text's terminator
    return true;
}

}  // namespace

ToolTipGump* ToolTipGump::Make(int xIn, int yIn, const M_WORD* text, Look& look) {
    static const M_WORD kEmpty[1] = {0};
    if (!text) text = kEmpty;
    if (SameLook(look, text)) return new ToolTipGump(xIn, yIn, look);
    auto* tip = new ToolTipGump(xIn, yIn, text);
    // Cleared before storing, so a tip that fails below leaves look empty and the next call builds
    // again.
    look.Forget();
    const M_WORD* pixels = tip->FramePixels(0);
    // An invisible tip (wrong frame art) or one without pixels is never kept.
    if (!tip->visible || !pixels) return tip;
    const M_WORD* end = text;
    while (*end) ++end;
    look.text.assign(text, end + 1);
    look.font = GetFont();
    look.colour = ToolTipTextColor;
    look.wide = resource_settings::Display565();
    look.width = tip->width;
    look.height = tip->height;
    look.textWidth = tip->textWidth;
    look.textHeight = tip->textHeight;
    // The whole frame block, pitch times height, which the Look constructor copies back as is.
    look.pixels.assign(pixels, pixels + static_cast<size_t>(tip->pitch) * tip->height);
    return tip;
}

// Takes no frame art check: a look is only kept from a tip that passed it.
ToolTipGump::ToolTipGump(int xIn, int yIn, const Look& look)
    : CGump(xIn, yIn, nullptr, nullptr, 1, look.width, look.height) {
    textWidth = look.textWidth;
    textHeight = look.textHeight;
    innerLeft = innerTop = textX = textY = INSET;
    pitch = FramePitch(width);
    if (M_WORD* pixels = NewFrameBlock(0, width, height))
        std::copy(look.pixels.begin(), look.pixels.end(), pixels);
    PutInGump(nullptr);
}

void ToolTipGump::DrawFrame() {
    M_WORD* pixels = NewFrameBlock(0, width, height);
    if (!pixels) return;
    const int W = textWidth;
    const int H = textHeight;
    auto draw = [&](int piece, int px, int py, const RECT& clip) {
        DrawGumpPixels(CopySpanTransparent, art(piece), px, py,
                       BlitTarget(pixels, pitch, width, height).Clipped(clip));
    };
    const RECT whole{0, 0, width, height};
    const RECT inner{INSET, INSET, INSET + W, INSET + H};
    // The centre is tiled over the text area and clipped to it, so the last copies are cut at the
    // edges.
    for (int oy = 0; oy < H; oy += kPieceSizes[4].height)
        for (int ox = 0; ox < W; ox += kPieceSizes[4].width) draw(4, INSET + ox, INSET + oy, inner);
    // Edge pieces are clipped only to the bitmap, so the last copy can run into a corner's place;
    // the corners are drawn after, over them.
    for (int ox = 0; ox < W; ox += kPieceSizes[1].width) {
        draw(1, INSET + ox, 0, whole);
        draw(7, INSET + ox, INSET + H, whole);
    }
    for (int oy = 0; oy < H; oy += kPieceSizes[3].height) {
        draw(3, 0, INSET + oy, whole);
        draw(5, INSET + W, INSET + oy, whole);
    }
    draw(0, 0, 0, whole);
    draw(2, INSET + W, 0, whole);
    draw(6, 0, INSET + H, whole);
    draw(8, INSET + W, INSET + H, whole);
}

void ToolTipGump::DrawText(const M_WORD* text) {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const int W = textWidth;
    const int H = textHeight;
    const M_DWORD savedStyle = UnicodeGetStyle();
    UnicodeSetStyle(0);
    std::vector<M_WORD> scratch(static_cast<size_t>(W) * H, 0);
    // Drawn into a zeroed scratch area inset by 1 pixel and wrapped at W - 2, leaving a one-pixel
    // border for the outline.
    UnicodeDrawStringBuf(BlitTarget(scratch.data(), W, W, H).Clipped(RECT{1, 1, W - 1, H - 1}),
                         W - 2, text, 1, 1, static_cast<M_WORD>(ToolTipTextColor), FALSE);
    OutlinePixels(scratch.data(), W, H, kOutlineColour);
    const bool widen = resource_settings::Display565();
    for (int row = 0; row < H; ++row) {
        for (int col = 0; col < W; ++col) {
            const M_WORD p = scratch[static_cast<size_t>(row) * W + col];
            // Zero scratch pixels are skipped so the frame's centre shows through, and text pixels
            // are converted to 5-6-5 when the display uses it.
            if (p)
                pixels[static_cast<size_t>(textY + row) * pitch + textX + col] =
                    widen ? To565(p) : p;
        }
    }
    UnicodeSetStyle(savedStyle);
}

void ToolTipGump::HandleLButtonDown(int, int) {
    BringToFront(this, 1);
}

void ToolTipGump::HandleRButtonUp(int, int) {
    // Nothing may touch the tip after this, since delete this frees it.
    delete this;
}

void ToolTipGump::HandleMouseMoveAway() {
    delete this;
}
