// The groups of "tiledata.mul" that the server replaces (in memory and in
// the file), land names by map cell, the names of map statics, and the
// ground height of a cell.  The layout is drawn in TileTables.cpp.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "DebugHooks.h"
#include "FileManager.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"
#include "world/SpeakerRecord.h"
#include "world/TileRecords.h"
#include "world/ViewDrawLists.h"
#include "world/ViewLight.h"
#include "world/ViewMap.h"
#include "world/WorldInternal.h"

using namespace tiledata;

namespace {

// Writes one group at its offset.  A file that cannot be opened for
// writing is logged: the tables in memory already hold the new records.
void WriteGroup(long offset, const std::vector<M_BYTE>& bytes) {
    // The file manager treats a known file that cannot be opened again as
    // fatal; a read-only file is found out first.
    const char* actual = FileManager::getActualName(kFile);
    FILE* fp = actual && access(actual, W_OK) != 0 ? nullptr : FileManager::open(kFile, "r+b");
    if (!fp) {
        TWReport::error("CObjectManager::SetItemTileData: cannot open '%s'.\n", kFile);
        return;
    }
    if (FileManager::seek(fp, offset, SEEK_SET) != 0 ||
        FileManager::write(bytes.data(), 1, bytes.size(), fp) != bytes.size())
        TWReport::error("CObjectManager::SetItemTileData: cannot write '%s' at %ld.\n", kFile,
                        offset);
    FileManager::close(fp);
}

// Empties both lists by popping each head, clearing its links and invalidating the light area it
// had lit, then walks the world list and puts back each object whose flags qualify now. An object
// that lost TILE_LIGHT therefore leaves the list, and its old lit area is still repainted.
void RebuildLightLists() {
    while (CObj* o = CObjectManager::lightList) {
        CObjectManager::lightList = o->lightNext;
        o->lightNext = o->lightPrev = nullptr;
        o->inLightList = 0;
        ViewLight::Get().InvalidateObjectLight(o);
    }
    // Popping only advances the head, so the tail is cleared once both loops are done.
    CObjectManager::lightTail = nullptr;
    while (CObj* o = CObjectManager::animatedItemList) {
        CObjectManager::animatedItemList = o->nextAnimated;
        o->nextAnimated = o->prevAnimated = nullptr;
    }
    using TileLightList = IntrusiveList<CObj, &CObj::lightNext, &CObj::lightPrev>;
    using TileAnimatedList = IntrusiveList<CObj, &CObj::nextAnimated, &CObj::prevAnimated>;
    // PushFront leaves the rebuilt lists in reverse world-list order.
    for (CObj* o = CObjectManager::worldList; o; o = o->worldNext) {
        if (CObjectManager::ItemTile(o->objectType).flags & TILE_ANIMATED)
            TileAnimatedList::PushFront(CObjectManager::animatedItemList, o);
        if ((o->GetTileFlags() & TILE_LIGHT) || IsLightGraphic(o->objectType)) {
            TileLightList::PushFront(CObjectManager::lightList, CObjectManager::lightTail, o);
            o->inLightList = 1;
            ViewLight::Get().InvalidateObjectLight(o);
        }
    }
}

}  // namespace

// Server item groups are numbered from 512, so group 515 is item group 3, which holds tiles 96 to
// 127 with 32 tiles a group.
void CObjectManager::SetItemTileData(int group, const M_BYTE* data, int length) {
    const int itemGroup = group - 512;
    // The length must cover a whole group (header plus records); bytes past it are ignored.
    if (itemGroup < 0 || itemGroup >= TILE_GROUPS || !data || length < kItemGroup || !itemTiles) {
        TWReport::warning("CObjectManager::SetItemTileData: group %d (%d bytes) refused.\n", group,
                          length);
        return;
    }
    DataFileChangedHook();
    ByteReader r(data, static_cast<size_t>(length));
    std::vector<M_BYTE> out;
    ByteWriter w(out);
    // The 4-byte header is copied through unchanged, so the written group keeps the file's layout.
    w.u32le(r.u32le());
    BOOL rebuildLights = FALSE;
    for (int i = 0; i < TILES_PER_GROUP; ++i) {
        const int tile = itemGroup * TILES_PER_GROUP + i;
        const ItemTileData fresh = ReadItem(r);
        ItemTileData& old = itemTiles[tile];
        // The XOR keeps only the bits that differ; only a change in the light or animated bit asks
        // for the rebuild, and the rebuild runs once after all 32 records.
        if ((old.flags ^ fresh.flags) & (TILE_LIGHT | TILE_ANIMATED)) rebuildLights = TRUE;
        // Compared before the record is overwritten.
        const BOOL resort = old.flags != fresh.flags || old.fieldD != fresh.fieldD;
        old = fresh;
        if (resort) ViewDrawLists::Get().ResortItemsOfTile(tile);
        WriteItem(w, old);
    }
    // Example: item group 3 is written at 428032 + 3 * 1188 = 431596.
    WriteGroup(kItemPart + static_cast<long>(itemGroup) * kItemGroup, out);
    // Runs after every new record is in the table, because RebuildLightLists reads the flags from
    // it.
    if (rebuildLights) RebuildLightLists();
}

