// A frame of the world view with the multis at their part bound: 8,192
// houses of 16 parts each (MultiManager::MAX_PARTS parts) stand on one cell
// in view of the player, as a server may place them, beside the same frame
// in the sample world without them.  A frame is the world view's share of
// the client's tick: the multi parts and dynamic objects weighed by range
// (CObjectManager::UpdateMovement), the pick under the pointer that help
// hovering makes every frame, the choice between the dirty rectangles and
// one whole repaint, and the repaint.  Two kinds of frame:
//   - still: nothing moved, nothing marked;
//   - whole: the play area marked dirty whole (a centre change, a light
//     level change), repainted and lit.
// The pointer stands over the pile, where a pick meets it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "BenchScratch.h"
#include "FileManager.h"
#include "FrameBuf.h"
#include "app/ClientServices.h"
#include "config/Config.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "support/datafiles/SampleWorld.h"
#include "support/datafiles/WorldFormats.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/Repaint.h"
#include "view/WorldView.h"
#include "world/MultiManager.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

namespace sample = tw::datafiles::sample;

constexpr int kHouseParts = 16;
constexpr int kHouses = MultiManager::MAX_PARTS / kHouseParts;
constexpr M_DWORD kFirstHouse = 0x43000000;
// The houses' cell, in front of the player and below it on the screen.
constexpr int kPileDx = 3, kPileDy = 3;

// The sample world with the sample installation's house: a ring of 16
// walls round its cell.
void StartMultiWorld() {
    static bool started = false;
    if (started) return;
    started = true;
    InstallClientServices();
    tw::bench::EnterScratchDir();
    sample::WriteSampleWorld(sample::MakeSampleWorld(), ".");
    tw::datafiles::IndexedPair multis;
    std::vector<tw::datafiles::MultiPart> house = {{0x4064, 0, 0, 0, 0}};
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y)
            if (std::abs(x) == 2 || std::abs(y) == 2)
                house.push_back({sample::kWallNorth, static_cast<std::int16_t>(x),
                                 static_cast<std::int16_t>(y), 0, 1});
    multis.add(0, tw::datafiles::EncodeMulti(house));
    multis.write("multi.idx", "multi.mul");
    for (const char* name :
         {"soundidx.mul", "sound.mul", "gumpidx.mul", "gumpart.mul", "skills.idx", "skills.mul"})
        tw::datafiles::WriteBytes(name, tw::datafiles::Bytes(12, 0xFF));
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

std::vector<M_WORD> g_multiFrame;

// A 640 x 480 back buffer, the player at the crossroads by day, the view
// centred on it and painted once.
void SetupFrame() {
    StartMultiWorld();
    g_multiFrame.assign(640 * 480, 0);
    g_backBuffer = g_multiFrame.data();
    g_displayWidth = 640;
    g_displayHeight = 480;
    GraphicManager::setGameplayWindowPixelWidthAndHeight(640, 480);
    use565 = FALSE;
    ColoredLighting = FALSE;
    thelightthingie::BuildLightTables();
    thelightthingie::ambientLevel = 0;
    if (!pPlayerObject) {
        const sample::Place at = sample::kCrossroads;
        signed char corners[4];
        MapManager::GetLandCornerZ(at.x, at.y, corners);
        pPlayerObject = new CPlayer(1, 400, 0);
        pPlayerObject->ToWorld(Coords(static_cast<short>(at.x), static_cast<short>(at.y),
                                      static_cast<short>(corners[0])));
        MapManager::SetCenter(at.x, at.y, corners[0], 0);
    }
    pPlayerObject->RemoveFromDrawList();
    pPlayerObject->CalcDrawZ();
    pPlayerObject->AddToDrawList();
    InvalidateScreen();
    thelightthingie::PaintFrame();
}

// The houses on one cell by the player, each with its 16 walls; taken away
// again when the benchmark ends.
class Houses {
public:
    explicit Houses(int count) : count_(count) {
        const int x = pPlayerObject->locX + kPileDx, y = pPlayerObject->locY + kPileDy;
        for (int i = 0; i < count; ++i)
            CObjectManager::HandleMove(kFirstHouse + static_cast<M_DWORD>(i), 0x4000, 0, 1, x, y,
                                       pPlayerObject->z, 0, 0, 0);
    }
    ~Houses() {
        for (int i = 0; i < count_; ++i)
            if (CDynamicObj* o = CObjectManager::FindObject(kFirstHouse + static_cast<M_DWORD>(i)))
                o->Release();
    }
    Houses(const Houses&) = delete;
    Houses& operator=(const Houses&) = delete;

private:
    int count_;
};

// The pointer over the north-east wall of the pile's house ring.
void PointerOverThePile(int* x, int* y) {
    *x = PlayAreaWidth() / 2 + 22 * 2;
    *y = PlayAreaHeight() / 2 + 22 * (kPileDx + kPileDy) - 60;
}

// One frame; whole marks the play area dirty first.
void Frame(bool whole, int px, int py) {
    CObjectManager::UpdateMovement();
    benchmark::DoNotOptimize(DrawManager::GetItemAtScreenPoint(px, py, TRUE));
    if (whole) InvalidateScreen();
    RepaintWholeWhenCheaper();
    thelightthingie::PaintFrame();
    benchmark::ClobberMemory();
}

void RunFrames(benchmark::State& state, int houses) {
    SetupFrame();
    const Houses standing(houses);
    // The first frames weigh the new parts and paint them.
    int px = 0, py = 0;
    PointerOverThePile(&px, &py);
    Frame(true, px, py);
    Frame(false, px, py);
    const bool whole = state.range(0) != 0;
    for (auto _ : state) Frame(whole, px, py);
    state.counters["parts"] = MultiManager::partCount;
}

// The sample world without a multi: arg 0 a still frame, 1 a whole one.
void BM_FrameInAnEmptyWorldBaseline(benchmark::State& state) {
    RunFrames(state, 0);
}
BENCHMARK(BM_FrameInAnEmptyWorldBaseline)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The same frames with 8,192 houses of 16 parts standing in view.
void BM_FrameWithHousesAtThePartBound(benchmark::State& state) {
    RunFrames(state, kHouses);
}
BENCHMARK(BM_FrameWithHousesAtThePartBound)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
