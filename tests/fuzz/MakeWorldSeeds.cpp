// Writes small seed inputs for the world model's fuzz targets, made by the
// fixture writers: run it with the corpus directory.
#include <array>
#include <cstdio>
#include <string>

#include "ByteWriter.h"
#include "SeedWriter.h"
#include "support/datafiles/AnimFormats.h"
#include "support/datafiles/SampleWorld.h"
#include "support/datafiles/WorldFormats.h"

using namespace tw::datafiles;
namespace sample = tw::datafiles::sample;

namespace {

// Every field except slot and name is fixed, so the three region seeds differ only in those two.
Region region(M_WORD slot, const char* name) {
    Region r;
    r.slot = slot;
    r.name = name;
    r.x = 1400;
    r.y = 1600;
    r.width = 200;
    r.height = 180;
    r.lowZ = -128;
    r.highZ = 127;
    r.secondName = "guarded";
    r.value1 = 1;
    r.value2 = 2;
    r.value3 = 3;
    r.value4 = 4;
    r.value5 = 5;
    return r;
}

// The world-message target's input: a flags byte (editing server, player),
// then messages as {index of the id in the target's list, u16 body length
// little-endian, body}.
class MessageScript {
public:
    explicit MessageScript(M_BYTE flags) { bytes_.push_back(flags); }
    // Starts a message; the fields follow through w().
    ByteWriter& begin(int idIndex) {
        end();
        start_ = bytes_.size();
        w_.u8(idIndex).u16le(0);
        return w_;
    }
    Bytes finish() {
        end();
        return bytes_;
    }

private:
    void end() {
        if (start_ == kNone) return;
        // Subtracts the 3 header bytes (index byte and u16 length). For example, a body of 4 bytes
        // leaves 7 bytes after start_, and 0x04 0x00 is written.
        const size_t body = bytes_.size() - start_ - 3;
        bytes_[start_ + 1] = static_cast<M_BYTE>(body);
        bytes_[start_ + 2] = static_cast<M_BYTE>(body >> 8);
        start_ = kNone;
    }
    // No message is open; end() returns at once, so finish() after finish() or begin() on a fresh
    // script changes nothing.
    static constexpr size_t kNone = ~size_t(0);
    Bytes bytes_;
    // Declared after bytes_ so that the vector exists before the writer is bound to it.
    ByteWriter w_{bytes_};
    size_t start_ = kNone;
};

// A player enters, a mobile with equipment comes, a bag is filled, a corpse
// is linked and dressed, status, skills, a walk key, war and a tile group.
Bytes WorldMessageScript() {
    // Indexes into the target's id list.
    enum {
        Put = 0,
        Delete = 1,
        Incoming = 3,
        Contents = 6,
        CorpseEq = 7,
        Login = 13,
        Status = 22,
        Skills = 27,
        Extended = 28,
        TileData = 29,
        War = 37,
        Link = 38
    };
    // Item serials here all carry this bit, while the player (1) and the mobile (0x20) do not.
    constexpr M_DWORD kItem = 0x40000000;
    // Flags 3 sets both bits named above: editing server and player.
    MessageScript s(3);
    // The player's serial 1 is the one the Status message below describes.
    s.begin(Login)
        .u32be(1)
        .u32be(0)
        .u16be(400)
        .u16be(100)
        .u16be(100)
        .u16be(0)
        .u8(2)
        .u8(0)
        .u32be(0)
        .u16be(0)
        .u16be(0)
        .u16be(6144)
        .u16be(4096)
        .u16be(0)
        .u16be(0)
        .u16be(0);
    // Mobile 0x20 comes with two worn items. The first item's graphic has 0x8000 set and is
    // followed by an extra word after its layer, and the second has neither. A zero serial ends
    // the list.
    s.begin(Incoming)
        .u32be(0x20)
        .u16be(400)
        .u16be(101)
        .u16be(100)
        .u8(0)
        .u8(2)
        .u16be(0)
        .u8(0)
        .u8(1)
        .u32be(kItem | 0x10)
        .u16be(5399 | 0x8000)
        .u8(5)
        .u16be(7)
        .u32be(kItem | 0x11)
        .u16be(3701)
        .u8(21)
        .u32be(0);
    // Puts one item, kItem|0x12, into kItem|0x11, the mobile's layer-21 item. The Delete near the
    // end removes it again.
    s.begin(Contents)
        .u16be(1)
        .u32be(kItem | 0x12)
        .u16be(5399)
        .u8(0)
        .u16be(2)
        .u16be(10)
        .u16be(10)
        .u32be(kItem | 0x11)
        .u16be(0);
    s.begin(Put).u32be(kItem | 0x13).u16be(8198).u16be(102).u16be(100).u8(0);
    // Dresses the corpse with kItem|0x10, the item the mobile wears. A zero byte ends the list.
    s.begin(CorpseEq).u32be(kItem | 0x13).u8(5).u32be(kItem | 0x10).u8(0);
    // Links mobile 0x20 to the corpse placed just before.
    s.begin(Link).u32be(0x20).u32be(kItem | 0x13).u32be(0);
    // The name goes in a 30-byte fixed field.
    ByteWriter& status =
        s.begin(Status).u32be(1).fixedString("Alia", 30).u16be(1).u16be(2).u8(1).u8(1).u8(0);
    for (int v : {50, 40, 30, 1, 2, 3, 4}) status.u16be(v);
    status.u32be(5).u16be(6).u16be(7);
    // Two skills, then id 0 ends the list.
    s.begin(Skills).u8(0).u16be(1).u16be(500).u16be(2).u16be(600).u16be(0);
    s.begin(Extended).u16be(2).u32be(0xABC);
    s.begin(War).u8(1).u8(4).u8(0).u8(0);
    s.begin(Delete).u32be(kItem | 0x12);
    // The group carries 32 records, each ending in a 20-byte fixed name.
    ByteWriter& group = s.begin(TileData).u32be(512).u32be(0);
    for (int i = 0; i < 32; ++i)
        group.u32be(0x200000).u8(0).u8(0).u32be(0).u16be(0).u16be(0).u16be(0).u8(3).fixedString(
            "thing", 20);
    return s.finish();
}

// The effect-message target's input: a flags byte (1: a placement list),
// then messages as {index of the id in the target's list, u16 body length,
// body, frames to run}.
Bytes EffectMessageScript() {
    enum { Effect = 0, Sound = 1, Sequence = 5, Target = 6, ObjectList = 8, Incoming = 11 };
    // Flags 1 asks for the placement list.
    Bytes out{1};
    ByteWriter w(out);
    // Each message is its id index, a little-endian u16 body length, the body, then one byte with
    // the number of frames to run after it.
    auto message = [&](int index, const Bytes& body, int frames) {
        w.u8(index).u16le(static_cast<unsigned>(body.size()));
        w.raw(body.data(), body.size());
        w.u8(frames);
    };
    // Pairs each width with the next value and writes it big-endian. For example, be({1, 2}, {5,
    // 0x102}) gives 05 01 02. There must be a value for each width of 1, 2 or 4.
    auto be = [](std::initializer_list<unsigned> widths, std::initializer_list<unsigned> values) {
        Bytes b;
        ByteWriter bw(b);
        auto v = values.begin();
        for (unsigned width : widths) {
            if (width == 1) bw.u8(*v++);
            if (width == 2) bw.u16be(*v++);
            if (width == 4) bw.u32be(*v++);
        }
        return b;
    };
    // A mobile 0x20 is brought in first, so the effects below have serial 0x20 to name.
    message(Incoming, be({4, 2, 2, 2, 1, 1, 2, 1, 4}, {0x20, 400, 103, 100, 0, 2, 0, 0, 0}), 0);
    message(Sequence, {0}, 0);
    message(Effect,
            be({1, 4, 4, 2, 2, 2, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1},
               {0, 1, 0x20, 0x36D4, 100, 100, 0, 103, 100, 0, 3, 0, 0, 0, 0, 1}),
            0);
    message(Sound, be({1, 2, 2, 2, 2, 2}, {1, 0x2A, 0, 100, 100, 0}), 0);
    // The second Sequence is followed by 30 frames, so the effects started before it run on.
    message(Sequence, {2}, 30);
    message(Effect,
            be({1, 4, 4, 2, 2, 2, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1},
               {3, 0x20, 0, 0x3709, 0, 0, 0, 0, 0, 0, 8, 20, 1, 1, 0, 0}),
            25);
    message(Target, be({1, 4, 1, 4, 4, 4}, {1, 0x99, 1, 0, 0, 0}), 0);
    message(
        ObjectList,
        be({1, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 0x9A, 100, 100, 0, 1, 0x0E75, 0, 101, 100, 0}),
        1);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    tw::fuzz::SeedWriter seeds(argv[1]);

    // Slots 0, 8191 and 9000 are used.
    const std::vector<Region> regions = {region(0, "Town_of_Brindle"), region(8191, "Marsh"),
                                         region(9000, "Beyond")};
    seeds.Write("fuzz_world_messages", "world_script", WorldMessageScript());
    seeds.Write("fuzz_effect_messages", "effect_script", EffectMessageScript());

    seeds.Write("fuzz_regions", "padded112", EncodeRegions(regions, RegionLayout::Padded112));
    seeds.Write("fuzz_regions", "face103", EncodeRegions(regions, RegionLayout::Face103));
    seeds.Write("fuzz_regions", "plain58", EncodeRegions(regions, RegionLayout::Unversioned58));
    Bytes cut = EncodeRegions(regions, RegionLayout::Padded112);
    // Dropping the last 5 bytes leaves the final record incomplete.
    cut.resize(cut.size() - 5);
    seeds.Write("fuzz_regions", "cut", cut);

    // Only the first entry's graphic has 0x4000 set.
    const Bytes house = EncodeMulti({{0x4000 | 500, 0, 0, 0, 0},
                                     {1100, -3, 2, 5, 1},
                                     {1101, 1, -4, 0, 0},
                                     {1103, 2, 1, 20, 1}});
    seeds.Write("fuzz_multi", "house", house);
    // The first 11 and 30 bytes of the house, so the reader meets the file cut short at two
    // points.
    seeds.Write("fuzz_multi", "short", Bytes(house.begin(), house.begin() + 11));
    seeds.Write("fuzz_multi", "ragged", Bytes(house.begin(), house.begin() + 30));

    // The sample world's block of the house, and its light files; each
    // input is a u16 length, the first part, then the second.
    const sample::SampleWorld world = sample::MakeSampleWorld();
    auto joined = [](const Bytes& first, const Bytes& second) {
        // The first part's size is written as a little-endian u16 before it.
        Bytes out = {M_BYTE(first.size()), M_BYTE(first.size() >> 8)};
        out.insert(out.end(), first.begin(), first.end());
        out.insert(out.end(), second.begin(), second.end());
        return out;
    };
    const int block = MapBuilder::BlockNumber(36, 36);
    const Bytes map = world.map.mapBytes();
    const Bytes mapBlock(map.begin() + block * kMapBlockSize,
                         map.begin() + (block + 1) * kMapBlockSize);
    const IndexedPair statics = world.map.statics();
    // The statics index record of the same block gives its offset and length in the statics data.
    const IndexRecord r = statics.record(block);
    const Bytes staticsBlock(statics.data().begin() + r.offset,
                             statics.data().begin() + r.offset + r.length);
    seeds.Write("fuzz_map_blocks", "house", joined(mapBlock, staticsBlock));
    // Cuts both parts short, which needs the block to have at least 50 map bytes and 17 statics
    // bytes.
    seeds.Write("fuzz_map_blocks", "short",
                joined(Bytes(mapBlock.begin(), mapBlock.begin() + 50),
                       Bytes(staticsBlock.begin(), staticsBlock.begin() + 17)));
    seeds.Write("fuzz_light_file", "sample", joined(world.lights.index, world.lights.data));
    Bytes cutLights = world.lights.data;
    // Only the data is halved, so the index still names entries past its end.
    cutLights.resize(cutLights.size() / 2);
    seeds.Write("fuzz_light_file", "cut", joined(world.lights.index, cutLights));

    // Two frames of a figure: a ring with a hole and a mirrored-looking bar.
    std::array<M_WORD, 256> colours{};
    // Each colour is i times 0x81. For example, i = 2 gives 0x0102 and i = 255 gives 0x807F.
    for (int i = 0; i < 256; ++i) colours[i] = static_cast<M_WORD>(i * 0x81);
    AnimFrame ring;
    ring.anchorX = 4;
    ring.anchorY = 9;
    ring.width = 9;
    ring.height = 10;
    for (int y = 0; y < ring.height; ++y)
        for (int x = 0; x < ring.width; ++x)
            ring.indexes.push_back((x - 4) * (x - 4) + (y - 5) * (y - 5) < 12 ? 0 : M_BYTE(x + y));
    // The bar keeps the ring's anchor and height of 10, so its width of 3 needs 30 indexes.
    AnimFrame bar = ring;
    bar.width = 3;
    bar.indexes.assign(30, 7);
    const Bytes anim = EncodeAnimation(colours, {ring, bar});
    seeds.Write("fuzz_anim_frames", "figure", anim);
    // Dropping the last 9 bytes cuts the second frame short.
    seeds.Write("fuzz_anim_frames", "cut", Bytes(anim.begin(), anim.end() - 9));
    return seeds.failed() ? 1 : 0;
}
