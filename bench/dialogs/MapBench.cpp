// The radar and the course map, each beside a baseline in the same run:
//   one radar picture over a dense area (50 statics a block under the whole
//   radar, 2000 items in the world), beside a memcpy of its display;
//   a burst of 500 objects entering the world with the radar open, and the
//   frame's update that follows, beside the same burst with no radar (the
//   goal: well under one 50 ms tick per burst);
//   the course map's render per mouse move over a 5120 x 4096 world
//   picture with 20 pins, beside its first render (which walks the whole
//   file) and a memcpy of its frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "BenchScratch.h"
#include "FileManager.h"
#include "FrameBuf.h"
#include "Service.h"
#include "SoundManager.h"
#include "app/ClientServices.h"
#include "config/Config.h"
#include "dialogs/CourseGump.h"
#include "dialogs/RadarGump.h"
#include "gumps/GumpManager.h"
#include "gumps/WorldGumps.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "support/datafiles/MapArt.h"
#include "support/datafiles/SampleWorld.h"
#include "support/doubles/RecordingSound.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/ViewServices.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

namespace sample = tw::datafiles::sample;
constexpr int kCentre = 200;
constexpr int kStaticsPerBlock = 50;
constexpr int kWorldItems = 2000;
constexpr int kBurst = 500;
constexpr M_DWORD kFirstWorldItem = 0x40010000;
constexpr M_DWORD kFirstBurst = 0x40020000;
constexpr M_DWORD kBenchMapSerial = 0x40030000;

std::vector<M_WORD> g_mapBenchBackBuffer;

// The world round (200, 200): the sample's map and art, 50 statics in every
// block under the radar, a world picture of 5120 x 4096 cells, and the
// services the radar and the world's placing need.  Made once.
void MakeWorld() {
    static bool made = false;
    if (made) return;
    made = true;
    tw::bench::EnterScratchDir();
    InstallClientServices();
    static tw::doubles::RecordingSound sound;
    tw::Service<SoundManager>::Install(&sound);

    sample::SampleWorld world = sample::MakeSampleWorld();
    sample::WriteSampleWorld(world, ".");
    // The map covers x below 64 only; the radar's land there and its key
    // colour beyond cost alike.  The statics are what make the area dense.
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
    for (const char* name :
         {"soundidx.mul", "sound.mul", "multi.idx", "multi.mul", "skills.idx", "skills.mul"})
        tw::datafiles::WriteBytes(name, tw::datafiles::Bytes(12, 0xFF));

    hdConfig = MaxHD;
    FileManager::startup();
    GraphicManager::startup();
    HueManager::startup();
    CDHDCache::startup();
    CDHDCache::Init();
    CObjectManager::startup();
    DrawManager::ClearTable();
    DrawManager::startup();
    MapManager::startup();
    thelightthingie::startup();
    g_mapBenchBackBuffer.assign(640 * 480, 0);
    g_backBuffer = g_mapBenchBackBuffer.data();
    g_displayWidth = 640;
    g_displayHeight = 480;
    GraphicManager::setGameplayWindowPixelWidthAndHeight(640, 480);
    MapManager::centerX = kCentre;
    MapManager::centerY = kCentre;
    for (int i = 0; i < kWorldItems; ++i)
        CObjectManager::HandleMove(kFirstWorldItem + static_cast<M_DWORD>(i), sample::kCrate, 0, 1,
                                   kCentre - 40 + i % 80, kCentre - 40 + (i * 7) % 80, 10 + i % 30,
                                   0, 0, 0);
}

CRadarGump* Radar() {
    MakeWorld();
    if (!CGumpManager::radarGump) CGumpManager::OpenGump(nullptr, 5010, nullptr, 0);
    return static_cast<CRadarGump*>(CGumpManager::radarGump);
}

void BM_RadarRender(benchmark::State& state) {
    CRadarGump* radar = Radar();
    for (auto _ : state) {
        radar->Render();
        benchmark::DoNotOptimize(radar->Display());
    }
}
BENCHMARK(BM_RadarRender);

void BM_RadarDisplayMemcpy(benchmark::State& state) {
    CRadarGump* radar = Radar();
    const size_t pixels = static_cast<size_t>(FramePitch(radar->width)) * radar->height;
    std::vector<M_WORD> copy(pixels);
    for (auto _ : state) {
        std::memcpy(copy.data(), radar->Display(), pixels * sizeof(M_WORD));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RadarDisplayMemcpy);

// 500 new objects enter the world, then one frame's update; they leave
// again outside the timing.
void Burst(benchmark::State& state, bool withRadar) {
    MakeWorld();
    if (withRadar) Radar();
    if (!withRadar) delete CGumpManager::radarGump;
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i)
            CObjectManager::HandleMove(kFirstBurst + static_cast<M_DWORD>(i), sample::kBarrel, 0, 1,
                                       kCentre - 30 + i % 60, kCentre - 30 + i / 60, 5, 0, 0, 0);
        if (CGumpManager::radarGump) CGumpManager::radarGump->Update();
        state.PauseTiming();
        for (int i = 0; i < kBurst; ++i)
            if (CDynamicObj* o = CObjectManager::FindObject(kFirstBurst + static_cast<M_DWORD>(i)))
                o->Release();
        state.ResumeTiming();
    }
}

void BM_BurstOf500WithRadar(benchmark::State& state) {
    Burst(state, true);
}
BENCHMARK(BM_BurstOf500WithRadar)->Unit(benchmark::kMicrosecond);

void BM_BurstOf500WithoutRadar(benchmark::State& state) {
    Burst(state, false);
}
BENCHMARK(BM_BurstOf500WithoutRadar)->Unit(benchmark::kMicrosecond);

CCourseGump* Course() {
    static CCourseGump* course = nullptr;
    if (course) return course;
    MakeWorld();
    auto* map = new CItemObj(kBenchMapSerial, 5355, 0, TRUE);
    for (int i = 0; i < 20; ++i) map->EditPins(1, 0, 40 + (i * 97) % 300, 40 + (i * 61) % 250);
    const M_WORD words[6] = {0, 0, 5120, 4096, 400, 320};
    course = CCourseGump::Open(map, CCourseGump::kDensityArt, words);
    return course;
}

void BM_CourseRenderPerMouseMove(benchmark::State& state) {
    CCourseGump* course = Course();
    for (auto _ : state) {
        course->RenderMap();
        benchmark::DoNotOptimize(course->FramePixels(0));
    }
}
BENCHMARK(BM_CourseRenderPerMouseMove);

void BM_CourseFirstRender(benchmark::State& state) {
    CCourseGump* shown = Course();
    const M_WORD words[6] = {0, 0, 5120, 4096, 400, 320};
    for (auto _ : state) {
        CCourseGump gump(0, 0, CCourseGump::kDensityArt, nullptr, words[0], words[1], words[2],
                         words[3], words[4], words[5]);
        benchmark::DoNotOptimize(gump.FramePixels(0));
    }
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_CourseFirstRender)->Unit(benchmark::kMillisecond);

void BM_CourseFrameMemcpy(benchmark::State& state) {
    CCourseGump* course = Course();
    const size_t pixels = static_cast<size_t>(course->pitch) * course->height;
    std::vector<M_WORD> copy(pixels);
    for (auto _ : state) {
        std::memcpy(copy.data(), course->FramePixels(0), pixels * sizeof(M_WORD));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CourseFrameMemcpy);

}  // namespace
