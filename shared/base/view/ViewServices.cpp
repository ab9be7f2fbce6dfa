// The view's side of the interfaces that lower modules declare for what
// they must ask of it: what the world model asks (the draw lists with the
// circle of transparency, the map, the light and the play area), what the
// configuration and the data-file cache tell it, and their installation.
#include "view/ViewServices.h"
#include "Service.h"
#include "config/ConfigHooks.h"
#include "gumps/GumpsToView.h"
#include "gumps/MouseManager.h"
#include "net/EffectMessages.h"
#include "resources/GraphicManager.h"
#include "resources/PatchOwners.h"
#include "resources/ScreenUpdate.h"
#include "view/CircleTrans.h"
#include "view/DragGump.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/LightPass.h"
#include "view/MapManager.h"
#include "view/PlayAreaState.h"
#include "view/WorldView.h"
#include "world/ObjectManager.h"

// Each object installed here is a function-local static that lives for the process, so the
// pointers handed to the services stay valid after this returns. The four world-model interfaces
// are installed together through InstallViewForWorld.
void InstallView() {
    tw::Service<ConfigHooks>::Install(&ViewConfigHooks());
    tw::Service<ScreenUpdate>::Install(&ViewScreenUpdate());
    tw::Service<PatchOwners>::Install(&ViewPatchOwners());
    // One ViewForWorld object answers the draw-list, map, light and play-area interfaces, so it is
    // installed as all four in one call.
    InstallViewForWorld();
    tw::Service<EffectMessages>::Install(&ViewEffectMessages());
    tw::Service<GumpsToView>::Install(&ViewForGumps());
}

// The view's side of what the world model asks of it: each operation hands
// its object to the draw manager, the map manager, the light module, the
// circle of transparency or the play area.
void ViewForWorld::AddToDrawList(CDrawItem* item) {
    DrawManager::AddToDrawList(item);
}
void ViewForWorld::RemoveFromDrawList(CDrawItem* item) {
    DrawManager::RemoveFromDrawList(item);
}
void ViewForWorld::AddMobileToDrawList(CMobile* mobile) {
    DrawManager::AddMobileToDrawList(mobile);
}
void ViewForWorld::RemoveMobileFromDrawList(CMobile* mobile) {
    DrawManager::RemoveMobileFromDrawList(mobile);
}
void ViewForWorld::Invalidate(CDrawItem* item) {
    DrawManager::Invalidate(item);
}
void ViewForWorld::SetTileAndLocation(CDrawItem* item, int tile, const TerrainLocation* where) {
    DrawManager::SetTileAndLocation(item, tile, where);
}
void ViewForWorld::CalcNormals(CTexTerr* cell, const signed char* corners) {
    DrawManager::CalcNormals(cell, corners);
}
CDrawItem* ViewForWorld::GetTopItemAt(int x, int y) {
    return DrawManager::GetTopItemAt(x, y);
}
CDrawItem* ViewForWorld::GetItemAtScreenPoint(int x, int y, BOOL skipTerrain) {
    return DrawManager::GetItemAtScreenPoint(x, y, skipTerrain);
}
void ViewForWorld::ResortItemsOfTile(int itemId) {
    DrawManager::ResortItemsOfTile(itemId);
}
void ViewForWorld::InvalidateTerrainOfTile(int landId) {
    DrawManager::InvalidateTerrainOfTile(landId);
}
void ViewForWorld::UpdateRoofCut() {
    DrawManager::UpdateRoofCut();
}
BOOL ViewForWorld::IsHeightCut() {
    // Reads the draw manager's heightCut field directly instead of calling a function on it.
    return DrawManager::heightCut;
}
// The :: prefix is needed here: unqualified, the name would resolve to this member itself and the
// call would recurse. The same holds for the other ::-qualified calls in this class.
void ViewForWorld::ClearMobileAnimations() {
    ::ClearMobileAnimations();
}
void ViewForWorld::StartMobileAnimation(CMobile* mobile) {
    ::StartMobileAnimation(mobile);
}
int ViewForWorld::StopMobileAnimation(CMobile* mobile) {
    return ::StopMobileAnimation(mobile);
}
int ViewForWorld::GetDistance(Coords location, int x, int y) {
    return MapManager::GetDistance(location, x, y);
}
int ViewForWorld::GetMapWidth() {
    return MapManager::GetMapWidth();
}
void ViewForWorld::GetLandCornerZ(int x, int y, signed char corners[4]) {
    MapManager::GetLandCornerZ(x, y, corners);
}
int ViewForWorld::GetLandTile(int x, int y) {
    return MapManager::GetLandTile(x, y);
}
int ViewForWorld::LineOfSight(Coords from, Coords to, int limit) {
    return MapManager::LineOfSight(from, to, limit);
}
// Hands the four corner heights to the free function of the same name; the :: keeps the call from
// recursing into this member.
BOOL ViewForWorld::CompareCornerDiagonals(const signed char corners[4]) {
    return ::CompareCornerDiagonals(corners);
}
void ViewForWorld::SetCenter(int x, int y, int z, int mapNumber) {
    MapManager::SetCenter(x, y, z, mapNumber);
}
void ViewForWorld::ShiftCenter(int dx, int dy, int z) {
    MapManager::ShiftCenter(dx, dy, z);
}
// The centre and map-number getters read the map manager's fields set by SetCenter and
// ShiftCenter. They compute nothing here.
int ViewForWorld::GetCenterX() {
    return MapManager::centerX;
}
int ViewForWorld::GetCenterY() {
    return MapManager::centerY;
}
int ViewForWorld::GetCenterZ() {
    return MapManager::centerZ;
}
int ViewForWorld::GetMapNumber() {
    return MapManager::mapNumber;
}
void ViewForWorld::InvalidateObjectLight(CObj* object) {
    ::InvalidateObjectLight(object);
}
void ViewForWorld::InvalidateEquipmentLights(CMobile* mobile) {
    ::InvalidateEquipmentLights(mobile);
}
// The change is added to the shared personal light with no clamp, so callers pair their changes.
// For example, +2 followed later by -2 brings the light back to where it started.
void ViewForWorld::AddPersonalLight(int change) {
    thelightthingie::personalLight += change;
}
// The circle-of-transparency lookups and removals go to the single global theCircleTrans, which
// the configuration hooks also resize and move.
CCircleTransEntry* ViewForWorld::FindEntry(const CDrawItem* item) {
    return theCircleTrans.FindEntry(item);
}
void ViewForWorld::RemoveEntry(CCircleTransEntry* entry) {
    theCircleTrans.RemoveEntry(entry);
}
void ViewForWorld::InvalidateScreen() {
    ::InvalidateScreen();
}
void ViewForWorld::ScrollView(int dx, int dy) {
    thelightthingie::ScrollView(dx, dy);
}
int ViewForWorld::GetMobilesOnScreen(CObj** out, int max) {
    return playarea::MobilesOnScreen(out, max);
}
int ViewForWorld::GetCorpsesOnScreen(CObj** out, int max) {
    return playarea::CorpsesOnScreen(out, max);
}
void ViewForWorld::ForgetPointerObject(const CObj* object) {
    playarea::ForgetPointerObject(object);
}
void ViewForWorld::ClearCriminalWarning() {
    playarea::ClearCriminalWarning();
}
// Answered by having the play area forget its route through playarea::ForgetRoute.
void ViewForWorld::RelinkPathBackPointers() {
    playarea::ForgetRoute();
}
// A new drag gump is heap-allocated on each call. Nothing here keeps the pointer, so the caller
// holds the only one.
CGump* ViewForWorld::MakeDragGump() {
    return new CDragGump();
}