// Land groups are numbered directly from 0; group 2 is written at 2 * 836 = 1672.
void CObjectManager::SetTerrTileData(int group, const M_BYTE* data, int length) {
    if (group < 0 || group >= TILE_GROUPS || !data || length < kLandGroup || !terrainTiles) {
        TWReport::warning("CObjectManager::SetTerrTileData: group %d (%d bytes) refused.\n", group,
                          length);
        return;
    }
    DataFileChangedHook();
    ByteReader r(data, static_cast<size_t>(length));
    std::vector<M_BYTE> out;
    ByteWriter w(out);
    w.u32le(r.u32le());
    for (int i = 0; i < TILES_PER_GROUP; ++i) {
        const int tile = group * TILES_PER_GROUP + i;
        const TerrainTileData fresh = ReadLand(r);
        TerrainTileData& old = terrainTiles[tile];
        // Only a texture change repaints land cells; a change to the name or flags repaints
        // nothing.
        const BOOL redraw = old.texture != fresh.texture;
        old = fresh;
        if (redraw) ViewDrawLists::Get().InvalidateTerrainOfTile(tile);
        WriteLand(w, old);
    }
    WriteGroup(static_cast<long>(group) * kLandGroup, out);
}

// Returns a static buffer that the next call overwrites; the article plus the name are cut to 31
// characters. The mask drops the top bit of the map's tile value.
const char* CObjectManager::GetTerrainName(int x, int y) {
    static char buffer[32];
    const TerrainTileData& t = TerrainTile(ViewMap::Get().GetLandTile(x, y) & 0x7FFF);
    snprintf(buffer, sizeof buffer, "%s%s", Article(t.flags), t.name);
    return buffer;
}

void CObjectManager::ShowName(CObj* object) {
    // Objects that already have text, and dynamic ones, get no name label.
    if (!object || object->textGumps || object->IsDynamic()) return;
    const BOOL stackable = (object->GetTileFlags() & TILE_STACKABLE) != 0;
    char label[80];
    // The plural name and the count prefix go together: both need a stackable object with an
    // amount of 2 or more.
    const char* name = GetTileName(object->TileIndex(), stackable && object->amount > 1);
    if (stackable && object->amount >= 2)
        snprintf(label, sizeof label, "%d %s", object->amount, name);
    else
        snprintf(label, sizeof label, "%s", name);
    g_speechKind = SPEECH_KIND_OVER_OBJECT_IN_GUMP;
    ObjectTexts::Get().MakeText(object, label, 995, 3, nullptr, 0, 0);
}

// Starts from the land's height as the truncated mean of corners 1 and 3 (corners 10 and 5 give
// 7), or from 0 while the height cut is on. It then rises to the highest top (z plus height) of
// any object on that cell that is not cut away.
int GetGroundZ(int x, int y) {
    int z = 0;
    if (!ViewDrawLists::Get().IsHeightCut()) {
        signed char corners[4] = {0, 0, 0, 0};
        ViewMap::Get().GetLandCornerZ(x, y, corners);
        z = (corners[1] + corners[3]) / 2;
    }
    for (CObj* o = CObjectManager::worldList; o; o = o->worldNext) {
        if (o->locX != x || o->locY != y || o->IsCutAway()) continue;
        const int top = o->z + o->GetHeight();
        if (top > z) z = top;
    }
    // A result of exactly -127 is returned as 0.
    return z == -127 ? 0 : z;
}
