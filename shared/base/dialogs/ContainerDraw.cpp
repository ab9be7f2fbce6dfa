// The container gump's picture: the background art with the contained items
// over it, repainted a rectangle at a time, and the item under a point.
//
// The contents list is drawn from its last element to its first, so that
// the first element ends on top; the hit search walks it from the first.
// Items are composed in 5-5-5; on a 5-6-5 screen they are drawn into a
// scratch image first and converted while they are copied onto the frame
// (the gump art drawer converts its own pixels).
#include <algorithm>
#include <vector>

#include "ProcessFlags.h"
#include "config/Config.h"
#include "dialogs/ContainerGump.h"
#include "gumps/GumpDraw.h"
#include "net/WorldMessageState.h"
#include "resources/GumpArt.h"
#include "resources/ResourceSettings.h"
#include "resources/SkipDraw.h"
#include "resources/SpanHandlers.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

constexpr int kDoubledOffset = 5;
// The art shown for the alternate art set: item art 8487.
constexpr int kCensoredArt = 0x4000 + 8487;
constexpr M_DWORD kTileWearable = 0x400000;
constexpr M_DWORD kTilePartialHue = 0x40000;
// Hair and beard items are worn, never shown in a container.
constexpr int kHairLayer = 11;
constexpr int kBeardLayer = 16;
constexpr int kLastHue = 60000;

// Items worn on the hair and beard layers are neither drawn nor hit.
bool LeftOut(CObj* item) {
    if (item->objectType >= 16384) return false;
    const ItemTileData& tile = CObjectManager::ItemTile(item->TileIndex());
    return (tile.flags & kTileWearable) &&
           (tile.fieldB == kHairLayer || tile.fieldB == kBeardLayer);
}

// The entry of the hue table an item is drawn with (hovered: the hover hue).
int HueIndex(CObj* item, BOOL hovered) {
    if (hovered) return CContainerGump::kHoverHue;
    return item->hue <= kLastHue ? item->hue - 1 : 1;
}

SkipImage ItemArt(CObj* item) {
    if (CensorFlesh && IsObjectInSetD(item)) return GetArtData(kCensoredArt);
    return item->GetArt();
}

int PictureArt(CObj* item) {
    return item->objectType - GUMP_ART_OBJ_BASE;
}

// The scratch image of the 5-6-5 conversion, kept between repaints.
std::vector<M_WORD>& Scratch() {
    static std::vector<M_WORD> scratch;
    return scratch;
}

}  // namespace

RECT CContainerGump::ItemRect(CObj* item) {
    int w = 0, h = 0;
    if (IsPictureLayout()) {
        GetGumpArtSize(PictureArt(item), &w, &h);
    } else {
        const SkipImage art = ItemArt(item);
        w = art.Width();
        h = art.Height();
        if (w > 0 && h > 0 && item->IsDrawnDoubled()) {
            w += kDoubledOffset;
            h += kDoubledOffset;
        }
    }
    if (w <= 0 || h <= 0) return RECT{0, 0, 0, 0};
    return RECT{item->locX, item->locY, item->locX + w, item->locY + h};
}

void CContainerGump::AddToGump(CObj* object) {
    // While the whole contents arrive, the handler repaints once at the end.
    if (!object || worldmsg::containerBatch) return;
    RECT r = ItemRect(object);
    if (RectIsEmpty(r)) return;
    const int w = FrameWidth(0), h = FrameHeight(0);
    r.left = std::clamp<int>(r.left, 0, std::max(w - 1, 0));
    r.top = std::clamp<int>(r.top, 0, std::max(h - 1, 0));
    r.right = std::clamp<int>(r.right, 0, w);
    r.bottom = std::clamp<int>(r.bottom, 0, h);
    NoteRepaint(r);
}

void CContainerGump::ObjectLeft(const RECT& area) {
    if (!worldmsg::containerBatch) NoteRepaint(area);
}

void CContainerGump::NoteRepaint(const RECT& area) {
    if (RectIsEmpty(area)) return;
    if (repaintPending_) {
        UnionRect(pendingArea_, area);
    } else {
        pendingArea_ = area;
        repaintPending_ = TRUE;
    }
}

void CContainerGump::RepaintNoted() {
    if (!repaintPending_) return;
    repaintPending_ = FALSE;
    AddContents(pendingArea_);
}

