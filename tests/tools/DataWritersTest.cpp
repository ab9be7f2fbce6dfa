// The fixture writers are read back here by small decoders written from the
// record layouts, so that a wrong offset in a writer shows up before it
// misleads a reader test.
#include <gtest/gtest.h>

#include <string>

#include "ByteReader.h"
#include "fuzz/SeedWriter.h"
#include "support/TwTest.h"
#include "support/datafiles/DataFiles.h"

using namespace tw::datafiles;

namespace {

// A reader over the whole buffer moved to offset, so fields are read at the absolute positions the
// record layouts give.
ByteReader at(const Bytes& b, size_t offset) {
    ByteReader r(b.data(), b.size());
    r.seek(offset);
    return r;
}

// A picture with distinct, mostly opaque pixels and a few holes.
Image testPicture(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set(x, y, (x + y) % 5 == 0 ? 0 : M_WORD(1 + x + 100 * y));
    return img;
}

}  // namespace

TEST(DataWriters, IndexedPairKeepsGapsAbsentAndOffsetsInOrder) {
    IndexedPair pair;
    // Index 2 is added first, so its 3 bytes sit at data offset 0 and index 0's byte at 3;
    // setRecord writes row 4 as given with no data, and rows 1 and 3, never set, read offset -1
    // with length 0.
    pair.add(2, {1, 2, 3}, 7).add(0, {9}).setRecord(4, {100, -5, 0});
    Bytes idx = pair.indexBytes();
    ASSERT_EQ(idx.size(), 5u * 12);
    struct Row {
        int index;
        std::int32_t offset, length, extra;
    } rows[] = {{0, 3, 1, 0}, {1, -1, 0, 0}, {2, 0, 3, 7}, {3, -1, 0, 0}, {4, 100, -5, 0}};
    for (const Row& row : rows) {
        ByteReader r = at(idx, size_t(row.index) * 12);
        EXPECT_EQ(r.i32le(), row.offset) << row.index;
        EXPECT_EQ(r.i32le(), row.length) << row.index;
        EXPECT_EQ(r.i32le(), row.extra) << row.index;
    }
    // The data holds the payloads in the order they were added, not in index order.
    EXPECT_EQ(pair.data(), (Bytes{1, 2, 3, 9}));
}

TEST(DataWriters, LandTileTakesTheDiamondRowByRow) {
    Image img(44, 44);
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x) img.set(x, y, M_WORD(1 + x + 44 * y));
    Bytes b = EncodeLandTile(img);
    ASSERT_EQ(b.size(), 2048u);
    ByteReader r(b.data(), b.size());
    int total = 0;
    int widths[44];
    for (int row = 0; row < 44; ++row) {
        int first = 0;
        // The row widths grow by 2 from 2 to 44 and shrink back, which sums to 1012; row 0 has
        // width 2 and first column 21, so 21 + 1 = 22 is the centre.
        LandTileRow(row, &first, &widths[row]);
        for (int i = 0; i < widths[row]; ++i) ASSERT_EQ(r.u16le(), 1 + first + i + 44 * row);
        total += widths[row];
        EXPECT_EQ(first + widths[row] / 2, 22) << "row " << row << " is centred";
    }
    EXPECT_EQ(total, 1012);
    EXPECT_EQ(widths[0], 2);
    EXPECT_EQ(widths[21], 44);
    EXPECT_EQ(widths[22], 44);
    EXPECT_EQ(widths[43], 2);
}

TEST(DataWriters, StaticArtDecodesBackToThePicture) {
    Image img = testPicture(9, 4);
    img.fillRect(0, 2, 9, 1, 0);  // an empty row
    Bytes b = EncodeStaticArt(img);
    ByteReader r(b.data(), b.size());
    M_DWORD rowBytes = r.u32le();
    int w = r.u16le();
    int h = r.u16le();
    ASSERT_EQ(w, 9);
    ASSERT_EQ(h, 4);
    // The header is a 4-byte row-data size and two 2-byte dimensions (8 bytes), then one 2-byte
    // offset per row; with h = 4 the file is rowBytes + 16 bytes.
    EXPECT_EQ(b.size(), rowBytes + 2 * h + 8) << "the art update's length rule";
    size_t table = 8 + 2 * size_t(h);
    for (int y = 0; y < h; ++y) {
        ByteReader rr = at(b, 8 + 2 * size_t(y));
        // Row offsets count 16-bit words from the start of the row data, hence the doubling.
        ByteReader row = at(b, table + 2 * size_t(rr.u16le()));
        int x = 0;
        Image got(w, 1);
        // Each run is a skip, a count and count pixels; a count of 0 ends the row, so the emptied
        // row 2 is a terminator alone.
        for (;;) {
            int skip = row.u16le();
            int count = row.u16le();
            if (count == 0) break;
            x += skip;
            for (int i = 0; i < count; ++i) got.set(x++, 0, row.u16le());
        }
        ASSERT_TRUE(row.ok());
        for (int xx = 0; xx < w; ++xx) EXPECT_EQ(got.at(xx, 0), img.at(xx, y)) << xx << "," << y;
    }
}

