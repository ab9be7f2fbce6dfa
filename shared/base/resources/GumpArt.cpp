// Gump-art items through the data-file cache.
#include "resources/GumpArt.h"
#include "resources/DHDCache.h"

namespace {

// Null unless the test hook sets it.
GumpArtObserver g_gumpArtObserver = nullptr;

}  // namespace

void SetGumpArtObserverForTests(GumpArtObserver observer) {
    g_gumpArtObserver = observer;
}

// Width sits in the high 16 bits of extra and height in the low 16. The cast to M_DWORD keeps a
// set top bit from spreading through the shift. The observer hears of every lookup, found or not.
GumpArtItem GetGumpArtItem(int id) {
    int size = 0, extra = 0;
    const M_BYTE* data = CDHDCache::GetCacheItem(FN_GUMPIDX, FN_GUMPART, id, &size, &extra);
    if (g_gumpArtObserver) g_gumpArtObserver(id, data && size > 0);
    GumpArtItem item;
    if (!data || size <= 0) return item;
    item.data = data;
    item.size = size;
    item.width = static_cast<int>((static_cast<M_DWORD>(extra) >> 16) & 0xFFFF);
    item.height = static_cast<int>(static_cast<M_DWORD>(extra) & 0xFFFF);
    return item;
}

// Returns the height, which is 0 for an absent item.
int GetGumpArtSize(int id, int* width, int* height) {
    const GumpArtItem item = GetGumpArtItem(id);
    if (width) *width = item.width;
    if (height) *height = item.height;
    return item.height;
}

int GumpArtWidth(int id) {
    return GetGumpArtItem(id).width;
}

int GumpArtHeight(int id) {
    return GetGumpArtItem(id).height;
}

void DrawGumpArt(SpanHandler handler, int id, int x, int y, const BlitTarget& target) {
    DrawGumpArtItem(handler, GetGumpArtItem(id), x, y, target);
}

// The same drawer as DrawGumpArt.
void DrawGumpPixels(SpanHandler handler, int id, int x, int y, const BlitTarget& target) {
    DrawGumpArtItem(handler, GetGumpArtItem(id), x, y, target);
}

// Fetches the item again on each call.
M_WORD GumpArtHitTest(int id, int x, int y) {
    return GumpArtItemPixel(GetGumpArtItem(id), x, y);
}
