// The view centre and what is kept loaded round it: the draw table's
// window, the land cells of the 37 x 37 cells round the centre, the map
// statics of the 6 x 6 blocks round it, and the height cut.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Lifetime.h"
#include "TWReport.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "view/DrawManager.h"
#include "view/MapBlocks.h"
#include "view/MapManager.h"
#include "view/Missile.h"
#include "view/WorldView.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/Player.h"
#include "world/Terrain.h"

int MapManager::centerX = 0;
int MapManager::centerY = 0;
int MapManager::centerZ = 0;
int MapManager::mapNumber = -1;
MapManager::Area MapManager::mapArea = {0, 0, MapManager::MAP_WIDTH, MapManager::MAP_HEIGHT};
int MapManager::blockLeft = 0;
int MapManager::blockTop = 0;
int MapManager::blockRight = MapManager::MAP_WIDTH >> 3;
int MapManager::blockBottom = MapManager::MAP_HEIGHT >> 3;
[[maybe_unused]] static const bool kForgetsWorldMap =
    tw::OnLifetimeEnd(tw::Lifetime::World, &MapManager::Reset);

namespace {

constexpr int kNoCorner = -9999;
// Land outside the separate area, where MakeTerrain reads no map.
constexpr int kFillerLand = 580;
constexpr int kWindowBlocks = 6;

// A loaded statics block is known by where its statics stand: its block
// column and row, unwrapped on the surface as the land cells are, so that
// a wrap carries it with its statics and a block loaded once is never
// loaded again beside them.
struct LoadedBlock {
    int bx = 0;
    int by = 0;
    bool used = false;
};

LoadedBlock s_loadedBlocks[MapManager::LOADED_BLOCKS];
int s_cornerX = kNoCorner;
bool s_saidStatics = false;
int s_cornerY = kNoCorner;
// Whether the stored window lies on the surface or in the separate area:
// the two share places at x 5120 and beyond, never blocks.
bool s_cornerOnSurface = true;

void ForgetBlocks() {
    std::fill(std::begin(s_loadedBlocks), std::end(s_loadedBlocks), LoadedBlock{});
    s_cornerX = s_cornerY = kNoCorner;
    s_cornerOnSurface = true;
}

bool PlayerPlaced() {
    return pPlayerObject && !pPlayerObject->inVoid;
}

int Wrap(int v, int size) {
    v %= size;
    return v < 0 ? v + size : v;
}

// The height of a cell, or FALSE outside the map.
bool CellZ(int x, int y, int* z) {
    if (!MapManager::OnMap(x, y)) return false;
    signed char c[4];
    MapManager::GetLandCornerZ(x, y, c);
    *z = c[0];
    return true;
}

// A textured cell is drawn flat when it and the 4 x 4 cells round it lie at
// one height; a cell outside the map ends the test in favour of flat.
bool FlatAround(int x, int y, int z) {
    for (int dy = -1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 2; ++dx) {
            int h;
            if (!CellZ(x + dx, y + dy, &h)) return true;
            if (h != z) return false;
        }
    return true;
}

// Makes the land cell of tile `tile` at the place (x, y) of the view; its
// heights and those round it are read at the view's places, so that past a
// seam they are those of the cells it stands for.
void MakeLand(int x, int y, int tile) {
    tile %= 32768;
    signed char c[4];
    MapManager::GetLandCornerZ(x, y, c);
    const bool textured = CObjectManager::TerrainTile(tile).texture != 0;
    const bool level = c[0] == c[1] && c[1] == c[2] && c[2] == c[3];
    CDrawItem* cell;
    if (!textured || (level && FlatAround(x, y, c[0]))) {
        const TerrainLocation at{static_cast<short>(x), static_cast<short>(y), c[0]};
        cell = NewTerrain(tile, &at);
    } else {
        const TerrainLocation at{static_cast<short>(x), static_cast<short>(y),
                                 static_cast<short>((c[0] + c[1] + c[2] + c[3]) >> 2)};
        cell = NewTexTerr(tile, &at, c);
    }
    cell->AddToDrawList();
}

bool HasLandAt(int x, int y) {
    for (CDrawItem* item = DrawMapThingie::table[y & 63][x & 63]; item; item = item->next)
        if (item->IsTerrain() && item->locX == x && item->locY == y) return true;
    return false;
}

// The open radar shows the map round the centre; the radar is the game
// dialogs', reached through the gump's own operation.
void RedrawRadar() {
    if (CGumpManager::radarGump) CGumpManager::radarGump->RenderMap();
}

void UpdateHeightCut() {
    int landZ = 0;
    for (CDrawItem* item =
             DrawMapThingie::table[MapManager::centerY & 63][MapManager::centerX & 63];
         item; item = item->next)
        if (item->IsTerrain()) {
            landZ = item->z;
            break;
        }
    const int limit = MapManager::centerZ + 16;
    if (limit < landZ) {
        // The player stands under land that rises above his head.
        if (!DrawManager::heightCut || DrawManager::heightCutLimit != limit) {
            DrawManager::heightCut = TRUE;
            DrawManager::heightCutLimit = limit;
            InvalidateScreen();
        }
    } else if (DrawManager::heightCut) {
        DrawManager::heightCut = FALSE;
        InvalidateScreen();
    }
}

// TRUE when moving a place by `amount` brings it nearer to the centre.
bool CarriedAcross(int coordinate, int amount, int centre) {
    return std::abs(coordinate + amount - centre) < std::abs(coordinate - centre);
}

// A creature's steps still to take go with it: taken where the server
// named them, they would take it back across the seam and out of range.
void CarryMobileSteps(CMobile* mobile, bool alongX, int amount) {
    for (int i = 0; i < mobile->queueCount && i < CMobile::MAX_STEPS; ++i) {
        short& step = alongX ? mobile->steps[i].x : mobile->steps[i].y;
        step = static_cast<short>(step + amount);
    }
}

// A flight's exact place goes with its draw item, and the place it flies
// to, where its arrival shows, goes as the rest does.
void CarryEffect(CMissileDrawItem* effect, bool alongX, int amount, int centre) {
    (alongX ? effect->worldX : effect->worldY) += amount;
    if (CMissileGump* gump = effect->owner) {
        short& target = alongX ? gump->targetPos.x : gump->targetPos.y;
        if (CarriedAcross(target, amount, centre)) target = static_cast<short>(target + amount);
    }
}

// Moves every draw item that the wrap brings nearer to the new centre by
// `amount` cells on one axis and files it again.  The walk works on a
// snapshot and files each item once; slices come back with their owners.
// The parts of houses that wait out of range, the ground an item in the
// hand came from, the loaded statics blocks and the window go with them.
void WrapDrawItems(bool alongX, int amount) {
    InvalidateScreen();
    std::vector<CDrawItem*> items;
    for (int cy = 0; cy < DrawMapThingie::SIZE; ++cy)
        for (int cx = 0; cx < DrawMapThingie::SIZE; ++cx)
            for (CDrawItem* item = DrawMapThingie::table[cy][cx]; item; item = item->next)
                if (!item->IsBigMobComponent()) items.push_back(item);
    const int centre = alongX ? MapManager::centerX : MapManager::centerY;
    // The view follows the player, whom the wrap carries with the rest: its
    // offset goes with the world's pixels, so that nothing moves on the
    // screen (an effect's point, the weather) and no scroll is taken.
    if (CPlayer* player = pPlayerObject;
        player && player->inList &&
        CarriedAcross(alongX ? player->locX : player->locY, amount, centre)) {
        g_viewOffsetX += 22 * (alongX ? amount : -amount);
        g_viewOffsetY += 22 * amount;
    }
    for (CDrawItem* item : items) {
        short& coordinate = alongX ? item->locX : item->locY;
        // An item already on the near side (one the server placed there)
        // stays where it is.
        if (!CarriedAcross(coordinate, amount, centre)) continue;
        if (item->inList) DrawManager::RemoveFromDrawList(item);
        coordinate = static_cast<short>(coordinate + amount);
        if (item->IsMobile()) CarryMobileSteps(static_cast<CMobile*>(item), alongX, amount);
        if (item->IsMissile())
            CarryEffect(static_cast<CMissileDrawItem*>(item), alongX, amount, centre);
        DrawManager::AddToDrawList(item);
    }
    for (CObj* part = CObjectManager::multiCompList; part; part = part->multiNext) {
        short& coordinate = alongX ? part->locX : part->locY;
        if (part->inVoid && CarriedAcross(coordinate, amount, centre))
            coordinate = static_cast<short>(coordinate + amount);
    }
    // The place an item in the hand was taken from the ground, where a
    // refusal puts it back.
    HeldObject& held = CObjectManager::held;
    if (held.serial && !held.containerSerial && !held.mobileSerial) {
        short& coordinate = alongX ? held.x : held.y;
        if (CarriedAcross(coordinate, amount, centre))
            coordinate = static_cast<short>(coordinate + amount);
    }

    const int blocks = amount / 8;
    for (LoadedBlock& block : s_loadedBlocks) {
        int& b = alongX ? block.bx : block.by;
        if (block.used && CarriedAcross(b * 8 + 4, amount, centre)) b += blocks;
    }
    int& corner = alongX ? s_cornerX : s_cornerY;
    if (corner != kNoCorner && CarriedAcross(corner * 8 + kWindowBlocks * 4, amount, centre))
        corner += blocks;
}

}  // namespace

