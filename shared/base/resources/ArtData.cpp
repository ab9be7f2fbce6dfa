// The fetch of static-art items for the run-length drawers.
#include "resources/DHDCache.h"
#include "resources/SkipDraw.h"

namespace {

// What the check found of an item whose bytes stay where they are, by the
// item, its bytes and their tag; one slot for each 4096th item number.
struct CheckedArt {
    int id = -1;
    const M_BYTE* data = nullptr;
    int size = 0;
    M_DWORD tag = 0;
    bool checked = false;
    bool fits = false;
};
constexpr int kCheckedSlots = 4096;
CheckedArt s_checked[kCheckedSlots];

}  // namespace

SkipImage GetArtData(int id) {
    int size = 0, extra = 0;
    const M_BYTE* data = CDHDCache::GetCacheItem(FN_ARTIDX, FN_ART, id, &size, &extra);
    if (!data || size <= 0) return SkipImage{};
    const M_DWORD tag = CDHDCache::StableItemTag(FN_ART, data, size);
    if (tag == 0) return CheckSkipImage(data, size);
    CheckedArt& slot = s_checked[static_cast<unsigned>(id) % kCheckedSlots];
    if (slot.id != id || slot.data != data || slot.size != size || slot.tag != tag) {
        const SkipImage checked = CheckSkipImage(data, size);
        slot = CheckedArt{id, data, size, tag, checked.Checked(), checked.Fits()};
    }
    SkipImage image(data, size);
    image.found_ = SkipImage::kStable | (slot.checked ? SkipImage::kChecked : 0) |
                   (slot.fits ? SkipImage::kFits : 0);
    return image;
}
