// Reading a table file opened through the file manager: at most the bytes
// the table can use, in one read of what the file holds, so that a short
// file is simply short.  A large table is mapped rather than read: its
// pages come from the file as the parser reaches them, and no memory is
// filled first.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "FileManager.h"
#include "MMF.h"
#include "TWTypes.h"

// The bytes of a table: mapped from its file, or read into memory.
class TableBytes {
public:
    const M_BYTE* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    friend TableBytes ReadOpenTable(FILE* stream, size_t maxBytes);
    std::unique_ptr<CMMF> map_;
    std::vector<M_BYTE> copy_;
    const M_BYTE* data_ = nullptr;
    size_t size_ = 0;
};

inline TableBytes ReadOpenTable(FILE* stream, size_t maxBytes) {
    // Below this a read costs no more than a mapping.
    constexpr size_t kMapFrom = 64 * 1024;
    TableBytes table;
    size_t size = FileManager::getOpenFileSize(stream);
    if (size > maxBytes) size = maxBytes;
    if (size >= kMapFrom) {
        if (const char* path = FileManager::getNameOfStream(stream)) {
            auto map = std::make_unique<CMMF>(path);
            const auto* base = static_cast<const M_BYTE*>(map->Open());
            if (base && map->getLength() >= static_cast<long>(size)) {
                table.data_ = base;
                table.size_ = size;
                table.map_ = std::move(map);
                return table;
            }
        }
    }
    table.copy_.resize(size);
    if (size) table.copy_.resize(FileManager::read(table.copy_.data(), 1, size, stream));
    table.data_ = table.copy_.data();
    table.size_ = table.copy_.size();
    return table;
}
