// CObjectManager::FindObject at 200, 2000 and 10000 objects beside a walk
// of the master list (how a look-up by serial would go without the index)
// and std::unordered_map; one UpdateMovement pass over 200 mobiles and
// 3000 items beside a walk over the same objects that reads what the pass
// tests of each (its guard word, in the void, held, in range of the
// player, a mobile) and steps each mobile as a frame must.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "MemoryManager.h"
#include "Service.h"
#include "WorldScratch.h"
#include "app/FrameTick.h"
#include "support/doubles/RecordingSound.h"
#include "support/doubles/WorldServices.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

// The services log to a file in the working folder: keep it in the scratch
// folder, where the worlds' tile data lies.
const std::string& kScratch = tw::bench::EnterWorldScratch();

// The services above the world model, for the whole run (both benchmark
// files): the same doubles the world's tests run with.
const tw::doubles::WorldServices& kServices = *new tw::doubles::WorldServices;

constexpr M_DWORD kItem = 0x40000000;

// A world of n items round a player at (1000, 1000), serials kItem | 1..n.
void MakeWorld(int items, int mobiles) {
    CObjectManager::reset();
    CObjectManager::startup();
    pPlayerObject = new CPlayer(1, 400, 0);
    pPlayerObject->ToWorld(Coords(1000, 1000, 0));
    for (int i = 1; i <= items; ++i)
        CObjectManager::HandleMove(kItem | M_DWORD(i),
                                   tw::bench::kFirstPlainItem + i % tw::bench::kPlainItems, 0, 1,
                                   990 + i % 20, 990 + (i / 20) % 20, 0, 0, 0, 0);
    for (int i = 0; i < mobiles; ++i)
        CObjectManager::HandleMove(M_DWORD(100 + i), 400, 0, 0, 990 + i % 20, 990 + i / 20 % 20, 0,
                                   0, 0, 0);
}

// A serial of the world, spread over it (the product taken in 64 bits: in
// an int it would overflow after 271,189 probes and miss from then on).
M_DWORD Probe(int i, int n) {
    return kItem | M_DWORD(1 + static_cast<std::uint64_t>(i) * 7919 % static_cast<unsigned>(n));
}

void BM_FindObject(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MakeWorld(n, 0);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(CObjectManager::FindObject(Probe(i++, n)));
    CObjectManager::reset();
}
BENCHMARK(BM_FindObject)->Arg(200)->Arg(2000)->Arg(10000);

void BM_FindObjectBaselineListWalk(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MakeWorld(n, 0);
    int i = 0;
    for (auto _ : state) {
        const M_DWORD serial = Probe(i++, n);
        CDynamicObj* found = nullptr;
        for (CDynamicObj* o = CObjectManager::masterDynamicObjectList; o; o = o->masterNext)
            if (o->GetSerial() == serial) {
                found = o;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    CObjectManager::reset();
}
BENCHMARK(BM_FindObjectBaselineListWalk)->Arg(200)->Arg(2000)->Arg(10000);

void BM_FindObjectBaselineUnorderedMap(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::unordered_map<M_DWORD, int> map;
    for (int k = 1; k <= n; ++k) map[kItem | M_DWORD(k)] = k;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(map.find(Probe(i++, n)));
}
BENCHMARK(BM_FindObjectBaselineUnorderedMap)->Arg(200)->Arg(2000)->Arg(10000);

// Every eighth frame a quarter of the mobiles get a step (outside the
// timing), so that some frames slide them.
void GiveSteps(int frame) {
    for (int i = 0; i < 200; i += 4)
        CObjectManager::HandleMove(M_DWORD(100 + i), 400, 0, 0, 990 + (i + frame) % 20,
                                   990 + i / 20 % 20, 0, 2, 0, 0);
}

void BM_UpdateMovement(benchmark::State& state) {
    // Walking mobiles sound their footsteps.
    tw::doubles::RecordingSound sound;
    tw::ScopedService<SoundManager> installed(&sound);
    MakeWorld(3000, 200);
    M_DWORD now = 1000;
    int step = 0;
    for (auto _ : state) {
        if (++step % 8 == 0) {
            state.PauseTiming();
            GiveSteps(step);
            state.ResumeTiming();
        }
        g_frameTime = now += 50;
        CObjectManager::UpdateMovement();
    }
    CObjectManager::reset();
}
BENCHMARK(BM_UpdateMovement);

// What a frame must do for a mobile, written straight: a step under way
// takes the mobile out of its cell, counts its frame down, takes the next
// queued step when the last is done, slides and files it again; a mobile
// without steps rests after a while.
void StepMobileDirectly(CMobile* m, M_DWORD now) {
    if (m->stepFramesLeft <= 0 && m->queueCount <= 0) {
        if (!m->resting && now - m->lastActivity > 1000) m->resting = TRUE;
        return;
    }
    m->lastActivity = now;
    const BOOL listed = m->inList;
    if (listed) m->RemoveFromDrawList();
    if (m->stepFramesLeft > 0) --m->stepFramesLeft;
    if (m->stepFramesLeft == 0 && m->queueCount > 0) {
        const MobileStep next = m->steps[0];
        m->direction = static_cast<M_BYTE>(next.direction & 127);
        m->prevX = m->locX;
        m->prevY = m->locY;
        m->locX = next.x;
        m->locY = next.y;
        m->z = next.z;
        if (std::abs(m->locX - m->prevX) <= 1 && std::abs(m->locY - m->prevY) <= 1)
            m->stepFramesLeft = m->MovesPerTile() - 1;
        for (int i = 1; i < m->queueCount; ++i) m->steps[i - 1] = m->steps[i];
        --m->queueCount;
    }
    m->UpdateSlideOffset();
    if (listed) {
        m->CalcDrawZ();
        m->AddToDrawList();
    }
}

// The same frames through a walk of the same objects that reads what the
// pass tests of each (its guard word, in the void, held, in range of the
// player, a mobile) and steps the mobiles straight.
void BM_UpdateMovementBaselineWalk(benchmark::State& state) {
    tw::doubles::RecordingSound sound;
    tw::ScopedService<SoundManager> installed(&sound);
    MakeWorld(3000, 200);
    CPlayer* const player = pPlayerObject;
    M_DWORD now = 1000;
    int step = 0;
    for (auto _ : state) {
        if (++step % 8 == 0) {
            state.PauseTiming();
            GiveSteps(step);
            state.ResumeTiming();
        }
        g_frameTime = now += 50;
        int near = 0;
        for (CDynamicObj* o = CObjectManager::masterDynamicObjectList; o; o = o->masterNext) {
            if (o->validation != MemoryManager::VALID_OBJECT_BIT_PATTERN) break;
            if (o != player && o->inVoid) continue;
            const int dx = o->locX - player->locX, dy = o->locY - player->locY;
            if (!o->containedBy && std::max(std::abs(dx), std::abs(dy)) > 18) continue;
            if (!o->IsMobile() || o == player) continue;
            StepMobileDirectly(static_cast<CMobile*>(o), now);
            ++near;
        }
        benchmark::DoNotOptimize(near);
    }
    CObjectManager::reset();
}
BENCHMARK(BM_UpdateMovementBaselineWalk);

}  // namespace