// A function-local static is built on the first call, and its initialisation is thread-safe under
// C++11. Every caller, including InstallViewForWorld, gets this same object.
ViewForWorld& ViewForWorldInstance() {
    static ViewForWorld instance;
    return instance;
}

// The same object's address is installed under each of the four interfaces. ScopedViewForWorld in
// the header swaps these same four for the length of a test.
void InstallViewForWorld() {
    ViewForWorld& view = ViewForWorldInstance();
    tw::Service<ViewDrawLists>::Install(&view);
    tw::Service<ViewMap>::Install(&view);
    tw::Service<ViewLight>::Install(&view);
    tw::Service<ViewPlayArea>::Install(&view);
}

// What the configuration keys hand to the screen side.
namespace {

// Declared in an unnamed namespace, so it is reachable only through ViewConfigHooks. The width and
// height go to the graphic manager, and the radius and position go to theCircleTrans.
class ViewConfig final : public ConfigHooks {
public:
    void setGameplayWindowPixelWidthAndHeight(int width, int height) override {
        GraphicManager::setGameplayWindowPixelWidthAndHeight(width, height);
    }
    void SetCircleTransRadius(int radius) override { theCircleTrans.SetRadius(radius); }
    void SetCircleTransPosition(int x, int y) override { theCircleTrans.SetPosition(x, y); }
};

}  // namespace

// One instance for the process, built on first use.
ConfigHooks& ViewConfigHooks() {
    static ViewConfig hooks;
    return hooks;
}

// What the resources ask of the view: the screen update, and where the
// data-file changes go: the tile data to the world model, changed art to the
// draw lists.
namespace {

// Each per-frame screen update runs UpdateViewScreen.
class ViewScreen final : public ScreenUpdate {
public:
    void UpdateScreen() override { UpdateViewScreen(); }
};

// Tile-data patches go to the object manager. A changed land id invalidates terrain, and a changed
// item id re-sorts the draw lists; these are the same draw-manager calls that ViewForWorld makes.
class ViewPatches final : public PatchOwners {
public:
    void PatchTileDataGroup(int group, const M_BYTE* records, int length) override {
        CObjectManager::PatchTileDataGroup(group, records, length);
    }
    void InvalidateTerrainOfTile(int landId) override {
        DrawManager::InvalidateTerrainOfTile(landId);
    }
    void ResortItemsOfTile(int itemId) override { DrawManager::ResortItemsOfTile(itemId); }
};

}  // namespace

// A function-local static, so repeated calls return the same object.
ScreenUpdate& ViewScreenUpdate() {
    static ViewScreen screen;
    return screen;
}

// One instance for the process, which InstallView installs as the PatchOwners service.
PatchOwners& ViewPatchOwners() {
    static ViewPatches owners;
    return owners;
}
