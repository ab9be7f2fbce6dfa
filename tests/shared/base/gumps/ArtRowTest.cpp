// The art row: one piece repeated across a frame from a start, cut at the
// clip rectangle's right edge, its transparent pixels leaving the frame as
// it was; a start past the edge or a missing piece draws nothing (and never
// hangs).
#include <vector>

#include "GumpTestSupport.h"
#include "gumps/ArtColumn.h"
#include "gumps/Gump.h"
#include "support/datafiles/ArtFormats.h"

namespace {

using tw::datafiles::Image;
using tw::datafiles::Rgb555;

constexpr int kArt = 300, kMissingArt = 301;
constexpr int kWidth = 60, kHeight = 8, kPieceWidth = 7;
constexpr M_WORD kArtRowBackground = Rgb555(30, 30, 60);

// Column c of the piece: its first column dark, a hole at (3, 2).
M_WORD PiecePixel(int c, int row) {
    if (c == 3 && row == 2) return 0;
    return c == 0 ? Rgb555(20, 20, 20) : Rgb555(220, 200, 60);
}

class ArtRowTest : public tw::test::GumpTest {};

TEST_F(ArtRowTest, RepeatsThePieceAcrossAndCutsItAtTheClip) {
    Image piece(kPieceWidth, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kPieceWidth; ++x) piece.set(x, y, PiecePixel(x, y));
    tw::test::InstallGumpArt({{kArt, piece}});
    struct Case {
        int start;
        int art;
        RECT clip;
    } cases[] = {
        {0, kArt, {0, 0, kWidth, kHeight}},           // whole copies, the last one cut
        {-3, kArt, {0, 0, kWidth, kHeight}},          // the first copy cut on the left
        {5, kArt, {10, 0, 30, kHeight}},              // a narrower clip
        {kWidth + 1, kArt, {0, 0, kWidth, kHeight}},  // past the edge: nothing
        {0, kMissingArt, {0, 0, kWidth, kHeight}},    // no piece: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        std::vector<M_WORD> block(2 + FramePitch(kWidth) * kHeight, kArtRowBackground);
        block[0] = kWidth;
        block[1] = kHeight;
        DrawArtRow(c.start, 3, c.art, block.data(), c.clip);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                M_WORD expected = kArtRowBackground;
                const bool inside = x >= c.clip.left && x < c.clip.right && y >= 3 && y < 7;
                if (c.art == kArt && inside && x >= c.start) {
                    const M_WORD p = PiecePixel((x - c.start) % kPieceWidth, y - 3);
                    if (p) expected = p;
                }
                ASSERT_EQ(block[2 + y * FramePitch(kWidth) + x], expected) << x << "," << y;
            }
    }
}

}  // namespace
