// The one world of the dialogs' benchmark program, shared by its two files
// whatever order the benchmarks run in: the data files written once into the
// program's scratch folder (the sample world with the dialog items, 50
// statics in every block round (200, 200), the container and map gump art,
// the radar colours and a world picture of 5120 x 4096 cells), the services
// started once, and 2000 crates in the world round (200, 200).  Writing a
// second world over files the data-file cache has mapped, or starting the
// services again, would leave the first benchmarks' art behind.
#pragma once

#include <cmath>
#include <vector>

#include "BenchScratch.h"
#include "FrameBuf.h"
#include "Service.h"
#include "SoundManager.h"
#include "ViewWorld.h"
#include "app/ClientServices.h"
#include "resources/GraphicManager.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/MapArt.h"
#include "support/datafiles/SampleWorld.h"
#include "support/doubles/RecordingSound.h"
#include "view/MapManager.h"
#include "world/ObjectManager.h"

namespace tw::bench {

constexpr int kDialogWorldCentre = 200;
constexpr int kDialogWorldItems = 2000;
constexpr M_DWORD kFirstDialogWorldItem = 0x40010000;

inline void StartDialogWorld() {
    static bool started = false;
    if (started) return;
    started = true;
    namespace sample = tw::datafiles::sample;
    EnterScratchDir();
    InstallClientServices();
    static tw::doubles::RecordingSound sound;
    tw::Service<SoundManager>::Install(&sound);

    sample::SampleWorld world = sample::MakeSampleWorld();
    tw::datafiles::dialogs::AddDialogItems(world);
    sample::WriteSampleWorld(world, ".");
    // The map covers x below 64 only; the radar's land there and its key
    // colour beyond cost alike.  The statics are what make the area dense.
    constexpr int kStaticsPerBlock = 50;
    constexpr int kCentre = kDialogWorldCentre;
    tw::datafiles::MapBuilder statics(64);
    for (int bx = (kCentre - 48) / 8; bx <= (kCentre + 48) / 8; ++bx)
        for (int by = (kCentre - 48) / 8; by <= (kCentre + 48) / 8; ++by)
            for (int i = 0; i < kStaticsPerBlock; ++i)
                statics.addStatic({static_cast<M_WORD>(sample::kTree + i % 3), bx * 8 + i % 8,
                                   by * 8 + (i * 3) % 8, static_cast<std::int8_t>(i % 40),
                                   static_cast<M_WORD>(i % 7 ? 0 : 33)});
    statics.statics().write("staidx0.mul", "statics0.mul");
    tw::datafiles::IndexedPair gumps;
    tw::datafiles::AddMapGumpArt(gumps);
    tw::datafiles::AddGumpArt(gumps, 60,
                              tw::datafiles::Image(200, 175, tw::datafiles::Rgb555(150, 110, 70)));
    tw::datafiles::AddGumpArt(gumps, 80, tw::datafiles::Image(40, 40, 0x4210));
    gumps.write("gumpidx.mul", "gumpart.mul");
    std::vector<M_WORD> colours(65536);
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<M_WORD>(i | 0x0421);
    tw::datafiles::WriteBytes("radarcol.mul", tw::datafiles::EncodeRadarColours(colours));
    const int columns = 5120, rows = 4096;
    std::vector<bool> land(static_cast<size_t>(columns) * rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            land[static_cast<size_t>(y) * columns + x] =
                std::sin(x / 211.0) + std::cos(y / 167.0) + std::sin((x + y) / 53.0) > 0.4;
    tw::datafiles::WriteBytes("multimap.rle", tw::datafiles::EncodeMultimap(columns, rows, land));
    WriteBlankDataFiles(
        {"soundidx.mul", "sound.mul", "multi.idx", "multi.mul", "skills.idx", "skills.mul"});
    StartViewManagers();
    static std::vector<M_WORD> backBuffer(640 * 480, 0);
    g_backBuffer = backBuffer.data();
    g_displayWidth = 640;
    g_displayHeight = 480;
    GraphicManager::setGameplayWindowPixelWidthAndHeight(640, 480);
    MapManager::centerX = kCentre;
    MapManager::centerY = kCentre;
    for (int i = 0; i < kDialogWorldItems; ++i)
        CObjectManager::HandleMove(kFirstDialogWorldItem + static_cast<M_DWORD>(i), sample::kCrate,
                                   0, 1, kCentre - 40 + i % 80, kCentre - 40 + (i * 7) % 80,
                                   10 + i % 30, 0, 0, 0);
}

}  // namespace tw::bench
