// The art images of the blitters, reached through the graphic manager.
#include <climits>

#include "resources/GraphicManager.h"
#include "resources/SkipDraw.h"

SkipImage GraphicManager::GetArt(int id) {
    SkipImage image = GetArtData(id & 0x7FFF);
    return image ? image : GetArtData(0);
}

SkipImage GraphicManager::GetStaticArt(int id) {
    // Ids come from the server too: one past the art index is missing, not
    // an overflow.
    if (id < 0 || id > INT_MAX - 16384) return SkipImage{};
    return GetArtData(id + 16384);
}
