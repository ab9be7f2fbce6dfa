// The world view's drawing, each beside a memcpy of the frame it fills:
//   - a full repaint of a dense scene (every cell textured land and three
//     statics) at 640 x 480 and 800 x 600, by day and by night;
//   - 64 small dirty rectangles;
//   - a dozen overlapping rectangles over 1, 1,000 and 8,000 crates
//     stacked on one cell;
//   - the light pass over the whole play area with 0, 10 and 50 lights;
//   - the textured triangle filler, triangles per second;
//   - the dense scene with 50 dressed humans in it, repainted whole;
//   - picking at every pixel of a row across the dense scene (what a mouse
//     moved across the screen costs);
//   - the dense scene repainted whole with the circle of transparency on;
//   - 100 flying effects stepped and repainted each frame (beside the small
//     dirty rectangles);
//   - a rotated blit of a static art beside the plain blit of the same art;
//   - the whole dense frame as a player meets it: the dense scene with 30
//     dressed humans and 10 lamps at night, and 20 gumps of 120 x 90 over
//     it, repainted whole through the screen update (the world, its light,
//     the gumps saved, drawn and put back), all but the present; and the
//     same with 20 real windows (containers and paperdolls) over it, beside
//     its goal of 0.5 ms.
// The goal: the whole dense frame at 640 x 480 in at most 1 ms on one core
// (goal_us beside BM_DenseFrame), so that the 50 ms tick keeps more than
// 98% of its time.
//
// Every benchmark takes away what it adds to the shared world (humans,
// lamps, gumps), so that the order in which the benchmarks run (they may be
// interleaved) never changes what another one draws.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "BenchScratch.h"
#include "FrameBuf.h"
#include "Service.h"
#include "SoundManager.h"
#include "ViewWorld.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "app/ClientServices.h"
#include "dialogs/ContainerGump.h"
#include "dialogs/PaperdollGump.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/WorldGumps.h"
#include "net/ClientSock.h"
#include "net/WorldMessages.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/SkipDraw.h"
#include "resources/SpanHandlers.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/FontFormats.h"
#include "support/datafiles/SampleWorld.h"
#include "support/doubles/RecordingSound.h"
#include "view/CircleTrans.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/Missile.h"
#include "view/Repaint.h"
#include "view/RotatedBlit.h"
#include "view/TexturedTriangle.h"
#include "view/ViewServices.h"
#include "view/WorldView.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

namespace sample = tw::datafiles::sample;

constexpr int kCentre = 32;

// The sample world's art and tiles over a map where every cell is sloped
// textured land under a floor, a crate and a bush.
sample::SampleWorld DenseWorld() {
    sample::SampleWorld w = sample::MakeSampleWorld();
    w.map = tw::datafiles::MapBuilder(sample::kMapBlockColumns, sample::kGrass, 0);
    std::mt19937 rng(7);
    for (int x = 0; x < w.map.width(); ++x)
        for (int y = 0; y < 64; ++y)
            w.map.setCell(x, y, sample::kHill, static_cast<std::int8_t>(rng() % 4));
    for (int x = kCentre - 20; x <= kCentre + 20; ++x)
        for (int y = kCentre - 20; y <= kCentre + 20; ++y) {
            w.map.addStatic({sample::kFloor, x, y, 4, 0});
            w.map.addStatic({sample::kCrate, x, y, 4, static_cast<M_WORD>(x % 3 ? 0 : 33)});
            w.map.addStatic({sample::kBush, x, y, 9, 0});
        }
    return w;
}

