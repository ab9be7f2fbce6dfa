// The desktop file's reader over arbitrary bytes: every record it keeps is
// one a window could have saved, and what it keeps is written and read back
// to the same records.
#include <cstdint>
#include <cstring>

#include "ByteReader.h"
#include "fuzz/FuzzSupport.h"
#include "gumps/DesktopFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader reader(data, size);
    const DesktopFile file = ReadDesktopFile(reader);
    if (!file.hasSerial && !file.records.empty()) __builtin_trap();
    for (const DesktopRecord& record : file.records) {
        if (DesktopFieldCount(record.type) == 0) __builtin_trap();
        if (CheckDesktopRecord(record)) __builtin_trap();
    }
    if (!file.hasSerial) return 0;
    const std::vector<M_BYTE> bytes = WriteDesktopFile(file.serial, file.records);
    if (bytes.size() > size) __builtin_trap();
    ByteReader again(bytes.data(), bytes.size());
    const DesktopFile second = ReadDesktopFile(again);
    if (second.serial != file.serial || second.records.size() != file.records.size())
        __builtin_trap();
    for (size_t i = 0; i < file.records.size(); ++i)
        if (second.records[i].type != file.records[i].type ||
            memcmp(second.records[i].field, file.records[i].field, sizeof file.records[i].field) !=
                0)
            __builtin_trap();
    return 0;
}
