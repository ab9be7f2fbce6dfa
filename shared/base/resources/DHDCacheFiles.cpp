// The data-file table, start-up, the mapping of the data files and the
// building of the cache file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ErrorMessage.h"
#include "FileManager.h"
#include "MMF.h"
#include "TWReport.h"
#include "resources/DHDCacheState.h"
#include "resources/ResourceSettings.h"

namespace dhdcache {

const FileInfo kFiles[CDHDCache::NUM_FILES] = {
    {"map0.mul", 1, 196},     {"staidx0.mul", 4096, 12},  {"statics0.mul", 1, -1},
    {"artidx.mul", 4096, 12}, {"art.mul", 1, -1},         {"anim.idx", 4096, 12},
    {"anim.mul", 1, -1},      {"soundidx.mul", 4096, 12}, {"sound.mul", 1, -1},
    {"texidx.mul", 4096, 12}, {"texmaps.mul", 1, -1},     {"gumpidx.mul", 4096, 12},
    {"gumpart.mul", 1, -1},   {"multi.idx", 4096, 12},    {"multi.mul", 1, -1},
    {"skills.idx", 256, 12},  {"skills.mul", 1, -1},
};

State g_dhd;

// Counts every mapping and unmapping of a data file for the life of the
// process (never reset with the state): the tag of the bytes that lie in
// the mappings.
M_DWORD g_mappingGeneration = 1;

bool MapFile(int file, const char* path, bool onHardDisk) {
    MappedFile& f = g_dhd.files[file];
    UnmapFileState(file);
    ++g_mappingGeneration;
    snprintf(f.path, sizeof f.path, "%s", path);
    f.onHardDisk = onHardDisk;
    f.mmf = new CMMF(f.path);
    f.base = static_cast<const M_BYTE*>(f.mmf->Open());
    // An empty or unmappable file stays unmapped: all its items are absent.
    f.length = f.base ? static_cast<size_t>(f.mmf->getLength()) : 0;
    return f.base != nullptr;
}

void UnmapFileState(int file) {
    MappedFile& f = g_dhd.files[file];
    ++g_mappingGeneration;
    delete f.mmf;
    f.mmf = nullptr;
    f.base = nullptr;
    f.length = 0;
}

int MakeLockedZeroFile(const char* path, std::int64_t size, const char* caller,
                       ZeroFileFailure* failure) {
    *failure = ZeroFileFailure::kNotOpened;
    // Never through a link, never anything but a regular file, and never
    // handed to a program the client starts: the lock goes with the client.
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC;
    int fd = FileManager::openRegular(path, kFlags | O_CREAT | O_EXCL, caller);
    const bool made = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = FileManager::openRegular(path, kFlags, caller);
    if (fd < 0) return -1;
    // The file is emptied only once it is this client's: another client of
    // the folder may have it mapped, and would draw from what is written.
    // A lock the file system refuses is no lock held: nothing tells that
    // no other client has the file.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const bool held = error == EWOULDBLOCK;
        *failure = held ? ZeroFileFailure::kHeldElsewhere : ZeroFileFailure::kLockRefused;
        if (!held) {
            TWReport::error("%s: cannot lock '%s' (%s); it is left as it is.\n", caller, path,
                            strerror(error));
            // One made just now goes again: no client of a folder that
            // refuses locks ever uses it.
            if (made) remove(path);
        }
        close(fd);
        errno = error;
        return -1;
    }
    static const M_BYTE zeros[65536] = {};
    bool ok = ftruncate(fd, 0) == 0;
    for (std::int64_t written = 0; ok && written < size;) {
        const size_t piece =
            static_cast<size_t>(std::min<std::int64_t>(sizeof zeros, size - written));
        const ssize_t n = write(fd, zeros, piece);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        written += n > 0 ? n : 0;
    }
    if (ok) {
        *failure = ZeroFileFailure::kNone;
        return fd;
    }
    *failure = ZeroFileFailure::kNotWritten;
    // Not all of it reached the file (a mapping that reaches past a file's
    // end faults when touched there): the file is this client's to remove.
    remove(path);
    close(fd);
    return -1;
}