void MapManager::startup() {
    TWReport::message("MapManager::startup: begin.\n");
    centerX = centerY = centerZ = 0;
    mapNumber = -1;
    ForgetBlocks();
}

void MapManager::shutdown() {}

void MapManager::Reset() {
    mapNumber = -1;
    ForgetBlocks();
    DrawManager::FlushAll();
}

void MapManager::reset() {
    s_saidStatics = false;
    centerX = centerY = centerZ = 0;
    mapNumber = -1;
    mapArea = {0, 0, MAP_WIDTH, MAP_HEIGHT};
    blockLeft = blockTop = 0;
    blockRight = MAP_WIDTH >> 3;
    blockBottom = MAP_HEIGHT >> 3;
    ForgetBlocks();
}

void MapManager::SetCenter(int x, int y, int z, int map) {
    InvalidateScreen();
    if (x != -1) {
        const int oldX = centerX, oldY = centerY;
        centerX = x;
        centerY = y;
        centerZ = z;
        // A place across a seam from the old centre is reached the short way
        // round, as by steps: what stands round the old centre is carried
        // across with it rather than left on the far side beside a second
        // land cell of every place.
        if (oldX < WRAP_WIDTH && x < WRAP_WIDTH) {
            if (std::abs(x - oldX) > WRAP_WIDTH / 2)
                WrapDrawItems(true, x > oldX ? WRAP_WIDTH : -WRAP_WIDTH);
            if (std::abs(y - oldY) > WRAP_HEIGHT / 2)
                WrapDrawItems(false, y > oldY ? WRAP_HEIGHT : -WRAP_HEIGHT);
        }
    }
    if (map != mapNumber) {
        blockLeft = mapArea.x >> 3;
        blockTop = mapArea.y >> 3;
        blockRight = (mapArea.x + mapArea.width) >> 3;
        blockBottom = (mapArea.y + mapArea.height) >> 3;
        mapNumber = map;
    }
    if (PlayerPlaced() && x != -1) {
        RebuildTerrain();
        // A new centre leaves every effect's screen place behind.
        CGumpManager::CloseAllMissiles();
    }
}

