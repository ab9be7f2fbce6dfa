// The radar and the course map, each beside a baseline in the same run:
//   one radar picture over a dense area (50 statics a block under the whole
//   radar, 2000 items in the world), beside a memcpy of its display;
//   a burst of 500 objects entering the world with the radar open, and the
//   frame's update that follows, beside the same burst with no radar (the
//   goal: well under one 50 ms tick per burst);
//   the course map's render per mouse move over a 5120 x 4096 world
//   picture with 20 pins, beside its first render (which walks the whole
//   file) and a memcpy of its frame;
//   a stream of the server's 0x56 moving the map's pins and the frame's
//   drawing after it, at 1,000 messages beside the baseline of one.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "ByteWriter.h"
#include "DialogWorld.h"
#include "FrameBuf.h"
#include "dialogs/CourseGump.h"
#include "dialogs/RadarGump.h"
#include "gumps/GumpManager.h"
#include "gumps/WorldGumps.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "support/datafiles/SampleWorld.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

namespace sample = tw::datafiles::sample;
constexpr int kCentre = tw::bench::kDialogWorldCentre;
constexpr int kBurst = 500;
constexpr M_DWORD kFirstBurst = 0x40020000;
constexpr M_DWORD kBenchMapSerial = 0x40030000;

void MakeWorld() {
    tw::bench::StartDialogWorld();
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
        course->Render();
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

// The server moves the map's pins with n messages, then the frame draws
// what the gump manager shows of the map.  One message is the baseline:
// the stream should cost its messages' edits and one picture, not n.
void BM_CoursePinStreamThenFrame(benchmark::State& state) {
    CCourseGump* course = Course();
    const int messages = static_cast<int>(state.range(0));
    std::vector<std::vector<M_BYTE>> stream(static_cast<size_t>(messages));
    for (int i = 0; i < messages; ++i) {
        ByteWriter w(stream[static_cast<size_t>(i)]);
        w.u8(0x56).u32be(kBenchMapSerial).u8(3).u8(static_cast<M_BYTE>(i % 20));
        w.u16be(static_cast<M_WORD>(20 + (i * 37) % 350))
            .u16be(static_cast<M_WORD>(20 + (i * 53) % 280));
    }
    const RECT shown{0, 0, course->width, course->height};
    for (auto _ : state) {
        for (const std::vector<M_BYTE>& m : stream)
            PacketManager::Dispatch(PacketIn(m.data(), m.size()));
        CGumpManager::DrawAllGumps(shown, 0);
    }
    state.SetItemsProcessed(state.iterations() * messages);
}
BENCHMARK(BM_CoursePinStreamThenFrame)
    ->ArgName("messages")
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
