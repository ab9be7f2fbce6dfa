/*
 * Draws an item graphic's static art, looked up at 0x4000 plus the graphic, into a blit target,
 * optionally hued. On a 5-5-5 screen the art goes straight into the target. On a 5-6-5 screen it
 * is first drawn into a scratch buffer, and its non-zero pixels are then copied across, converted
 * and clipped to the target.
 */
#include "dialogs/ItemArtDraw.h"

#include <algorithm>
#include <vector>

#include "resources/ResourceSettings.h"
#include "resources/SkipDraw.h"
#include "resources/SpanHandlers.h"

namespace {

constexpr int kItemArtDrawStaticArtBase = 0x4000;
constexpr int kItemArtDrawLastListedHue = 60000;

SkipImage ItemArtDrawArtOf(int graphic) {
    // Graphics outside 0 to 0x3FFF give an empty image.
    if (graphic < 0 || graphic >= kItemArtDrawStaticArtBase) return SkipImage();
    return GetArtData(kItemArtDrawStaticArtBase + graphic);
}

}  // namespace

BOOL ItemArtSize(int graphic, int* width, int* height) {
    const SkipImage art = ItemArtDrawArtOf(graphic);
    const int w = art ? art.Width() : 0, h = art ? art.Height() : 0;
    // Both sizes come out 0 unless both are positive.
    if (width) *width = w > 0 && h > 0 ? w : 0;
    if (height) *height = w > 0 && h > 0 ? h : 0;
    return w > 0 && h > 0;
}

void DrawItemArt(const BlitTarget& target, int graphic, int hue, int x, int y, BOOL partialHue) {
    const SkipImage art = ItemArtDrawArtOf(graphic);
    if (!art || target.Empty()) return;
    SpanHandler handler = CopySpan;
    if (hue > 0) {
        // Example: hue 38 sets DrawHue to 37, and hue 60001 sets it to 1. A hue of 0 or below
        // keeps the plain copy.
        DrawHue = hue <= kItemArtDrawLastListedHue ? hue - 1 : 1;
        handler = partialHue ? HueGraySpanTransparent : HueSpanTransparent;
    }
    if (!resource_settings::Display565()) {
        SkipDrawClipped(handler, art, target, x, y);
        return;
    }
    // Static art is 5-5-5: draw it alone, then copy its pixels converted.
    const int w = art.Width(), h = art.Height();
    if (w <= 0 || h <= 0) return;
    // The static scratch buffer is reused between calls and refilled with zeros for each image.
    static std::vector<M_WORD> scratch;
    scratch.assign(static_cast<size_t>(w) * h, 0);
    SkipDrawClipped(handler, art, BlitTarget(scratch.data(), w, w, h), 0, 0);
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < target.clip.top || ty >= target.clip.bottom) continue;
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < target.clip.left || tx >= target.clip.right) continue;
            const M_WORD p = scratch[static_cast<size_t>(row) * w + col];
            // Zero pixels were never written by the transparent draw, so they are skipped and the
            // target shows through.
            if (p) *target.At(tx, ty) = To565(p);
        }
    }
}
