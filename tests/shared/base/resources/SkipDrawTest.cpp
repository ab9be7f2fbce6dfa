#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "ResourcesTestSupport.h"
#include "resources/SkipDraw.h"
#include "support/datafiles/ArtFormats.h"

namespace {

using tw::datafiles::Bytes;
using tw::datafiles::Image;
using tw::test::Dump;
using tw::test::PixelBuffer;

class SkipDrawTest : public tw::test::ResourcesTest {};

constexpr M_WORD kSkipBackground = 0xEEEE;
constexpr int kSkipBufferW = 12, kSkipBufferH = 9;

// 7 x 5 with holes scattered so that runs start, end and straddle at many
// columns; every opaque pixel names its own position.
Image Sprite() {
    Image img(7, 5);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if ((x * 7 + y * 3) % 5 != 0)
                img.set(x, y, static_cast<M_WORD>((y + 1) << 8 | (x + 1)));
    return img;
}

SkipImage View(const Bytes& item) {
    return SkipImage{item.data(), static_cast<int>(item.size())};
}

// What a drawer must leave: the image's opaque pixels of rows below rowLimit
// inside the clip and the buffer, the background elsewhere.
PixelBuffer SkipDrawExpected(const Image& img, int x, int y, const RECT& clip, int rowLimit) {
    PixelBuffer out(kSkipBufferW, kSkipBufferH, kSkipBackground);
    for (int iy = 0; iy < rowLimit; ++iy)
        for (int ix = 0; ix < img.width; ++ix) {
            const int px = x + ix, py = y + iy;
            if (px < clip.left || px >= clip.right || py < clip.top || py >= clip.bottom) continue;
            if (px < 0 || px >= kSkipBufferW || py < 0 || py >= kSkipBufferH) continue;
            if (img.at(ix, iy)) out.pixels[py * kSkipBufferW + px] = img.at(ix, iy);
        }
    return out;
}

TEST_F(SkipDrawTest, ClippedDrawerClipsOnEveryEdgeAndLeavesOutTheLastRow) {
    const Image img = Sprite();
    const Bytes item = tw::datafiles::EncodeStaticArt(img);
    struct Case {
        const char* what;
        int x, y;
        RECT clip;
    } const cases[] = {
        {"clip larger than the image", 2, 2, {-100, -100, 100, 100}},
        {"left edge inside runs", 2, 2, {4, 0, 100, 100}},
        {"right edge inside runs", 2, 2, {0, 0, 6, 100}},
        {"top edge", 2, 2, {0, 4, 100, 100}},
        {"bottom edge above the last row", 2, 2, {0, 0, 100, 5}},
        {"all four edges", 2, 2, {3, 3, 8, 5}},
        {"hangs off the buffer's left and top", -3, -2, {-100, -100, 100, 100}},
        {"hangs off the buffer's right and bottom", 8, 6, {-100, -100, 100, 100}},
        {"clip touches the right edge only", 2, 2, {9, 0, 20, 20}},
        {"clip ends where the image starts", 2, 2, {0, 0, 2, 20}},
        {"empty clip", 2, 2, {5, 5, 5, 5}},
        {"entirely off the buffer", 20, 2, {-100, -100, 100, 100}},
    };
    // With the plain copy (inside the run loop) and with a handler called
    // per run.
    for (const Case& c : cases)
        for (SpanHandler handler : {CopySpan, CopySpanTransparent}) {
            PixelBuffer buf(kSkipBufferW, kSkipBufferH, kSkipBackground);
            SkipDrawClipped(handler, View(item), buf.target().Clipped(c.clip), c.x, c.y);
            PixelBuffer want = SkipDrawExpected(img, c.x, c.y, c.clip, img.height - 1);
            EXPECT_EQ(buf.pixels, want.pixels) << c.what << (handler == CopySpan ? "" : " per run")
                                               << Dump(buf) << "expected" << Dump(want);
        }
}

TEST_F(SkipDrawTest, UnclippedDrawerDrawsEveryRowAndStaysInsideTheDestination) {
    const Image img = Sprite();
    const Bytes item = tw::datafiles::EncodeStaticArt(img);
    const RECT all{-100, -100, 100, 100};
    for (auto [x, y] : {std::pair{0, 0}, {3, 1}, {-2, -3}, {8, 6}}) {
        PixelBuffer buf(kSkipBufferW, kSkipBufferH, kSkipBackground);
        SkipDrawNoClip(CopySpan, View(item), buf.target(), x, y);
        PixelBuffer want = SkipDrawExpected(img, x, y, all, img.height);
        EXPECT_EQ(buf.pixels, want.pixels) << x << "," << y << Dump(buf);
    }
}

TEST_F(SkipDrawTest, AnItemAtAnOddAddressDrawsAndReadsTheSame) {
    // Mapped data files put items at any byte; the pixels are read in place.
    const Image img = Sprite();
    const Bytes item = tw::datafiles::EncodeStaticArt(img);
    Bytes shifted(item.size() + 1);
    std::copy(item.begin(), item.end(), shifted.begin() + 1);
    const SkipImage odd{shifted.data() + 1, static_cast<int>(item.size())};
    PixelBuffer buf(kSkipBufferW, kSkipBufferH, kSkipBackground);
    SkipDrawNoClip(HueGraySpan, odd, buf.target(), 2, 2);
    PixelBuffer want(kSkipBufferW, kSkipBufferH, kSkipBackground);
    SkipDrawNoClip(HueGraySpan, View(item), want.target(), 2, 2);
    EXPECT_EQ(buf.pixels, want.pixels) << Dump(buf);
    EXPECT_EQ(GetArtPixel(odd, 1, 0), img.at(1, 0));
}

TEST_F(SkipDrawTest, NullImagesAndDestinationsDrawNothing) {
    PixelBuffer buf(kSkipBufferW, kSkipBufferH, kSkipBackground);
    SkipDrawClipped(CopySpan, SkipImage{}, buf.target(), 0, 0);
    SkipDrawNoClip(CopySpan, SkipImage{}, buf.target(), 0, 0);
    const Bytes item = tw::datafiles::EncodeStaticArt(Sprite());
    SkipDrawClipped(CopySpan, View(item), BlitTarget(nullptr, kSkipBufferW, kSkipBufferH), 0, 0);
    SkipDrawNoClip(CopySpan, View(item), BlitTarget(), 0, 0);
    EXPECT_EQ(buf.pixels, PixelBuffer(kSkipBufferW, kSkipBufferH, kSkipBackground).pixels);
}

// An item written by hand: width, height, the row offsets, then raw words.
Bytes RawItem(int width, int height, std::vector<int> rowOffsets, std::vector<int> words) {
    Bytes out;
    ByteWriter w(out);
    w.u32le(0).u16le(width).u16le(height);
    for (int o : rowOffsets) w.u16le(o);
    for (int v : words) w.u16le(v);
    return out;
}

TEST_F(SkipDrawTest, MalformedItemsNeverDrawOutsideTheImage) {
    struct Case {
        const char* what;
        Bytes item;
        std::vector<M_WORD> row0;  // expected columns 2.. of buffer row 2
    } const cases[] = {
        {"run longer than the width is clamped",
         RawItem(3, 2, {0, 0}, {0, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}),
         {1, 2, 3}},
        {"skip past the width draws nothing", RawItem(3, 2, {0, 0}, {500, 2, 1, 2, 0, 0}), {}},
        {"run past the item's end is cut", RawItem(3, 2, {0, 0}, {1, 3, 7}), {kSkipBackground, 7}},
        {"row offset past the item", RawItem(3, 2, {400, 400}, {0, 1, 9, 0, 0}), {}},
        {"row table longer than the item", RawItem(3, 900, {0}, {0, 1, 9, 0, 0}), {}},
        {"header only", RawItem(3, 0, {}, {}), {}},
        {"a later run after count 0 is ignored", RawItem(3, 2, {0, 0}, {0, 0, 0, 1, 5}), {}},
        {"runs of one pixel up to the item's very end",
         RawItem(3, 2, {0, 0}, {0, 1, 4, 0, 1, 5, 0, 1, 6}),
         {4, 5, 6}},
    };
    for (const Case& c : cases) {
        // Copied to a block of its own size: a read past the item leaves it.
        const Bytes item = c.item;
        for (int clipped = 0; clipped < 2; ++clipped) {
            const SkipImage image = View(item);
            PixelBuffer buf(kSkipBufferW, kSkipBufferH, kSkipBackground);
            if (clipped % 2)
                SkipDrawClipped(CopySpan, image, buf.target(), 2, 2);
            else
                SkipDrawNoClip(CopySpan, image, buf.target(), 2, 2);
            PixelBuffer want(kSkipBufferW, kSkipBufferH, kSkipBackground);
            for (size_t i = 0; i < c.row0.size(); ++i)
                want.pixels[2 * kSkipBufferW + 2 + i] = c.row0[i];
            // Row 1 of the item repeats row 0 in the unclipped drawer.
            if (clipped % 2 == 0)
                for (size_t i = 0; i < c.row0.size(); ++i)
                    want.pixels[3 * kSkipBufferW + 2 + i] = c.row0[i];
            EXPECT_EQ(buf.pixels, want.pixels)
                << c.what << (clipped % 2 ? " clipped" : "") << Dump(buf);
        }
    }
    // Too short for a header at all.
    const Bytes stub = {1, 2, 3, 4, 5};
    PixelBuffer buf(kSkipBufferW, kSkipBufferH, kSkipBackground);
    SkipDrawNoClip(CopySpan, View(stub), buf.target(), 0, 0);
    EXPECT_EQ(SkipImage(View(stub)).Width(), 0);
    EXPECT_EQ(buf.pixels, PixelBuffer(kSkipBufferW, kSkipBufferH, kSkipBackground).pixels);
}

// Art as wide as a word, or one pixel wider, with pixels at both edges and
// in the middle, so that its rows' bits use the word's first and last bits.
Image EdgeToEdge(int width) {
    Image img(width, 4);
    for (int y = 0; y < img.height; ++y)
        for (int x : {0, 1, width / 2, width - 2, width - 1})
            if ((x + y) % 3 != 0) img.set(x, y, static_cast<M_WORD>(0x100 * (y + 1) + x + 1));
    return img;
}

// The cover test asks which pixels a drawing writes without drawing: as
// spans, or as a word of bits a row for a clip at most 64 wide, the bits
// made for the drawing or taken from narrow art's rows' bits made once.
// All must name exactly the pixels the clipped drawer writes, clipped
// anywhere, malformed or not.
TEST_F(SkipDrawTest, SpansAndBitsNameExactlyThePixelsTheClippedDrawerWrites) {
    const Bytes sprite = tw::datafiles::EncodeStaticArt(Sprite());
    struct Item {
        Bytes bytes;
        bool narrow;  // rows' bits made once (SkipArtRowBits)
    } const items[] = {
        {sprite, true},
        {tw::datafiles::EncodeStaticArt(EdgeToEdge(64)), true},
        {tw::datafiles::EncodeStaticArt(EdgeToEdge(65)), false},
        {RawItem(3, 2, {0, 0}, {0, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}), true},
        {RawItem(3, 2, {0, 0}, {1, 3, 7}), true},
        {RawItem(3, 2, {0, 0}, {500, 2, 1, 2, 0, 0}), true},
    };
    const RECT clips[] = {{0, 0, 12, 9}, {4, 3, 8, 5}, {0, 0, 6, 4}, {3, 4, 12, 9}, {5, 5, 5, 5}};
    const int places[][2] = {{2, 2}, {-3, -2}, {8, 6}, {0, 3}, {-55, 1}, {-60, 4}};
    for (const Item& item : items) {
        const SkipImage image = View(item.bytes);
        std::vector<std::uint64_t> artRows;
        const bool narrow = SkipArtRowBits(image, &artRows);
        EXPECT_EQ(narrow, item.narrow);
        EXPECT_EQ(artRows.size(), narrow ? size_t(image.Height()) : 0);
        for (const RECT& clip : clips)
            for (const auto& at : places) {
                PixelBuffer buf(kSkipBufferW, kSkipBufferH, kSkipBackground);
                const BlitTarget target = buf.target().Clipped(clip);
                SkipDrawClipped(CopySpan, image, target, at[0], at[1]);
                std::vector<PixelSpan> spans;
                SkipDrawClippedSpans(image, target, at[0], at[1], &spans);
                std::vector<std::uint64_t> bits(kSkipBufferH, 0);
                SkipDrawClippedBits(image, target, at[0], at[1], bits.data());
                if (narrow) {
                    std::vector<std::uint64_t> fromArtRows(kSkipBufferH, 0);
                    SkipDrawClippedBits(image, artRows.data(), int(artRows.size()), target, at[0],
                                        at[1], fromArtRows.data());
                    EXPECT_EQ(fromArtRows, bits);
                }
                std::vector<bool> written(buf.pixels.size()), spanned(buf.pixels.size()),
                    set(buf.pixels.size());
                for (size_t i = 0; i < buf.pixels.size(); ++i)
                    written[i] = buf.pixels[i] != kSkipBackground;
                for (const PixelSpan& sp : spans)
                    for (int px = sp.first; px < sp.end; ++px)
                        spanned[static_cast<size_t>(sp.y * kSkipBufferW + px)] = true;
                for (int r = 0; r < target.clip.bottom - target.clip.top; ++r)
                    for (int k = 0; k < 64; ++k)
                        if (bits[static_cast<size_t>(r)] >> k & 1) {
                            ASSERT_LT(target.clip.left + k, target.clip.right);
                            set[static_cast<size_t>((target.clip.top + r) * kSkipBufferW +
                                                    target.clip.left + k)] = true;
                        }
                const std::string what = "at " + std::to_string(at[0]) + "," +
                                         std::to_string(at[1]) + " clip " +
                                         std::to_string(clip.left) + "," + std::to_string(clip.top);
                EXPECT_EQ(spanned, written) << what << Dump(buf);
                EXPECT_EQ(set, written) << what << Dump(buf);
            }
    }
}

// The view keeps narrow art's rows' bits for a frame, found by where the
// art lies; another client may rewrite the art there meanwhile, taller or
// wider than the bits kept.  The bits are then not read past their rows:
// the art is placed from its bytes as they are now.
TEST_F(SkipDrawTest, RowBitsKeptFromBeforeARewriteAreNotReadPastTheirRows) {
    auto padded = [](Bytes item) {
        item.resize(96, 0);
        return item;
    };
    Bytes bytes = padded(RawItem(3, 2, {0, 0}, {0, 3, 1, 2, 3, 0, 0}));
    const SkipImage image = View(bytes);
    std::vector<std::uint64_t> artRows;
    ASSERT_TRUE(SkipArtRowBits(image, &artRows));
    ASSERT_EQ(artRows.size(), 2u);
    const struct {
        const char* what;
        Bytes now;
    } rewrites[] = {
        {"taller", padded(RawItem(3, 8, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 5, 6, 0, 0}))},
        {"wider", padded(RawItem(300, 2, {0, 0}, {40, 30, 7, 7, 7, 0, 0}))},
    };
    for (const auto& rewrite : rewrites) {
        std::copy(rewrite.now.begin(), rewrite.now.end(), bytes.begin());
        PixelBuffer buf(kSkipBufferW, kSkipBufferH, kSkipBackground);
        const BlitTarget target = buf.target().Clipped(RECT{0, 0, 12, 9});
        std::vector<std::uint64_t> kept(kSkipBufferH, 0), fresh(kSkipBufferH, 0);
        SkipDrawClippedBits(image, artRows.data(), int(artRows.size()), target, -30, 0,
                            kept.data());
        SkipDrawClippedBits(image, target, -30, 0, fresh.data());
        EXPECT_EQ(kept, fresh) << rewrite.what;
    }
}

TEST_F(SkipDrawTest, GetArtPixelReadsOpaquePixelsAndZeroElsewhere) {
    // Row 0: skip 2, run {5, 6}, skip 1, run {7}; row 1 empty.
    const Bytes item = RawItem(8, 2, {0, 9}, {2, 2, 5, 6, 1, 1, 7, 0, 0, 0, 0});
    struct {
        int x, row;
        M_WORD want;
    } const cases[] = {
        {0, 0, 0}, {1, 0, 0},  // inside the first skip
        {2, 0, 5}, {3, 0, 6},  {4, 0, 0}, {5, 0, 7}, {6, 0, 0},  {7, 0, 0},  // past the last run
        {0, 1, 0}, {-1, 0, 0}, {8, 0, 0}, {2, 2, 0}, {2, -1, 0},
    };
    for (auto c : cases)
        EXPECT_EQ(GetArtPixel(View(item), c.x, c.row), c.want) << c.x << "," << c.row;
    EXPECT_EQ(GetArtPixel(SkipImage{}, 0, 0), 0);
}

}  // namespace
