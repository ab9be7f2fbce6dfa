// The view's side of the interfaces that lower modules declare for what
// they must ask of it: what the world model asks (the draw lists, the map,
// the light, the circle of transparency and the play area), what the
// configuration and the data-file cache tell it, and their installation.
#include "view/ViewServices.h"
#include "Service.h"
#include "config/ConfigHooks.h"
#include "gumps/GumpsToView.h"
#include "gumps/MouseManager.h"
#include "net/EffectMessages.h"
#include "resources/GraphicManager.h"
#include "resources/ResourcesToView.h"
#include "view/CircleTrans.h"
#include "view/DragGump.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/LightPass.h"
#include "view/MapManager.h"
#include "view/PlayAreaState.h"
#include "view/WorldView.h"
#include "world/ObjectManager.h"
#include "world/ViewHooks.h"

void InstallView() {
    tw::Service<ConfigHooks>::Install(&ViewConfigHooks());
    tw::Service<ResourcesToView>::Install(&ViewForResources());
    tw::Service<ViewHooks>::Install(&ViewWorldHooks());
    tw::Service<EffectMessages>::Install(&ViewEffectMessages());
    tw::Service<GumpsToView>::Install(&ViewForGumps());
}

// The view's side of what the world model asks of it (world/ViewHooks.h):
// each operation hands its object to the draw manager, the map manager, the
// light module, the circle of transparency or the play area.
namespace {

class ViewWorldHooksImpl final : public ViewHooks {
public:
    void AddToDrawList(CDrawItem* item) override { DrawManager::AddToDrawList(item); }
    void RemoveFromDrawList(CDrawItem* item) override { DrawManager::RemoveFromDrawList(item); }
    void AddMobileToDrawList(CMobile* mobile) override { DrawManager::AddMobileToDrawList(mobile); }
    void RemoveMobileFromDrawList(CMobile* mobile) override {
        DrawManager::RemoveMobileFromDrawList(mobile);
    }
    void Invalidate(CDrawItem* item) override { DrawManager::Invalidate(item); }
    void SetTileAndLocation(CDrawItem* item, int tile, const TerrainLocation* where) override {
        DrawManager::SetTileAndLocation(item, tile, where);
    }
    void CalcNormals(CTexTerr* cell, const signed char* corners) override {
        DrawManager::CalcNormals(cell, corners);
    }
    CDrawItem* GetTopItemAt(int x, int y) override { return DrawManager::GetTopItemAt(x, y); }
    CDrawItem* GetItemAtScreenPoint(int x, int y, BOOL skipTerrain) override {
        return DrawManager::GetItemAtScreenPoint(x, y, skipTerrain);
    }
    void ResortItemsOfTile(int itemId) override { DrawManager::ResortItemsOfTile(itemId); }
    void InvalidateTerrainOfTile(int landId) override {
        DrawManager::InvalidateTerrainOfTile(landId);
    }
    void UpdateRoofCut() override { DrawManager::UpdateRoofCut(); }
    BOOL IsHeightCut() override { return DrawManager::heightCut; }
    void ClearMobileAnimations() override { ::ClearMobileAnimations(); }
    void StartMobileAnimation(CMobile* mobile) override { ::StartMobileAnimation(mobile); }
    int StopMobileAnimation(CMobile* mobile) override { return ::StopMobileAnimation(mobile); }

    int GetDistance(Coords location, int x, int y) override {
        return MapManager::GetDistance(location, x, y);
    }
    int GetMapWidth() override { return MapManager::GetMapWidth(); }
    void GetLandCornerZ(int x, int y, signed char corners[4]) override {
        MapManager::GetLandCornerZ(x, y, corners);
    }
    int GetLandTile(int x, int y) override { return MapManager::GetLandTile(x, y); }
    int LineOfSight(Coords from, Coords to, int limit) override {
        return MapManager::LineOfSight(from, to, limit);
    }
    BOOL CompareCornerDiagonals(const signed char corners[4]) override {
        return ::CompareCornerDiagonals(corners);
    }
    void SetCenter(int x, int y, int z, int mapNumber) override {
        MapManager::SetCenter(x, y, z, mapNumber);
    }
    void ShiftCenter(int dx, int dy, int z) override { MapManager::ShiftCenter(dx, dy, z); }
    int GetCenterX() override { return MapManager::centerX; }
    int GetCenterY() override { return MapManager::centerY; }
    int GetCenterZ() override { return MapManager::centerZ; }
    int GetMapNumber() override { return MapManager::mapNumber; }

    void InvalidateObjectLight(CObj* object) override { ::InvalidateObjectLight(object); }
    void InvalidateEquipmentLights(CMobile* mobile) override {
        ::InvalidateEquipmentLights(mobile);
    }
    void AddPersonalLight(int change) override { thelightthingie::personalLight += change; }
    void ScrollView(int dx, int dy) override { thelightthingie::ScrollView(dx, dy); }

    CCircleTransEntry* FindEntry(const CDrawItem* item) override {
        return theCircleTrans.FindEntry(item);
    }
    void RemoveEntry(CCircleTransEntry* entry) override { theCircleTrans.RemoveEntry(entry); }

    void InvalidateScreen() override { ::InvalidateScreen(); }
    int GetMobilesOnScreen(CObj** out, int max) override {
        return playarea::MobilesOnScreen(out, max);
    }
    int GetCorpsesOnScreen(CObj** out, int max) override {
        return playarea::CorpsesOnScreen(out, max);
    }
    void ForgetPointerObject(const CObj* object) override { playarea::ForgetPointerObject(object); }
    void ClearCriminalWarning() override { playarea::ClearCriminalWarning(); }
    void RelinkPathBackPointers() override { playarea::ForgetRoute(); }
    CGump* MakeDragGump() override { return new CDragGump(); }
};

}  // namespace

ViewHooks& ViewWorldHooks() {
    static ViewWorldHooksImpl hooks;
    return hooks;
}

// What the configuration keys hand to the screen side.
namespace {

class ViewConfig final : public ConfigHooks {
public:
    void setGameplayWindowPixelWidthAndHeight(int width, int height) override {
        GraphicManager::setGameplayWindowPixelWidthAndHeight(width, height);
    }
    void SetCircleTransRadius(int radius) override { theCircleTrans.SetRadius(radius); }
    void SetCircleTransPosition(int x, int y) override { theCircleTrans.SetPosition(x, y); }
};

}  // namespace

ConfigHooks& ViewConfigHooks() {
    static ViewConfig hooks;
    return hooks;
}

// What the resources ask of the view: the screen update, and where the
// data-file changes go: the tile data to the world model, changed art to the
// draw lists.
namespace {

class ViewResources final : public ResourcesToView {
public:
    void UpdateScreen() override { UpdateViewScreen(); }
    void PatchTileDataGroup(int group, const M_BYTE* records, int length) override {
        CObjectManager::PatchTileDataGroup(group, records, length);
    }
    void InvalidateTerrainOfTile(int landId) override {
        DrawManager::InvalidateTerrainOfTile(landId);
    }
    void ResortItemsOfTile(int itemId) override { DrawManager::ResortItemsOfTile(itemId); }
};

}  // namespace

ResourcesToView& ViewForResources() {
    static ViewResources view;
    return view;
}
