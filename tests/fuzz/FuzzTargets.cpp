// The fuzz targets of a build as one program (cmake/TwBuild.cmake,
// tw_fuzzer): each target's entry points are compiled under names of its
// own, and the program runs the target named by TW_FUZZ_TARGET, or else by
// the name it was started under (a link per target, <build>/tests/fuzz/
// <target>).  libFuzzer, or the replay program's main, calls
// LLVMFuzzerInitialize first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define TW_FUZZ_TARGET(name)                                 \
    extern "C" int TwFuzzOne_##name(const uint8_t*, size_t); \
    extern "C" __attribute__((weak)) int TwFuzzInit_##name(int*, char***);
#include "FuzzTargetList.inc"
#undef TW_FUZZ_TARGET

namespace {

struct FuzzTarget {
    const char* name;
    int (*one)(const uint8_t*, size_t);
    int (*init)(int*, char***);  // null when the target has none
};

const FuzzTarget kFuzzTargets[] = {
#define TW_FUZZ_TARGET(name) {#name, TwFuzzOne_##name, TwFuzzInit_##name},
#include "FuzzTargetList.inc"
#undef TW_FUZZ_TARGET
};

const FuzzTarget* s_fuzzTarget = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const char* name = getenv("TW_FUZZ_TARGET");
    if (!name || !*name) {
        name = (*argv)[0];
        if (const char* slash = strrchr(name, '/')) name = slash + 1;
    }
    for (const FuzzTarget& target : kFuzzTargets)
        if (strcmp(target.name, name) == 0) s_fuzzTarget = &target;
    if (!s_fuzzTarget) {
        fprintf(stderr,
                "no fuzz target is named %s: start the program through a link of a "
                "target's name, or name one in TW_FUZZ_TARGET:\n",
                name);
        for (const FuzzTarget& target : kFuzzTargets) fprintf(stderr, "  %s\n", target.name);
        exit(2);
    }
    return s_fuzzTarget->init ? s_fuzzTarget->init(argc, argv) : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return s_fuzzTarget->one(data, size);
}
