// The fixture of the resource tests: a fresh working directory, the
// resource managers reset around every test, and a small installation of the
// seventeen data files written by the fixture writers.  The owners of what a
// version patch or an art update touches are a recording double, installed
// last.  The world model's tests use the fixture too, with what the world's
// objects reach above it installed before it: recording doubles
// (WorldResourceTest, world/WorldResourceFixture.h) or the real gump
// framework's side of the world (GumpsResourceTest,
// gumps/world/GumpsWorldFixture.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "resources/DHDCache.h"
#include "support/TwTest.h"
#include "support/datafiles/DataFiles.h"
#include "support/doubles/RecordingPatchOwners.h"

namespace tw::test {

// How the data files are laid out: all in the working directory (a maximum
// install), all in the CD directory "cd/", or the index files on the hard
// disk and the data files on the CD.
enum class InstallKind { MaxHD, CD, Mixed };

// One file's content by name ("art.mul", "artidx.mul", ...).
using FileSet = std::map<std::string, datafiles::Bytes>;

class ResourceTest : public TwTest {
public:
    void SetUp() override;

    // Every data file with at least one byte, so that each can be mapped.
    static FileSet MinimalFiles();
    // Writes the files for the install kind and sets the configuration.
    void WriteInstall(const FileSet& files, InstallKind kind, int cacheMegabytes = 1);
    // startup and Init of the data-file cache.
    void StartCache();

    // The cache file's three header lists, read from the file itself.
    struct Block {
        int header, length, file, offset, first;
    };
    struct CacheLists {
        std::vector<Block> used;  // most recently used first
        std::vector<Block> free;  // by offset
        int spare = 0;
    };
    CacheLists ReadCacheLists() const;

    // Installed last: the owners of patched data in every program.
    tw::doubles::RecordingPatchOwners patches;
};

std::string Str(const M_BYTE* p, int n);

// The bytes of a string.
datafiles::Bytes text(const std::string& s);

// Art: items 0 ("land"), 2 (absent), 3 (zero length), 16384 ("static",
// extra 7); gump art 5 with extra 0x00020003; a map block 1 of its own
// bytes; sound index record 4.
FileSet sampleFiles();

// An animation data record of count frames (1, 3, 5, ...) stepping every
// interval ticks from frame start.
inline datafiles::AnimDataRecord AnimSequence(int count, int interval, int start) {
    datafiles::AnimDataRecord r;
    for (int i = 0; i < 64; ++i) r.frames[i] = std::int8_t(i * 2 + 1);
    r.frameCount = M_BYTE(count);
    r.interval = M_BYTE(interval);
    r.start = M_BYTE(start);
    return r;
}

// The data-file cache's item as a string ("<null>" when absent), with its
// size and extra word.
std::string item(FileNumber idx, FileNumber data, int index, int* size = nullptr,
                 int* extra = nullptr);

}  // namespace tw::test
