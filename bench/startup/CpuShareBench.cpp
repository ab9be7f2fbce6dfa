// The share of one processor the client takes while a player does nothing
// at the main menu, does nothing in the world, and walks in the world
// (cpu_share_pct: the processor time of all its threads over the wall time
// of the window, beside goal_pct), against the sample shard, each under its
// own Xvfb.  The iteration time is that processor time per second.
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "StartupRoad.h"

namespace {

using namespace tw::bench::road;

constexpr auto kWindow = std::chrono::seconds(3);

// The processor time of every thread of the process so far, in seconds (0
// when it is gone).
double ProcessCpuSeconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return 0;
    double total = 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double nanoseconds = 0;
        if (stat >> nanoseconds) total += nanoseconds * 1e-9;
    }
    closedir(dir);
    return total;
}

// The shard was asked for steps (0x02).
bool Walked(sampleshard::SampleShard& shard) {
    char* text = nullptr;
    size_t length = 0;
    FILE* memory = open_memstream(&text, &length);
    shard.LogNewMessages(memory);
    fclose(memory);
    const bool walked = std::string(text, length).find("game 0x02") != std::string::npos;
    free(text);
    return walked;
}

enum class Doing { kMainMenu, kIdleInWorld, kWalking };

// What the player does during the window: nothing, or a step left or right
// every 100 ms, a second each way, so the walk stays near the crossroads.
void Play(tw::test::XvfbClient& x, Doing doing, Clock::time_point end) {
    int step = 0;
    while (Clock::now() < end) {
        if (doing == Doing::kWalking) {
            const unsigned long key = (step++ / 10) % 2 == 0 ? XK_Right : XK_Left;
            x.FakeKey(key, true);
            x.FakeKey(key, false);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void MeasureShare(benchmark::State& state, Doing doing, double goalPct) {
    const std::string& dir = SampleDir();
    if (dir.empty()) {
        state.SkipWithError("mkinstall failed");
        return;
    }
    XSetErrorHandler(IgnoreXError);
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        tw::test::XvfbServer server;
        sampleshard::SampleShard shard;
        tw::test::WriteLoginCfg(dir, shard.loginPort());
        if (!server.ok()) {
            state.SkipWithError(server.error().c_str());
            break;
        }
        tw::test::XvfbClient x;
        const pid_t pid = StartClient(dir);
        const Window window = WaitForMainMenu(x);
        bool ok = window != 0;
        if (ok && doing != Doing::kMainMenu) ok = EnterWorld(x, window, shard);
        if (!ok) {
            EndClient(pid);
            state.SkipWithError("the client did not get there");
            break;
        }
        // The first frames of a screen settle before the window opens.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const double cpuBefore = ProcessCpuSeconds(pid);
        const auto start = Clock::now();
        Play(x, doing, start + kWindow);
        const double used = ProcessCpuSeconds(pid) - cpuBefore;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        EndClient(pid);
        if (doing == Doing::kWalking && !Walked(shard)) {
            state.SkipWithError("the player did not walk");
            break;
        }
        cpu += used;
        wall += seconds;
        state.SetIterationTime(used / seconds);
    }
    if (wall > 0) state.counters["cpu_share_pct"] = 100 * cpu / wall;
    state.counters["goal_pct"] = goalPct;
}

void BM_CpuShareAtMainMenu(benchmark::State& state) {
    MeasureShare(state, Doing::kMainMenu, 5);
}
BENCHMARK(BM_CpuShareAtMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CpuShareIdleInWorld(benchmark::State& state) {
    MeasureShare(state, Doing::kIdleInWorld, 5);
}
BENCHMARK(BM_CpuShareIdleInWorld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CpuShareWalking(benchmark::State& state) {
    MeasureShare(state, Doing::kWalking, 10);
}
BENCHMARK(BM_CpuShareWalking)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
