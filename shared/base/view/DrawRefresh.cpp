// Bringing filed items up to date after the server replaced a tile-data
// record or an art item.
#include <vector>

#include "view/DrawManager.h"
#include "view/MapManager.h"
#include "view/Repaint.h"
#include "view/ViewGeometry.h"
#include "world/Obj.h"

void DrawManager::ResortItemsOfTile(int tile) {
    // Re-filing moves items between lists: the walk works on a snapshot and
    // files each item once.
    std::vector<CObj*> found;
    for (auto& row : DrawMapThingie::table)
        for (CDrawItem* head : row)
            for (CDrawItem* item = head; item; item = item->next)
                if (item->inList && item->IsObj() && !item->IsMobile() &&
                    static_cast<CObj*>(item)->TileIndex() == tile)
                    found.push_back(static_cast<CObj*>(item));
    for (CObj* object : found) {
        if (object->inList) object->RemoveFromDrawList();
        object->AddToDrawList();
    }
}

void DrawManager::InvalidateTerrainOfTile(int landId) {
    for (auto& row : DrawMapThingie::table)
        for (CDrawItem* head : row)
            for (CDrawItem* item = head; item; item = item->next) {
                if (!item->IsTerrain() || !item->inList) continue;
                // Land cells keep the place of the view the centre reached
                // them by, which is where the map is read.
                const int land = MapManager::GetLandTile(item->locX, item->locY);
                if ((land & 0x7FFF) != (landId & 0x7FFF)) continue;
                const RECT r = ScreenRectOf(item);
                DirtyRect(&r);
            }
}
