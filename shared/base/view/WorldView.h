// The world view's screen state that the platform layer, the application and
// the world model touch.  What the world model asks of the view is declared
// in world/ViewDrawLists.h, ViewMap.h, ViewLight.h and ViewPlayArea.h,
// which the view implements (ViewServices.h), the play area's pointer, path walker and lists of
// what is on screen among them (PlayArea.cpp).  The application calls the path step directly.
#pragma once

#include "TWTypes.h"
#include "resources/GraphicManager.h"

class CObj;

// Marks the whole screen dirty and clears the back buffer.
void InvalidateScreen();

// The view offset (g_viewOffsetX, g_viewOffsetY of resources/
// GraphicManager.h): the world-pixel position of the play window's top-left
// pixel.  World pixels less the view offset are play-window pixels.  The
// player sets it as it walks.

// The world view's second full-size 16-bit work buffer, or null while it
// does not exist; AllocateMainBitmap re-creates it at the display size.
inline M_WORD* g_workBuffer = nullptr;

// The dynamic object under the pointer, drawn highlighted (the play area's
// highlighted object), by serial so that it never names a deleted object;
// 0 none.
inline M_DWORD g_onObjSerial = 0;

// The creature under the pointer while the player is at war or picks a
// target (the play area's highlighted mobile), by serial so that it never
// names a deleted mobile; 0 none.  Drawn in its notoriety hue.
inline M_DWORD g_onMobileSerial = 0;

// One step along a path that the player follows (g_pathWalk of
// world/PathManager.h).
void FollowPathStep();

// The view's part of the drawing state (resources/GraphicManager.h), declared
// here beside its bodies.
namespace GraphicManager {
// The screen position of a map cell: sx = (x + C - y) * 22 - view x,
// sy = (x + y) * 22 + 20 - view y, with C the map's column constant.
void WorldToScreen(int x, int y, int* sx, int* sy);
// The play-area gump and the first main menu (start-up), with the main
// bitmap made again between them.
void CreateMainGumps();
}  // namespace GraphicManager

// Clears the two light words that the light repaint and the radar read
// (logout, login confirmation).
void ClearWorldLightLevels();