void ReleaseCacheFile() {
    if (g_dhd.cacheLockFd < 0) return;
    remove(g_dhd.cacheName);
    close(g_dhd.cacheLockFd);
    g_dhd.cacheLockFd = -1;
}

bool SameFile(int a, int b) {
    struct stat sa {
    }, sb{};
    return a >= 0 && b >= 0 && fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool CopyBlockFromFile(int file, std::int64_t from, std::int64_t want, M_BYTE* to) {
    const MappedFile& f = g_dhd.files[file];
    std::int64_t have = 0;
    if (f.base && from >= 0 && from < static_cast<std::int64_t>(f.length))
        have = std::min<std::int64_t>(want, static_cast<std::int64_t>(f.length) - from);
    if (have > 0) memcpy(to, f.base + from, static_cast<size_t>(have));
    // The last block of an index file may reach past the file's end.
    if (have < want) memset(to + have, 0, static_cast<size_t>(want - have));
    return have == want;
}

}  // namespace dhdcache

using namespace dhdcache;

namespace {

// A name in a directory, found exactly or, failing that, ignoring case;
// false when it is in neither form.
bool resolveIn(const char* directory, const char* name, char* out, size_t outSize) {
    const char* found = FileManager::exists(directory, name);
    if (!found) found = FileManager::fuzzyFind(directory, name);
    if (!found) {
        snprintf(out, outSize, "%s%s", directory, name);
        return false;
    }
    snprintf(out, outSize, "%s", found);
    return true;
}

bool canOpen(const char* path) {
    int fd = FileManager::openRegular(path, O_RDONLY, "CDHDCache::Init()");
    if (fd < 0) return false;
    close(fd);
    return true;
}

// Creates the cache file full of zeros and maps it; false (nothing mapped)
// when the file cannot be written whole, so that no page of the mapping lies
// beyond the file, or when another client holds it.  The file stays locked
// by this client until shutdown removes it: a second client of the folder
// has a log number and a cache file of its own (TWReport), and this lock
// keeps even one that shares the number from emptying a cache in use.
bool buildCacheFile(int megabytes) {
    std::int64_t total = std::int64_t(megabytes) * 1000000;
    TWReport::print("CDHDCache::Init(): making a cache of size %d bytes.\n", int(total));
    if (g_dhd.noCacheFile) {
        TWReport::error(
            "CDHDCache::Init(): this folder's file system takes no locks. reading the CD files "
            "without a cache.\n");
        return false;
    }
    ZeroFileFailure failure = ZeroFileFailure::kNone;
    const int lockFd = MakeLockedZeroFile(g_dhd.cacheName, total, "CDHDCache::Init()", &failure);
    if (lockFd < 0) {
        if (failure == ZeroFileFailure::kHeldElsewhere)
            TWReport::error(
                "CDHDCache::Init(): cache file '%s' is in use by another client. reading the CD "
                "files without a cache.\n",
                g_dhd.cacheName);
        else if (failure == ZeroFileFailure::kLockRefused)
            TWReport::error(
                "CDHDCache::Init(): cache file '%s' cannot be locked. reading the CD files "
                "without a cache.\n",
                g_dhd.cacheName);
        else
            TWReport::error(
                "CDHDCache::Init(): cannot write cache file '%s' (%lld bytes). reading the CD "
                "files without a cache.\n",
                g_dhd.cacheName, static_cast<long long>(total));
        return false;
    }
    g_dhd.cacheLockFd = lockFd;
    TWReport::print("CDHDCache::Init(): creating cache...\n");
    g_dhd.cacheFile = new CMMF_Wr(g_dhd.cacheName, int(total));
    TWReport::print("CDHDCache::Init(): opening cache...\n");
    g_dhd.cache = static_cast<M_BYTE*>(g_dhd.cacheFile->Open());
    // The name is opened again to map it: it must still be the file locked.
    if (g_dhd.cache && !SameFile(lockFd, g_dhd.cacheFile->getDescriptor())) g_dhd.cache = nullptr;
    if (!g_dhd.cache) {
        TWReport::error(
            "CDHDCache::Init(): cannot map cache file '%s'. reading the CD files without a "
            "cache.\n",
            g_dhd.cacheName);
        delete g_dhd.cacheFile;
        g_dhd.cacheFile = nullptr;
        ReleaseCacheFile();
        return false;
    }
    g_dhd.cacheSize = total;
    g_dhd.numHeaders = megabytes * 4000;
    g_dhd.dataOffset = std::int64_t(megabytes) * 96000 + kCacheHeaderSize;
    TWReport::print("CDHDCache::Init(): re-interpreting cache memory...\n");
    TWReport::print("CDHDCache::Init(): copying data into cache memory...\n");
    WriteInitialHeaders();
    TWReport::print("CDHDCache::Init(): building cache lookup table...\n");
    InitLookup();
    LookupInUseBlocks();
    return true;
}

void initMaxInstall() {
    TWReport::print("CDHDCache::Init(): CApp::hdConfig == MaxHD.\n");
    char paths[CDHDCache::NUM_FILES][1024];
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i) {
        // Only the hard-disk data directory counts: a file found on another
        // search path (the CD among them) would be taken for one on the hard
        // disk, and new item versions would be written into it.
        resolveIn(FileManager::getHDPath(), kFiles[i].name, paths[i], sizeof paths[i]);
        if (!canOpen(paths[i])) {
            TWReport::error("CDHDCache::Init(): cannot open file '%s'.\n", kFiles[i].name);
            TWReport::fatal(
                "Failed to open '%s' from HD using a maximum install. Either this file is not "
                "readable, your system needs to be rebooted, or the file does not exist and you "
                "either need to reinstall or switch to a non-maximum install.\n",
                kFiles[i].name);
        }
    }
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i) MapFile(i, paths[i], true);
}