// The world started once for the program: the data files, tile data,
// hues, the draw table and the map round the player.
void StartWorld() {
    static bool started = false;
    if (started) return;
    started = true;
    // The services the program installs round the view: every module's.
    InstallClientServices();
    tw::bench::EnterScratchDir();
    // The dialogs' art and carried items, for the real windows.
    sample::SampleWorld world = DenseWorld();
    tw::datafiles::dialogs::AddDialogItems(world);
    sample::WriteSampleWorld(world, ".");
    tw::datafiles::IndexedPair gumps;
    tw::datafiles::dialogs::AddDialogGumpArt(gumps);
    tw::datafiles::AddGumpArt(gumps, 60,
                              tw::datafiles::Image(200, 175, tw::datafiles::Rgb555(150, 110, 70)));
    tw::datafiles::AddGumpArt(gumps, 80, tw::datafiles::Image(40, 40, 0x4210));
    std::vector<std::optional<tw::datafiles::BitmapFont>> fonts(10);
    for (auto& font : fonts) font = tw::datafiles::TextFont(0x4210);
    tw::datafiles::WriteBytes("fonts.mul", tw::datafiles::EncodeFonts(fonts));
    gumps.write("gumpidx.mul", "gumpart.mul");
    tw::bench::WriteBlankDataFiles(
        {"soundidx.mul", "sound.mul", "multi.idx", "multi.mul", "skills.idx", "skills.mul"});
    tw::bench::StartViewManagers();
    FontManager::startup();
}

std::vector<M_WORD> g_frame;

// A back buffer of the play area's size, the player in the middle of the
// dense scene, the view centred on it.
void Setup(int width, int height, int ambient) {
    StartWorld();
    g_frame.assign(static_cast<size_t>(width) * height, 0);
    g_backBuffer = g_frame.data();
    g_displayWidth = width;
    g_displayHeight = height;
    GraphicManager::setGameplayWindowPixelWidthAndHeight(width, height);
    use565 = FALSE;
    ColoredLighting = FALSE;
    thelightthingie::BuildLightTables();
    thelightthingie::ambientLevel = ambient;
    if (!pPlayerObject) {
        pPlayerObject = new CPlayer(1, 400, 0);
        pPlayerObject->ToWorld(Coords(kCentre, kCentre, 0));
        MapManager::SetCenter(kCentre, kCentre, 0, 0);
    }
    pPlayerObject->RemoveFromDrawList();
    pPlayerObject->CalcDrawZ();
    pPlayerObject->AddToDrawList();
    InvalidateScreen();
    thelightthingie::PaintFrame();
}

// count humans, each with hair, a shirt and pants, round the player; taken
// away again when the benchmark ends.
class Humans {
public:
    explicit Humans(int count) : count_(count) {
        std::mt19937 rng(11);
        for (int i = 0; i < count; ++i) {
            const int x = kCentre - 7 + static_cast<int>(rng() % 15);
            const int y = kCentre - 7 + static_cast<int>(rng() % 15);
            CObjectManager::HandleMove(Serial(i), i % 2 ? sample::kFemaleBody : sample::kMaleBody,
                                       0, 0, x, y, 4, i % 8, 2186, 0);
            auto* m = static_cast<CMobile*>(CObjectManager::FindObject(Serial(i)));
            m->RemoveFromDrawList();
            const M_WORD worn[][2] = {
                {sample::kHair, 11}, {sample::kShirt, 5}, {sample::kPants, 4}};
            for (int k = 0; k < 3; ++k) {
                auto* item = new CItemObj(WornSerial(i, k), worn[k][0], 0, TRUE);
                item->hue = static_cast<M_WORD>(k == 1 ? 38 : 0);
                item->ToEquipped(m, worn[k][1]);
            }
            m->AddToDrawList();
        }
    }
    ~Humans() {
        for (int i = 0; i < count_; ++i) {
            for (int k = 0; k < 3; ++k)
                if (CDynamicObj* o = CObjectManager::FindObject(WornSerial(i, k))) o->Release();
            if (CDynamicObj* o = CObjectManager::FindObject(Serial(i))) o->Release();
        }
    }
    Humans(const Humans&) = delete;
    Humans& operator=(const Humans&) = delete;

private:
    static M_DWORD Serial(int i) { return 0x100 + static_cast<M_DWORD>(i); }
    static M_DWORD WornSerial(int i, int k) { return 0x40010000 + 4 * static_cast<M_DWORD>(i) + k; }
    int count_;
};

