// Writing new versions of items into the installed files (the editing
// server's updates and art updates).  Only files mapped from the hard disk
// are written; every failure is logged and leaves the files mapped.
#include <climits>
#include <cstdio>
#include <vector>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "ErrorMessage.h"
#include "FileManager.h"
#include "TWReport.h"
#include "resources/DHDCacheState.h"

using namespace dhdcache;

namespace {

// Indexes of updated items come from the network; no pair holds more items.
constexpr int kMaxVersionedIndex = 0xFFFF;

// Succeeds only when the seek succeeds and every one of the n bytes is written, so a short write
// counts as a failure.
bool writeAt(FILE* f, long offset, const void* data, size_t n) {
    return FileManager::seek(f, offset, SEEK_SET) == 0 && FileManager::write(data, 1, n, f) == n;
}

// Reads the old record of `index`; a record past the end counts as absent.
void readOldRecord(FILE* f, int index, std::int32_t* offset, std::int32_t* length) {
    // Both outputs start as offset -1 and length 0, the values callers treat as "no item", so a
    // failed seek or a short read returns them unchanged.
    M_BYTE bytes[8];
    *offset = -1;
    *length = 0;
    if (FileManager::seek(f, long(index) * CDHDCache::INDEX_RECORD_SIZE, SEEK_SET) != 0) return;
    if (FileManager::read(bytes, 1, sizeof bytes, f) != sizeof bytes) return;
    // Only the first two little-endian 32-bit fields are read here: the offset, then the length.
    // The third field written by writeRecord is not needed.
    ByteReader fields(bytes, sizeof bytes);
    *offset = fields.i32le();
    *length = fields.i32le();
}

// Writes the record, first filling any gap before it with absent records.
bool writeRecord(FILE* f, int index, std::int32_t offset, std::int32_t length, std::int32_t extra) {
    // Seeking to the end lets ftell report the current index file length, which decides whether a
    // gap has to be filled.
    if (FileManager::seek(f, 0, SEEK_END) != 0) return false;
    long end = ftell(f);
    std::vector<M_BYTE> bytes;
    ByteWriter w(bytes);
    // This is the byte position of the record for index. If nothing is missing, the write starts
    // here.
    long first = long(index) * CDHDCache::INDEX_RECORD_SIZE;
    long at = first;
    // When the file ends before the record, writing starts at the last whole-record boundary at or
    // below the end, so a partial trailing record is overwritten. Each slot up to index gets
    // offset 0xFFFFFFFF, length 0 and extra 0, which readOldRecord reads back as absent. For
    // example, with 12-byte records, end 40 and index 5: at = 36, and gap records are written at
    // 36 and 48 before the real record at 60.
    if (end >= 0 && end < first) {
        at = end - end % CDHDCache::INDEX_RECORD_SIZE;
        for (long r = at; r < first; r += CDHDCache::INDEX_RECORD_SIZE)
            w.u32le(0xFFFFFFFF).u32le(0).u32le(0);
    }
    w.u32le(static_cast<M_DWORD>(offset))
        .u32le(static_cast<M_DWORD>(length))
        .u32le(static_cast<M_DWORD>(extra));
    // One write covers both the gap records and the new record.
    return writeAt(f, at, bytes.data(), bytes.size());
}

// The two-file overload logs through this helper. The single-file overload shows the quoted text
// in a dialog instead.
void logOpenFailure(const char* path) {
    TWReport::error(
        "CDHDCache::AddVersionedItem: failed to open file '%s' with mode 'r+b'. check file "
        "attributes. file should be writable. old error message said 'You are using a maximum "
        "install, but do not have your CdRomDataPath set to the installed directory in your "
        "tw.cfg file. With a maximum install, this should not point to your cdrom drive, but "
        "instead to the location where the files are installed.'\n",
        path);
}

}  // namespace

