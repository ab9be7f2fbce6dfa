// The container window's repaint, each beside a baseline in the same run:
//   the whole window of 125 items (stacks drawn twice, some hued) repainted,
//   at 5-5-5 and at 5-6-5 (drawn into a scratch image and converted);
//   the pointer moving from one item to another: the item under the
//   pointer found among the 125 and both items' rectangles repainted;
//   a memcpy of the window's frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "DialogWorld.h"
#include "config/Config.h"
#include "dialogs/ContainerGump.h"
#include "gumps/WorldGumps.h"
#include "support/datafiles/DialogArt.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
constexpr int kItems = 125;
constexpr M_DWORD kBag = 0x40000100;

// The window of a bag holding 125 items over its item area (44, 65) to
// (186, 159), made once in the program's one world.
CContainerGump* Window() {
    static CContainerGump* window = nullptr;
    if (window) return window;
    tw::bench::StartDialogWorld();
    auto* container = new CContainerObj(kBag, items::kBackpack, 0, TRUE);
    const M_WORD graphics[] = {items::kBottle, items::kDagger, items::kGems, items::kPouch};
    for (int i = 0; i < kItems; ++i) {
        const M_WORD graphic = graphics[i % 4];
        CObjectManager::HandleAddToContainer(0x40001000 + i, graphic, 0,
                                             graphic == items::kGems ? 5 : 1, 44 + (i * 37) % 130,
                                             65 + (i * 23) % 80, kBag, i % 3 ? 0 : 38 + i);
    }
    window = CContainerGump::Create(0, 0, nullptr, container, 60);
    return window;
}

void BM_ContainerRepaintWhole(benchmark::State& state) {
    CContainerGump* window = Window();
    Display565 = state.range(0) == 16 ? TRUE : FALSE;
    const RECT whole{0, 0, window->width, window->height};
    for (auto _ : state) {
        window->AddContents(whole);
        benchmark::DoNotOptimize(window->FramePixels(0));
    }
    Display565 = FALSE;
}
BENCHMARK(BM_ContainerRepaintWhole)->ArgName("depth")->Arg(15)->Arg(16);

void BM_ContainerRepaintOnHover(benchmark::State& state) {
    CContainerGump* window = Window();
    Display565 = state.range(0) == 16 ? TRUE : FALSE;
    // Two points over items far apart: each move changes the hovered item.
    int points[2][2] = {{0, 0}, {0, 0}};
    int found = 0;
    for (int y = 65; y < 159 && found < 2; y += 3)
        for (int x = found ? 120 : 44; x < 186 && found < 2; x += 3)
            if (window->GetChildObjectAt(x, y) &&
                (found == 0 || window->GetChildObjectAt(x, y) !=
                                   window->GetChildObjectAt(points[0][0], points[0][1]))) {
                points[found][0] = x;
                points[found][1] = y;
                ++found;
            }
    int k = 0;
    for (auto _ : state) {
        window->HandleMouseMove(points[k][0], points[k][1]);
        k ^= 1;
        benchmark::DoNotOptimize(window->FramePixels(0));
    }
    Display565 = FALSE;
}
BENCHMARK(BM_ContainerRepaintOnHover)->ArgName("depth")->Arg(15)->Arg(16);

void BM_MemcpyContainerFrame(benchmark::State& state) {
    CContainerGump* window = Window();
    const size_t pixels = static_cast<size_t>(window->pitch) * window->height;
    std::vector<M_WORD> destination(pixels);
    for (auto _ : state) {
        std::memcpy(destination.data(), window->FramePixels(0), pixels * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyContainerFrame);

}  // namespace