// count lamps round the player, above the bushes (which would cover their
// light); taken away again when the benchmark ends.
class Lamps {
public:
    explicit Lamps(int count) : count_(count) {
        std::mt19937 rng(5);
        for (int i = 0; i < count; ++i)
            CObjectManager::HandleMove(Serial(i), sample::kLamp, 0, 1,
                                       kCentre - 8 + static_cast<int>(rng() % 17),
                                       kCentre - 8 + static_cast<int>(rng() % 17), 10, 0, 0, 0);
    }
    ~Lamps() {
        for (int i = 0; i < count_; ++i)
            if (CDynamicObj* o = CObjectManager::FindObject(Serial(i))) o->Release();
    }
    Lamps(const Lamps&) = delete;
    Lamps& operator=(const Lamps&) = delete;

private:
    static M_DWORD Serial(int i) { return 0x40000100 + static_cast<M_DWORD>(i); }
    int count_;
};

void BM_MemcpyFrame(benchmark::State& state) {
    const size_t pixels = static_cast<size_t>(state.range(0)) * state.range(1);
    std::vector<M_WORD> from(pixels, 0x1234), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(M_WORD));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels) * 2);
}
BENCHMARK(BM_MemcpyFrame)->Args({640, 480})->Args({800, 600});

// The whole play area marked and repainted: cleared, drawn and lit.
void BM_FullRepaintDense(benchmark::State& state) {
    Setup(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
          static_cast<int>(state.range(2)));
    for (auto _ : state) {
        InvalidateScreen();
        thelightthingie::PaintFrame();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_frame.size()) * 2);
}
BENCHMARK(BM_FullRepaintDense)
    ->Args({640, 480, 0})
    ->Args({640, 480, 20})
    ->Args({800, 600, 0})
    ->Args({800, 600, 20})
    ->Unit(benchmark::kMicrosecond);

// 64 rectangles of 24 x 24 pixels spread over the play area.
void BM_SmallDirtyRects(benchmark::State& state) {
    Setup(640, 480, 20);
    std::mt19937 rng(3);
    std::vector<RECT> rects;
    for (int i = 0; i < 64; ++i) {
        const int x = static_cast<int>(rng() % 616), y = static_cast<int>(rng() % 456);
        rects.push_back(RECT{x, y, x + 24, y + 24});
    }
    for (auto _ : state) {
        for (const RECT& r : rects) DirtyRect(&r);
        thelightthingie::PaintFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_SmallDirtyRects)->Unit(benchmark::kMicrosecond);

// n crates stacked on the player's cell and a dozen overlapping
// rectangles marked round them, then the frame (through the choice between
// the rectangles and one whole repaint).  One crate is the baseline: a
// stack of twins should cost about one whole repaint of the dense scene
// (BM_FullRepaintDense/640/480/20), not a walk of the stack per rectangle.
void BM_StackOfTwins(benchmark::State& state) {
    Setup(640, 480, 20);
    const int count = static_cast<int>(state.range(0));
    auto serial = [](int i) { return 0x40100000 + static_cast<M_DWORD>(i); };
    for (int i = 0; i < count; ++i)
        CObjectManager::HandleMove(serial(i), sample::kCrate, 0, 1, kCentre, kCentre, 20, 0, 0, 0);
    thelightthingie::PaintFrame();
    for (auto _ : state) {
        for (int i = 0; i < 12; ++i) {
            const RECT r{260 + 9 * i, 160 + 5 * i, 320 + 9 * i, 240 + 7 * i};
            DirtyRect(&r);
        }
        RepaintWholeWhenCheaper();
        thelightthingie::PaintFrame();
        benchmark::ClobberMemory();
    }
    for (int i = 0; i < count; ++i)
        if (CDynamicObj* o = CObjectManager::FindObject(serial(i))) o->Release();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StackOfTwins)->Arg(1)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// The light pass alone over the whole play area, with lamps placed round
// the player (above the bushes, which would cover their light).
void BM_LightPass(benchmark::State& state) {
    Setup(640, 480, 20);
    const Lamps lamps(static_cast<int>(state.range(0)));
    const RECT all{0, 0, 640, 480};
    thelightthingie::target = WorldTarget{g_frame.data(), 640, 640, 480};
    std::vector<M_WORD> drawn = g_frame;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(g_frame.data(), drawn.data(), g_frame.size() * sizeof(M_WORD));
        state.ResumeTiming();
        thelightthingie::RepaintTilesMono(all);
        benchmark::ClobberMemory();
    }
    thelightthingie::target = WorldTarget{};
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_frame.size()) * 2);
}
BENCHMARK(BM_LightPass)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The two triangles of sloped cells, one after the other across a buffer.
void BM_TexturedTriangle(benchmark::State& state) {
    const int size = 64;
    std::vector<M_BYTE> texels(size * size * 2);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<M_BYTE>(i * 37);
    std::vector<M_WORD> target(640 * 480);
    thelightthingie::BuildLightTables();
    thelightthingie::target.pitch = 640;
    const RECT clip{0, 0, 640, 480};
    const TriangleCorner corners[4] = {{300, 195, 1}, {324, 222, 2}, {301, 249, 3}, {278, 218, 4}};
    int64_t triangles = 0;
    for (auto _ : state) {
        DrawTexturedTriangle(target.data(), texels.data(), 0, &corners[0], &corners[1], &corners[3],
                             2, 5, 9, &clip);
        DrawTexturedTriangle(target.data(), texels.data(), 0, &corners[1], &corners[2], &corners[3],
                             5, 12, 9, &clip);
        triangles += 2;
        benchmark::ClobberMemory();
    }
    thelightthingie::target = WorldTarget{};
    state.SetItemsProcessed(triangles);
}
BENCHMARK(BM_TexturedTriangle);

