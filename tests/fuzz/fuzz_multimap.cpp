// The land counts of "multimap.rle" over arbitrary bytes: the first twelve
// bytes choose the world rectangle and the map size (bounded as the course
// gump bounds them), the rest is the file.
#include <cstdint>
#include <vector>

#include "dialogs/CourseGump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12) return 0;
    auto word = [data](int i) { return data[2 * i] | data[2 * i + 1] << 8; };
    std::vector<M_BYTE> counters;
    CCourseGump::CountLand(data + 12, size - 12, word(0), word(1), word(2), word(3), word(4) % 600,
                           word(5) % 420, &counters);
    return 0;
}
