/*
 * Builds and tears down the world that the dialog fuzz targets share. The two writers put data
 * files into the working directory, and StartDialogWorld then starts the file, graphic, hue and
 * cache managers over those files, so both writers must run first. The sound double is a
 * function-local static: it outlives each call, and the service is pointed at that same object.
 * CloseDialogWorld clears what one input leaves behind and ends by stopping the object manager.
 */
#include "fuzz/DialogFuzz.h"

#include <sys/stat.h>

#include <cstdio>

#include "Clock.h"
#include "FileManager.h"
#include "Service.h"
#include "SoundManager.h"
#include "app/AppServices.h"
#include "app/ClientServices.h"
#include "config/Config.h"
#include "gumps/Gump.h"
#include "gumps/MouseManager.h"
#include "gumps/WorldGumps.h"
#include "net/WorldMessages.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "support/datafiles/DataFiles.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/SampleWorld.h"
#include "support/doubles/RecordingSound.h"
#include "view/DrawManager.h"
#include "view/MapManager.h"
#include "view/ViewServices.h"
#include "world/ObjectManager.h"

namespace tw::fuzz {

void WriteSampleDialogWorld(tw::datafiles::IndexedPair& gumps) {
    namespace sample = tw::datafiles::sample;
    using namespace tw::datafiles;
    sample::SampleWorld world = sample::MakeSampleWorld();
    dialogs::AddDialogItems(world);
    sample::WriteSampleWorld(world, ".");
    for (int art : {9, 60, 61, 62, 2350}) AddGumpArt(gumps, art, Image(150, 120, 0x4210));
    AddGumpArt(gumps, 80, Image(40, 40, 0x4210));
    AddGumpArt(gumps, 2331, Image(20, 20, 0x7FFF));
    dialogs::AddDialogGumpArt(gumps);
    // Each placeholder is twelve 0xFF bytes.
    for (const char* name :
         {"soundidx.mul", "sound.mul", "multi.idx", "multi.mul", "skills.idx", "skills.mul"})
        WriteBytes(name, Bytes(12, 0xFF));
}

void WritePlaceholderCacheFiles() {
    using namespace tw::datafiles;
    // A failure here, such as the directory already existing, is ignored and the files are still
    // written.
    mkdir("cd", 0755);
    // Every cache file gets twelve 0xFF bytes, except FN_MAP0, which gets 196.
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i)
        WriteBytes(CDHDCache::GetFileName(i), Bytes(i == FN_MAP0 ? 196 : 12, 0xFF));
    CacheSize = 1;
    // The path is relative, so the cache reads from the "cd" directory made above under the
    // working directory; snprintf keeps the copy within the buffer.
    snprintf(CdRomDataPath, sizeof CdRomDataPath, "cd/");
}

void StartDialogWorld(M_DWORD (*clock)()) {
    InstallClientServices();
    static tw::doubles::RecordingSound sound;
    tw::Service<SoundManager>::Install(&sound);
    hdConfig = MaxHD;
    FileManager::startup();
    GraphicManager::startup();
    HueManager::startup();
    CDHDCache::startup();
    CDHDCache::Init();
    // The clock is installed after the managers have started.
    SetTimeSourceForTests(clock);
}

void CloseDialogWorld() {
    while (g_gumpList) delete g_gumpList;
    MouseManager::reset();
    // The objects go with the tables; the view's lists still name them.
    CObjectManager::reset();
    DrawManager::reset();
    MapManager::reset();
    // Shutdown comes after the reset of the objects and of the view's lists.
    CObjectManager::shutdown();
}

}  // namespace tw::fuzz