TEST(DataWriters, GumpArtDecodesBackToThePicture) {
    Image img = testPicture(7, 3);
    img.fillRect(0, 1, 7, 1, 0x1234);  // a row of one run
    GumpArt art = EncodeGumpArt(img);
    // The extra word packs the width in the high 16 bits and the height in the low 16: 7 << 16 | 3
    // is 0x70003.
    EXPECT_EQ(art.extra, 7 << 16 | 3);
    for (int y = 0; y < 3; ++y) {
        // One 32-bit entry per row gives where the row starts, counted in 4-byte units.
        ByteReader row = at(art.data, 4 * size_t(at(art.data, 4 * size_t(y)).u32le()));
        int x = 0;
        while (x < 7) {
            // Each run holds its length in the high 16 bits and its colour in the low 16; the runs
            // must add up to exactly the width, so the row of 0x1234 reads as one run of 7.
            M_DWORD run = row.u32le();
            ASSERT_TRUE(row.ok());
            for (M_DWORD i = 0; i < run >> 16; ++i, ++x) EXPECT_EQ(M_WORD(run), img.at(x, y));
        }
        EXPECT_EQ(x, 7);
    }
}

TEST(DataWriters, TableFilesPlaceRecordsWhereTheirReadersLook) {
    TileData tiles;
    tiles.land[33] = {0x4000, 77, "grass"};
    tiles.items[40] = {0x01000000, 5, 6, 0x10002, 8, 9, 10, 11, "lamp%s%"};
    Bytes t = tiles.bytes();
    ASSERT_EQ(t.size(), 428032u + 512u * 1188);
    // Land groups are 836 bytes, a 4-byte header and 32 records of 26, so tile 33 is record 1 of
    // group 1; 512 such groups fill the first 428032 bytes.
    ByteReader land = at(t, 1 * 836 + 4 + 1 * 26);
    EXPECT_EQ(land.u32le(), 0x4000u);
    EXPECT_EQ(land.u16le(), 77);
    // Item groups are 1188 bytes, 4 plus 32 records of 37, so item 40 is record 8 of group 1.
    ByteReader item = at(t, 428032 + 1 * 1188 + 4 + 8 * 37);
    EXPECT_EQ(item.u32le(), 0x01000000u);
    // Past the 4-byte flags, 12 bytes lead to the height byte, which the name's 20 bytes follow.
    item.skip(12);
    EXPECT_EQ(item.u8(), 11) << "height";
    char name[21];
    // The buffer keeps a byte past the 20 for the terminator; the % signs must come back as plain
    // characters.
    item.fixedString(name, sizeof name, 20);
    EXPECT_STREQ(name, "lamp%s%");
    EXPECT_EQ(tiles.itemGroup(1).size(), 1188u);

    std::vector<HueRecord> hues(20);
    // Hue groups are 708 bytes, 4 plus 8 records of 88, so hue 19 is record 3 of group 2.
    hues[19] = RampHue(0x0421, 0x7FFF, "white");
    Bytes h = EncodeHues(hues);
    ASSERT_EQ(h.size(), 375u * 708);
    ByteReader hue = at(h, 2 * 708 + 4 + 3 * 88);
    EXPECT_EQ(hue.u16le(), 0x0421);
    // Offset 62 is the last of 32 two-byte ramp colours starting at 0.
    EXPECT_EQ(at(h, 2 * 708 + 4 + 3 * 88 + 62).u16le(), 0x7FFF) << "last ramp colour";
    EXPECT_EQ(at(h, 2 * 708 + 4 + 3 * 88 + 66).u16le(), 0x7FFF) << "end colour";

    AnimDataRecord anim;
    anim.frames[1] = -2;
    anim.frameCount = 3;
    anim.interval = 4;
    Bytes a = EncodeAnimData({{17, anim}});
    ASSERT_EQ(a.size(), 2048u * 548);
    // Animdata groups are 548 bytes, 4 plus 8 records of 68, so record 17 is record 1 of group 2;
    // frames[1] = -2 is stored as the byte 0xFE.
    EXPECT_EQ(a[2 * 548 + 4 + 68 + 1], 0xFE);
    EXPECT_EQ(a[2 * 548 + 4 + 68 + 65], 3);
    EXPECT_EQ(a[2 * 548 + 4 + 68 + 66], 4);

    Bytes info = EncodeAnimInfo({{3, {9, 8}}});
    ASSERT_EQ(info.size(), 2000u);
    // Entries take two bytes each, so entry 3 starts at byte 6.
    EXPECT_EQ(info[6], 9);
    EXPECT_EQ(info[0], 4);
}

