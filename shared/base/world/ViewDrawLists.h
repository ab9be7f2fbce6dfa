// What the world model asks of the world view's draw lists.
//
// The view sits above the world: it draws the objects and keeps the sorted
// draw lists of the map cells, the draw items' view state, the table of
// mobiles that play an action animation and the circle of transparency's
// see-through list.  Where an object tells the view that it changed (it
// entered a cell, its tile changed) or asks it something (the top item of a
// cell, the item under a point), it goes through this interface.  The other
// concerns the world asks of the view have their own interfaces: the map
// (ViewMap.h), the light (ViewLight.h) and the play area (ViewPlayArea.h).
// The view implements it (ViewForWorld, view/ViewServices.h) and
// InstallView installs it; tests install recording doubles.  The
// operations keep the names of the view's own functions.
#pragma once

#include "Service.h"
#include "TWTypes.h"

struct CCircleTransEntry;
class CDrawItem;
class CMobile;
class CTexTerr;
struct TerrainLocation;

class ViewDrawLists {
public:
    static constexpr const char* kServiceName = "ViewDrawLists";
    // The installed implementation.
    static ViewDrawLists& Get() { return tw::Service<ViewDrawLists>::Get(); }
    virtual ~ViewDrawLists() = default;

    // Files an item into, or takes it out of, the sorted list of its cell
    // (locX, locY), keeping inList.  A mobile's forms also play its footstep
    // sound, and take out only a listed mobile.
    virtual void AddToDrawList(CDrawItem* item) = 0;
    virtual void RemoveFromDrawList(CDrawItem* item) = 0;
    virtual void AddMobileToDrawList(CMobile* mobile) = 0;
    virtual void RemoveMobileFromDrawList(CMobile* mobile) = 0;
    // Marks the item's screen rectangle dirty.
    virtual void Invalidate(CDrawItem* item) = 0;
    // Set up a land cell taken from a pool.
    virtual void SetTileAndLocation(CDrawItem* item, int tile, const TerrainLocation* where) = 0;
    virtual void CalcNormals(CTexTerr* cell, const signed char* corners) = 0;

    // The top draw item of a cell, the one drawn last; the items below it
    // follow through each item's prev link.
    virtual CDrawItem* GetTopItemAt(int x, int y) = 0;
    // The topmost item whose visible pixels cover a play-area point, or null;
    // land is left out with skipTerrain.
    virtual CDrawItem* GetItemAtScreenPoint(int x, int y, BOOL skipTerrain) = 0;
    // Files again every non-mobile object of that item tile (its tile record
    // changed); marks dirty every land cell drawn with that land art.
    virtual void ResortItemsOfTile(int itemId) = 0;
    virtual void InvalidateTerrainOfTile(int landId) = 0;
    // Recomputes the roof cut-away limits round the player.
    virtual void UpdateRoofCut() = 0;
    // While the roof cut-away's height cut is on, land counts as height 0
    // for the ground height.
    virtual BOOL IsHeightCut() = 0;

    // The table of mobiles that play an action animation (20 entries):
    // emptied, entered (nothing when full or present), left; the last
    // answers non-zero when the mobile was deleted as a result.
    virtual void ClearMobileAnimations() = 0;
    virtual void StartMobileAnimation(CMobile* mobile) = 0;
    virtual int StopMobileAnimation(CMobile* mobile) = 0;

    // The circle of transparency's see-through list: the entry of an item,
    // or null; dropping the entry of an item that is being destroyed.
    virtual CCircleTransEntry* FindEntry(const CDrawItem* item) = 0;
    virtual void RemoveEntry(CCircleTransEntry* entry) = 0;
};
