#include "gumps/ArtColumn.h"

#include "gumps/GumpDraw.h"
#include "resources/BlitTarget.h"
#include "resources/GumpArt.h"

namespace {

struct ArtColumnSize {
    int width = 0;
    int height = 0;
};

ArtColumnSize sizeOf(int art) {
    ArtColumnSize s;
    GetGumpArtSize(art, &s.width, &s.height);
    return s;
}

}  // namespace

void DrawArtColumn(int art, int middleCount, M_WORD* bitmap, int topY, int bottomMargin) {
    if (!bitmap) return;
    DrawArtColumn(art, middleCount, bitmap, topY, bottomMargin, RECT{0, 0, bitmap[0], bitmap[1]});
}

void DrawArtColumn(int art, int middleCount, M_WORD* bitmap, int topY, int bottomMargin,
                   const RECT& clip) {
    if (!bitmap) return;
    const int width = bitmap[0], height = bitmap[1];
    const BlitTarget target =
        BlitTarget(bitmap + 2, FramePitch(width), width, height).Clipped(clip);
    const ArtColumnSize topPiece = sizeOf(art), bottomPiece = sizeOf(art + middleCount + 1);
    // The pieces overlap by a row where they meet: the first middle piece
    // starts on the top piece's last row, and the bottom piece one row above
    // the margin.
    const int bottomY = height - bottomPiece.height - bottomMargin - 1;
    DrawGumpArt(CopySpanTransparent, art, 0, topY, target);
    if (middleCount > 0 && sizeOf(art + 1).width > 0) {
        const BlitTarget middleArea = target.Clipped(RECT{0, 0, width, bottomY});
        int y = topY + topPiece.height - 1;
        for (int k = 0; y < bottomY; ++k) {
            const int piece = art + 1 + k % middleCount;
            const ArtColumnSize s = sizeOf(piece);
            // A missing piece would never step on.
            if (s.height <= 0) break;
            const int x = s.width < topPiece.width ? (topPiece.width - s.width) / 2 : 0;
            DrawGumpArt(CopySpanTransparent, piece, x, y, middleArea);
            y += s.height;
        }
    }
    DrawGumpArt(CopySpanTransparent, art + middleCount + 1, 0, bottomY, target);
}

void DrawArtRow(int startX, int y, int art, M_WORD* bitmap, const RECT& clip) {
    if (!bitmap) return;
    const int width = bitmap[0], height = bitmap[1];
    const ArtColumnSize piece = sizeOf(art);
    // A piece without width would never step on.
    if (piece.width <= 0) return;
    const BlitTarget target =
        BlitTarget(bitmap + 2, FramePitch(width), width, height).Clipped(clip);
    for (int x = startX; x < clip.right; x += piece.width)
        DrawGumpArt(CopySpanTransparent, art, x, y, target);
}
