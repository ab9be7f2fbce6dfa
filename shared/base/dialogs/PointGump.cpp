/*
 * Keeps an arrow on screen pointing from the player toward a world place. The constructor sizes
 * the gump and frame 0 from the base pointer art. Each UpdateState moves the gump to the target's
 * screen position, kept inside the play area, and picks a direction art from the angle between
 * player and target. It then redraws frame 0, hued once every FLASH_PERIOD + 1 updates. HitTest
 * always fails, so clicks never reach it.
 */
#include "dialogs/PointGump.h"

#include <algorithm>

#include "TWReport.h"
#include "login/LoginRoad.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "view/MapGump.h"
#include "view/WorldView.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/SeamPlaces.h"

// All three types share base art 4500; the direction arts are that base plus DirectionArt's
// result.
const int PointGump::PointerArt[NumPointerGumps] = {4500, 4500, 4500};

namespace {

int CheckedType(int type) {
    // An out-of-range type is logged and replaced by type 0.
    if (type >= 0 && type < PointGump::NumPointerGumps) return type;
    TWReport::warning("PointGump::PointGump: pointer type %d is not in the table; type 0 used.\n",
                      type);
    return 0;
}

int ArtSize(int art, bool wantWidth) {
    int w = 0, h = 0;
    GetGumpArtSize(art, &w, &h);
    return wantWidth ? w : h;
}

}  // namespace

PointGump::PointGump(int targetXIn, int targetYIn, int type)
    : CGump(0, 0, nullptr, nullptr, 1, 0, 0),
      targetX(targetXIn),
      targetY(targetYIn),
      pointerType(CheckedType(type)) {
    name = "point gump";
    const int base = PointerArt[pointerType];
    width = ArtSize(base, true);
    height = ArtSize(base, false);
    pitch = FramePitch(width);
    if (M_WORD* pixels = NewFrameBlock(0, width, height))
        DrawGumpPixels(CopySpan, base, 0, 0, BlitTarget(pixels, pitch, width, height));
}

int PointGump::DirectionArt(int angle) {
    // Example: angle 0 gives 1, angle 100 gives 4, and angle 224 or more gives 8, which wraps to
    // 0, so results run 0 to 7.
    const int d = angle / 32 + 1;
    return d >= 8 ? 0 : d;
}

void PointGump::SetTarget(int x, int y) {
    targetX = x;
    targetY = y;
}

BOOL PointGump::HitTest(int, int) {
    return FALSE;
}

void PointGump::DrawContents(const RECT& dirty) {
    if (!visible) return;
    CGump::DrawContents(dirty);
}

void PointGump::UpdateState() {
    // The counter resets after passing FLASH_PERIOD, so one update in FLASH_PERIOD + 1 is hued.
    const bool flash = ++flashCounter > FLASH_PERIOD;
    if (flash) flashCounter = 0;

    // The server's place, near a seam, is pointed at on the player's side.
    const SeamPlace target = ViewPlaceOf(targetX, targetY);
    int sx = 0, sy = 0;
    GraphicManager::WorldToScreen(target.x, target.y, &sx, &sy);
    if (CMapGump* map = GraphicManager::pMapGump) {
        int areaX = 0, areaY = 0;
        CGump::GumpToScreenCoords(map, &areaX, &areaY);
        sx += areaX;
        sy += areaY;
        // Kept inside the play area, the far edges first so that a play
        // area narrower than the arrow keeps its left and top.
        sx = std::max(areaX,
                      std::min(sx, areaX + GraphicManager::getGameplayWindowPixelWidth() - width));
        sy = std::max(
            areaY, std::min(sy, areaY + GraphicManager::getGameplayWindowPixelHeight() - height));
    }
    // The position is updated even when there is no player or frame to redraw.
    x = sx;
    y = sy;

    M_WORD* pixels = FramePixels(0);
    CPlayer* player = pPlayerObject;
    if (!pixels || !player) return;
    const int angle = GetDirectionAngle(player->locX, player->locY, target.x, target.y);
    const int art = PointerArt[pointerType] + DirectionArt(angle);
    // Clears the frame before drawing, since direction arts may differ in shape.
    std::fill_n(pixels, static_cast<size_t>(pitch) * height, M_WORD{0});
    const BlitTarget frame(pixels, pitch, width, height);
    if (flash) {
        DrawHue = FLASH_HUE;
        DrawGumpPixels(HueSpan, art, 0, 0, frame);
    } else {
        DrawGumpPixels(CopySpan, art, 0, 0, frame);
    }
}
