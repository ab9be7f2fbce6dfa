#include "Random.h"

#include <cstdlib>

namespace {
RandomSource s_randomSource = nullptr;
}  // namespace

int RandomNumber(int n) {
    // rand() % 0 would end the program; no caller may need more than none.
    if (n <= 0) return 0;
    if (s_randomSource) return s_randomSource(n);
    return rand() % n;
}

void SetRandomSourceForTests(RandomSource source) {
    s_randomSource = source;
}
