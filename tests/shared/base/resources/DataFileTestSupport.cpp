/*
 * Builds the data-file installations that the resource tests run against. It registers one reset
 * of the resource managers and the configuration, composes sample contents for the index and data
 * files, and writes them to the working directory, "cd/" or both, depending on the install kind.
 * It then points the configuration at that layout, and it reads the cache file's linked block
 * lists back for checking. WriteInstall has to run before StartCache so that the cache finds its
 * files and settings, and ReadCacheLists needs "cache0.tw" to have been written by the cache.
 */
#include "DataFileTestSupport.h"

#include <sys/stat.h>

#include "ByteReader.h"
#include "FileManager.h"
#include "config/Config.h"
#include "resources/AnimData.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"

namespace tw::test {

namespace {
// Runs once when the program loads. It registers a lambda with AddServiceReset that resets every
// resource manager and the test configuration; the bool exists only so that the initializer runs.
const bool dataFilesRegistered = [] {
    AddServiceReset([] {
        CDHDCache::reset();
        HueManager::reset();
        GraphicManager::reset();
        animCrap::reset();
        ResetConfigForTests();
    });
    return true;
}();

// Any name containing "idx" counts, so "artidx.mul" and "anim.idx" both match. A Mixed install
// keeps these names on the hard disk.
bool isIndexFile(const std::string& name) {
    return name.find("idx") != std::string::npos || name == "anim.idx" || name == "multi.idx" ||
           name == "skills.idx";
}
}  // namespace

// A null item gives "<null>", so a missing cache item compares as text. Otherwise exactly n bytes
// are taken, whatever they hold.
std::string Str(const M_BYTE* p, int n) {
    return p ? std::string(reinterpret_cast<const char*>(p), size_t(n)) : std::string("<null>");
}

datafiles::Bytes text(const std::string& s) {
    return datafiles::Bytes(s.begin(), s.end());
}

// Starts from MinimalFiles so that every file exists and can be mapped, then replaces the art,
// gump, map and sound pairs with recognisable contents.
FileSet sampleFiles() {
    FileSet files = ResourceTest::MinimalFiles();
    datafiles::IndexedPair art;
    art.add(0, text("land tile")).add(16384, text("static art"), 7);
    art.setRecord(3, {0, 0, 1});
    art.reserve(16385);
    files["artidx.mul"] = art.indexBytes();
    files["art.mul"] = art.data();
    datafiles::IndexedPair gumps;
    gumps.add(5, text("gump five"), 0x00020003);
    files["gumpidx.mul"] = gumps.indexBytes();
    files["gumpart.mul"] = gumps.data();
    // Three 196-byte map blocks of zeros. Block 1 (bytes 196 to 391) holds 0 to 195, so a read of
    // the wrong block shows up.
    datafiles::Bytes map(3 * 196, 0);
    for (int i = 0; i < 196; ++i) map[196 + i] = M_BYTE(i);
    files["map0.mul"] = map;
    datafiles::IndexedPair sounds;
    sounds.add(4, text("sound four"), 9);
    files["soundidx.mul"] = sounds.indexBytes();
    files["sound.mul"] = sounds.data();
    return files;
}

std::string item(FileNumber idx, FileNumber data, int index, int* size, int* extra) {
    // Both values start at -1, so a lookup that never sets them reports -1 rather than garbage.
    int s = -1, e = -1;
    const M_BYTE* p = CDHDCache::GetCacheItem(idx, data, index, &s, &e);
    if (size) *size = s;
    if (extra) *extra = e;
    return Str(p, s);
}

void ResourceTest::SetUp() {
    TwTest::SetUp();
    FileManager::startup();
}

FileSet ResourceTest::MinimalFiles() {
    FileSet files;
    // The map file gets 196 bytes, which is one whole block; every other file gets 12 bytes of
    // 0xFF.
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i)
        files[CDHDCache::GetFileName(i)] = datafiles::Bytes(i == FN_MAP0 ? 196 : 12, 0xFF);
    return files;
}

void ResourceTest::WriteInstall(const FileSet& files, InstallKind kind, int cacheMegabytes) {
    mkdir("cd", 0755);
    for (const auto& [name, bytes] : files) {
        // CD puts every file under "cd/", Mixed puts only the non-index files there, and MaxHD
        // writes everything in the working directory.
        bool onCD = kind == InstallKind::CD || (kind == InstallKind::Mixed && !isIndexFile(name));
        datafiles::WriteBytes(onCD ? "cd/" + name : name, bytes);
    }
    hdConfig = kind == InstallKind::MaxHD ? MaxHD : CDInstall;
    CacheSize = cacheMegabytes;
    // The CD path is absolute, built from the test directory, so it stays valid wherever the cache
    // resolves it.
    snprintf(CdRomDataPath, sizeof CdRomDataPath, "%s/cd", dir().c_str());
}

void ResourceTest::StartCache() {
    CDHDCache::startup();
    CDHDCache::Init();
}

// The file starts with six little-endian int32 words. Words 0, 2 and 4 are the heads of the used,
// free and spare lists. Block h is a 24-byte record at 24 + h * 24 holding length, file, offset,
// next, an unread word, and first. A negative next ends a list, and the guard of 100000 steps
// stops a cyclic list from looping forever.
ResourceTest::CacheLists ResourceTest::ReadCacheLists() const {
    std::string bytes = ReadFile("cache0.tw");
    ByteReader r(bytes.data(), bytes.size());
    std::int32_t head[6];
    for (auto& v : head) v = r.i32le();
    auto block = [&](int h) {
        ByteReader b(bytes.data(), bytes.size());
        b.seek(24 + size_t(h) * 24);
        Block out{h, 0, 0, 0, 0};
        out.length = b.i32le();
        out.file = b.i32le();
        out.offset = b.i32le();
        int next = b.i32le();
        b.i32le();
        out.first = b.i32le();
        return std::make_pair(out, next);
    };
    CacheLists lists;
    for (int h = head[0], guard = 0; h >= 0 && guard < 100000; ++guard) {
        auto [b, next] = block(h);
        lists.used.push_back(b);
        h = next;
    }
    for (int h = head[2], guard = 0; h >= 0 && guard < 100000; ++guard) {
        auto [b, next] = block(h);
        lists.free.push_back(b);
        h = next;
    }
    for (int h = head[4], guard = 0; h >= 0 && guard < 100000; ++guard) {
        ++lists.spare;
        h = block(h).second;
    }
    return lists;
}

}  // namespace tw::test
