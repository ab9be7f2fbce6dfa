// Item lookups of the data-file cache: the hard-disk path with 5000 version
// patches in the way, and the CD block cache when it hits and when every
// lookup misses and evicts.  Beside them: a plain indexed read of the same
// items (their index entries checked, the patched ones taken from a table)
// and a memcpy of an item's size, the cost of the copy a miss makes.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "BenchScratch.h"
#include "FileManager.h"
#include "config/Config.h"
#include "resources/DHDCache.h"
#include "support/datafiles/DataFiles.h"

namespace {

using namespace tw::datafiles;

constexpr int kItems = 20000;
constexpr int kItemSize = 64;
constexpr int kPatches = 5000;
// CD items large enough that a one-megabyte cache holds only a few dozen.
constexpr int kBigItems = 64;
constexpr int kBigSize = 40000;

enum class Install { None, HardDisk, CD };
Install s_install = Install::None;

void enterScratchDir() {
    static bool entered = false;
    if (entered) return;
    entered = true;
    tw::bench::EnterScratchDir();
    FileManager::startup();
}

void install(Install kind) {
    if (s_install == kind) return;
    enterScratchDir();
    CDHDCache::reset();
    mkdir("cd", 0755);
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i) {
        WriteBytes(CDHDCache::GetFileName(i), Bytes(196, 1));
        remove((std::string("cd/") + CDHDCache::GetFileName(i)).c_str());
    }
    IndexedPair art;
    for (int i = 0; i < kItems; ++i) art.add(i, Bytes(kItemSize, M_BYTE(i)));
    IndexedPair gumps;
    for (int i = 0; i < kBigItems; ++i) gumps.add(i, Bytes(kBigSize, M_BYTE(i)));
    art.write("artidx.mul", "art.mul");
    if (kind == Install::CD) {
        remove("gumpidx.mul");
        remove("gumpart.mul");
        gumps.write("cd/gumpidx.mul", "cd/gumpart.mul");
        remove("art.mul");
        remove("artidx.mul");
        art.write("cd/artidx.mul", "cd/art.mul");
    }
    VerdataBuilder v;
    for (int p = 0; p < kPatches; ++p) v.add(FN_ART, (p * 7919) % kItems, Bytes(kItemSize, 0xEE));
    WriteBytes("verdata.mul", kind == Install::HardDisk ? v.bytes() : Bytes{0, 0, 0, 0});
    hdConfig = kind == Install::HardDisk ? MaxHD : CDInstall;
    CacheSize = 1;
    snprintf(CdRomDataPath, sizeof CdRomDataPath, "cd/");
    CDHDCache::startup();
    CDHDCache::Init();
    LoadVersionFile();
    s_install = kind;
}

void BM_HardDiskLookupWith5000Patches(benchmark::State& state) {
    install(Install::HardDisk);
    int i = 0;
    for (auto _ : state) {
        int size = 0, extra = 0;
        benchmark::DoNotOptimize(CDHDCache::GetCacheItem(FN_ARTIDX, FN_ART, i, &size, &extra));
        i = (i + 13) % kItems;
    }
}
BENCHMARK(BM_HardDiskLookupWith5000Patches);

// The least a hard-disk read of the same items does: the item's entry
// (offset, length, extra) read from an index of the same 20,000 entries, the
// entry checked against the data, and the 5000 patched items looked up in
// a table by item number, the patch's bytes taken where there is one.
void BM_IndexedReadBaseline(benchmark::State& state) {
    std::vector<M_BYTE> index(size_t(kItems) * 12);
    std::vector<M_BYTE> data(size_t(kItems) * kItemSize);
    for (int i = 0; i < kItems; ++i) {
        const std::int32_t entry[3] = {i * kItemSize, kItemSize, 0};
        memcpy(&index[size_t(i) * 12], entry, sizeof entry);
    }
    std::vector<M_BYTE> patches(size_t(kPatches) * kItemSize, 0xEE);
    std::vector<int> patchOf(kItems, -1);
    for (int p = 0; p < kPatches; ++p) patchOf[size_t((p * 7919) % kItems)] = p;
    int i = 0;
    for (auto _ : state) {
        const M_BYTE* item = nullptr;
        int size = 0;
        if (const int p = patchOf[size_t(i)]; p >= 0) {
            item = patches.data() + size_t(p) * kItemSize;
            size = kItemSize;
        } else {
            std::int32_t entry[3];
            memcpy(entry, &index[size_t(i) * 12], sizeof entry);
            if (entry[0] >= 0 && entry[1] > 0 &&
                size_t(entry[0]) + size_t(entry[1]) <= data.size()) {
                item = data.data() + entry[0];
                size = entry[1];
            }
        }
        benchmark::DoNotOptimize(item);
        benchmark::DoNotOptimize(size);
        i = (i + 13) % kItems;
    }
}
BENCHMARK(BM_IndexedReadBaseline);

void BM_CDCacheHit(benchmark::State& state) {
    install(Install::CD);
    int i = 0;
    for (auto _ : state) {
        int size = 0, extra = 0;
        benchmark::DoNotOptimize(CDHDCache::GetCacheItem(FN_ARTIDX, FN_ART, i, &size, &extra));
        i = (i + 1) % 64;  // 64 small items stay cached
    }
}
BENCHMARK(BM_CDCacheHit);

void BM_CDCacheMissAndEvict(benchmark::State& state) {
    install(Install::CD);
    int i = 0;
    for (auto _ : state) {
        int size = 0, extra = 0;
        benchmark::DoNotOptimize(CDHDCache::GetCacheItem(FN_GUMPIDX, FN_GUMPART, i, &size, &extra));
        i = (i + 1) % kBigItems;  // more than the cache holds: every lookup misses
    }
}
BENCHMARK(BM_CDCacheMissAndEvict);

void BM_MemcpyOfAMissBaseline(benchmark::State& state) {
    std::vector<M_BYTE> from(kBigSize, 1), to(kBigSize);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), kBigSize);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOfAMissBaseline);

}  // namespace