TEST(DataWriters, VerdataPayloadOffsetsPointAtThePayloads) {
    VerdataBuilder v;
    // A 4-byte count and four records of five int32 fields take 84 bytes, so payloads start at 84:
    // 3 bytes there, the empty one at 87, the 2-byte one also at 87, 89 bytes in all.
    v.add(4, 100, {1, 2, 3}, 5).add(kVerdataHues, 2, {}).add(3, 7, {9, 9});
    // A raw record is written as given and brings no payload.
    v.addRaw({1, 2, 9999, -4, 0});
    Bytes b = v.bytes();
    ByteReader r(b.data(), b.size());
    ASSERT_EQ(r.i32le(), 4);
    std::int32_t expect[4][5] = {
        {4, 100, 84, 3, 5}, {32, 2, 87, 0, 0}, {3, 7, 87, 2, 0}, {1, 2, 9999, -4, 0}};
    for (auto& rec : expect)
        for (std::int32_t field : rec) EXPECT_EQ(r.i32le(), field);
    EXPECT_EQ(b.size(), 89u);
    EXPECT_EQ(b[84], 1);
    EXPECT_EQ(b[87], 9);
}

TEST(DataWriters, FontsHoldTwentyFiveHeadersAndTheirGlyphs) {
    BitmapFont font = TextFont(0x7FFF);
    Bytes glyphs = EncodeFontGlyphs(font);
    Bytes all = EncodeFonts({std::nullopt, font});
    // Each of the 25 fonts takes one header byte and a missing one nothing more, so font 1's
    // glyphs start at byte 2 with the space's width 6 and then 7.
    ASSERT_EQ(all.size(), 25u + glyphs.size());
    EXPECT_EQ(all[0], 0);
    EXPECT_EQ(all[1], 1);
    EXPECT_EQ(all[2], 6) << "width of the space glyph";
    EXPECT_EQ(all[3], 7);
    EXPECT_EQ(font['A'].pixels[2], 0x7FFF) << "top of the A";
    EXPECT_EQ(font[127].width, 0) << "no glyph for the control characters";
    EXPECT_EQ(font[159].width, 0);
    for (int c = 160; c < 256; ++c) EXPECT_EQ(font[c].width, 6) << c;

    auto uni = TextUnicodeGlyphs();
    Bytes u = EncodeUnicodeFont(uni);
    // The file opens with 65536 four-byte offsets, one per character, so any glyph lies at or past
    // 262144 bytes; an offset of 0, as for the space, means no glyph.
    M_DWORD offset = at(u, 'T' * 4).u32le();
    ASSERT_GE(offset, 65536u * 4);
    ByteReader g = at(u, offset);
    EXPECT_EQ(g.i8(), 0);
    EXPECT_EQ(g.i8(), 4);
    EXPECT_EQ(g.i8(), 5);
    EXPECT_EQ(g.i8(), 7);
    // Five bits set from bit 7 down make the bar five pixels wide.
    EXPECT_EQ(g.u8(), 0xF8) << "the T's bar, bit 7 leftmost";
    EXPECT_EQ(at(u, ' ' * 4).u32le(), 0u);
}

