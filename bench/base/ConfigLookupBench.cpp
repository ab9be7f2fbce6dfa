// Configuration lookups are made at start-up and when options are applied;
// this keeps an eye on the linear, case-blind, last-wins search beside the
// least such a search does: a case-blind scan of all the same 200 keys, the
// last that matches winning.
#include <benchmark/benchmark.h>

#include <strings.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "BenchScratch.h"
#include "ConfigurationManager.h"
#include "TWReport.h"

namespace {

void Fill(int keys) {
    static bool done = false;
    if (done) return;
    done = true;
    tw::bench::EnterScratchDir();
    FILE* f = fopen("tw.cfg", "w");
    for (int i = 0; i < keys; ++i) fprintf(f, "Key%d=%d\n", i, i);
    fclose(f);
    ConfigurationManager::startup();
    ConfigurationManager::loadFromFile("tw.cfg");
}

void BM_ConfigurationGetValue(benchmark::State& state) {
    Fill(200);
    int i = 0;
    for (auto _ : state) {
        std::string key = "KEY" + std::to_string(i++ % 200);
        benchmark::DoNotOptimize(ConfigurationManager::getValue(key.c_str()));
    }
}
BENCHMARK(BM_ConfigurationGetValue);

void BM_CaseBlindScanBaseline(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (int i = 0; i < 200; ++i) keys.emplace_back("Key" + std::to_string(i), std::to_string(i));
    int i = 0;
    for (auto _ : state) {
        std::string key = "KEY" + std::to_string(i++ % 200);
        // Every key compared: the last that matches wins.
        const char* found = nullptr;
        for (const auto& [name, value] : keys)
            if (strcasecmp(name.c_str(), key.c_str()) == 0) found = value.c_str();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_CaseBlindScanBaseline);

}  // namespace
