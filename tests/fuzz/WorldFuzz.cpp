// The world-model fuzz targets' set-up: the world runs with the services
// the program installs above it (every module's services, the gump
// framework's side of the world, the client messages, the application's and
// the view's own).
#include "fuzz/WorldFuzz.h"

#include <cstdio>
#include <utility>

#include "FileManager.h"
#include "Service.h"
#include "app/AppServices.h"
#include "app/ClientServices.h"
#include "fuzz/FuzzSupport.h"
#include "gumps/Gump.h"
#include "gumps/WorldGumps.h"
#include "net/WorldMessages.h"
#include "support/doubles/RecordingSound.h"
#include "view/DrawManager.h"
#include "view/MapManager.h"
#include "view/ViewServices.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace tw::fuzz {

namespace {

void InstallServices() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallClientServices();
}

}  // namespace

void StartWorld(const uint8_t* tiledata, size_t size) {
    EnterScratchDir();
    InstallServices();
    remove("tiledata.mul");
    if (tiledata) {
        FILE* f = fopen("tiledata.mul", "wb");
        if (f) {
            if (size) fwrite(tiledata, 1, size, f);
            fclose(f);
        }
    }
    FileManager::startup();
    CObjectManager::startup();
    // Sound: the footsteps of walking mobiles are recorded and dropped.
    static tw::doubles::RecordingSound sound;
    sound.played.clear();
    tw::Service<SoundManager>::Install(&sound);
}

void StopWorld() {
    // Gumps go first: an effect's draw item lies in the draw table, which the
    // world's reset empties without unlinking what is filed in it.
    while (CGump* gump = g_gumpList) delete gump;
    // The tile tables outlive the reset for the next input's start, which
    // clears them in place: freeing and making them anew was most of an
    // input's time.
    ItemTileData* items = std::exchange(CObjectManager::itemTiles, nullptr);
    TerrainTileData* terrain = std::exchange(CObjectManager::terrainTiles, nullptr);
    CObjectManager::reset();
    CObjectManager::itemTiles = items;
    CObjectManager::terrainTiles = terrain;
    // The view's draw table and map still name the objects just freed: they
    // start empty for the next input, as the view's own tests leave them.
    DrawManager::reset();
    MapManager::reset();
    FileManager::shutdown();
    FileManager::reset();
}

}  // namespace tw::fuzz