// The tails of g, j, p, q and y (and the cedilla's) take the first row of a
// line gap that leaves a blank row under them; a smaller gap cuts them at
// the baseline, and the outlined font keeps a row for them and their
// outline below its baseline.
TEST(DataWriters, TailsReachBelowTheBaselineAndLeaveALastBlankRow) {
    // Marks each row of the glyph that has any non-zero pixel.
    const auto inkRows = [](const Glyph& g) {
        std::vector<bool> rows(static_cast<size_t>(g.height), false);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.pixels[static_cast<size_t>(y) * g.width + x]) rows[y] = true;
        return rows;
    };
    const struct {
        BitmapFont font;
        int tailRows;  // ink rows below the baseline row
    } cases[] = {{TextFont(0x7FFF, 1, 2), 1},
                 {TextFont(0x7FFF, 2, 4), 2},
                 {TextFont(0x7FFF, 1, 1), 0},
                 {TextFont(0x7FFF), 0}};
    for (const auto& c : cases) {
        for (int ch : {int{'g'}, int{'j'}, int{'p'}, int{'q'}, int{'y'}, 0xE7, 0xFD, 0xFE, 0xFF}) {
            // The glyph array starts at character 32.
            const Glyph& g = c.font.glyphs[ch - 32];
            SCOPED_TRACE(::testing::Message() << ch << " of " << g.height << " rows");
            const std::vector<bool> rows = inkRows(g);
            // With height 10 and descent 2, baseline is 7: row 6 must hold ink and, for tailRows
            // 1, row 8 holds ink while row 9 stays blank.
            const int baseline = g.height - g.descent - 1;
            EXPECT_TRUE(rows[baseline - 1]) << "the letter stands on the baseline";
            for (int k = 1; k <= g.descent; ++k) EXPECT_EQ(rows[baseline + k], k <= c.tailRows);
        }
        const Glyph& a = c.font.glyphs['a' - 32];
        if (a.descent > 0) {
            // The first row past the baseline must be blank on a letter without a tail.
            EXPECT_FALSE(inkRows(a)[a.height - a.descent]) << "no tail on an a";
        }
    }
    BitmapFont outlined = OutlinedTextFont(0x7FFF, 0x0421);
    EXPECT_EQ(outlined['q'].height, 10);
    EXPECT_EQ(outlined['q'].descent, 1);
    // Index 9 * 8 + 5 is column 5 of row 9, the q's last row, in the outline colour.
    EXPECT_EQ(outlined['q'].pixels[9 * 8 + 5], 0x0421) << "the outline under the q's tail";

    auto uni = TextUnicodeGlyphs();
    EXPECT_EQ(uni['q'].height, 8);
    // Unicode glyphs store ink as booleans; the q's extra eighth row over the a's 7 carries its
    // stem at column 4 of a row of 5.
    EXPECT_TRUE(uni['q'].ink[7 * 5 + 4]) << "the q's stem below the baseline";
    EXPECT_EQ(uni['a'].height, 7);
    for (M_WORD c = 161; c < 256; ++c) EXPECT_EQ(uni.count(c), 1u) << c;
}

TEST(DataWriters, MapBlocksAndStaticsFollowTheBlockNumbering) {
    MapBuilder map(2, 3, 0);
    map.setCell(13, 21, 500, -5);
    map.addStatic({1000, 13, 21, 7, 33});
    Bytes m = map.mapBytes();
    ASSERT_EQ(m.size(), 2u * 512 * 196);
    int block = MapBuilder::BlockNumber(13, 21);
    // Blocks are 8 by 8 cells numbered down each column of 512 blocks, so cell (13, 21) lies in
    // block column 1, row 2.
    EXPECT_EQ(block, 1 * 512 + 2);
    // A block is a 4-byte header and 64 cells of 3 bytes (tile, then signed height); cell (13, 21)
    // is at (5, 5) inside its block.
    ByteReader cell = at(m, size_t(block) * 196 + 4 + (5 * 8 + 5) * 3);
    EXPECT_EQ(cell.u16le(), 500);
    EXPECT_EQ(cell.i8(), -5);
    IndexedPair s = map.statics();
    // The statics index has one row per block, 1024 here; a static record is 7 bytes: tile, x and
    // y within the block, signed z, then the last field.
    EXPECT_EQ(s.count(), 1024);
    ASSERT_EQ(s.record(block).length, 7);
    ByteReader st = at(s.data(), size_t(s.record(block).offset));
    EXPECT_EQ(st.u16le(), 1000);
    EXPECT_EQ(st.u8(), 5);
    EXPECT_EQ(st.u8(), 5);
    EXPECT_EQ(st.i8(), 7);
    EXPECT_EQ(st.u16le(), 33);
    EXPECT_EQ(s.record(0).offset, -1);
}

TEST(DataWriters, RegionLayoutsHaveTheirRecordSizes) {
    Region r;
    r.name = "Town";
    r.slot = 3;
    r.highZ = 9;
    r.secondName = "x";
    r.value5 = 0xBEEF;
    struct Case {
        RegionLayout layout;
        size_t size;
        size_t highZ;
    } cases[] = {{RegionLayout::Padded112, 2 + 112, 2 + 52},
                 {RegionLayout::Packed, 2 + 107, 2 + 52},
                 {RegionLayout::Face103, 2 + 103, 2 + 52},
                 {RegionLayout::Unversioned58, 58, 52}};
    for (const Case& c : cases) {
        Bytes b = EncodeRegions({r}, c.layout);
        EXPECT_EQ(b.size(), c.size);
        // The three versioned layouts put 2 bytes before the record and the unversioned one none;
        // highZ sits at record offset 52 in all four.
        EXPECT_EQ(at(b, c.highZ).i16le(), 9);
    }
    EXPECT_EQ(at(EncodeRegions({r}, RegionLayout::Padded112), 2 + 108).u16le(), 0xBEEF);
}

