// The view's side of the interfaces that lower modules declare for what they
// must ask of it.  InstallView installs them all, in main's start-up order
// before any service starts; a test installs the one it needs with
// tw::ScopedService.  Each implementation lives for the
// process.
#pragma once

#include "Service.h"
#include "gumps/GumpsToView.h"
#include "world/ViewDrawLists.h"
#include "world/ViewLight.h"
#include "world/ViewMap.h"
#include "world/ViewPlayArea.h"

class ConfigHooks;
class EffectMessages;
class PatchOwners;
class ScreenUpdate;

// The play-area size to the graphic manager, radius and position to the
// circle of transparency.
ConfigHooks& ViewConfigHooks();
// What the resources ask of the view: the per-frame screen update
// (resources/ScreenUpdate.h, UpdateViewScreen), and tile-data patches
// handed on to the world model and changed art to the draw lists
// (resources/PatchOwners.h).
ScreenUpdate& ViewScreenUpdate();
PatchOwners& ViewPatchOwners();
// The per-frame screen update with the death fade (GraphicScreen.cpp).
void UpdateViewScreen();

// What the world model asks of the view: its draw lists with the animation
// table and the circle of transparency's see-through list
// (world/ViewDrawLists.h), the map (world/ViewMap.h), the light
// (world/ViewLight.h) and the play area (world/ViewPlayArea.h).  One object
// answers all four; InstallViewForWorld installs it as each (InstallView
// does), ScopedViewForWorld for one scope.
class ViewForWorld final : public ViewDrawLists,
                           public ViewMap,
                           public ViewLight,
                           public ViewPlayArea {
public:
    // ViewDrawLists
    void AddToDrawList(CDrawItem* item) override;
    void RemoveFromDrawList(CDrawItem* item) override;
    void AddMobileToDrawList(CMobile* mobile) override;
    void RemoveMobileFromDrawList(CMobile* mobile) override;
    void Invalidate(CDrawItem* item) override;
    void SetTileAndLocation(CDrawItem* item, int tile, const TerrainLocation* where) override;
    void CalcNormals(CTexTerr* cell, const signed char* corners) override;
    CDrawItem* GetTopItemAt(int x, int y) override;
    CDrawItem* GetItemAtScreenPoint(int x, int y, BOOL skipTerrain) override;
    void ResortItemsOfTile(int itemId) override;
    void InvalidateTerrainOfTile(int landId) override;
    void UpdateRoofCut() override;
    BOOL IsHeightCut() override;
    void ClearMobileAnimations() override;
    void StartMobileAnimation(CMobile* mobile) override;
    int StopMobileAnimation(CMobile* mobile) override;
    CCircleTransEntry* FindEntry(const CDrawItem* item) override;
    void RemoveEntry(CCircleTransEntry* entry) override;

    // ViewMap
    int GetDistance(Coords location, int x, int y) override;
    int GetMapWidth() override;
    void GetLandCornerZ(int x, int y, signed char corners[4]) override;
    int GetLandTile(int x, int y) override;
    int LineOfSight(Coords from, Coords to, int limit) override;
    BOOL CompareCornerDiagonals(const signed char corners[4]) override;
    void SetCenter(int x, int y, int z, int mapNumber) override;
    void ShiftCenter(int dx, int dy, int z) override;
    int GetCenterX() override;
    int GetCenterY() override;
    int GetCenterZ() override;
    int GetMapNumber() override;

    // ViewLight
    void InvalidateObjectLight(CObj* object) override;
    void InvalidateEquipmentLights(CMobile* mobile) override;
    void AddPersonalLight(int change) override;

    // ViewPlayArea
    void InvalidateScreen() override;
    void ScrollView(int dx, int dy) override;
    int GetMobilesOnScreen(CObj** out, int max) override;
    int GetCorpsesOnScreen(CObj** out, int max) override;
    void ForgetPointerObject(const CObj* object) override;
    void ClearCriminalWarning() override;
    void RelinkPathBackPointers() override;
    CGump* MakeDragGump() override;
};
ViewForWorld& ViewForWorldInstance();
void InstallViewForWorld();
using ScopedViewForWorld = tw::ScopedServices<ViewDrawLists, ViewMap, ViewLight, ViewPlayArea>;

// The effect and sequence messages of the network core (Effects.cpp).
EffectMessages& ViewEffectMessages();

// What the gump framework asks of the view (gumps/GumpsToView.h), each
// operation beside its work: the screen invalidation, the scroll reset, the
// mobiles' animation step and help on hover in ViewGumpScreen.cpp, the
// software cursor in MouseCursor.cpp, the effect steps of sequences in
// Effects.cpp.
class ViewGumpServices final : public GumpsToView {
public:
    void InvalidateScreen() override;
    void ResetScroll() override;
    void StepMobileAnimations() override;
    void UpdateHelpHovering() override;

    void LoadCursorArt() override;
    void FreeCursorArt() override;
    void EnableCursor(BOOL on) override;
    void GetCursorSize(int* width, int* height) override;
    void MoveCursor(BOOL takeDisplayLock) override;
    void DrawCursor() override;
    void EraseCursor() override;
    RECT TakeCursorForFrame() override;
    void GetTileUnderPoint(int x, int y, int* cellX, int* cellY) override;

    BOOL PlayEffect(M_DWORD id, int kind, const M_BYTE* bytes, int length) override;
};
// The one instance, which InstallView installs.
GumpsToView& ViewForGumps();
// Test support: help on hover back at its start (state 0, nothing hovered).
void ResetHelpHovering();

// The view's installation: every implementation above.
void InstallView();
