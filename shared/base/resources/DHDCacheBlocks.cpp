// The block cache of a CD install: the three header lists of the cache file,
// the lookup table of cached blocks, and the compaction of the file.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ErrorMessage.h"
#include "FileManager.h"
#include "MMF.h"
#include "TWReport.h"
#include "resources/DHDCacheState.h"

namespace dhdcache {

namespace {

// Gives the head of the chain for (file, firstIndex) by reference, so callers can relink it; the
// mask acts as a modulo only when kLookupBuckets is a power of two, and it also keeps a negative
// firstIndex inside the file's buckets.
int& bucket(int file, int firstIndex) {
    return g_dhd.lookup[size_t(file) * kLookupBuckets + (firstIndex & (kLookupBuckets - 1))];
}

// List helpers over the header fields; head and tail live in the cache header.
void unlink(int h, CacheField head, CacheField tail) {
    // Works on any of the three header lists, given that list's head and tail fields; an end node
    // moves the head or tail instead of a neighbour, and h is left with both links at -1.
    int next = Hdr(h, H_NEXT);
    int prev = Hdr(h, H_PREV);
    if (prev >= 0)
        SetHdr(prev, H_NEXT, next);
    else
        SetCache(head, next);
    if (next >= 0)
        SetHdr(next, H_PREV, prev);
    else
        SetCache(tail, prev);
    SetHdr(h, H_NEXT, -1);
    SetHdr(h, H_PREV, -1);
}

// When the list is empty, h becomes its tail as well as its head.
void pushFront(int h, CacheField head, CacheField tail) {
    int first = Cache(head);
    SetHdr(h, H_PREV, -1);
    SetHdr(h, H_NEXT, first);
    if (first >= 0)
        SetHdr(first, H_PREV, h);
    else
        SetCache(tail, h);
    SetCache(head, h);
}

// Links h into the free list between prev and next (either may be -1).
void linkBetween(int h, int prev, int next) {
    // ReleaseBlock chooses prev and next so that the free list stays sorted by offset, which the
    // merging of neighbours depends on.
    SetHdr(h, H_PREV, prev);
    SetHdr(h, H_NEXT, next);
    if (prev >= 0)
        SetHdr(prev, H_NEXT, h);
    else
        SetCache(C_FREE_HEAD, h);
    if (next >= 0)
        SetHdr(next, H_PREV, h);
    else
        SetCache(C_FREE_TAIL, h);
}

// Summed in 64 bits so that an offset near the 32-bit limit plus a length cannot overflow.
std::int64_t end(int h) {
    return std::int64_t(Hdr(h, H_OFFSET)) + Hdr(h, H_LENGTH);
}

// Returns the lowest-offset free block that is large enough, or -1; it never splits anything.
int firstFit(int size) {
    for (int h = Cache(C_FREE_HEAD); h >= 0; h = Hdr(h, H_NEXT))
        if (Hdr(h, H_LENGTH) >= size) return h;
    return -1;
}

}  // namespace

// Every bucket starts empty, and there is one node per block header, chained as free nodes 0, 1,
// ..., numHeaders - 1.
void InitLookup() {
    g_dhd.lookup.assign(size_t(CDHDCache::NUM_FILES) * kLookupBuckets, -1);
    g_dhd.nodes.assign(size_t(g_dhd.numHeaders), LookupNode{});
    for (int i = 0; i < g_dhd.numHeaders; ++i)
        g_dhd.nodes[i].next = i + 1 < g_dhd.numHeaders ? i + 1 : -1;
    g_dhd.freeNode = g_dhd.numHeaders > 0 ? 0 : -1;
}

// A fresh cache: the used list is empty, header 0 is the single free block covering everything
// from dataOffset to cacheSize, and headers 1 to n - 1 form the spare chain (with n = 4: spare 1,
// 2, 3; with n = 1 there are no spares).
void WriteInitialHeaders() {
    const int n = g_dhd.numHeaders;
    TWReport::print("1.\n");
    SetCache(C_USED_HEAD, -1);
    SetCache(C_USED_TAIL, -1);
    TWReport::print("2.\n");
    SetCache(C_FREE_HEAD, 0);
    SetCache(C_FREE_TAIL, 0);
    TWReport::print("3.\n");
    SetCache(C_SPARE_HEAD, n > 1 ? 1 : -1);
    SetCache(C_SPARE_TAIL, n > 1 ? n - 1 : -1);
    TWReport::print("4.\n");
    SetHdr(0, H_LENGTH, static_cast<std::int32_t>(g_dhd.cacheSize - g_dhd.dataOffset));
    TWReport::print("5.\n");
    SetHdr(0, H_FILE, -1);
    TWReport::print("6.\n");
    SetHdr(0, H_OFFSET, static_cast<std::int32_t>(g_dhd.dataOffset));
    TWReport::print("7.\n");
    SetHdr(0, H_NEXT, -1);
    TWReport::print("8.\n");
    SetHdr(0, H_PREV, -1);
    TWReport::print("9.\n");
    SetHdr(0, H_FIRST, -1);
    TWReport::print("10.\n");
    for (int h = 1; h < n; ++h) {
        SetHdr(h, H_LENGTH, 0);
        SetHdr(h, H_FILE, -1);
        SetHdr(h, H_OFFSET, 0);
        SetHdr(h, H_FIRST, -1);
    }
    TWReport::print("11.\n");
    TWReport::print("12. numBlockHeaders=%d\n", n);
    for (int h = 1; h < n; ++h) {
        SetHdr(h, H_NEXT, h + 1 < n ? h + 1 : -1);
        SetHdr(h, H_PREV, h > 1 ? h - 1 : -1);
    }
    TWReport::print("13.\n");
    TWReport::print("14.\n");
    TWReport::print("15.\n");
}

// Enters every in-use block as unpinned; ReOrderCache calls it on each exit, because ClearLookup
// emptied the table and the header numbers may have changed.
void LookupInUseBlocks() {
    for (int h = Cache(C_USED_HEAD); h >= 0; h = Hdr(h, H_NEXT))
        AddLookup(Hdr(h, H_FILE), Hdr(h, H_FIRST), h, FALSE);
}

// Gives -1 when no spare header is left, so a caller that splits a block has to have checked
// C_SPARE_HEAD first.
int TakeSpareHeader() {
    int h = Cache(C_SPARE_HEAD);
    if (h >= 0) unlink(h, C_SPARE_HEAD, C_SPARE_TAIL);
    return h;
}

// Only the length, file and first index are cleared; the offset is kept until the header is used
// again.
void PutSpareHeader(int h) {
    SetHdr(h, H_LENGTH, 0);
    SetHdr(h, H_FILE, -1);
    SetHdr(h, H_FIRST, -1);
    pushFront(h, C_SPARE_HEAD, C_SPARE_TAIL);
}

// Moves the block to the head of the used list; the tail is therefore the least recently used
// block, the one EvictOldestBlock takes.
void TouchBlock(int h) {
    if (Cache(C_USED_HEAD) == h) return;
    unlink(h, C_USED_HEAD, C_USED_TAIL);
    pushFront(h, C_USED_HEAD, C_USED_TAIL);
}

// h must already be off the used list. next is the first free block lying past h and prev the one
// before it; h joins prev if they touch and then also next if the gap is closed, otherwise it
// joins next, otherwise it is inserted between them. Example: free [100, 200) and [250, 300),
// releasing [200, 250) grows prev to [100, 300) and both h and next become spares. The returned
// header holds the freed space.
int ReleaseBlock(int h) {
    int next = Cache(C_FREE_HEAD);
    while (next >= 0 && Hdr(next, H_OFFSET) <= Hdr(h, H_OFFSET)) next = Hdr(next, H_NEXT);
    int prev = next >= 0 ? Hdr(next, H_PREV) : Cache(C_FREE_TAIL);
    if (prev >= 0 && end(prev) == Hdr(h, H_OFFSET)) {
        SetHdr(prev, H_LENGTH, Hdr(prev, H_LENGTH) + Hdr(h, H_LENGTH));
        PutSpareHeader(h);
        if (next >= 0 && end(prev) == Hdr(next, H_OFFSET)) {
            SetHdr(prev, H_LENGTH, Hdr(prev, H_LENGTH) + Hdr(next, H_LENGTH));
            unlink(next, C_FREE_HEAD, C_FREE_TAIL);
            PutSpareHeader(next);
        }
        return prev;
    }
    // Joining next moves next's start down to h's, so the free list's order by offset stays
    // correct.
    if (next >= 0 && end(h) == Hdr(next, H_OFFSET)) {
        SetHdr(next, H_OFFSET, Hdr(h, H_OFFSET));
        SetHdr(next, H_LENGTH, Hdr(next, H_LENGTH) + Hdr(h, H_LENGTH));
        PutSpareHeader(h);
        return next;
    }
    SetHdr(h, H_FILE, -1);
    SetHdr(h, H_FIRST, -1);
    linkBetween(h, prev, next);
    return h;
}

// Takes the least recently used block, drops its lookup node and frees its space; with an empty
// used list it shows the error and gives -1.
int EvictOldestBlock() {
    int h = Cache(C_USED_TAIL);
    if (h < 0) {
        ErrorMessage(
            "Cache is entirely filled with versioned data.  Please increase your cache size, or "
            "buy an updated cd.",
            "Caching Error", TRUE);
        return -1;
    }
    RemoveLookup(Hdr(h, H_FILE), Hdr(h, H_FIRST));
    unlink(h, C_USED_HEAD, C_USED_TAIL);
    return ReleaseBlock(h);
}

// Gives a header whose block is exactly size bytes, at the head of the used list and tagged with
// file and firstIndex, or -1 when there is no cache, size is not in (0, data area], or no space
// can be made.
int GetCacheSpace(int file, int firstIndex, int size) {
    if (!g_dhd.cache) {
        TWReport::warning(
            "CDHDCache::GetCacheSpace: code would have crashed. returning 0 "
            "instead.\n");
        return -1;
    }
    if (size <= 0 || size > g_dhd.cacheSize - g_dhd.dataOffset) {
        TWReport::warning(
            "CDHDCache::GetCacheSpace: item %d of '%s' (%d bytes) does not fit "
            "into the cache. treated as absent.\n",
            firstIndex, kFiles[file].name, size);
        return -1;
    }
    // Evicting may merge the block found into a neighbour, so the search
    // starts again after every eviction.
    int h = -1;
    for (;;) {
        h = firstFit(size);
        // A free block that is large enough is usable only if it fits exactly or a spare header is
        // there to split it.
        if (h >= 0 && (Hdr(h, H_LENGTH) == size || Cache(C_SPARE_HEAD) >= 0)) break;
        // A block that is large enough but cannot be split, with nothing left to evict, can never
        // become usable, so the loop stops instead of calling EvictOldestBlock on an empty list.
        if (Cache(C_USED_TAIL) < 0 && h >= 0) {
            TWReport::warning(
                "CDHDCache::GetCacheSpace: no spare block header. item %d of '%s' "
                "is not cached.\n",
                firstIndex, kFiles[file].name);
            return -1;
        }
        if (EvictOldestBlock() < 0) return -1;
    }
    if (Hdr(h, H_LENGTH) == size) {
        unlink(h, C_FREE_HEAD, C_FREE_TAIL);
    } else {
        // The new block takes the top end of the free block, so the free block keeps its offset
        // and its place in the list: free [1000, 5000) with size 1500 gives a used block [3500,
        // 5000) and free [1000, 3500).
        int s = TakeSpareHeader();
        SetHdr(s, H_OFFSET, static_cast<std::int32_t>(end(h) - size));
        SetHdr(s, H_LENGTH, size);
        SetHdr(h, H_LENGTH, Hdr(h, H_LENGTH) - size);
        h = s;
    }
    pushFront(h, C_USED_HEAD, C_USED_TAIL);
    SetHdr(h, H_FILE, file);
    SetHdr(h, H_FIRST, firstIndex);
    return h;
}

// Returns the node index or -1; the table is empty until InitLookup has run.
int FindLookup(int file, int firstIndex) {
    if (g_dhd.lookup.empty()) return -1;
    for (int n = bucket(file, firstIndex); n >= 0; n = g_dhd.nodes[n].next)
        if (g_dhd.nodes[n].file == file && g_dhd.nodes[n].firstIndex == firstIndex) return n;
    return -1;
}

// The new node goes in front of its bucket's chain; this takes no block header of its own, since
// nodes come from their own free list.
void AddLookup(int file, int firstIndex, int header, BOOL pinned) {
    int n = g_dhd.freeNode;
    if (n < 0) return;  // never: there is a node per header
    g_dhd.freeNode = g_dhd.nodes[n].next;
    int& head = bucket(file, firstIndex);
    g_dhd.nodes[n] = LookupNode{file, firstIndex, header, pinned, head, -1};
    if (head >= 0) g_dhd.nodes[head].prev = n;
    head = n;
}

// Unlinks the node from its bucket, whether it is first in the chain or further in, and pushes it
// onto the free-node list with its fields reset to -1.
void FreeLookupNode(int n) {
    LookupNode& node = g_dhd.nodes[n];
    if (node.prev >= 0)
        g_dhd.nodes[node.prev].next = node.next;
    else
        bucket(node.file, node.firstIndex) = node.next;
    if (node.next >= 0) g_dhd.nodes[node.next].prev = node.prev;
    node = LookupNode{-1, -1, -1, FALSE, g_dhd.freeNode, -1};
    g_dhd.freeNode = n;
}

void RemoveLookup(int file, int firstIndex) {
    int n = FindLookup(file, firstIndex);
    if (n >= 0) FreeLookupNode(n);
}

// A pinned block keeps its place in the used list. For a file of fixed-size items the item lies
// (index - firstIndex) * itemSize bytes into the block (item size 196, first 32, index 35: 588
// bytes in); for a variable-size file, whose item size is 0, it is the block's start.
const M_BYTE* ItemInBlock(int node, int index) {
    const LookupNode& n = g_dhd.nodes[node];
    if (!n.pinned) TouchBlock(n.header);
    const M_BYTE* p = g_dhd.cache + Hdr(n.header, H_OFFSET);
    int itemSize = kFiles[n.file].itemSize;
    if (index != n.firstIndex && itemSize > 0) p += std::int64_t(index - n.firstIndex) * itemSize;
    return p;
}

// Only a file read through the cache (not on the hard disk) has blocks; the block's first index is
// index rounded down to a multiple of itemsPerBlock, so with 16 items per block index 37 looks up
// 32.
void FlushItemBlock(int file, int index) {
    if (!g_dhd.cache || g_dhd.files[file].onHardDisk) return;
    int per = kFiles[file].itemsPerBlock;
    int first = per > 1 ? index - index % per : index;
    int n = FindLookup(file, first);
    if (n < 0) return;
    int h = g_dhd.nodes[n].header;
    unlink(h, C_USED_HEAD, C_USED_TAIL);
    FreeLookupNode(n);
    ReleaseBlock(h);
}

}  // namespace dhdcache