TEST(DataWriters, RunLengthFormatsDecodeBack) {
    std::vector<bool> land(300);
    for (size_t i = 0; i < land.size(); ++i) land[i] = i >= 10 && i < 200;
    Bytes mm = EncodeMultimap(30, 10, land);
    ByteReader r(mm.data(), mm.size());
    EXPECT_EQ(r.u32le(), 30u);
    EXPECT_EQ(r.u32le(), 10u);
    std::vector<bool> got;
    while (!r.atEnd()) {
        M_BYTE run = r.u8();
        // Each byte is one run: the low 7 bits count cells and are never 0, the top bit gives
        // their value, so the 190 land cells need more than one run.
        ASSERT_NE(run & 0x7F, 0);
        got.insert(got.end(), run & 0x7F, (run & 0x80) != 0);
    }
    EXPECT_EQ(got, land);

    AnimFrame f{2, 3, 4, 3, {0, 5, 6, 0, 0, 0, 0, 0, 7, 0, 0, 8}};
    Bytes a = EncodeAnimation({}, {f});
    // A 512-byte block comes first, then the frame count at 512 and the frame offsets, counted
    // from 512.
    EXPECT_EQ(at(a, 512).u32le(), 1u);
    ByteReader fr = at(a, 512 + at(a, 516).u32le());
    EXPECT_EQ(fr.u16le(), 2);
    // The frame's pixels are 4 by 3; a run's dx is its column less 2 and dy its row less 3, so
    // pixels 5 and 6 in row 0 from column 1 give dx -1, dy -3.
    EXPECT_EQ(fr.u16le(), 0) << "the anchor row (3) less the height (3)";
    fr.skip(4);
    struct Run {
        int dx, dy, n;
        std::vector<M_BYTE> px;
    } runs[] = {{-1, -3, 2, {5, 6}}, {-2, -1, 1, {7}}, {1, -1, 1, {8}}};
    for (const Run& run : runs) {
        // The low 12 bits hold the run length, bits 12 to 21 the signed dy and the top 10 bits the
        // signed dx; shifting left before the arithmetic right shift sign-extends the middle
        // field.
        M_DWORD h = fr.u32le();
        EXPECT_EQ(int(h & 0xFFF), run.n);
        EXPECT_EQ((std::int32_t(h << 10) >> 22), run.dy);
        EXPECT_EQ((std::int32_t(h) >> 22), run.dx);
        for (M_BYTE p : run.px) EXPECT_EQ(fr.u8(), p);
    }
    // This word ends the frame's runs.
    EXPECT_EQ(fr.u32le(), 0x7FFF7FFFu);
}

using SeedWriterTest = tw::test::TwTest;

// The seed makers (tests/fuzz) write each target's inputs through one
// writer: a seed reads back byte for byte in its target's folder, made when
// missing, and a seed it cannot write is counted, so that the maker ends in
// failure instead of leaving a target without its seeds unnoticed.
TEST_F(SeedWriterTest, WritesEachSeedOrCountsTheOneItCouldNot) {
    // Seeds go to the folder given, in one subfolder per target named by the first argument, under
    // the seed's name.
    tw::fuzz::SeedWriter seeds(dir() + "/corpus");
    EXPECT_TRUE(seeds.Write("fuzz_a", "one", {1, 0, 3}));
    // An empty seed still leaves an empty file.
    EXPECT_TRUE(seeds.Write("fuzz_a", "empty", {}));
    EXPECT_EQ(tw::test::ReadFile(dir() + "/corpus/fuzz_a/one"), std::string("\1\0\3", 3));
    EXPECT_EQ(tw::test::ReadFile(dir() + "/corpus/fuzz_a/empty"), "");
    EXPECT_FALSE(seeds.failed());
    // A file stands where the target's folder would go.
    tw::test::WriteFile(dir() + "/corpus/fuzz_b", "");
    // The file standing in the folder's place makes this write fail, and failed() stays set from
    // then on.
    EXPECT_FALSE(seeds.Write("fuzz_b", "two", {4}));
    EXPECT_TRUE(seeds.failed());
    // Only the two seeds that were written are counted.
    EXPECT_EQ(seeds.written(), 2);
}
