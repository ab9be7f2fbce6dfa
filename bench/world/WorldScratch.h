// The scratch folder of bench_world's worlds, with the "tiledata.mul" they
// read: the object manager loads it at each start, so that the items the
// benchmarks place are of the kinds and have the flags the client gives
// them from an installation (containers that hold, worn items, walls that
// stand in the way), and no start logs a missing file.
#pragma once

#include <cstdlib>
#include <string>

#include "BenchScratch.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/WorldFormats.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace tw::bench {

// The graphics the benchmarks place.
constexpr int kFirstPlainItem = 100;  // 50 of them: what lies about in the world
constexpr int kPlainItems = 50;
constexpr int kShirt = 5399;  // worn on layer 5
constexpr int kCap = 5400;    // worn on layer 6
constexpr int kBag = 3701;
constexpr int kWall = 1001;

inline tw::datafiles::TileData WorldTiles() {
    using tw::datafiles::ItemTile;
    constexpr M_DWORD kImpassable = 0x40, kPartialHue = 0x40000, kWearable = 0x400000;
    tw::datafiles::TileData t;
    for (int i = 0; i < kPlainItems; ++i)
        t.items[kFirstPlainItem + i] = ItemTile{0, 1, 0, 0, 0, 0, 0, 1, "item"};
    t.items[kShirt] = ItemTile{kWearable | kPartialHue, 1, 5, 0, 0, 0, 0, 0, "shirt"};
    t.items[kCap] = ItemTile{kWearable, 1, 6, 0, 0, 0, 0, 0, "cap"};
    for (int container :
         {kBag, VENDOR_STOCK_CONTAINER, Y_SORTED_CONTAINER, AMOUNT_SORTED_CONTAINER_A})
        t.items[container] = ItemTile{TILE_CONTAINER, 3, 0, 0, 0, 0, 0, 3, "container"};
    t.items[kWall] = ItemTile{kImpassable, 255, 0, 0, 0, 0, 0, 20, "wall"};
    return t;
}

// Enters the program's scratch folder and, the first time, writes the
// worlds' tile data into it; returns its path.
inline const std::string& EnterWorldScratch() {
    static const bool written = [] {
        EnterScratchDir();
        return tw::datafiles::WriteBytes("tiledata.mul", WorldTiles().bytes());
    }();
    if (!written) std::abort();
    return EnterScratchDir();
}

}  // namespace tw::bench