void MapManager::ShiftCenter(int dx, int dy, int z) {
    if (centerX < WRAP_WIDTH) {
        centerX += dx;
        centerY += dy;
        if (centerX > WRAP_WIDTH - 1) {
            centerX -= WRAP_WIDTH;
            WrapDrawItems(true, -WRAP_WIDTH);
        }
        if (centerX < 0) {
            centerX += WRAP_WIDTH;
            WrapDrawItems(true, WRAP_WIDTH);
        }
        if (centerY > WRAP_HEIGHT - 1) {
            centerY -= WRAP_HEIGHT;
            WrapDrawItems(false, -WRAP_HEIGHT);
        }
        if (centerY < 0) {
            centerY += WRAP_HEIGHT;
            WrapDrawItems(false, WRAP_HEIGHT);
        }
    } else {
        centerX += dx;
        centerY += dy;
    }
    centerZ = z;
    if (PlayerPlaced()) RebuildTerrain();
}

void MapManager::RebuildTerrain() {
    DrawManager::RecenterTable();
    LoadStaticsNearPlayer();
    const bool surface = centerX < WRAP_WIDTH;
    for (int y = centerY - TERRAIN_RANGE; y <= centerY + TERRAIN_RANGE; ++y)
        for (int x = centerX - TERRAIN_RANGE; x <= centerX + TERRAIN_RANGE; ++x) {
            if (HasLandAt(x, y)) continue;
            if (surface)
                MakeTerrainWrapped(x, y);
            else
                MakeTerrain(x, y);
        }
    RedrawRadar();
    UpdateHeightCut();
}

