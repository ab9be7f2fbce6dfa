// A recording double of the owners of what a data-file change touches
// (resources/ResourcesToView.h), for a program that runs the resources without
// the world model and the view: the tile-data groups it is handed, the land
// art whose terrain would be redrawn and the static art whose objects would be
// filed again.  It installs itself while it lives; the screen update goes
// on to what was installed before it.
#pragma once

#include <utility>
#include <vector>

#include "Service.h"
#include "support/doubles/PassOnResourcesToView.h"

namespace tw::doubles {

class RecordingPatchOwners final : public PassOnResourcesToView {
public:
    RecordingPatchOwners() { PassOnTo(installed_.previous()); }

    // Each tile-data group as (group, length of its records).
    std::vector<std::pair<int, int>> tileDataGroups;
    std::vector<int> invalidatedTerrainTiles;
    std::vector<int> resortedItemTiles;

    void PatchTileDataGroup(int group, const M_BYTE*, int length) override {
        tileDataGroups.emplace_back(group, length);
    }
    void InvalidateTerrainOfTile(int landId) override { invalidatedTerrainTiles.push_back(landId); }
    void ResortItemsOfTile(int itemId) override { resortedItemTiles.push_back(itemId); }

private:
    tw::ScopedService<ResourcesToView> installed_{this};
};

}  // namespace tw::doubles
