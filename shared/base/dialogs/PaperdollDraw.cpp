// The paperdoll's figure: the layer orders, assembling frame 1, and the
// layer under a point.
#include <cstring>

#include "dialogs/PaperdollGump.h"
#include "gumps/ButtonGump.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

// Layers are painted in this order, first to last, so each later layer covers the ones before it;
// GetLayerAt walks an order table backward so that the topmost item is found first.
const int CPaperdollGump::kNormalOrder[kLayers] = {20, 5,  4,  3,  24, 19, 13, 17, 8, 9, 14, 15, 7,
                                                   23, 22, 12, 10, 11, 16, 18, 6,  1, 2, 21, 25};
// This order matches kNormalOrder except that layer 19 is drawn after layers 13, 17, 8, 9, 14 and
// 15 instead of before them, so it covers them.
const int CPaperdollGump::kAlternateOrder[kLayers] = {
    20, 5, 4, 3, 24, 13, 17, 8, 9, 14, 15, 19, 7, 23, 22, 12, 10, 11, 16, 18, 6, 1, 2, 21, 25};

namespace {

constexpr int kBackpackLayer = 21;
constexpr int kDollHairLayer = 11;
constexpr int kDollBeardLayer = 16;
// When this tile flag is set on a hued item, DrawLayer picks the gray variants of the hue span
// handlers, both for the worn item and for the held item's ghost.
constexpr M_DWORD kDollPartialHue = 0x40000;
// Bodies: the two human bodies (and their second forms), the ghost body
// drawn as the first with its own hue and an overlay.
constexpr int kBodyArtOffset = 388;
// The ghost body is drawn as body gump 400 with kGhostHue, and then kGhostOverlayArt is drawn over
// it in the mobile's own hue.
constexpr int kGhostBody = 987;
constexpr int kGhostHue = 1002;
constexpr int kGhostOverlayArt = 50987;
constexpr int kTitleFont = 1;
constexpr int kTitleHue = 902;
constexpr int kTitleWidth = 186;
constexpr int kTitleBottomMargin = 22;
// GetLayerAt skips any item whose animation is below 1 or above this value.
constexpr int kLastAnimation = 65525;

// This value is added to kItemArtBase, or to kSecondBodyArtBase, to pick the art that is worn.
int Animation(CObj* item) {
    return CObjectManager::ItemTile(item->TileIndex()).fieldD;
}

// The entry of the hue table for hue number h.
int PaperdollHueEntry(int hue) {
    // Hue numbers start at one, and the result is kept to 14 bits: hue 1 gives entry 0, and hue
    // 0x4001 gives (0x4000 & 0x3FFF) = 0. Callers pass only nonzero hues.
    return (hue - 1) & 0x3FFF;
}

}  // namespace

// Either slot may be empty. The alternate order is chosen when the layer-13 item's animation is
// 538 or the layer-19 item's animation is 528.
const int* CPaperdollGump::DrawOrder(CObj* const* layers) {
    CObj* shirt = layers[13];
    CObj* neck = layers[19];
    if ((shirt && Animation(shirt) == 538) || (neck && Animation(neck) == 528))
        return kAlternateOrder;
    return kNormalOrder;
}

// This only sets a flag. The figure is rebuilt lazily, on the next DrawContents, or on the next
// HitTest while the doll is open.
void CPaperdollGump::Invalidate() {
    rebuild_ = TRUE;
}

void CPaperdollGump::MarkLayer(int layer) {
    // Any layer of 0 or below becomes -1, so moving between two points that are not on a layer
    // does not cause a rebuild.
    const int marked = layer > 0 ? layer : -1;
    if (marked == hoveredLayer_) return;
    hoveredLayer_ = marked;
    rebuild_ = TRUE;
}

void CPaperdollGump::DrawContents(const RECT& dirty) {
    if (rebuild_) AssembleToBuffer();
    // Frame 0 holds the assembled open doll, and frame 1 holds the minimized art drawn once at
    // construction.
    currentFrame = minimized ? 1 : 0;
    // Buttons serve the open paperdoll only.
    for (CGump* c = firstChild; c; c = c->next)
        if (!c->IsBarkGump()) c->visible = !minimized || c->ServesMinimizedState();
    CGump::DrawContents(dirty);
}

BOOL CPaperdollGump::HitTest(int px, int py) {
    // A paperdoll not drawn yet is hit where it will be drawn.
    if (rebuild_ && !minimized) AssembleToBuffer();
    currentFrame = minimized ? 1 : 0;
    if (px < 0 || py < 0) return FALSE;
    const M_WORD* pixels = FramePixels(currentFrame);
    const int w = FrameWidth(currentFrame), h = FrameHeight(currentFrame);
    if (!pixels || px >= w || py >= h) return FALSE;
    // Only nonzero pixels count as a hit; AssembleToBuffer clears the frame to 0 first, so
    // transparent areas miss. Each row is FramePitch(w) pixels wide.
    return pixels[static_cast<size_t>(py) * FramePitch(w) + px] != 0;
}