// The dense scene with the 50 humans, repainted whole (beside
// BM_FullRepaintDense/640/480/0).
void BM_FiftyHumans(benchmark::State& state) {
    Setup(640, 480, 0);
    const Humans humans(50);
    for (auto _ : state) {
        InvalidateScreen();
        thelightthingie::PaintFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_FiftyHumans)->Unit(benchmark::kMicrosecond);

// Picking at each of the 640 pixels of the middle row, humans included.
void BM_PickRow(benchmark::State& state) {
    Setup(640, 480, 0);
    const Humans humans(50);
    int64_t found = 0;
    for (auto _ : state) {
        for (int x = 0; x < 640; ++x)
            found += DrawManager::GetItemAtScreenPoint(x, 240, FALSE) != nullptr;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(BM_PickRow)->Unit(benchmark::kMicrosecond);

// The dense scene with the circle of transparency (radius 64 and 100) over
// the statics round the player (beside BM_FullRepaintDense/640/480/0).
void BM_CircleTrans(benchmark::State& state) {
    Setup(640, 480, 0);
    UseCircleTrans = TRUE;
    theCircleTrans.SetRadius(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        InvalidateScreen();
        thelightthingie::PaintFrame();
        benchmark::ClobberMemory();
    }
    UseCircleTrans = FALSE;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_frame.size()) * 2);
}
BENCHMARK(BM_CircleTrans)->Arg(64)->Arg(100)->Unit(benchmark::kMicrosecond);

// 100 effects flying across the dense scene: each frame every effect steps
// (its draw item moves through the draw table) and the frame's dirty
// rectangles are repainted.  An effect that arrives is launched again.
void BM_HundredFlyingEffects(benchmark::State& state) {
    Setup(640, 480, 0);
    std::mt19937 rng(5);
    auto launch = [&] {
        const short x = static_cast<short>(kCentre - 8 + static_cast<int>(rng() % 17));
        const short y = static_cast<short>(kCentre - 8 + static_cast<int>(rng() % 17));
        LaunchMissilePosToPos(
            sample::kCrate, Coords(x, y, 4),
            Coords(static_cast<short>(2 * kCentre - x), static_cast<short>(2 * kCentre - y), 4),
            static_cast<int>(rng() % 4), 0, 0);
    };
    for (int i = 0; i < 100; ++i) launch();
    for (auto _ : state) {
        CGumpManager::Update();
        int flying = 0;
        for (CGump* g = g_gumpList; g; g = g->next) flying += g->IsMissileGump() ? 1 : 0;
        while (flying++ < 100) launch();
        thelightthingie::PaintFrame();
        benchmark::ClobberMemory();
    }
    CGumpManager::CloseAllMissiles();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredFlyingEffects)->Unit(benchmark::kMicrosecond);

// One static art drawn 100 times into the play area: plainly (the
// run-length blitter), and rotated by 37/256 of a turn (range 0 / 1).
void BM_PlainAndRotatedBlit(benchmark::State& state) {
    Setup(640, 480, 0);
    thelightthingie::target = WorldTarget{g_frame.data(), 640, 640, 480};
    const SkipImage art = GetArtData(sample::kCrate + 0x4000);
    state.counters["pixels"] = art.Width() * art.Height();
    const int w = art.Width(), h = art.Height();
    const RECT clip{0, 0, 640, 480};
    const BlitTarget target = thelightthingie::target.Clipped(clip);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const int x = 40 + (i % 10) * 50, y = 40 + (i / 10) * 40;
            if (state.range(0) == 0)
                SkipDrawClipped(CopySpan, art, target, x, y);
            else
                BlitRotatedToView(art, RECT{0, 0, w, h}, x, y, 37, clip);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PlainAndRotatedBlit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 20 gumps of 120 x 90 at seeded places over the play area, every 17th
// pixel of their frames transparent; closed again when the benchmark ends.
class Gumps {
public:
    explicit Gumps(int count) {
        UseToolTips = FALSE;
        std::mt19937 rng(count);
        for (int i = 0; i < count; ++i) {
            auto* g = new CGump(static_cast<int>(rng() % (640 - 60)),
                                static_cast<int>(rng() % (480 - 45)), nullptr, nullptr, 1, 120, 90);
            M_WORD* pixels = g->NewFrameBlock(0, 120, 90);
            for (int p = 0; p < FramePitch(120) * 90; ++p)
                pixels[p] = p % 17 ? static_cast<M_WORD>(0x4000 + i + p) : 0;
            g->PutInGump(nullptr);
        }
    }
    ~Gumps() {
        while (CGump* head = g_gumpList) delete head;
    }
    Gumps(const Gumps&) = delete;
    Gumps& operator=(const Gumps&) = delete;
};

// 20 real windows over the play area: 10 container windows of a bag with 8
// things in it and 10 paperdolls of the humans; closed (and the bags taken
// away) again when the benchmark ends.
class RealWindows {
public:
    RealWindows() {
        static tw::doubles::RecordingSound sound;
        tw::Service<SoundManager>::Install(&sound);
        UseToolTips = FALSE;
        namespace items = tw::datafiles::dialogs;
        const M_WORD things[] = {items::kBottle, items::kDagger, items::kGems, items::kPouch};
        for (int i = 0; i < 10; ++i) {
            auto* bag = new CContainerObj(Bag(i), items::kBackpack, 0, TRUE);
            for (int k = 0; k < 8; ++k)
                CObjectManager::HandleAddToContainer(Bag(i) + 0x100 + k, things[k % 4], 0, 1,
                                                     50 + 15 * k, 70 + 9 * k, Bag(i), 0);
            if (CGump* window = CContainerGump::Create(30 * i, 20 * i, nullptr, bag, 60))
                window->PutInGump(nullptr);
            CObj* human = CObjectManager::FindObject(0x100 + static_cast<M_DWORD>(i));
            if (CGump* doll =
                    CPaperdollGump::Create(200 + 25 * i, 10 + 20 * i, nullptr, human, "Human", 0))
                doll->PutInGump(nullptr);
        }
    }
    ~RealWindows() {
        while (CGump* head = g_gumpList) delete head;
        for (int i = 0; i < 10; ++i) {
            for (int k = 0; k < 8; ++k)
                if (CDynamicObj* o = CObjectManager::FindObject(Bag(i) + 0x100 + k)) o->Release();
            if (CDynamicObj* o = CObjectManager::FindObject(Bag(i))) o->Release();
        }
    }
    int Count() const {
        int n = 0;
        for (CGump* g = g_gumpList; g; g = g->next) ++n;
        return n;
    }
    RealWindows(const RealWindows&) = delete;
    RealWindows& operator=(const RealWindows&) = delete;

private:
    static M_DWORD Bag(int i) { return 0x40020000 + 0x1000 * static_cast<M_DWORD>(i); }
};

constexpr double kDenseFrameGoalUs = 1000;
constexpr double kRealWindowsGoalUs = 500;

// The whole frame of a dense scene at night, as the frame tick's screen
// update draws it after the world was marked dirty whole: the world and its
// light repainted, then every gump saved, drawn and put back.  Only the
// present is left out (the main bitmap counts as released).
void BM_DenseFrame(benchmark::State& state) {
    Setup(640, 480, 20);
    const Humans humans(30);
    const Lamps lamps(10);
    const Gumps gumps(20);
    // The screen update draws only while there is a connection object.
    CClientSock socket;
    g_pGameSocket = &socket;
    CGumpManager::SizeSaveBuffer(640, 480);
    CGumpManager::mainBitmapReleased = TRUE;
    for (auto _ : state) {
        InvalidateScreen();
        GraphicManager::UpdateScreen();
        benchmark::ClobberMemory();
    }
    g_pGameSocket = nullptr;
    state.counters["goal_us"] = kDenseFrameGoalUs;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_frame.size()) * 2);
}
BENCHMARK(BM_DenseFrame)->Unit(benchmark::kMicrosecond);

