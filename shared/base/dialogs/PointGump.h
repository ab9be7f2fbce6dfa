// PointGump: the arrow the server shows to point the player at a map
// location (message 0xBA through CGumpManager::SetArrow).  It sits over the
// play area at the target's screen place, kept inside the play area, turns
// to one of eight directions from the player towards the target and flashes
// in a hue every eleventh update.  Clicks pass through it to the play area.
#pragma once

#include "TWTypes.h"
#include "gumps/Gump.h"

class PointGump : public CGump {
public:
    // The base gump art of each pointer type; the eight direction arts of a
    // type follow its base.
    static constexpr int NumPointerGumps = 3;
    static const int PointerArt[NumPointerGumps];
    static constexpr int FLASH_PERIOD = 10;
    // The hue-table index a flash draws in.
    static constexpr int FLASH_HUE = 34;

    // A pointer type outside the table is taken as type 0 (logged).
    PointGump(int targetX, int targetY, int pointerType);

    // The art offset (0-7) of the direction of angle (256ths of a turn).
    static int DirectionArt(int angle);

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    // Once a frame: the flash count, the place and the direction's art.
    void UpdateState() override;
    void SetTarget(int x, int y) override;
    BOOL IsDisposable() override { return FALSE; }
    BOOL IsPointGump() override { return TRUE; }
    BOOL OutlivesCloseAll() override { return TRUE; }

    int targetX;
    int targetY;
    int pointerType;
    int flashCounter = 0;
};