void initCDInstall() {
    int megabytes = resource_settings::CacheMegabytes();
    // Without room for the headers no block could be cached.
    if (megabytes < 1) {
        TWReport::warning(
            "CDHDCache::Init(): CacheSize %d is too small for a CD install. "
            "using 1.\n",
            megabytes);
        megabytes = 1;
    }
    if (megabytes > CDHDCache::MAX_CACHE_MEGABYTES) {
        TWReport::warning("CDHDCache::Init(): CacheSize %d is too large. using %d.\n", megabytes,
                          CDHDCache::MAX_CACHE_MEGABYTES);
        megabytes = CDHDCache::MAX_CACHE_MEGABYTES;
    }
    buildCacheFile(megabytes);

    TWReport::print("CDHDCache::Init(): memory-mapping CD files...\n");
    char cdDir[512];
    const char* cdPath = resource_settings::CdRomDataPath();
    size_t n = strlen(cdPath);
    snprintf(cdDir, sizeof cdDir, "%s%s", cdPath, n && cdPath[n - 1] == '/' ? "" : "/");
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i) {
        char path[1024];
        resolveIn(FileManager::getHDPath(), kFiles[i].name, path, sizeof path);
        TWReport::print("CDHDCache::Init(): trying to open '%s', with mode 'rb'\n", path);
        if (canOpen(path)) {
            MapFile(i, path, true);
            continue;
        }
        resolveIn(cdDir, kFiles[i].name, path, sizeof path);
        TWReport::print("CDHDCache::Init(): trying to open '%s', with mode 'rb'\n", path);
        if (canOpen(path)) {
            MapFile(i, path, false);
            continue;
        }
        for (int j = 0; j < i; ++j) UnmapFileState(j);
        TWReport::fatal(
            "CDHDCache::Init(): cannot open file '%s' from either HD or CD. Please insert the "
            "Tarrowmere CD and try again. If the problems persist, try a re-installation of the "
            "game. If that does not help, write to support@tarrowmere.example with this "
            "message.\n",
            kFiles[i].name);
    }
}

}  // namespace

