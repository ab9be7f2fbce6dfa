/*
 * Checks the span handlers, each called as handler(destination, source, count) over one row of
 * 16-bit pixels, against fixed expected rows, and checks the blend tables they read. The handlers
 * read global drawing state: the draw hue, the table chosen by SelectBlendTable, and
 * ChannelScaleTable. Each test therefore sets what it relies on before calling them. Further tests
 * cover zero counts, unaligned sources, every build of the transparent copy, black never turning
 * transparent, and hue numbers that name no hue.
 */
#include <array>
#include <cstring>
#include <vector>

#include "ResourcesTestSupport.h"
#include "resources/SpanHandlers.h"

namespace {

using tw::test::ResourcesTest;

class SpanHandlersTest : public ResourcesTest {};

// Six pixels, one per case named in the source comment below, so each expected row lines up with
// kSource index by index.
constexpr int kPixels = 6;
using Row = std::array<M_WORD, kPixels>;

// Transparent, grey (15,15,15), pure red, a mixed colour, red with bit 15 set,
// and a red-dominant colour.
const Row kSource = {0x0000, 0x3DEF, 0x7C00, 0x2A83, 0xFC00, 0x5041};
// Each index is distinct from its source pixel, so a handler that keeps the destination where the
// source is transparent shows it: CopySpanTransparent's row starts with 0x1111 where CopySpan's
// starts with 0x0000.
const Row kDestination = {0x1111, 0x7FFF, 0x0000, 0x4210, 0x0421, 0x7C1F};

// One row of the table: a handler and the six pixels it must leave when run with kSource over a
// fresh copy of kDestination.
struct HandlerCase {
    const char* name;
    SpanHandler handler;
    Row expected;
};

// Expected pixels worked out from the formulas with hue 5 = ramp 0x0400 + i,
// blend table 4 selected and the channel-scale table value * level / 32.
const HandlerCase kCases[] = {
    {"CopySpan", CopySpan, {0x0000, 0x3DEF, 0x7C00, 0x2A83, 0xFC00, 0x5041}},
    {"CopySpanTransparent", CopySpanTransparent, {0x1111, 0x3DEF, 0x7C00, 0x2A83, 0xFC00, 0x5041}},
    {"BlendSpan50", BlendSpan50, {0x1111, 0x5AD7, 0x3C01, 0x3649, 0x3C01, 0x642F}},
    {"Blend75SpanTransparent",
     Blend75SpanTransparent,
     {0x1111, 0x4631, 0x5801, 0x2E65, 0x5801, 0x5827}},
    {"Blend75Span", Blend75Span, {0x0445, 0x4631, 0x5801, 0x2E65, 0x5801, 0x5827}},
    {"Blend25Span", Blend25Span, {0x0CCD, 0x6739, 0x1C01, 0x3A2D, 0x1C01, 0x6C17}},
    {"ShadowSpan", ShadowSpan, {0x1111, 0x3DEF, 0x0001, 0x2109, 0x0001, 0x3C0F}},
    {"HueSpanTransparent", HueSpanTransparent, {0x1111, 0x040F, 0x041F, 0x040A, 0x041F, 0x0414}},
    {"HueSpan", HueSpan, {0x0400, 0x040F, 0x041F, 0x040A, 0x041F, 0x0414}},
    {"HueGraySpanTransparent",
     HueGraySpanTransparent,
     {0x1111, 0x040F, 0x7C00, 0x2A83, 0xFC00, 0x5041}},
    {"HueGraySpan", HueGraySpan, {0x0400, 0x040F, 0x7C00, 0x2A83, 0xFC00, 0x5041}},
    {"HueBlendSpanTransparent",
     HueBlendSpanTransparent,
     {0x1111, 0x1CF1, 0x0017, 0x108B, 0x0017, 0x1C17}},
    {"HueBlendSpan", HueBlendSpan, {0x0445, 0x1CF1, 0x0017, 0x108B, 0x0017, 0x1C17}},
    {"HueGrayBlendSpanTransparent",
     HueGrayBlendSpanTransparent,
     {0x1111, 0x1CF1, 0x7C00, 0x2A83, 0xFC00, 0x5041}},
    {"HueGrayBlendSpan", HueGrayBlendSpan, {0x0445, 0x1CF1, 0x7C00, 0x2A83, 0xFC00, 0x5041}},
    {"HueGreenSpan", HueGreenSpan, {0x0400, 0x040F, 0x0400, 0x0414, 0x0400, 0x0402}},
    {"BlendTableSpan", BlendTableSpan, {0x0888, 0x7FFF, 0x3C00, 0x4B8A, 0x4000, 0x7C30}},
    {"HueGreenBlendTableSpan",
     HueGreenBlendTableSpan,
     {0x0888, 0x41FF, 0x0000, 0x211C, 0x0400, 0x4011}},
    {"CensoredBloodSpan", CensoredBloodSpan, {0x0000, 0x3DEF, 0x0000, 0x2A83, 0x0000, 0x0140}},
};

// Integer division rounds down: level 16 maps 31 to 15, and level 31 maps 31 to 30. The expected
// rows above assume exactly these values.
void FillChannelScale() {
    for (int level = 0; level < 32; ++level)
        for (int v = 0; v < 32; ++v)
            ChannelScaleTable[level][v] = static_cast<M_BYTE>(v * level / 32);
}

// The state is set before the loop because the handlers read it globally. Each case starts from a
// fresh copy of kDestination, so no handler's output feeds the next. Example: HueSpan turns the
// grey 0x3DEF, channels 15, into 0x040F, which is entry 15 of the ramp 0x0400 + i.
TEST_F(SpanHandlersTest, EveryHandlerWritesItsFormulaPixelByPixel) {
    tw::test::SetTestHue(5);
    DrawHue = 5;
    SelectBlendTable(4);
    FillChannelScale();  // the censored blood colour stays at its default, green
    for (const HandlerCase& c : kCases) {
        Row dst = kDestination;
        c.handler(dst.data(), kSource.data(), kPixels);
        for (int i = 0; i < kPixels; ++i)
            EXPECT_EQ(dst[i], c.expected[i]) << c.name << " pixel " << i;
    }
}

// The destination is not reset between the two calls, so the count-3 call runs over what the
// count-0 call left. Only untouched pixels are checked, so any blend table serves.
TEST_F(SpanHandlersTest, CountZeroWritesNothingAndTheSourceMayBeUnaligned) {
    tw::test::SetTestHue(5);
    DrawHue = 5;
    SelectBlendTable(2);
    // The source sits one byte into a buffer, as run data in a mapped file may.
    std::vector<M_BYTE> bytes(1 + 2 * kPixels);
    memcpy(bytes.data() + 1, kSource.data(), 2 * kPixels);
    const M_WORD* unaligned = reinterpret_cast<const M_WORD*>(bytes.data() + 1);
    for (const HandlerCase& c : kCases) {
        Row dst = kDestination;
        c.handler(dst.data(), unaligned, 0);
        EXPECT_EQ(dst, kDestination) << c.name;
        c.handler(dst.data(), unaligned, 3);  // only the first three change
        for (int i = 3; i < kPixels; ++i) EXPECT_EQ(dst[i], kDestination[i]) << c.name;
    }
}

TEST_F(SpanHandlersTest, EveryBuildOfTheTransparentCopyWritesTheSamePixels) {
    // The test needs at least one build, and checks every build it gets plus the public
    // CopySpanTransparent.
    SpanHandler builds[3];
    const int n = TransparentCopyBuilds(builds);
    ASSERT_GE(n, 1);
    // Every fourth source pixel transparent, the rest a pattern that sets
    // bit 15 now and then; one pixel beyond the span on each side shows that
    // nothing outside it is written.
    constexpr int kLongest = 647;
    // One leading pad byte, so every source pixel starts at an odd address.
    std::vector<M_BYTE> bytes(1 + 2 * kLongest);
    for (int i = 0; i < kLongest; ++i) {
        // Pixels with i % 4 == 1 are 0, the transparent value; the rest come from a product
        // truncated to 16 bits.
        const M_WORD p = i % 4 == 1 ? 0 : static_cast<M_WORD>(i * 0x9E37u + 1);
        memcpy(bytes.data() + 1 + 2 * i, &p, 2);
    }
    const void* source = bytes.data() + 1;  // unaligned, as in a mapped file
    for (int b = 0; b <= n; ++b) {
        // b == n: the public copy, which picks a build by length.
        const SpanHandler copy = b < n ? builds[b] : CopySpanTransparent;
        // Lengths on each side of 32 and 64, down to 0 and up to all 647 pixels.
        for (int count : {0, 1, 7, 31, 32, 33, 63, 64, 65, 640, kLongest}) {
            for (int shift : {0, 1}) {
                // Guard words of 0x1234 sit before the span, in the shift slot and after it. With
                // shift 1 and count 647, the span covers indices 2..648 and index 649 stays a
                // guard.
                std::vector<M_WORD> dst(kLongest + 3, 0x1234);
                copy(dst.data() + 1 + shift, source, count);
                for (int i = 0; i < kLongest + 3; ++i) {
                    M_WORD want = 0x1234;
                    // k maps a destination index back to its source pixel. Outside 0..count-1 the
                    // guard must survive, and a transparent source pixel keeps the guard too.
                    const int k = i - 1 - shift;
                    if (k >= 0 && k < count) {
                        memcpy(&want, bytes.data() + 1 + 2 * k, 2);
                        if (want == 0) want = 0x1234;
                    }
                    ASSERT_EQ(dst[i], want) << "build " << b << " count " << count << " shift "
                                            << shift << " pixel " << i;
                }
            }
        }
    }
}

// Blending the transparent value 0 must give 1, not 0, so the result never reads as transparent.
TEST_F(SpanHandlersTest, BlendedBlackIsNeverTransparent) {
    const M_WORD black[2] = {0, 0};
    for (SpanHandler h : {Blend75Span, Blend25Span}) {
        M_WORD dst[2] = {0, 0};
        h(dst, black, 2);
        EXPECT_EQ(dst[0], 1);
        EXPECT_EQ(dst[1], 1);
    }
    const M_WORD nearBlack[1] = {0x0001};
    M_WORD dst[1] = {0};
    // A mix of 0x0001 over black that could round down to 0 must still give 1.
    BlendSpan50(dst, nearBlack, 1);
    EXPECT_EQ(dst[0], 1);
    ShadowSpan(dst, nearBlack, 1);
    EXPECT_EQ(dst[0], 1);
}

// Black takes entry 0 of hue 7's ramp, 0x0400 + 0, and overwrites 0x1234 rather than being
// skipped.
TEST_F(SpanHandlersTest, HueGraySpanTurnsBlackIntoHueColourZero) {
    tw::test::SetTestHue(7);
    DrawHue = 7;
    const M_WORD black[1] = {0};
    M_WORD dst[1] = {0x1234};
    HueGraySpan(dst, black, 1);
    EXPECT_EQ(dst[0], 0x0400);
}

// Only hue 5 is set, so each hued handler must behave like its unhued counterpart here: HueSpan
// like CopySpan, HueBlendSpanTransparent like Blend75SpanTransparent, and HueGreenBlendTableSpan
// like BlendTableSpan.
TEST_F(SpanHandlersTest, AHueNumberThatNamesNoHueDrawsUnhued) {
    tw::test::SetTestHue(5);
    SelectBlendTable(4);
    for (int hue : {-1, 3000, 65535}) {
        DrawHue = hue;
        Row a = kDestination, b = kDestination;
        HueSpan(a.data(), kSource.data(), kPixels);
        CopySpan(b.data(), kSource.data(), kPixels);
        EXPECT_EQ(a, b) << hue;
        a = b = kDestination;
        HueBlendSpanTransparent(a.data(), kSource.data(), kPixels);
        Blend75SpanTransparent(b.data(), kSource.data(), kPixels);
        EXPECT_EQ(a, b) << hue;
        a = b = kDestination;
        HueGreenBlendTableSpan(a.data(), kSource.data(), kPixels);
        BlendTableSpan(b.data(), kSource.data(), kPixels);
        EXPECT_EQ(a, b) << hue;
    }
}

// Modes 0 to 7 pick their own table, and 8 to 15 all pick table 1. Bits above the low four are
// dropped: 0x13 & 15 = 3. For the same reason, IsBlendModeNone holds for 16 as it does for 0.
TEST_F(SpanHandlersTest, BlendModesSelectTheirTables) {
    struct {
        int mode;
        int table;
    } const cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 5}, {7, 7}, {8, 1}, {9, 1}, {15, 1}, {0x13, 3}};
    for (auto c : cases) {
        SelectBlendTable(c.mode);
        EXPECT_EQ(CurrentBlendTable, BlendTables[c.table]) << c.mode;
        EXPECT_EQ(GetBlendMode(c.mode), c.mode & 15);
    }
    EXPECT_TRUE(IsBlendModeNone(0));
    EXPECT_TRUE(IsBlendModeNone(16));
    EXPECT_FALSE(IsBlendModeNone(9));
}

// The tables are indexed s + 32 * d: {1, 16, 8, 4} reads entry 16 + 256 = 272 of table 1. Tables 6
// and 7 give 0 when s and d are swapped, and table 0 gives 0 even for 31, 31.
TEST_F(SpanHandlersTest, BlendTablesHoldTheirMixes) {
    // (table, s, d, value)
    const int cases[][4] = {
        {1, 31, 31, 30}, {1, 16, 8, 4},   {2, 20, 20, 31}, {2, 3, 4, 7},   {3, 10, 10, 23},
        {3, 20, 20, 31}, {4, 10, 20, 21}, {5, 10, 20, 13}, {6, 5, 20, 15}, {6, 20, 5, 0},
        {7, 20, 5, 15},  {7, 5, 20, 0},   {0, 31, 31, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(BlendTables[c[0]][c[1] + 32 * c[2]], c[3])
            << "table " << c[0] << " s " << c[1] << " d " << c[2];
}

}  // namespace
