// Input routing: coordinates along the parent chain, the child hit search,
// the hit test and the gump under a screen point.
#include "FrameBuf.h"
#include "TWReport.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "resources/GumpArt.h"
#include "resources/SkipDraw.h"

// Coordinates along the parent chain, the child hit search and the hit test.
namespace {

// Sums the positions along the chain, and says whether a gump of the chain
// lies in the game area.
bool addChain(CGump* gump, int* x, int* y, const char* caller) {
    bool gameArea = false;
    for (CGump* g = gump; g; g = g->parent) {
        if (!TW_VALIDATE_OBJECT(g)) {
            TWReport::error(
                "%s: either pointer 'pGump' is not valid, or the data it points to is not "
                "valid. breaking out of loop.\n",
                caller);
            break;
        }
        *x += g->x;
        *y += g->y;
        if (g->IsInGameArea()) gameArea = true;
    }
    return gameArea;
}

}  // namespace

void CGump::GumpToScreenCoords(CGump* gump, int* x, int* y) {
    if (!gump) return;
    int dx = 0, dy = 0;
    if (addChain(gump, &dx, &dy, "CGump::GumpToScreenCoords")) {
        dx += g_viewX;
        dy += g_viewY;
    }
    *x += dx;
    *y += dy;
}

void CGump::ScreenToGumpCoords(CGump* gump, int* x, int* y) {
    if (!gump) return;
    int dx = 0, dy = 0;
    if (addChain(gump, &dx, &dy, "CGump::ScreenToGumpCoords")) {
        dx += g_viewX;
        dy += g_viewY;
    }
    *x -= dx;
    *y -= dy;
}

RECT CGump::ScreenRect() {
    int left = 0, top = 0;
    GumpToScreenCoords(this, &left, &top);
    return RECT{left, top, left + DrawWidth(), top + DrawHeight()};
}

CGump* CGump::GetGumpAt(int px, int py, CGump* excluded, int flag) {
    if (!HitTest(px, py)) return nullptr;
    int sx = px, sy = py;
    GumpToScreenCoords(this, &sx, &sy);
    for (CGump* c = firstChild; c; c = c->next) {
        if (!TW_VALIDATE_OBJECT(c)) {
            TWReport::error(
                "CGump::GetGumpAt: either pointer 'pGump' is not valid, or the data it points "
                "to is not valid. returning FALSE.\n");
            return nullptr;
        }
        if (!c->visible || c == excluded) continue;
        // A button serves either the normal or the minimized state.
        if (c->IsButtonGump() && !c->ServesMinimizedState() != !minimized) continue;
        if (c->page != 0 && c->page != page) continue;
        int cx = sx, cy = sy;
        ScreenToGumpCoords(c, &cx, &cy);
        if (c->HitTest(cx, cy)) return c->GetGumpAt(cx, cy, excluded, flag);
    }
    return this;
}

BOOL CGump::HitTest(int px, int py) {
    if (px < 0 || py < 0) return FALSE;
    if (ShowsItemArt()) {
        const int graphic = GetItemArtGraphic();
        if (graphic < 0) return FALSE;
        const SkipImage art = GetArtData(0x4000 + graphic);
        return px < art.Width() && py < art.Height() && GetArtPixel(art, px, py) != 0;
    }
    if (artId < 0) {
        if (px >= DrawWidth() || py >= DrawHeight()) return FALSE;
        if (!UsesPixelHitTest()) return TRUE;
        // The frame's pixel: rows are a pitch apart, and the point must lie
        // inside the block, which may be smaller than the gump and start
        // below its top.
        const M_WORD* pixels = ShownPixels(currentFrame);
        const int blockWidth = FrameWidth(currentFrame);
        const int row = py - frameTop;
        if (!pixels || px >= blockWidth || row < 0 || row >= FrameHeight(currentFrame))
            return FALSE;
        return pixels[static_cast<size_t>(row) * FramePitch(blockWidth) + px] != 0;
    }
    int artWidth = 0, artHeight = 0;
    GetGumpArtSize(artId, &artWidth, &artHeight);
    return px < artWidth && py < artHeight && GumpArtHitTest(artId, px, py) != 0;
}

// The gump under a screen point.
CGump* CGumpManager::GetGumpAt(int x, int y, CGump* excluded, int flag) {
    if (modalGump) {
        // While a question waits, nothing else takes the mouse.
        int gx = x, gy = y;
        CGump::ScreenToGumpCoords(modalGump, &gx, &gy);
        if (!modalGump->HitTest(gx, gy)) return nullptr;
        return modalGump->GetGumpAt(gx, gy, excluded, flag);
    }
    for (CGump* gump = g_gumpList; gump; gump = gump->next) {
        if (!TW_VALIDATE_OBJECT(gump)) {
            TWReport::error(
                "CGumpManager::GetGumpAt: either pointer 'pGump' is not valid, or the data it "
                "points to is not valid. returning NULL.\n");
            return nullptr;
        }
        if (gump == excluded || !gump->visible) continue;
        int gx = x, gy = y;
        CGump::ScreenToGumpCoords(gump, &gx, &gy);
        if (!gump->HitTest(gx, gy)) continue;
        if (flag && gump->IsBarkGump() && !gump->OwnerIsMobileOrCorpse()) continue;
        return gump->GetGumpAt(gx, gy, excluded, flag);
    }
    return nullptr;
}