void CDHDCache::startup() {
    g_dhd.lookup.assign(size_t(NUM_FILES) * kLookupBuckets, -1);
    for (int i = 0; i < NUM_FILES; ++i) {
        UnmapFileState(i);
        g_dhd.files[i] = MappedFile{};
    }
    if (resource_settings::UseVerData()) ClearPatches();
    int logNumber = TWReport::getLogNumber();
    // Where the folder takes no locks, no cache file could be kept from
    // another client's start: the data files are read without one.
    g_dhd.noCacheFile = TWReport::locksRefused();
    if (!g_dhd.noCacheFile && logNumber != 0 && logNumber != 1)
        TWReport::fatal("CDHDCache::startup: currently no support for running >2 god clients.\n");
    snprintf(g_dhd.cacheName, sizeof g_dhd.cacheName, "%scache%d.tw", FileManager::getHDPath(),
             logNumber);
    g_dhd.started = true;
    TWReport::print("CDHDCache::startup(): begin.\n");
}

void CDHDCache::Init() {
    if (g_dhd.initialised) return;
    if (!g_dhd.started) {
        TWReport::warning("CDHDCache::Init: used before startup. starting now.\n");
        startup();
    }
    g_dhd.initialised = true;
    TWReport::print("CDHDCache::Init(): begin.\n");
    if (resource_settings::MaximumInstall())
        initMaxInstall();
    else
        initCDInstall();
}

void CDHDCache::shutdown() {
    TWReport::print("CDHDCache::shutdown: shutting down...\n");
    g_dhd.nodes.clear();
    g_dhd.lookup.clear();
    g_dhd.freeNode = -1;
    delete g_dhd.cacheFile;
    g_dhd.cacheFile = nullptr;
    g_dhd.cache = nullptr;
    for (int i = 0; i < NUM_FILES; ++i) UnmapFileState(i);
    ClearPatches();
    delete g_dhd.verdata;
    g_dhd.verdata = nullptr;
    TWReport::print("CDHDCache::shutdown: removing cache file '%s'\n", g_dhd.cacheName);
    // Only the file this client made: a file of that name that it does not
    // hold is another client's, or a leftover that the next start empties.
    ReleaseCacheFile();
    TWReport::print("CDHDCache::shutdown: shut down\n");
    g_dhd.started = false;
    g_dhd.initialised = false;
}

void CDHDCache::reset() {
    delete g_dhd.cacheFile;
    if (g_dhd.cacheLockFd >= 0) close(g_dhd.cacheLockFd);
    for (int i = 0; i < NUM_FILES; ++i) UnmapFileState(i);
    delete g_dhd.verdata;
    g_dhd = State{};
}

CMMF* CDHDCache::GetCDFile(FileNumber file) {
    if (!ValidFile(file)) {
        ErrorMessage("invalid file number.", "CDHDCache::GetCDFile:", TRUE);
        return nullptr;
    }
    return g_dhd.files[file].mmf;
}

void CDHDCache::RemapFile(FileNumber file) {
    if (!ValidFile(file) || !g_dhd.files[file].path[0]) return;
    char path[sizeof g_dhd.files[file].path];
    memcpy(path, g_dhd.files[file].path, sizeof path);
    MapFile(file, path, g_dhd.files[file].onHardDisk);
}

void CDHDCache::UnmapFile(FileNumber file) {
    if (ValidFile(file)) UnmapFileState(file);
}

const char* CDHDCache::GetFileName(FileNumber file) {
    return ValidFile(file) ? kFiles[file].name : "";
}

bool CDHDCache::IsOnHardDisk(FileNumber file) {
    return ValidFile(file) && g_dhd.files[file].onHardDisk;
}