void CPaperdollGump::AssembleToBuffer() {
    // The flag is cleared before the early returns, so a doll with no frame or no mobile is not
    // rebuilt again on every draw.
    rebuild_ = FALSE;
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const int w = FrameWidth(0), h = FrameHeight(0);
    std::memset(pixels, 0, static_cast<size_t>(pitch) * h * sizeof(M_WORD));
    const BlitTarget frame(pixels, pitch, w, h);
    DrawGumpArt(CopySpanTransparent, own_ ? kOwnBackground : kOtherBackground, 0, 0, frame);
    // The title is drawn at x 39, at y 264 on the player's own doll and 263 on another's. It is
    // clipped so that it never reaches the bottom kTitleBottomMargin rows.
    FontManager::DrawstringBuf(39, own_ ? 264 : 263, kTitleFont, kTitleHue, title_, kTitleWidth,
                               frame.Clipped(RECT{0, 0, w, h - kTitleBottomMargin}), 0, 0, FALSE);
    CMobile* mobile = Mobile();
    // Without a mobile, only the background and the title stay in the frame.
    if (!mobile) return;
    DrawGumpArt(CopySpanTransparent, kProfileArt, kProfileX, kProfileY, frame);
    int bodyGump = 0;
    DrawBody(mobile, frame, &bodyGump);
    const int* order = DrawOrder(mobile->equippedItem);
    for (int i = 0; i < kLayers; ++i) DrawLayer(mobile->equippedItem, order[i], bodyGump, frame);
    mobile->Invalidate();
}

// This writes 400 or 401 for the human bodies and 0 for any other body. For example, objectType
// 402 gives 400, which draws art 400 − 388 = 12.
void CPaperdollGump::DrawBody(CMobile* mobile, const BlitTarget& frame, int* bodyGump) {
    int hue = mobile->hue;
    switch (mobile->objectType) {
        case 400:
        case 402:
            *bodyGump = 400;
            break;
        case 401:
        case 403:
            *bodyGump = 401;
            break;
        case kGhostBody:
            *bodyGump = 400;
            hue = kGhostHue;
            break;
        default:
            // Another body: only its layer-21 item is shown.
            *bodyGump = 0;
            return;
    }
    SpanHandler handler = CopySpanTransparent;
    // A hue of 0 is copied plainly. Otherwise DrawHue is set before the hue handler that reads it.
    if (hue != 0) {
        DrawHue = PaperdollHueEntry(hue);
        handler = HueSpanTransparent;
    }
    DrawGumpArt(handler, *bodyGump - kBodyArtOffset, kFigureX, kFigureY, frame);
    if (mobile->objectType == kGhostBody) {
        handler = CopySpanTransparent;
        if (mobile->hue != 0) {
            DrawHue = PaperdollHueEntry(mobile->hue);
            handler = HueSpanTransparent;
        }
        DrawGumpArt(handler, kGhostOverlayArt, kFigureX, kFigureY, frame);
    }
}

void CPaperdollGump::DrawLayer(CObj* const* layers, int layer, int bodyGump,
                               const BlitTarget& frame) {
    // A body that is not human wears nothing visible but its backpack.
    if (bodyGump == 0 && layer != kBackpackLayer) return;
    CObj* item = layers[layer];
    // An item that is covered falls through to the ghost check, just as an empty layer does.
    if (item && !IsLayerCovered(layer, layers)) {
        const int animation = Animation(item);
        int art = kItemArtBase + animation;
        // The second-body art is used only when it exists, meaning its width is above 0; otherwise
        // the common art is drawn.
        if (bodyGump == 401 && GumpArtWidth(kSecondBodyArtBase + animation) > 0)
            art = kSecondBodyArtBase + animation;
        SpanHandler handler = CopySpanTransparent;
        if (item->hue != 0) {
            DrawHue = PaperdollHueEntry(item->hue);
            handler = (item->GetTileFlags() & kDollPartialHue) ? HueGraySpanTransparent
                                                               : HueSpanTransparent;
        }
        DrawGumpArt(handler, art, kFigureX, kFigureY, frame);
        return;
    }
    // The held item's ghost where it would be worn.
    if (layer != hoveredLayer_ || !CObjectManager::holdingItem) return;
    const HeldObject& held = CObjectManager::held;
    const int art = kItemArtBase + CObjectManager::ItemTile(held.graphic + held.increment).fieldD;
    SpanHandler handler = BlendSpan50;
    if (held.hue != 0) {
        DrawHue = PaperdollHueEntry(held.hue);
        handler = (held.tileFlags & kDollPartialHue) ? HueGrayBlendSpanTransparent
                                                     : HueBlendSpanTransparent;
    }
    DrawGumpArt(handler, art, kFigureX, kFigureY, frame);
}

int CPaperdollGump::GetLayerAt(int px, int py, BOOL includeLayer21) {
    if (minimized) return -1;
    const int fx = px - kFigureX, fy = py - kFigureY;
    if (fx < 0 || fy < 0) return -1;
    // This always uses kAlternateOrder, whatever DrawOrder picked. It never hits hair or beard,
    // and it hits the backpack only when includeLayer21 is set.
    for (int i = kLayers - 1; i >= 0; --i) {
        const int layer = kAlternateOrder[i];
        if (layer == kDollHairLayer || layer == kDollBeardLayer) continue;
        if (layer == kBackpackLayer && !includeLayer21) continue;
        CObj* item = ItemOn(layer);
        if (!item) continue;
        const int animation = Animation(item);
        if (animation < 1 || animation > kLastAnimation) continue;
        // The test uses the common item art, in figure coordinates, even when a second-body
        // variant is the one drawn.
        if (GumpArtHitTest(kItemArtBase + animation, fx, fy)) return layer;
    }
    return -1;
}