void CContainerGump::AddContents(const RECT& area) {
    // While the whole contents arrive (the old ones leaving first), the
    // handler repaints once at the end.
    if (closing_ || g_quitFlag || worldmsg::containerBatch) return;
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const int w = FrameWidth(0), h = FrameHeight(0);
    RECT r = RECT{0, 0, w, h};
    if (backgroundArt_ != kTallPictureArt) IntersectRect(area, RECT{0, 0, w, h}, &r);
    if (RectIsEmpty(r) || r.left >= r.right || r.top >= r.bottom) return;
    for (int row = r.top; row < r.bottom; ++row)
        std::fill_n(pixels + static_cast<size_t>(row) * pitch + r.left, r.right - r.left, 0);
    DrawGumpArt(CopySpanTransparent, backgroundArt_, 0, topOffset_,
                BlitTarget(pixels, pitch, w, h).Clipped(r));
    PaintItems(r, pixels);
}

void CContainerGump::PaintItems(const RECT& r, M_WORD* pixels) {
    CDynamicObj* container = Container();
    if (!container || !container->IsContainer()) return;
    CObj* last = static_cast<CContainerObj*>(container)->lastChild;
    if (!last) return;
    const CDynamicObj* hovered = HoveredItem();
    const bool widen = resource_settings::Display565() && !IsPictureLayout();
    M_WORD* target = pixels;
    if (widen) {
        std::vector<M_WORD>& scratch = Scratch();
        const size_t size = static_cast<size_t>(pitch) * FrameHeight(0);
        if (scratch.size() < size) scratch.resize(size);
        target = scratch.data();
        for (int row = r.top; row < r.bottom; ++row)
            std::fill_n(target + static_cast<size_t>(row) * pitch + r.left, r.right - r.left, 0);
    }
    for (CObj* o = last; o; o = o->worldPrev) DrawItem(o, r, target, o == hovered);
    if (!widen) return;
    for (int row = r.top; row < r.bottom; ++row) {
        const size_t at = static_cast<size_t>(row) * pitch + r.left;
        const M_WORD* from = target + at;
        M_WORD* to = pixels + at;
        for (int i = 0; i < r.right - r.left; ++i)
            if (from[i]) to[i] = To565(from[i]);
    }
}

void CContainerGump::DrawItem(CObj* item, const RECT& r, M_WORD* pixels, BOOL hovered) {
    if (LeftOut(item)) return;
    const BlitTarget target = BlitTarget(pixels, pitch, FrameWidth(0), FrameHeight(0)).Clipped(r);
    const BOOL hued = hovered || item->hue > 0;
    if (IsPictureLayout()) {
        SpanHandler handler = CopySpanTransparent;
        if (hued) {
            DrawHue = HueIndex(item, hovered);
            handler = HueSpanTransparent;
        }
        DrawGumpArt(handler, PictureArt(item), item->locX, item->locY, target);
        return;
    }
    const SkipImage art = ItemArt(item);
    if (!art) return;
    SpanHandler handler = CopySpan;
    if (CensorBlood && IsObjectInSetC(item)) {
        handler = CensoredBloodSpan;
    } else if (hued) {
        handler = !hovered && (item->GetTileFlags() & kTilePartialHue) ? HueGraySpanTransparent
                                                                       : HueSpanTransparent;
    }
    if (hued) DrawHue = HueIndex(item, hovered);
    SkipDrawClipped(handler, art, target, item->locX, item->locY);
    if (item->IsDrawnDoubled())
        SkipDrawClipped(handler, art, target, item->locX + kDoubledOffset,
                        item->locY + kDoubledOffset);
}

CDynamicObj* CContainerGump::GetChildObjectAt(int px, int py) {
    if (px < 0 || py < 0 || px >= width || py >= height) return nullptr;
    CDynamicObj* container = Container();
    if (!container || !container->IsContainer()) return nullptr;
    for (CObj* o = static_cast<CContainerObj*>(container)->firstChild; o; o = o->worldNext) {
        if (LeftOut(o) || !o->IsDynamic()) continue;
        const int ix = px - o->locX, iy = py - o->locY;
        if (IsPictureLayout()) {
            int w = 0, h = 0;
            GetGumpArtSize(PictureArt(o), &w, &h);
            if (ix >= 0 && iy >= 0 && ix < w && iy < h && GumpArtHitTest(PictureArt(o), ix, iy))
                return static_cast<CDynamicObj*>(o);
            continue;
        }
        const SkipImage art = ItemArt(o);
        if (!art) continue;
        if (GetArtPixel(art, ix, iy) ||
            (o->IsDrawnDoubled() && GetArtPixel(art, ix - kDoubledOffset, iy - kDoubledOffset)))
            return static_cast<CDynamicObj*>(o);
    }
    return nullptr;
}
