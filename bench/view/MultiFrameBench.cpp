// A frame of the world view with the multis at their part bound: 8,192
// houses of 16 parts each (MultiManager::MAX_PARTS parts) stand on one cell
// within the player's range, as a server may place them, beside the same
// frame in the sample world without them.  A frame is the world view's
// share of the client's tick: the multi parts and dynamic objects weighed
// by range (CObjectManager::UpdateMovement), the pick under the pointer
// that help hovering makes every frame, the choice between the dirty
// rectangles and one whole repaint, and the repaint.  Two kinds of frame
// (whole):
//   - 0, still: nothing moved, nothing marked;
//   - 1, whole: the play area marked dirty whole (a centre change, a light
//     level change), repainted and lit.
// And two places of the houses (inview):
//   - 0: beside the play area, off its right edge: in the draw table, not
//     on the screen;
//   - 1: in front of the player, all of the pile on the screen, the pointer
//     on the face of its nearest wall.  The walls of the next cell drawn
//     after that one hold the point too, clear there: the pick walks their
//     8,192 twins before it finds the wall under the pointer.
// A frame should cost what is on or near the screen: with the houses
// beside it, about what the empty world's frame costs, whatever the world
// holds; the pile in view costs what drawing it costs.  The counter
// "visited" is the items of the cells a frame's walks and pick visited.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "BenchScratch.h"
#include "FrameBuf.h"
#include "ViewWorld.h"
#include "app/ClientServices.h"
#include "resources/GraphicManager.h"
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
// The houses' cell, from the player's: in front of it and below it on the
// screen, or as far beside it as the play area's right edge and more.
constexpr int kInViewDx = 3, kInViewDy = 3;
constexpr int kBesideDx = 12, kBesideDy = -12;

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
    tw::bench::WriteBlankDataFiles(
        {"soundidx.mul", "sound.mul", "gumpidx.mul", "gumpart.mul", "skills.idx", "skills.mul"});
    tw::bench::StartViewManagers();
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

// The houses on one cell (dx, dy) from the player's, each with its 16
// walls; taken away again when the benchmark ends.
class Houses {
public:
    Houses(int count, int dx, int dy) : count_(count) {
        const int x = pPlayerObject->locX + dx, y = pPlayerObject->locY + dy;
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

// Where the pointer stands: over the wall nearest the player of a house on
// the in-view cell (its ring's corner cell, one cell in front of the
// player), on a stone of the wall's face.
void PointerOverTheWall(int* x, int* y) {
    int sx = 0, sy = 0;
    GraphicManager::WorldToScreen(pPlayerObject->locX + kInViewDx - 2,
                                  pPlayerObject->locY + kInViewDy - 2, &sx, &sy);
    *x = sx + 8;
    *y = sy - 52 - 4 * pPlayerObject->z;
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
    const bool inView = state.range(1) != 0;
    const Houses standing(houses, inView ? kInViewDx : kBesideDx, inView ? kInViewDy : kBesideDy);
    int px = 0, py = 0;
    PointerOverTheWall(&px, &py);
    // The first frames weigh the new parts and paint them.
    Frame(true, px, py);
    Frame(false, px, py);
    const bool whole = state.range(0) != 0;
    const long visited = DrawManager::cellItemsVisited;
    for (auto _ : state) Frame(whole, px, py);
    state.counters["parts"] = MultiManager::partCount;
    state.counters["visited"] =
        benchmark::Counter(static_cast<double>(DrawManager::cellItemsVisited - visited),
                           benchmark::Counter::kAvgIterations);
}

// The sample world without a multi (the place of the houses does not
// matter).
void BM_FrameInAnEmptyWorldBaseline(benchmark::State& state) {
    RunFrames(state, 0);
}
BENCHMARK(BM_FrameInAnEmptyWorldBaseline)
    ->ArgNames({"whole", "inview"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

// The same frames with 8,192 houses of 16 parts standing in range.
void BM_FrameWithHousesAtThePartBound(benchmark::State& state) {
    RunFrames(state, kHouses);
}
BENCHMARK(BM_FrameWithHousesAtThePartBound)
    ->ArgNames({"whole", "inview"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
