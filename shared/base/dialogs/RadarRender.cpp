// The radar's picture: land, statics and items round the map centre, one
// colour per cell, and the diamond laid into the background art.
//
// The map is 6144 x 4096 cells in blocks of 8 x 8 (block (x / 8) * 512 +
// y / 8).  Its surface, x 0..5119 and y 0..4095, wraps for the land; the
// east area, x 5120 and beyond, does not, and holds land only up to x 6143
// and below y 4096.  Statics come from the blocks that meet the radar's
// rectangle on the centre's side of x 5120, unwrapped.
#include <algorithm>
#include <vector>

#include "Clock.h"
#include "config/Config.h"
#include "dialogs/RadarGump.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/HueManager.h"
#include "resources/SpanHandlers.h"
#include "view/Light.h"
#include "view/LightTables.h"
#include "view/MapBlocks.h"
#include "view/MapManager.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

constexpr int kSurfaceWidth = MapManager::WRAP_WIDTH;
constexpr int kSurfaceHeight = MapManager::WRAP_HEIGHT;
constexpr int kEastWidth = MapManager::MAP_WIDTH - MapManager::WRAP_WIDTH;
constexpr int kBlockColumns = MapManager::MAP_WIDTH / 8;
constexpr int kBlockRows = MapManager::MAP_HEIGHT / 8;
constexpr int kSurfaceBlockColumns = kSurfaceWidth / 8;
// Land tile 2 is no land; ids from 16384 on have no land colour.
constexpr int kNoLandTile = 2;
constexpr int kLandColours = 16384;
// Hues above this count as no hue on the radar.
constexpr int kHighestRadarHue = 1024;
constexpr M_WORD kRadarFullWhite = 0x7FFF;

int RadarWrap(int v, int size) {
    v %= size;
    return v < 0 ? v + size : v;
}

int RadarBlockOf(int v) {
    return v >= 0 ? v / 8 : -((7 - v) / 8);
}

// The light's darkness: the world's level less the light round the player,
// none while the player is dead; the tables have 32 levels.
int RadarDarkness() {
    if (pPlayerObject && pPlayerObject->IsBody402Or403()) return 0;
    const int d = thelightthingie::ambientLevel - thelightthingie::personalLight;
    return std::clamp(d, 0, LIGHT_LEVELS - 1);
}

// The darkened pixel in the display's format, built once per picture for
// the light tables of the format in use.
void RadarLightTables() {
    if (LightTablesFor565 != (use565 ? TRUE : FALSE) || LightBlueTable[31][0] != 31)
        thelightthingie::BuildLightTables();
}

}  // namespace

M_WORD CRadarGump::Adjust(M_WORD colour) const {
    if (colour == kRadarFullWhite) colour = GraphicManager::MakeColor(243, 243, 243);
    const int r = (colour >> 10) & 31, g = (colour >> 5) & 31, b = colour & 31;
    const M_DWORD lit =
        LightRedTable[r][darkness_] | LightGreenTable[g][darkness_] | LightBlueTable[b][darkness_];
    // No radar pixel is 0, which would be transparent.
    return static_cast<M_WORD>(lit | 1);
}

void CRadarGump::Render() {
    stale_ = FALSE;
    std::fill(heights_.begin(), heights_.end(), M_BYTE{0});
    std::fill(cells_.begin(), cells_.end(), M_WORD{0});
    RadarLightTables();
    darkness_ = RadarDarkness();
    key_ = KeyColour();
    const int left = MapManager::centerX - columns_ / 2;
    const int top = MapManager::centerY - rows_ / 2;
    const bool eastArea = MapManager::centerX >= kSurfaceWidth;
    DrawLand(left, top, eastArea);
    DrawStatics(left, top, eastArea);
    DrawItems(left, top);
    renderTime_ = GetTimeMs();
    Compose();
}

void CRadarGump::DrawLand(int left, int top, bool eastArea) {
    const M_BYTE* block = nullptr;
    int blockIndex = -1;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            int x = left + c, y = top + r;
            const size_t at = static_cast<size_t>(r) * columns_ + c;
            if (!eastArea) {
                x = RadarWrap(x, kSurfaceWidth);
                y = RadarWrap(y, kSurfaceHeight);
            } else if (x - kSurfaceWidth >= kEastWidth || y < 0 || y >= kSurfaceHeight) {
                cells_[at] = key_;
                continue;
            }
            // Lookups are bounded by the map file: a block beyond it is none.
            const int index = (x >> 3) * MapManager::BLOCKS_PER_COLUMN + (y >> 3);
            if (index != blockIndex) {
                blockIndex = index;
                block = CDHDCache::GetItemData(FN_MAP0, index);
            }
            LandCell cell;
            if (!ReadLandCell(block, MAP_BLOCK_SIZE, x & 7, y & 7, &cell)) {
                cells_[at] = key_;
                continue;
            }
            if (cell.tile < kLandColours && cell.tile != kNoLandTile)
                cells_[at] = Adjust(colours_[cell.tile]);
            else
                cells_[at] = key_;
            heights_[at] = static_cast<M_BYTE>(cell.z + 128);
        }
    }
}

