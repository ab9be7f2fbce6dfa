// What the view's benchmark worlds start with: blank stand-ins for the data
// files a benchmark does not read, and the managers the view draws with,
// started as the client starts them, over the data files written into the
// working folder.
#pragma once

#include <initializer_list>

#include "FileManager.h"
#include "config/Config.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "support/datafiles/DataFile.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "world/ObjectManager.h"

namespace tw::bench {

// Files of 12 bytes of 0xFF: each index entry says "nothing here".
inline void WriteBlankDataFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) tw::datafiles::WriteBytes(name, tw::datafiles::Bytes(12, 0xFF));
}

// The file, art, hue, cache, object, draw-table, map and light managers;
// a world with fonts starts FontManager after them.
inline void StartViewManagers() {
    FileManager::startup();
    hdConfig = MaxHD;
    GraphicManager::startup();
    HueManager::startup();
    CDHDCache::startup();
    CDHDCache::Init();
    CObjectManager::startup();
    DrawManager::ClearTable();
    DrawManager::startup();
    MapManager::startup();
    thelightthingie::startup();
}

}  // namespace tw::bench