// The same frame with 20 real windows instead of the plain ones: 10
// container windows and 10 paperdolls, each with its buttons.
void BM_DenseFrameRealWindows(benchmark::State& state) {
    Setup(640, 480, 20);
    const Humans humans(30);
    const Lamps lamps(10);
    const RealWindows windows;
    CClientSock socket;
    g_pGameSocket = &socket;
    CGumpManager::SizeSaveBuffer(640, 480);
    CGumpManager::mainBitmapReleased = TRUE;
    for (auto _ : state) {
        InvalidateScreen();
        GraphicManager::UpdateScreen();
        benchmark::ClobberMemory();
    }
    g_pGameSocket = nullptr;
    state.counters["goal_us"] = kRealWindowsGoalUs;
    state.counters["windows"] = windows.Count();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_frame.size()) * 2);
}
BENCHMARK(BM_DenseFrameRealWindows)->Unit(benchmark::kMicrosecond);

// The frame of the dense scene at night when a dozen overlapping
// rectangles changed, as the frame tick's screen update draws it (the
// choice between the rectangles and one whole repaint included): the cost
// of an ordinary busy frame, beside BM_DenseFrame's whole repaint.
void BM_DenseFrameTwelveRects(benchmark::State& state) {
    Setup(640, 480, 20);
    const Humans humans(30);
    const Lamps lamps(10);
    CClientSock socket;
    g_pGameSocket = &socket;
    CGumpManager::SizeSaveBuffer(640, 480);
    CGumpManager::mainBitmapReleased = TRUE;
    GraphicManager::UpdateScreen();
    for (auto _ : state) {
        for (int i = 0; i < 12; ++i) {
            const RECT r{60 + 45 * i, 100 + 20 * i, 140 + 45 * i, 180 + 20 * i};
            DirtyRect(&r);
        }
        GraphicManager::UpdateScreen();
        benchmark::ClobberMemory();
    }
    g_pGameSocket = nullptr;
}
BENCHMARK(BM_DenseFrameTwelveRects)->Unit(benchmark::kMicrosecond);

}  // namespace
