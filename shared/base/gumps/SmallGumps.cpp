/*
 * Simple picture gumps. CDumbGump shows a fixed picture in one of three ways. With staticArtMode
 * set, it draws static art straight onto the screen target under the dirty rectangle. Otherwise it
 * shows its own frame, either opaque through CGump or, when translucent, blended over what lies
 * behind. CSignGump draws gump art with optional text in the art's container area. Its hit test
 * counts only nonzero pixels; the left button drags it while held, and a right-button release
 * closes it.
 */
#include "gumps/SmallGumps.h"

#include <algorithm>
#include <vector>

#include "TWReport.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "resources/SkipDraw.h"
#include "resources/SpanHandlers.h"

// The source pixels are packed `width` to a row while frame rows are `pitch` apart, so they are
// copied row by row; gumpArt, when not -1, is then drawn over them.
CDumbGump::CDumbGump(int xIn, int yIn, int, int widthIn, int heightIn, int staticArtIn,
                     const M_WORD* pixels, int gumpArt)
    : CGump(xIn, yIn, nullptr, nullptr, 1, widthIn, heightIn), staticArt(staticArtIn) {
    name = "dumb gump";
    M_WORD* frame = NewFrameBlock(0, width, height);
    if (!frame) return;
    if (pixels)
        for (int row = 0; row < height; ++row)
            std::copy_n(pixels + static_cast<size_t>(row) * width, width,
                        frame + static_cast<size_t>(row) * pitch);
    if (gumpArt != -1)
        DrawGumpPixels(CopySpan, gumpArt, 0, 0, BlitTarget(frame, pitch, width, height));
}

void CDumbGump::DrawContents(const RECT& dirty) {
    if (!visible) return;
    const RECT screen = ScreenRect();
    if (staticArtMode) {
        // The static art of the weather and the pictures, drawn where the
        // gump is.
        const GumpDrawTarget& target = CGumpManager::drawTarget;
        const SkipImage art = GetArtData(staticArt);
        if (!target.active() || !art) return;
        // The area is the gump's screen rectangle, sized by the art rather than the gump, cut to
        // the dirty rectangle and to the target; nothing is drawn when it is empty.
        const RECT r{std::max({screen.left, dirty.left, 0}), std::max({screen.top, dirty.top, 0}),
                     std::min({screen.left + art.Width(), dirty.right, target.width}),
                     std::min({screen.top + art.Height(), dirty.bottom, target.height})};
        if (RectIsEmpty(r)) return;
        const int w = r.right - r.left, h = r.bottom - r.top;
        // The target's pixels under the area are copied out, the art is drawn into that copy and
        // the copy is written back. The offset places the art's corner: with screen.left -10 and
        // r.left 0, the art starts at -10, so its first 10 columns are clipped away.
        std::vector<M_WORD> area(static_cast<size_t>(w) * h);
        for (int row = 0; row < h; ++row)
            std::copy_n(target.pixels + target.Index(r.left, r.top + row), w,
                        area.data() + static_cast<size_t>(row) * w);
        SkipDrawClipped(CopySpanTransparent, art, BlitTarget(area.data(), w, w, h),
                        screen.left - r.left, screen.top - r.top);
        for (int row = 0; row < h; ++row)
            std::copy_n(area.data() + static_cast<size_t>(row) * w, w,
                        target.pixels + target.Index(r.left, r.top + row));
        return;
    }
    if (!translucent) {
        CGump::DrawContents(dirty);
        return;
    }
    // Three quarters picture, one quarter what lies behind.
    const GumpDrawTarget& target = CGumpManager::drawTarget;
    const M_WORD* frame = FramePixels(0);
    if (!target.active() || !frame) return;
    // The same cut as above, but by the gump's own rectangle. The frame is read at (r.left -
    // screen.left, row - screen.top), so a gump partly off screen blends only its visible part.
    const RECT r{std::max({screen.left, dirty.left, 0}), std::max({screen.top, dirty.top, 0}),
                 std::min({screen.right, dirty.right, target.width}),
                 std::min({screen.bottom, dirty.bottom, target.height})};
    for (int row = r.top; row < r.bottom; ++row)
        Blend75SpanTransparent(
            target.pixels + target.Index(r.left, row),
            frame + static_cast<size_t>(row - screen.top) * pitch + (r.left - screen.left),
            r.right - r.left);
}

CSignGump::CSignGump(int xIn, int yIn, int, int widthIn, int heightIn)
    : CGump(xIn, yIn, nullptr, nullptr, 1, widthIn, heightIn) {
    name = "sign gump";
    NewFrameBlock(0, width, height);
}

// Returns null when the art has no size. When the frame has no pixels, the sign is still returned,
// but blank.
CSignGump* CSignGump::Create(int x, int y, int gumpArt, const char*, const char* text,
                             CObj* owner) {
    int w = 0, h = 0;
    GetGumpArtSize(gumpArt, &w, &h);
    if (w <= 0 || h <= 0) {
        TWReport::error("CSignGump: the sign art %d has no size; no sign is shown.\n", gumpArt);
        return nullptr;
    }
    auto* sign = new CSignGump(x, y, 0, w, h);
    sign->owner = owner;
    M_WORD* pixels = sign->FramePixels(0);
    if (!pixels) return sign;
    DrawGumpPixels(CopySpanTransparent, gumpArt, 0, 0, BlitTarget(pixels, sign->pitch, w, h));
    // The container bounds are inclusive, so the text width and the clip rectangle both add 1 to
    // right and bottom; with bounds 10..109 the text is 100 pixels wide.
    if (text) {
        RECT area{0, 0, 0, 0};
        CGumpManager::GetContainerBounds(gumpArt, &area);
        FontManager::DrawstringBuf(
            area.left, area.top, 1, 902, text, area.right - area.left + 1,
            BlitTarget(pixels, sign->pitch, w, h)
                .Clipped(RECT{area.left, area.top, area.right + 1, area.bottom + 1}),
            0, 0, FALSE);
    }
    return sign;
}

// Only nonzero frame pixels count, so clicks on the sign's transparent parts pass through; points
// outside the frame never hit.
BOOL CSignGump::HitTest(int px, int py) {
    const M_WORD* pixels = FramePixels(0);
    if (!pixels || px < 0 || py < 0 || px >= FrameWidth(0) || py >= FrameHeight(0)) return FALSE;
    return pixels[static_cast<size_t>(py) * pitch + px] != 0;
}

// The grab point is kept and `held` set, so a drag moves the sign only after a press on it.
void CSignGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 1);
    held = TRUE;
    grabX = px;
    grabY = py;
}

void CSignGump::HandleLButtonUp(int, int) {
    held = FALSE;
    MouseManager::SetCapture(nullptr);
}

// The capture is released before the gump deletes itself.
void CSignGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CSignGump::HandleMouseDrag(int px, int py) {
    if (!held) return;
    DragMove(px, py);
}
