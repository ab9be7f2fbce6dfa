// The fetch of static-art items for the run-length drawers.
#include "resources/DHDCache.h"
#include "resources/SkipDraw.h"

SkipImage GetArtData(int id) {
    int size = 0, extra = 0;
    const M_BYTE* data = CDHDCache::GetCacheItem(FN_ARTIDX, FN_ART, id, &size, &extra);
    if (!data || size <= 0) return SkipImage{};
    SkipImage image(data, size);
    // Nothing is remembered of what the bytes hold: the drawers bound every
    // read each time.  Only where they lie may be.
    image.stable_ = CDHDCache::StableItemTag(FN_ART, data, size) != 0 ? 1 : 0;
    return image;
}