void MapManager::MakeTerrain(int x, int y) {
    const bool separate = x >= WRAP_WIDTH && x < MAP_WIDTH && y >= 0 && y < MAP_HEIGHT;
    MakeLand(x, y, separate ? GetLandTile(x, y) : kFillerLand);
}

void MapManager::MakeTerrainWrapped(int x, int y) {
    MakeLand(x, y, GetLandTile(Wrap(x, WRAP_WIDTH), Wrap(y, WRAP_HEIGHT)));
}

void MapManager::LoadStaticsNearPlayer() {
    const bool surface = centerX < WRAP_WIDTH;
    const int bx0 = (centerX - TERRAIN_RANGE) >> 3;
    const int by0 = (centerY - TERRAIN_RANGE) >> 3;
    const bool sameArea = surface == s_cornerOnSurface;
    if (bx0 == s_cornerX && by0 == s_cornerY && sameArea) return;
    // A window in the other area keeps nothing, even where the places of
    // the two areas meet.
    auto inWindow = [&](int bx, int by) {
        return sameArea && bx >= bx0 && bx < bx0 + kWindowBlocks && by >= by0 &&
               by < by0 + kWindowBlocks;
    };

    // Map statics of the blocks that left the window go (multi parts stay).
    std::vector<CObj*> gone;
    for (CObj* o = CObjectManager::worldList; o; o = o->worldNext)
        if (!o->IsDynamic() && !(o->flags & 1) && !inWindow(o->locX >> 3, o->locY >> 3))
            gone.push_back(o);
    for (CObj* o : gone)
        if (!o->inVoid) o->Release();
    for (LoadedBlock& block : s_loadedBlocks)
        if (block.used && !inWindow(block.bx, block.by)) block = LoadedBlock{};

    std::vector<StaticRecord> records;
    for (int by = by0; by < by0 + kWindowBlocks; ++by)
        for (int bx = bx0; bx < bx0 + kWindowBlocks; ++bx) {
            auto standsThere = [bx, by](const LoadedBlock& b) {
                return b.used && b.bx == bx && b.by == by;
            };
            if (std::any_of(std::begin(s_loadedBlocks), std::end(s_loadedBlocks), standsThere))
                continue;
            // On the surface the blocks past its edges are those it wraps
            // onto, as its land cells are; their statics stand where the
            // window reaches them.
            const int sx = surface ? Wrap(bx, WRAP_WIDTH >> 3) : bx;
            const int sy = surface ? Wrap(by, WRAP_HEIGHT >> 3) : by;
            if (sx < blockLeft || sx >= blockRight || sy < blockTop || sy >= blockBottom) continue;
            const int block = sx * BLOCKS_PER_COLUMN + sy;
            int size = 0, extra = 0;
            const M_BYTE* data =
                CDHDCache::GetCacheItem(FN_STAIDX0, FN_STATICS0, block, &size, &extra);
            int dropped = 0;
            ReadStaticsBlock(data, data ? static_cast<size_t>(size) : 0, &records, &dropped);
            if (dropped) {
                if (!s_saidStatics) {
                    s_saidStatics = true;
                    TWReport::warning(
                        "MapManager::LoadStaticsNearPlayer: statics block %d holds records "
                        "that are short or lie outside the block; they are left out.\n",
                        block);
                }
            }
            for (const StaticRecord& s : records) {
                CObj* o = NewStaticObj(s.graphic);
                o->hue = s.hue;
                o->ToWorld(Coords(static_cast<short>(bx * 8 + s.x),
                                  static_cast<short>(by * 8 + s.y), s.z));
            }
            LoadedBlock* slot = std::find_if(std::begin(s_loadedBlocks), std::end(s_loadedBlocks),
                                             [](const LoadedBlock& b) { return !b.used; });
            if (slot != std::end(s_loadedBlocks)) *slot = LoadedBlock{bx, by, true};
        }
    s_cornerX = bx0;
    s_cornerY = by0;
    s_cornerOnSurface = surface;
}
