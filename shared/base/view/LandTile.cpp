/*
 * Draws the 44 x 44 land diamond of a land art into thelightthingie::target, clipped to a
 * play-area rectangle, with its pixels either copied as they are or passed through the grey table.
 * FindLandArt checks the cached art, and GetLandArt adds a warning once per id. DrawDiamond walks
 * the clipped rows that ForDiamondRows yields and hands each row's destination and source to a
 * copier. LandTileSpans walks the same rows but only records them, so a cover test sees the same
 * pixels a draw would write.
 */
#include "view/LandTile.h"

#include <algorithm>
#include <bitset>
#include <cstring>

#include "TWReport.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "resources/SpanHandlers.h"
#include "view/Light.h"
#include "view/LightTables.h"

namespace {

constexpr int kLandArtCount = 16384;

// Land art comes from a data file: one line per missing id is enough.
std::bitset<kLandArtCount + 1> s_said;

void ReportMissing(int id, const char* why) {
    std::bitset<kLandArtCount + 1>& said = s_said;
    // Ids outside 0..16383 share the last slot, so of -5 and 20000 only whichever comes first is
    // reported.
    const int slot = id >= 0 && id < kLandArtCount ? id : kLandArtCount;
    if (said[slot]) return;
    said[slot] = true;
    TWReport::warning("DrawLandTile: land art %d %s; the cell is not drawn.\n", id, why);
}

// Rows and columns of the diamond inside the clip, always within the tile.
struct Span {
    int row0, row1, col0, col1;
};
Span ClipTile(int x, int y, const RECT& clip) {
    Span s;
    s.row0 = std::max(clip.top - y, 0);
    s.row1 = std::min(clip.bottom - y, LAND_TILE_SIDE - 1);
    s.col0 = std::max(clip.left - x, 0);
    s.col1 = std::min(clip.right - x, LAND_TILE_SIDE);
    return s;
}

// Calls row(r, first, end) for each row r of the diamond at (x, y) with
// columns [first, end) of the tile inside the clip.
template <class Row>
void ForDiamondRows(int x, int y, const RECT& clip, Row row) {
    const Span s = ClipTile(x, y, clip);
    for (int r = s.row0; r < s.row1; ++r) {
        // Each diamond row has its own column range; intersecting it with the clip's columns
        // leaves nothing to draw for rows the clip misses.
        const int first = std::max(LandRowStart[r], s.col0);
        const int end = std::min(LandRowEnd[r], s.col1);
        if (first < end) row(r, first, end);
    }
}

template <class Row>
void DrawDiamond(int id, int x, int y, const RECT& clip, Row row) {
    const M_BYTE* art = GetLandArt(id);
    const WorldTarget& t = thelightthingie::target;
    if (!art || !t.origin) return;
    ForDiamondRows(x, y, clip, [&](int r, int first, int end) {
        M_WORD* dst = t.origin + (static_cast<long>(y + r) * t.pitch + x + first);
        // The art holds two bytes a pixel, with row r starting LandRowOffset[r] pixels in; the
        // source skips the columns clipped off the row's start.
        const M_BYTE* src = art + 2 * (LandRowOffset[r] + first - LandRowStart[r]);
        row(dst, src, end - first);
    });
}

// The land art's bytes, or null with the reason it cannot be drawn.
const M_BYTE* FindLandArt(int id, const char** why) {
    if (id < 0 || id >= kLandArtCount) {
        *why = "is outside the land art";
        return nullptr;
    }
    int size = 0, extra = 0;
    const M_BYTE* data = CDHDCache::GetCacheItem(FN_ARTIDX, FN_ART, id, &size, &extra);
    if (!data) {
        *why = "is missing";
        return nullptr;
    }
    // Two bytes a pixel, so a whole diamond needs twice LAND_TILE_PIXELS bytes.
    if (size < 2 * LAND_TILE_PIXELS) {
        *why = "is shorter than a diamond";
        return nullptr;
    }
    return data;
}

}  // namespace

void ForgetLandArtReports() {
    s_said.reset();
}

const M_BYTE* GetLandArt(int id) {
    const char* why = nullptr;
    const M_BYTE* data = FindLandArt(id, &why);
    if (!data) ReportMissing(id, why);
    return data;
}

bool LandTileSpans(int id, int x, int y, const RECT& clip, std::vector<PixelSpan>* spans) {
    const char* why = nullptr;
    // Calling FindLandArt instead of GetLandArt keeps this silent; without a target the draw
    // writes nothing, so no spans are claimed either.
    if (!FindLandArt(id, &why) || !thelightthingie::target.origin) return false;
    ForDiamondRows(x, y, clip, [&](int r, int first, int end) {
        spans->push_back(PixelSpan{y + r, x + first, x + end});
    });
    return true;
}

void DrawLandTile(int id, int x, int y, const RECT& clip) {
    DrawDiamond(id, x, y, clip, [](M_WORD* dst, const M_BYTE* src, int n) {
        std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(M_WORD));
    });
}

void DrawLandTileShaded(int id, int x, int y, const RECT& clip) {
    DrawDiamond(id, x, y, clip, [](M_WORD* dst, const M_BYTE* src, int n) {
        for (int i = 0; i < n; ++i) {
            M_WORD p;
            // The source is a byte pointer, so each pixel is copied into a word; its top bit is
            // masked off before it indexes the grey table.
            std::memcpy(&p, src + 2 * i, sizeof p);
            dst[i] = GraphicManager::greyTable[p & 0x7FFF];
        }
    });
}