using namespace dhdcache;

// next is read before the release because ReleaseBlock rewrites h's links.
void CDHDCache::FlushFile(FileNumber file) {
    if (!g_dhd.cache || !ValidFile(file)) return;
    int h = Cache(C_USED_HEAD);
    while (h >= 0) {
        int next = Hdr(h, H_NEXT);
        if (Hdr(h, H_FILE) == file) {
            RemoveLookup(file, Hdr(h, H_FIRST));
            unlink(h, C_USED_HEAD, C_USED_TAIL);
            ReleaseBlock(h);
        }
        h = next;
    }
}

// When the table was never built it stays unbuilt rather than being created here.
void CDHDCache::ClearLookup() {
    if (g_dhd.nodes.empty()) return;
    InitLookup();
}

void CDHDCache::LinkLookupNode(FileNumber file, int firstIndex, int header, BOOL pinned) {
    // Out-of-range header numbers and invalid files are ignored, so no node can point outside the
    // header table.
    if (!g_dhd.cache || !ValidFile(file) || header < 0 || header >= g_dhd.numHeaders) return;
    AddLookup(file, firstIndex, header, pinned);
}

// Writes a second cache file with the used blocks packed from dataOffset in used-list order (most
// recent first) and the rest as one free block, then renames it over the cache file and maps that
// again. The lookup is cleared first and rebuilt on every exit, since header numbers change.
void CDHDCache::ReOrderCache() {
    if (!g_dhd.cache) return;
    ClearLookup();
    char orderName[1100];
    snprintf(orderName, sizeof orderName, "%scache.ord", FileManager::getHDPath());
    // Locked as the cache file is: the file of the new order becomes it.
    ZeroFileFailure failure = ZeroFileFailure::kNone;
    const int orderLock =
        MakeLockedZeroFile(orderName, g_dhd.cacheSize, "CDHDCache::ReOrderCache", &failure);
    if (orderLock < 0) {
        const char* why = failure == ZeroFileFailure::kHeldElsewhere
                              ? " (another client is using it)"
                          : failure == ZeroFileFailure::kLockRefused ? " (it cannot be locked)"
                                                                     : "";
        TWReport::error("CDHDCache::ReOrderCache: cannot write '%s'%s. cache left as it is.\n",
                        orderName, why);
        LookupInUseBlocks();
        return;
    }
    CMMF_Wr* order = new CMMF_Wr(orderName, static_cast<int>(g_dhd.cacheSize));
    M_BYTE* to = static_cast<M_BYTE*>(order->Open());
    // A mapping that does not belong to the locked file is treated as a failed mapping.
    if (to && !SameFile(orderLock, order->getDescriptor())) to = nullptr;
    if (!to) {
        TWReport::error("CDHDCache::ReOrderCache: cannot map '%s'. cache left as it is.\n",
                        orderName);
        delete order;
        remove(orderName);
        close(orderLock);
        LookupInUseBlocks();
        return;
    }
    M_BYTE* from = g_dhd.cache;

    // Build the new layout in the new file, reading the old one.
    M_BYTE* old = g_dhd.cache;
    // With g_dhd.cache pointing at the new file, SetHdr and SetCache write the new layout there,
    // while old and from are still read from the old mapping.
    g_dhd.cache = to;
    std::int64_t offset = g_dhd.dataOffset;
    int count = 0;
    int prevNew = -1;
    SetCache(C_USED_HEAD, -1);
    // The new headers are numbered in used-list order, so header k holds the k-th most recently
    // used block.
    for (int h = Get32(old + 4 * C_USED_HEAD); h >= 0;) {
        const M_BYTE* oh = old + kCacheHeaderSize + std::int64_t(h) * kBlockHeaderSize;
        std::int32_t length = Get32(oh + 4 * H_LENGTH);
        memcpy(to + offset, from + Get32(oh + 4 * H_OFFSET), static_cast<size_t>(length));
        SetHdr(count, H_LENGTH, length);
        SetHdr(count, H_FILE, Get32(oh + 4 * H_FILE));
        SetHdr(count, H_OFFSET, static_cast<std::int32_t>(offset));
        SetHdr(count, H_FIRST, Get32(oh + 4 * H_FIRST));
        SetHdr(count, H_PREV, prevNew);
        SetHdr(count, H_NEXT, -1);
        if (prevNew >= 0)
            SetHdr(prevNew, H_NEXT, count);
        else
            SetCache(C_USED_HEAD, count);
        prevNew = count++;
        offset += length;
        h = Get32(oh + 4 * H_NEXT);
    }
    SetCache(C_USED_TAIL, prevNew);
    int firstSpare = count;
    // The remaining space becomes one free block only when there is room and a header is left for
    // it; otherwise the free list is empty.
    if (offset < g_dhd.cacheSize && count < g_dhd.numHeaders) {
        SetHdr(count, H_LENGTH, static_cast<std::int32_t>(g_dhd.cacheSize - offset));
        SetHdr(count, H_FILE, -1);
        SetHdr(count, H_OFFSET, static_cast<std::int32_t>(offset));
        SetHdr(count, H_FIRST, -1);
        SetHdr(count, H_NEXT, -1);
        SetHdr(count, H_PREV, -1);
        SetCache(C_FREE_HEAD, count);
        SetCache(C_FREE_TAIL, count);
        ++firstSpare;
    } else {
        SetCache(C_FREE_HEAD, -1);
        SetCache(C_FREE_TAIL, -1);
    }
    // Every header after the used blocks and the free block becomes a spare, chained in ascending
    // order.
    SetCache(C_SPARE_HEAD, firstSpare < g_dhd.numHeaders ? firstSpare : -1);
    SetCache(C_SPARE_TAIL, firstSpare < g_dhd.numHeaders ? g_dhd.numHeaders - 1 : -1);
    for (int s = firstSpare; s < g_dhd.numHeaders; ++s) {
        SetHdr(s, H_LENGTH, 0);
        SetHdr(s, H_FILE, -1);
        SetHdr(s, H_OFFSET, 0);
        SetHdr(s, H_FIRST, -1);
        SetHdr(s, H_NEXT, s + 1 < g_dhd.numHeaders ? s + 1 : -1);
        SetHdr(s, H_PREV, s > firstSpare ? s - 1 : -1);
    }

    // Both mappings are closed before the rename.
    delete order;
    delete g_dhd.cacheFile;
    g_dhd.cacheFile = nullptr;
    g_dhd.cache = nullptr;
    // The rename replaces the old file in one step; when it fails the old
    // file is still whole and is mapped again as it was.
    if (rename(orderName, g_dhd.cacheName) != 0) {
        TWReport::error(
            "CDHDCache::ReOrderCache: cannot rename '%s' to '%s'. cache left as it "
            "is.\n",
            orderName, g_dhd.cacheName);
        remove(orderName);
        close(orderLock);
    } else {
        // The locked file now bears the cache file's name.
        if (g_dhd.cacheLockFd >= 0) close(g_dhd.cacheLockFd);
        // The lock taken on the order file now guards the cache file, so the old lock is closed.
        g_dhd.cacheLockFd = orderLock;
    }
    // Whether the rename worked or not, the file under the cache name is mapped again: either the
    // new layout or the old one as it was.
    g_dhd.cacheFile = new CMMF_Wr(g_dhd.cacheName, static_cast<int>(g_dhd.cacheSize));
    g_dhd.cache = static_cast<M_BYTE*>(g_dhd.cacheFile->Open());
    // The cache stays null and the lookup empty, so the CD files are read directly from now on.
    if (!g_dhd.cache) {
        TWReport::error(
            "CDHDCache::ReOrderCache: cannot map '%s' again. reading the CD files without a "
            "cache.\n",
            g_dhd.cacheName);
        delete g_dhd.cacheFile;
        g_dhd.cacheFile = nullptr;
        return;
    }
    // The lookup is rebuilt against the header numbers of the file just mapped.
    LookupInUseBlocks();
}
