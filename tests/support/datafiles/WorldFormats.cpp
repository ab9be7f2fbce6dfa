/*
 * Serializes fixture data into the little-endian layouts described in WorldFormats.h. Each encoder
 * chains fields through a ByteWriter appending to the buffer it returns. TileData emits 32-record
 * groups, each behind a u32 header. MapBuilder keeps an x-major cell grid and per-block static
 * lists until mapBytes or statics is called. The multi, region, multimap and light encoders share
 * no state.
 */
#include "support/datafiles/WorldFormats.h"

#include <stdexcept>

#include "ByteWriter.h"

namespace tw::datafiles {

namespace {

// 4 + 2 + 20 = 26 bytes, which is kLandRecordSize.
void writeLand(ByteWriter& w, const LandTile& t) {
    w.u32le(t.flags).u16le(t.texture).fixedString(t.name, 20);
}

// 4 + 1 + 1 + 4 + 2 + 2 + 2 + 1 + 20 = 37 bytes, which is kItemRecordSize; the field order must
// follow the header's table.
void writeItem(ByteWriter& w, const ItemTile& t) {
    w.u32le(t.flags).u8(t.fieldA).u8(t.fieldB).u32le(t.field32);
    w.u16le(t.fieldC).u16le(t.fieldD).u16le(t.light).u8(t.height).fixedString(t.name, 20);
}

// 512 blocks of 8 rows, so cells_ is indexed x * 4096 + y.
constexpr int kMapRows = 4096;
// 768 block columns of 8; addStatic checks against this full width rather than width().
constexpr int kMapColumns = 6144;

}  // namespace

// Yields 4 + 32 × 26 = 836 bytes; land.at throws for a group outside 0-511.
Bytes TileData::landGroup(int group, M_DWORD header) const {
    Bytes out;
    ByteWriter w(out);
    w.u32le(header);
    for (int i = 0; i < 32; ++i) writeLand(w, land.at(size_t(group) * 32 + i));
    return out;
}

Bytes TileData::itemGroup(int group, M_DWORD header) const {
    Bytes out;
    ByteWriter w(out);
    w.u32le(header);
    for (int i = 0; i < 32; ++i) writeItem(w, items.at(size_t(group) * 32 + i));
    return out;
}

// All 512 land groups come first with zero headers, so the item part starts at 512 × 836 = 428032,
// which is kItemPartOffset.
Bytes TileData::bytes() const {
    Bytes out;
    for (int g = 0; g < kTileCount / 32; ++g) {
        Bytes group = landGroup(g);
        out.insert(out.end(), group.begin(), group.end());
    }
    for (int g = 0; g < kTileCount / 32; ++g) {
        Bytes group = itemGroup(g);
        out.insert(out.end(), group.begin(), group.end());
    }
    return out;
}

MapBuilder::MapBuilder(int xBlocks, M_WORD tile, std::int8_t z)
    : xBlocks_(xBlocks), cells_(size_t(xBlocks) * 8 * kMapRows, Cell{tile, z}) {}

void MapBuilder::setCell(int x, int y, M_WORD tile, std::int8_t z) {
    if (x < 0 || x >= width() || y < 0 || y >= kMapRows)
        throw std::out_of_range("MapBuilder::setCell: cell outside the map");
    cells_[size_t(x) * kMapRows + y] = Cell{tile, z};
}

// Statics are grouped by block and keep insertion order; (100, 50) goes to block 12 × 512 + 6 =
// 6150.
void MapBuilder::addStatic(const StaticTile& s) {
    if (s.x < 0 || s.x >= kMapColumns || s.y < 0 || s.y >= kMapRows)
        throw std::out_of_range("MapBuilder::addStatic: cell outside the map");
    statics_[BlockNumber(s.x, s.y)].push_back(s);
}

// bx outer and by inner makes the write order match BlockNumber; each block is a zero header plus
// 64 three-byte cells, 196 bytes.
Bytes MapBuilder::mapBytes() const {
    Bytes out;
    ByteWriter w(out);
    for (int bx = 0; bx < xBlocks_; ++bx)
        for (int by = 0; by < kMapBlocksPerColumn; ++by) {
            w.u32le(0);
            // Cells go out row-major within a block while cells_ is x-major, hence the transposed
            // index.
            for (int cy = 0; cy < 8; ++cy)
                for (int cx = 0; cx < 8; ++cx) {
                    const Cell& c = cells_[size_t(bx * 8 + cx) * kMapRows + by * 8 + cy];
                    w.u16le(c.tile).u8(static_cast<M_BYTE>(c.z));
                }
        }
    return out;
}

IndexedPair MapBuilder::statics() const {
    IndexedPair pair;
    pair.reserve(xBlocks_ * kMapBlocksPerColumn);
    // Blocks come out in ascending number; a block with no statics gets no add call.
    for (const auto& [block, list] : statics_) {
        Bytes item;
        ByteWriter w(item);
        // Only the low three bits of x and y are written, the place within the block: x = 100
        // gives 4.
        for (const StaticTile& s : list)
            w.u16le(s.graphic).u8(s.x & 7).u8(s.y & 7).u8(static_cast<M_BYTE>(s.z)).u16le(s.hue);
        pair.add(block, item);
    }
    return pair;
}

// Signed coordinates go out as 16-bit two's complement, so x = -1 writes 0xFFFF.
Bytes EncodeMulti(const std::vector<MultiPart>& parts) {
    Bytes out;
    ByteWriter w(out);
    for (const MultiPart& p : parts)
        w.u16le(p.graphic)
            .u16le(static_cast<M_WORD>(p.x))
            .u16le(static_cast<M_WORD>(p.y))
            .u16le(static_cast<M_WORD>(p.z))
            .u32le(p.flags);
    return out;
}

Bytes EncodeRegions(const std::vector<Region>& regions, RegionLayout layout) {
    Bytes out;
    ByteWriter w(out);
    if (layout == RegionLayout::Padded112 || layout == RegionLayout::Packed)
        w.u16le(0xFACF);
    else if (layout == RegionLayout::Face103)
        w.u16le(0xFACE);
    for (const Region& r : regions) {
        // These 54 bytes open every layout; the tails add 58, 53, 49 or 4 bytes for 112, 107, 103
        // or 58 in all.
        w.fixedString(r.name, 40).u16le(r.slot);
        for (std::int16_t v : {r.x, r.y, r.width, r.height, r.lowZ, r.highZ})
            w.u16le(static_cast<M_WORD>(v));
        switch (layout) {
            case RegionLayout::Padded112:
                w.zeros(2).u32le(static_cast<M_DWORD>(r.word)).fixedString(r.secondName, 40);
                w.u16le(r.value1).u16le(r.value2).u16le(r.value3).u8(r.value4).zeros(1);
                w.u16le(r.value5).zeros(2);
                break;
            case RegionLayout::Packed:
                w.u32le(static_cast<M_DWORD>(r.word)).fixedString(r.secondName, 40);
                w.u16le(r.value1).u16le(r.value2).u16le(r.value3).u8(r.value4).u16le(r.value5);
                break;
            case RegionLayout::Face103:
                w.u32le(static_cast<M_DWORD>(r.word)).fixedString(r.secondName, 40);
                // value3 and value5 are left out of this layout.
                w.u16le(r.value1).u16le(r.value2).u8(r.value4);
                break;
            case RegionLayout::Unversioned58:
                w.u32le(static_cast<M_DWORD>(r.word));
                break;
        }
    }
    return out;
}

Bytes EncodeMultimap(int columns, int rows, const std::vector<bool>& land) {
    Bytes out;
    ByteWriter w(out);
    w.u32le(static_cast<M_DWORD>(columns)).u32le(static_cast<M_DWORD>(rows));
    size_t total = size_t(columns) * rows;
    size_t i = 0;
    while (i < total) {
        // Cells past the end of land count as without land.
        bool value = i < land.size() && land[i];
        // The first cell always matches value, so each run covers 1-127 cells; 300 land cells give
        // 0xFF, 0xFF, 0xAE (127, 127, 46).
        size_t n = 0;
        while (i + n < total && n < 127 && (i + n < land.size() && land[i + n]) == value) ++n;
        w.u8(static_cast<unsigned>(n) | (value ? 0x80 : 0));
        i += n;
    }
    return out;
}

// Light numbers at or past count, or negative, are not written.
LightFiles EncodeLights(const std::map<int, LightMap>& lights, int count) {
    LightFiles files;
    ByteWriter index(files.index);
    for (int n = 0; n < count; ++n) {
        auto it = lights.find(n);
        if (it == lights.end()) {
            index.u32le(0).u32le(0).u16le(0).u16le(0);
            continue;
        }
        const LightMap& l = it->second;
        // The offset is data's size before appending, so light 0 with 4 values and light 2 with 6
        // get offsets 0 and 4. Record 1 is then all zero. The length is values.size(), unrelated
        // to width × height.
        index.u32le(static_cast<M_DWORD>(files.data.size()))
            .u32le(static_cast<M_DWORD>(l.values.size()))
            .u16le(l.width)
            .u16le(l.height);
        for (std::int8_t v : l.values) files.data.push_back(static_cast<M_BYTE>(v));
    }
    return files;
}

}  // namespace tw::datafiles
