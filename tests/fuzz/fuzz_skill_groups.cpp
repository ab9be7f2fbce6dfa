// The skill groups file: read through the client's own loader, then the
// table it keeps is written and read back whole.
#include <cstdint>
#include <cstring>

#include "dialogs/SkillGroups.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::fuzz::EnterScratchDir();
    SkillGroupTable table;
    if (!ParseSkillGroups(data, size, &table, nullptr)) return 0;
    if (table.count < 1 || table.count > SkillGroupTable::kMaxGroups) __builtin_trap();
    for (const auto& name : table.names)
        if (strnlen(name, sizeof name) >= sizeof name) __builtin_trap();
    const std::vector<M_BYTE> bytes = EncodeSkillGroups(table);
    if (bytes.size() != 204 + 17 * static_cast<size_t>(table.count - 1)) __builtin_trap();
    SkillGroupTable back;
    if (!ParseSkillGroups(bytes.data(), bytes.size(), &back, nullptr)) __builtin_trap();
    if (back.count != table.count || memcmp(back.names, table.names, sizeof back.names) != 0 ||
        memcmp(back.groupOf, table.groupOf, sizeof back.groupOf) != 0)
        __builtin_trap();
    return 0;
}
