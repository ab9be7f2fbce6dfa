// A recording double of the owners of what a data-file change touches
// (resources/PatchOwners.h), for a program that runs the resources without
// the world model and the view: the tile-data groups it is handed, the land
// art whose terrain would be redrawn and the static art whose objects would be
// filed again.  It installs itself while it lives.
#pragma once

#include <utility>
#include <vector>

#include "Service.h"
#include "resources/PatchOwners.h"

namespace tw::doubles {

class RecordingPatchOwners final : public PatchOwners {
public:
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
    tw::ScopedService<PatchOwners> installed_{this};
};

}  // namespace tw::doubles