void CRadarGump::Plot(int c, int r, int z, int art, int hue) {
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return;
    const size_t at = static_cast<size_t>(r) * columns_ + c;
    const int height = std::clamp(z, -128, 127) + 128;
    if (height < heights_[at]) return;
    heights_[at] = static_cast<M_BYTE>(height);
    // Art ids index the table only within it.
    const int index = kStaticColours + art;
    M_WORD colour = index >= 0 && index < kColourCount ? colours_[index] : 0;
    if (hue > 0 && hue <= kHighestRadarHue) {
        // A hued thing takes the shade of its hue that is as bright as its
        // own radar colour (the mean of the colour's channels, 0..31).
        if (const Hue* h = HueManager::GetHue(hue - 1)) {
            const int shade = (((colour >> 10) & 31) + ((colour >> 5) & 31) + (colour & 31)) / 3;
            colour = h->colors[shade];
        }
    }
    cells_[at] = Adjust(colour);
}

void CRadarGump::DrawStatics(int left, int top, bool eastArea) {
    int bx0 = RadarBlockOf(left), bx1 = RadarBlockOf(left + columns_ - 1);
    int by0 = RadarBlockOf(top), by1 = RadarBlockOf(top + rows_ - 1);
    bx0 = std::clamp(bx0, 0, kBlockColumns - 1);
    bx1 = std::clamp(bx1, 0, kBlockColumns - 1);
    by0 = std::clamp(by0, 0, kBlockRows - 1);
    by1 = std::clamp(by1, 0, kBlockRows - 1);
    if (eastArea) {
        bx0 = std::max(bx0, kSurfaceBlockColumns);
    } else {
        bx1 = std::min(bx1, kSurfaceBlockColumns - 1);
    }
    std::vector<StaticRecord> records;
    for (int bx = bx0; bx <= bx1; ++bx) {
        for (int by = by0; by <= by1; ++by) {
            const int block = bx * MapManager::BLOCKS_PER_COLUMN + by;
            // A block beyond the index file has no statics (and no warning).
            if (!CDHDCache::GetItemData(FN_STAIDX0, block)) continue;
            int size = 0, extra = 0;
            const M_BYTE* data =
                CDHDCache::GetCacheItem(FN_STAIDX0, FN_STATICS0, block, &size, &extra);
            ReadStaticsBlock(data, data ? static_cast<size_t>(size) : 0, &records);
            for (const StaticRecord& s : records)
                Plot(bx * 8 + s.x - left, by * 8 + s.y - top, s.z, s.graphic, s.hue);
        }
    }
}

// The objects in the world other than mobiles, each like a static: the
// server's items and the parts of multis (map statics were drawn from the
// statics file already).
void CRadarGump::DrawItems(int left, int top) {
    for (CObj* o = CObjectManager::worldList; o; o = o->worldNext) {
        if (o->IsMobile()) continue;
        if (!o->IsDynamic() && !o->IsMultiComp()) continue;
        Plot(o->locX - left, o->locY - top, o->z, o->objectType + o->increment, o->hue);
    }
}

void CRadarGump::Compose() {
    M_WORD* display = FramePixels(0);
    if (!display) return;
    std::fill_n(display, static_cast<size_t>(pitch) * height, M_WORD{0});
    const BlitTarget target(display, pitch, width, height);
    DrawGumpArt(CopySpanTransparent, art_, 0, 0, target);
    const M_WORD key = KeyColour();
    for (int k = 0; k / 2 < rows_ && k + 1 < height; ++k) {
        const int r = k / 2;
        const int x0 = width / 2 - 1 - r, y0 = k - r;
        const M_WORD* row = cells_.data() + static_cast<size_t>(r) * columns_;
        for (int c = 1; c < columns_; ++c) {
            const int dx = x0 + c, dy = y0 + c;
            if (dx < 0 || dy < 0) continue;
            if (dx >= width || dy >= height) break;
            M_WORD& pixel = display[static_cast<size_t>(dy) * pitch + dx];
            if (pixel == key) pixel = row[c];
        }
    }
    blinkCounter_ = 100;
    blinkSaved_ = FALSE;
}
