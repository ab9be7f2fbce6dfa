// Filing an item into its cell's draw list as the server moves it: one cell
// of the sample world holds a pile of 100, 1,000 or 10,000 items (all at the
// same height, the longest walk a sorted list can ask for), and each step
// moves one of them to the next cell or back (a move message each, as the
// server sends it).  Beside it, the same moves of an item that is alone in
// its cell.  The goal: a move that costs the same whatever the pile.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchScratch.h"
#include "FrameBuf.h"
#include "ViewWorld.h"
#include "app/ClientServices.h"
#include "resources/GraphicManager.h"
#include "support/datafiles/SampleWorld.h"
#include "view/MapManager.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

namespace sample = tw::datafiles::sample;

constexpr int kPileX = 30, kPileY = 31;
constexpr M_DWORD kFirstPiled = 0x40000001;
constexpr M_DWORD kLoneItem = 0x40100000;

// The sample world with the view centred on the pile's cell, started once.
void StartFilingWorld() {
    static bool started = false;
    if (started) return;
    started = true;
    InstallClientServices();
    tw::bench::EnterScratchDir();
    sample::WriteSampleWorld(sample::MakeSampleWorld(), ".");
    tw::bench::WriteBlankDataFiles({"soundidx.mul", "sound.mul", "gumpidx.mul", "gumpart.mul",
                                    "multi.idx", "multi.mul", "skills.idx", "skills.mul"});
    tw::bench::StartViewManagers();
    static std::vector<M_WORD> frame(640 * 480);
    g_backBuffer = frame.data();
    g_displayWidth = 640;
    g_displayHeight = 480;
    GraphicManager::setGameplayWindowPixelWidthAndHeight(640, 480);
    MapManager::SetCenter(kPileX, kPileY, 0, 0);
}

void PlaceItem(M_DWORD serial, int x, int y) {
    CObjectManager::HandleMove(serial, sample::kCrate, 0, 1, x, y, 0, 0, 0, 0);
}

// Moves the chosen item of the pile one cell east and back, one move a step.
void MoveSteps(benchmark::State& state, M_DWORD first, int count) {
    int step = 0;
    for (auto _ : state) {
        const M_DWORD serial = first + static_cast<M_DWORD>(step / 2 % count);
        PlaceItem(serial, kPileX + (step % 2 == 0 ? 1 : 0), kPileY);
        ++step;
    }
    // Every item back on the pile.
    if (step % 2) PlaceItem(first + static_cast<M_DWORD>((step - 1) / 2 % count), kPileX, kPileY);
    state.SetItemsProcessed(state.iterations());
}

void BM_MoveItemOfPile(benchmark::State& state) {
    StartFilingWorld();
    const int pile = static_cast<int>(state.range(0));
    for (int i = 0; i < pile; ++i) PlaceItem(kFirstPiled + static_cast<M_DWORD>(i), kPileX, kPileY);
    MoveSteps(state, kFirstPiled, pile);
    for (int i = 0; i < pile; ++i)
        if (CDynamicObj* o = CObjectManager::FindObject(kFirstPiled + static_cast<M_DWORD>(i)))
            o->Release();
}
BENCHMARK(BM_MoveItemOfPile)->Arg(100)->Arg(1000)->Arg(10000);

// The baseline: the same moves of the one item of a cell.
void BM_MoveLoneItemBaseline(benchmark::State& state) {
    StartFilingWorld();
    PlaceItem(kLoneItem, kPileX, kPileY);
    MoveSteps(state, kLoneItem, 1);
    if (CDynamicObj* o = CObjectManager::FindObject(kLoneItem)) o->Release();
}
BENCHMARK(BM_MoveLoneItemBaseline);

}  // namespace
