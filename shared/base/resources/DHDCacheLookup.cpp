// Item lookups: patches first, then the mapped file directly (hard disk) or
// through the block cache (CD).
#include <cstring>

#include "ByteReader.h"
#include "TWReport.h"
#include "resources/DHDCacheState.h"

using namespace dhdcache;

namespace {

// Items are read straight from the mapping when the file is on the hard disk, or when no block
// cache was built and the CD file is read without one.
bool direct(int file) {
    return g_dhd.files[file].onHardDisk || !g_dhd.cache;
}

// A fixed-size file's items in one cache block: B items starting at the
// block's first index.
const M_BYTE* cacheIn(int file, int index) {
    if (!g_dhd.cache) {
        TWReport::warning("CDHDCache::CacheIn: code would have crashed. returning 0 instead.\n");
        return nullptr;
    }
    const int per = kFiles[file].itemsPerBlock;
    const int size = kFiles[file].itemSize;
    // Items are cached a whole block at a time, keyed by the block's first index: with 4096 items
    // of 12 bytes per block, index 5000 gives start 4096, a block of 49152 bytes, and the item 904
    // * 12 bytes into it.
    const int start = per > 1 ? index - index % per : index;
    const int bytes = per > 1 ? per * size : size;
    int h = GetCacheSpace(file, start, bytes);
    if (h < 0) return nullptr;
    M_BYTE* block = g_dhd.cache + Hdr(h, H_OFFSET);
    // The block is filled before its lookup is added; bytes past the file's end come back as
    // zeros.
    CopyBlockFromFile(file, std::int64_t(start) * size, bytes, block);
    AddLookup(file, start, h, FALSE);
    return block + std::int64_t(size) * (index - start);
}

// A variable-size item gets a block of its own, keyed by its index and filled with length bytes
// from offset in the data file.
const M_BYTE* cacheInItem(int dataFile, int index, std::int32_t offset, std::int32_t length) {
    int h = GetCacheSpace(dataFile, index, length);
    if (h < 0) return nullptr;
    M_BYTE* block = g_dhd.cache + Hdr(h, H_OFFSET);
    CopyBlockFromFile(dataFile, offset, length, block);
    AddLookup(dataFile, index, h, FALSE);
    return block;
}

const M_BYTE* getDataPointer(int dataFile, int index, std::int32_t offset, std::int32_t length) {
    // The caller has checked that offset + length lies inside the data file's length, which is 0
    // when unmapped, so base is mapped here.
    if (direct(dataFile)) return g_dhd.files[dataFile].base + offset;
    int node = FindLookup(dataFile, index);
    if (node >= 0) return ItemInBlock(node, index);
    return cacheInItem(dataFile, index, offset, length);
}

void reportBadRecord(int indexFile, int index, std::int32_t offset, std::int32_t length) {
    MappedFile& f = g_dhd.files[indexFile];
    // At most one warning per index file, however many records are bad.
    if (f.reportedBadRecord) return;
    f.reportedBadRecord = true;
    TWReport::warning(
        "CDHDCache::GetCacheItem: record %d of '%s' (offset %d, length %d) lies "
        "outside its data file. such items are treated as absent.\n",
        index, kFiles[indexFile].name, offset, length);
}

}  // namespace

const M_BYTE* CDHDCache::GetItemData(FileNumber file, int index) {
    if (!ValidFile(file)) return nullptr;
    const int size = kFiles[file].itemSize;
    if (size <= 0) return nullptr;
    // A patch replaces the file's item; a patch of length 0 makes the item absent.
    if (const PatchNode* p = FindPatch(file, index)) return p->length == 0 ? nullptr : p->payload;
    const MappedFile& f = g_dhd.files[file];
    // Only items that lie whole inside the mapping are found: with 12-byte items and a 30-byte
    // file, indexes 0 and 1.
    if (!f.base || index < 0 || (std::int64_t(index) + 1) * size > std::int64_t(f.length))
        return nullptr;
    if (direct(file)) return f.base + std::int64_t(index) * size;
    const int per = kFiles[file].itemsPerBlock;
    int node = FindLookup(file, per > 1 ? index - index % per : index);
    if (node >= 0) return ItemInBlock(node, index);
    return cacheIn(file, index);
}

M_DWORD CDHDCache::StableItemTag(FileNumber file, const M_BYTE* data, int size) {
    // The tag is nonzero only for bytes inside a direct mapping, and it changes with every map and
    // unmap of any file.
    if (!ValidFile(file) || !direct(file) || !data || size < 0) return 0;
    const MappedFile& f = g_dhd.files[file];
    // The end is tested as a remainder, so that data plus size cannot overflow.
    if (!f.base || data < f.base || size_t(data - f.base) > f.length ||
        size_t(size) > f.length - size_t(data - f.base))
        return 0;
    // Never 0: it wraps only after four billion mappings, and skips 0 then.
    return g_mappingGeneration ? g_mappingGeneration : 1;
}

const M_BYTE* CDHDCache::GetCacheItem(FileNumber indexFile, FileNumber dataFile, int index,
                                      int* size, int* extra) {
    *size = 0;
    *extra = 0;
    // The index file must hold records of the size read below: offset, length and extra.
    if (!ValidFile(indexFile) || !ValidFile(dataFile) ||
        kFiles[indexFile].itemSize != INDEX_RECORD_SIZE)
        return nullptr;
    // A patch sets size and extra even when it makes the item absent.
    if (const PatchNode* p = FindPatch(dataFile, index)) {
        *size = p->length;
        *extra = p->extra;
        return p->length == 0 ? nullptr : p->payload;
    }
    const MappedFile& idx = g_dhd.files[indexFile];
    if (!idx.base) {
        TWReport::warning(direct(indexFile) ? "CDHDCache::GetCacheItem(1): code would have "
                                              "crashed. returning 0 instead.\n"
                                            : "CDHDCache::GetCacheItem(2): code would have "
                                              "crashed. returning 0 instead.\n");
        return nullptr;
    }
    if (index < 0 || (std::int64_t(index) + 1) * INDEX_RECORD_SIZE > std::int64_t(idx.length))
        return nullptr;
    // On a CD file the record may come through the block cache, which GetItemData fills on a miss.
    const M_BYTE* record = direct(indexFile) ? idx.base + std::int64_t(index) * INDEX_RECORD_SIZE
                                             : GetItemData(indexFile, index);
    if (!record) {
        TWReport::warning(
            "CDHDCache::GetCacheItem(2): code would have crashed. returning 0 "
            "instead.\n");
        return nullptr;
    }
    // Copy the record out: caching the item may evict the block it lies in.
    ByteReader fields(record, INDEX_RECORD_SIZE);
    const std::int32_t offset = fields.i32le();
    const std::int32_t length = fields.i32le();
    *extra = fields.i32le();
    // Negative offsets and empty items are absent, though extra is already set.
    if (offset < 0 || length <= 0) return nullptr;
    const MappedFile& data = g_dhd.files[dataFile];
    // Summed in 64 bits, so an offset near the i32 maximum cannot wrap into range.
    if (std::int64_t(offset) + length > std::int64_t(data.length)) {
        if (data.base) reportBadRecord(indexFile, index, offset, length);
        return nullptr;
    }
    const M_BYTE* item = getDataPointer(dataFile, index, offset, length);
    // The size is given only with an item; a null result leaves it 0.
    if (item) *size = length;
    return item;
}
