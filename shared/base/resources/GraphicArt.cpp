// Art items: fetching, sizes, land-tile expansion and updates from the
// server.
#include <cstdint>
#include <cstring>

#include "ByteReader.h"
#include "DebugHooks.h"
#include "ErrorMessage.h"
#include "Service.h"
#include "TWReport.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "resources/PatchOwners.h"
#include "resources/SkipDraw.h"

namespace {

// Ids below this are land tiles; ids from it up are static art.
constexpr int kFirstStaticArt = 16384;
constexpr int kLandSide = 44;
// 1012 diamond pixels of 2 bytes each.
constexpr int kLandSourceBytes = 1012 * 2;
constexpr int kLandUpdateBytes = 2048;

}  // namespace

// Land ids are 44 x 44 without a lookup, and a static item with fewer than 8 bytes keeps 44 x 44
// as well.
void GraphicManager::GetArtSize(int id, int* width, int* height) {
    *width = kLandSide;
    *height = kLandSide;
    if (id <= kFirstStaticArt - 1) return;
    // The size words need the first 8 bytes of the item.
    SkipImage image = GetArtData(id);
    if (!image || image.size < 8) return;
    *width = image.Width();
    *height = image.Height();
}

// Row r above 22 starts at column 21 - r and holds 2(r + 1) pixels, while the rows from 22 shrink
// again. Row 0 fills columns 21 and 22, and rows 21 and 22 fill all 44. Together the rows take
// 1012 pixels.
BOOL ExpandLandTile(const M_BYTE* source, int sourceLength, M_WORD* destination) {
    memset(destination, 0, kLandSide * kLandSide * sizeof(M_WORD));
    if (!source || sourceLength < kLandSourceBytes) return FALSE;
    ByteReader pixels(source, kLandSourceBytes);
    for (int row = 0; row < kLandSide; ++row) {
        int first = row < 22 ? 21 - row : row - 22;
        int count = row < 22 ? 2 * (row + 1) : 2 * (kLandSide - row);
        pixels.u16leArray(destination + row * kLandSide + first, size_t(count));
    }
    return TRUE;
}

void GraphicManager::UpdateArt(const char* data, int id, int lengthFlag, int extra,
                               int receivedLength) {
    // The unsigned cast makes a negative id fail this test as well.
    if (static_cast<unsigned>(id) > 65535) {
        ErrorMessage("Tried to update art less than 0 or greater then 65535.", "damn art bug",
                     FALSE);
        return;
    }
    DataFileChangedHook();
    if (lengthFlag == -1) {
        CDHDCache::AddVersionedItem(FN_ARTIDX, FN_ART, id, extra, nullptr, 0);
    } else {
        std::int64_t size = kLandUpdateBytes;
        if (id >= kFirstStaticArt) {
            // Static art: its row data, the row table and the 8-byte header.
            ByteReader r(data, data && receivedLength > 0 ? size_t(receivedLength) : 0);
            std::int64_t rowBytes = r.u32le();
            r.skip(2);
            std::int64_t rows = r.u16le();
            // 64-bit arithmetic keeps a large row-byte count from overflowing. For example, 1000
            // row bytes and 50 rows need 1000 + 100 + 8 = 1108 bytes. Fewer than 8 bytes makes the
            // reader fail, and the size becomes -1.
            size = r.ok() ? rowBytes + 2 * rows + 8 : -1;
        }
        // The size comes from the message itself: never more than arrived.
        if (!data || size < 0 || size > receivedLength) {
            TWReport::warning(
                "GraphicManager::UpdateArt: art %d needs %lld bytes but %d arrived. "
                "ignored.\n",
                id, static_cast<long long>(size), receivedLength);
            return;
        }
        CDHDCache::AddVersionedItem(FN_ARTIDX, FN_ART, id, extra, data, static_cast<int>(size));
    }
    // A land change redraws the terrain of the tile; a static change re-sorts the items of that
    // static id.
    PatchOwners& view = PatchOwners::Get();
    if (id < kFirstStaticArt)
        view.InvalidateTerrainOfTile(id);
    else
        view.ResortItemsOfTile(id - kFirstStaticArt);
}
