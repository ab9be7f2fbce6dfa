// The art column: the top piece, the middle pieces in turn from the top
// piece's last row (centred when narrower), the bottom piece one row above
// the margin with the middles cut where it begins, no middles when the first
// has no width, and a band of the column drawn again on its own.
#include <string>
#include <vector>

#include "GumpTestSupport.h"
#include "gumps/ArtColumn.h"
#include "gumps/Gump.h"
#include "support/datafiles/ArtFormats.h"

namespace {

using tw::datafiles::Image;
using tw::datafiles::Rgb555;

constexpr int kColumnWidth = 6, kColumnHeight = 14;

// One colour per letter of the pictures below; '.' is the frame as it was.
M_WORD ColumnColour(char c) {
    switch (c) {
        case 'T':
            return Rgb555(200, 40, 40);
        case 'a':
            return Rgb555(40, 200, 40);
        case 'b':
            return Rgb555(40, 40, 200);
        case 'B':
            return Rgb555(200, 200, 40);
        default:
            return Rgb555(10, 10, 10);
    }
}

Image ColumnPiece(int w, int h, char c) {
    return Image(w, h, ColumnColour(c));
}

class ArtColumnTest : public tw::test::GumpTest {};

TEST_F(ArtColumnTest, PiecesStandWhereTheyOverlapByARow) {
    constexpr int kNarrow = 400, kNoMiddle = 410, kWide = 420;
    tw::test::InstallGumpArt({
        // Top 6 x 3, middles 2 x 3 and 2 x 2, bottom 6 x 3.
        {kNarrow, ColumnPiece(6, 3, 'T')},
        {kNarrow + 1, ColumnPiece(2, 3, 'a')},
        {kNarrow + 2, ColumnPiece(2, 2, 'b')},
        {kNarrow + 3, ColumnPiece(6, 3, 'B')},
        // The first middle piece missing: no width.
        {kNoMiddle, ColumnPiece(6, 3, 'T')},
        {kNoMiddle + 2, ColumnPiece(2, 2, 'b')},
        {kNoMiddle + 3, ColumnPiece(6, 3, 'B')},
        // A middle piece wider than the top one stands at 0.
        {kWide, ColumnPiece(4, 2, 'T')},
        {kWide + 1, ColumnPiece(6, 4, 'a')},
        {kWide + 2, ColumnPiece(4, 2, 'B')},
    });
    const RECT whole{0, 0, kColumnWidth, kColumnHeight};
    // Each picture row by row, top to bottom.
    const std::vector<std::string> narrow = {"......", "TTTTTT", "TTTTTT", "TTaaTT", "..aa..",
                                             "..aa..", "..bb..", "..bb..", "..aa..", "BBBBBB",
                                             "BBBBBB", "BBBBBB", "......", "......"};
    const std::vector<std::string> noMiddle = {"......", "TTTTTT", "TTTTTT", "TTTTTT", "......",
                                               "......", "......", "......", "......", "BBBBBB",
                                               "BBBBBB", "BBBBBB", "......", "......"};
    const std::vector<std::string> wide = {"TTTT..", "aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa",
                                           "aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa",
                                           "aaaaaa", "BBBB..", "BBBB..", "......"};
    const std::vector<std::string> band = {"......", "......", "TTTTTT", "TTaaTT", "..aa..",
                                           "..aa..", "..bb..", "..bb..", "..aa..", "BBBBBB",
                                           "......", "......", "......", "......"};
    struct Case {
        const char* what;
        int art, middles, topY, bottomMargin;
        RECT clip;
        const std::vector<std::string>& rows;
    } cases[] = {
        {"narrow middles centred, in turn, the last one cut", kNarrow, 2, 1, 1, whole, narrow},
        {"a middle piece without width: the top and bottom only", kNoMiddle, 2, 1, 1, whole,
         noMiddle},
        {"a wide middle piece, no margins", kWide, 1, 0, 0, whole, wide},
        {"a band drawn again: only its rows", kNarrow, 2, 1, 1, RECT{0, 2, kColumnWidth, 10}, band},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<M_WORD> block(2 + FramePitch(kColumnWidth) * kColumnHeight, ColumnColour('.'));
        block[0] = kColumnWidth;
        block[1] = kColumnHeight;
        if (c.clip.top == 0 && c.clip.bottom == kColumnHeight)
            DrawArtColumn(c.art, c.middles, block.data(), c.topY, c.bottomMargin);
        else
            DrawArtColumn(c.art, c.middles, block.data(), c.topY, c.bottomMargin, c.clip);
        for (int y = 0; y < kColumnHeight; ++y) {
            std::string row;
            for (int x = 0; x < kColumnWidth; ++x) {
                const M_WORD p = block[2 + y * FramePitch(kColumnWidth) + x];
                char seen = '?';
                for (char letter : {'.', 'T', 'a', 'b', 'B'})
                    if (p == ColumnColour(letter)) seen = letter;
                row += seen;
            }
            EXPECT_EQ(row, c.rows[y]) << "row " << y;
        }
    }
}

}  // namespace
