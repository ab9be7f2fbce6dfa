// Writes small seed inputs for the resource fuzz targets, made by the
// fixture writers: run it with the corpus directory.
#include <cstdio>
#include <string>

#include "ByteWriter.h"
#include "SeedWriter.h"
#include "support/datafiles/DataFiles.h"

using namespace tw::datafiles;

namespace {

// Builds the index-lookup target's input: a little-endian u16 with the index's byte count, the
// index, then the data file. For example, an index of 24 bytes starts the input with 0x18 0x00.
Bytes lookupInput(const IndexedPair& pair) {
    Bytes index = pair.indexBytes();
    Bytes out;
    ByteWriter w(out);
    w.u16le(static_cast<unsigned>(index.size())).raw(index.data(), index.size());
    w.raw(pair.data().data(), pair.data().size());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    tw::fuzz::SeedWriter seeds(argv[1]);

    IndexedPair art;
    art.add(0, LandTileSolid(0x7FFF)).add(2, EncodeStaticArt(Image(4, 3, 0x1234)), 7);
    // Record 3 names offset 1000000 with length 4, which lies past the small data file, so the
    // lookup meets a record that runs out of range.
    art.setRecord(3, {1000000, 4, 0});
    seeds.Write("fuzz_index_lookup", "art", lookupInput(art));
    IndexedPair gumps;
    AddGumpArt(gumps, 1, Image(5, 2, 0x0421));
    // A length of -1 gives the lookup a negative-length record next to the one real gump.
    gumps.setRecord(2, {0, -1, 0});
    seeds.Write("fuzz_index_lookup", "gumps", lookupInput(gumps));

    VerdataBuilder v;
    // File 4, entry 0 is added twice with different bodies, and file 12, entry 1 has an empty
    // body, so the patch reader sees a repeated entry and a zero-length one.
    v.add(4, 0, LandTileSolid(0x03E0)).add(4, 0, Bytes{1, 2, 3}).add(12, 1, {});
    v.add(0, 1, Bytes(196, 7));
    std::vector<HueRecord> eight(8, RampHue(0x0001, 0x7FFF, "seed"));
    v.add(kVerdataHues, 3, EncodeHueGroup(eight));
    AnimDataRecord anim;
    anim.frameCount = 2;
    anim.interval = 1;
    v.add(kVerdataAnimData, 1,
          EncodeAnimDataGroup({anim, anim, anim, anim, anim, anim, anim, anim}));
    TileData tiles;
    // One land group at 0 and one item group at 513 come from the same default tile data.
    v.add(kVerdataTileData, 0, tiles.landGroup(0)).add(kVerdataTileData, 513, tiles.itemGroup(1));
    seeds.Write("fuzz_verdata", "groups", v.bytes());
    seeds.Write("fuzz_verdata", "font",
                VerdataBuilder().add(kVerdataFont, 1, EncodeFontGlyphs(TextFont(0x7FFF))).bytes());

    // Sixteen identical ramps are passed with a group count of 2.
    std::vector<HueRecord> hues(16, RampHue(0x0421, 0x7C00, "red"));
    seeds.Write("fuzz_hues", "two_groups", EncodeHues(hues, 2));

    AnimDataRecord water;
    water.frameCount = 3;
    water.interval = 2;
    water.frames[1] = 1;
    water.frames[2] = 2;
    // Entries 9 and 20 share the three-frame record, with frames 1 and 2 set and frame 0 left at
    // its default.
    seeds.Write("fuzz_animdata", "three_groups", EncodeAnimData({{9, water}, {20, water}}, 3));
    // Status 1 when any seed could not be written, even if the others were.
    return seeds.failed() ? 1 : 0;
}