// Replaces the variable-sized item index, with its data going to dataFile and its record going to
// indexFile. A size of 0 or less writes no data and records offset -1 and length 0, which marks
// the item absent.
void CDHDCache::AddVersionedItem(FileNumber indexFile, FileNumber dataFile, int index, int extra,
                                 const char* data, int size) {
    // Refused before anything is unmapped: files that are not valid, an index file whose items are
    // not index records, a data file with fixed-size items, an index outside 0..0xFFFF, or a
    // positive size with no data.
    if (!ValidFile(indexFile) || !ValidFile(dataFile) ||
        kFiles[indexFile].itemSize != INDEX_RECORD_SIZE || kFiles[dataFile].itemSize > 0 ||
        index < 0 || index > kMaxVersionedIndex || (size > 0 && !data)) {
        TWReport::warning("CDHDCache::AddVersionedItem: refused item %d of files %d/%d.\n", index,
                          int(indexFile), int(dataFile));
        return;
    }
    FlushItemBlock(dataFile, index);
    FlushItemBlock(indexFile, index);
    MappedFile& idx = g_dhd.files[indexFile];
    MappedFile& dat = g_dhd.files[dataFile];
    // This returns before any unmap, so the mapped state is left exactly as it was.
    if (!idx.onHardDisk || !dat.onHardDisk || !idx.path[0] || !dat.path[0]) {
        TWReport::warning(
            "CDHDCache::AddVersionedItem: '%s' or '%s' is read from the CD. item "
            "%d is not updated.\n",
            kFiles[indexFile].name, kFiles[dataFile].name, index);
        return;
    }

    // From here on, every return path remaps indexFile. dataFile is unmapped and remapped only
    // when its bytes are touched.
    UnmapFileState(indexFile);
    FILE* fi = FileManager::openAbsolute(idx.path, "r+b");
    if (!fi) {
        logOpenFailure(idx.path);
        RemapFile(indexFile);
        return;
    }
    std::int32_t oldOffset = -1;
    std::int32_t oldLength = 0;
    readOldRecord(fi, index, &oldOffset, &oldLength);
    // Negative lengths are clamped to zero. The 64-bit sum keeps offset plus length from
    // overflowing when it is compared with the data file length.
    if (oldLength < 0) oldLength = 0;
    // An old record outside the data file names no item (lookups find none);
    // writing at its offset would grow the file to reach it.
    if (oldOffset < 0 || std::int64_t(oldOffset) + oldLength > std::int64_t(dat.length))
        oldOffset = -1;

    bool dataTouched = false;
    bool ok = true;
    std::int32_t newOffset = -1;
    std::int32_t newLength = size > 0 ? size : 0;
    // Example: old offset 100 and length 40. A new size of 30 overwrites at 100 and records length
    // 30, leaving the old tail bytes unreferenced. A new size of 50, or any size with no valid old
    // offset, is appended at the data file's end.
    if (size > 0 && (oldLength < size || oldOffset < 0)) {
        // Larger than before (or nowhere before): append to the data file.
        dataTouched = true;
        UnmapFileState(dataFile);
        FILE* fd = FileManager::openAbsolute(dat.path, "r+b");
        long end = -1;
        if (!fd) {
            logOpenFailure(dat.path);
            ok = false;
        } else {
            // The INT_MAX bound keeps the appended item's offset and end inside the signed 32-bit
            // record fields. If the seek or ftell fails, end stays -1, ok becomes false and no
            // record is written.
            ok = FileManager::seek(fd, 0, SEEK_END) == 0 && (end = ftell(fd)) >= 0 &&
                 end <= long(INT_MAX) - size && writeAt(fd, end, data, size_t(size));
            // fflush is placed first so it runs even after a failed write, and a failed flush also
            // clears ok.
            ok = fflush(fd) == 0 && ok;
            FileManager::close(fd);
        }
        // This is only written to the index when ok is still true, so a -1 here is never recorded
        // as the item's offset.
        newOffset = static_cast<std::int32_t>(end);
    } else if (size > 0) {
        dataTouched = true;
        newOffset = oldOffset;
        UnmapFileState(dataFile);
        FILE* fd = FileManager::openAbsolute(dat.path, "r+b");
        if (!fd) {
            logOpenFailure(dat.path);
            ok = false;
        } else {
            // The same-or-smaller item is overwritten at its old offset, so the data file does not
            // grow.
            ok = oldOffset >= 0 && writeAt(fd, oldOffset, data, size_t(size));
            ok = fflush(fd) == 0 && ok;
            FileManager::close(fd);
        }
    }
    // The record is written only over data that reached the file.
    if (ok) ok = writeRecord(fi, index, newOffset, newLength, extra) && fflush(fi) == 0;
    // The index file is closed on every path, including when the record write was skipped.
    FileManager::close(fi);
    // If the failure came after data was appended or overwritten, the data file may hold new bytes
    // that the old record does not describe.
    if (!ok)
        TWReport::error(
            "CDHDCache::AddVersionedItem: cannot write item %d of '%s'/'%s'. the "
            "files may hold part of it.\n",
            index, kFiles[indexFile].name, kFiles[dataFile].name);
    // Only files unmapped above are remapped, which restores each mapping whether or not the write
    // succeeded.
    if (dataTouched) RemapFile(dataFile);
    RemapFile(indexFile);
}

// Overwrites item index of a file with fixed-size items, in place, at index × itemSize. This
// overload never grows the file.
void CDHDCache::AddVersionedItem(FileNumber file, int index, const char* data) {
    if (!ValidFile(file) || kFiles[file].itemSize <= 0 || !data) return;
    const int size = kFiles[file].itemSize;
    MappedFile& f = g_dhd.files[file];
    // The 64-bit product avoids overflow. Example: itemSize 16 and length 160 accept index 9 (10 ×
    // 16 = 160) and refuse index 10.
    if (index < 0 || (std::int64_t(index) + 1) * size > std::int64_t(f.length)) {
        TWReport::warning("CDHDCache::AddVersionedItem: item %d lies outside '%s'. refused.\n",
                          index, kFiles[file].name);
        return;
    }
    FlushItemBlock(file, index);
    // Returns before any unmap, so the mapping is untouched.
    if (!f.onHardDisk) {
        TWReport::warning(
            "CDHDCache::AddVersionedItem: '%s' is read from the CD. item %d is not "
            "updated.\n",
            kFiles[file].name, index);
        return;
    }
    UnmapFileState(file);
    FILE* fp = FileManager::openAbsolute(f.path, "r+b");
    // An open failure is shown in a dialog rather than logged. The file is still remapped below.
    if (!fp) {
        ErrorMessage(
            "You are using a maximum install, but do not have your CdRomDataPath set to the "
            "installed directory in your tw.cfg file. With a maximum install, this should not "
            "point to your cdrom drive, but instead to the location where the files are "
            "installed.",
            "Error", FALSE);
    } else {
        bool ok = writeAt(fp, long(index) * size, data, size_t(size));
        // fflush runs even after a failed write, and its failure counts as a write failure too.
        ok = fflush(fp) == 0 && ok;
        FileManager::close(fp);
        if (!ok)
            TWReport::error("CDHDCache::AddVersionedItem: cannot write item %d of '%s'.\n", index,
                            kFiles[file].name);
    }
    RemapFile(file);
}
