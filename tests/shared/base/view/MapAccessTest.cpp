// Map access: land tiles and corner heights by cell, the surface's wrap,
// distances, lines of sight, the statics loaded block by block round the
// centre, and the height cut under rising land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Clock.h"
#include "FrameBuf.h"
#include "ViewTestSupport.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "support/ServerMessage.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/Repaint.h"
#include "view/WorldView.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"
#include "world/Player.h"
#include "world/Terrain.h"

namespace {

namespace sample = tw::datafiles::sample;

// The walk's queue, which the crossing tests fill.
[[maybe_unused]] const bool kMapAccessResetsTheWalk = [] {
    tw::test::AddServiceReset(&MoveManager::reset);
    return true;
}();

constexpr M_WORD kAccessMarker = 3215;  // the sample's bush: height 6, no flags

class MapAccess : public tw::test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        world = sample::MakeSampleWorld();
    }
    void Start() {
        StartWorld(world);
        UseBackBuffer(640, 480, 640, 480, false);
    }
    // The player at a cell and height, the view centred on it.
    CPlayer* Player(int x, int y, int z) {
        pPlayerObject = new CPlayer(1, 400, 0);
        pPlayerObject->ToWorld(Coords(short(x), short(y), short(z)));
        MapManager::SetCenter(x, y, z, 0);
        return pPlayerObject;
    }
    static std::vector<CObj*> StaticsOf(int graphic) {
        std::vector<CObj*> out;
        for (CObj* o = CObjectManager::worldList; o; o = o->worldNext)
            if (!o->IsDynamic() && o->objectType == graphic) out.push_back(o);
        return out;
    }
    static CObj* StaticAt(int graphic, int x, int y) {
        for (CObj* o : StaticsOf(graphic))
            if (o->locX == x && o->locY == y) return o;
        return nullptr;
    }
    // Steps the centre, the player following as the end of its step does.
    static void Walk(int dx, int dy, int steps) {
        for (int i = 0; i < steps; ++i) {
            MapManager::ShiftCenter(dx, dy, 0);
            pPlayerObject->RemoveFromDrawList();
            pPlayerObject->locX = static_cast<short>(MapManager::centerX);
            pPlayerObject->locY = static_cast<short>(MapManager::centerY);
            pPlayerObject->CalcDrawZ();
            pPlayerObject->AddToDrawList();
        }
    }
    // Every land cell within 18 of the centre shows the land of its area:
    // on the surface the cell it wraps onto, in the separate area its own
    // (and the filler beside it).
    static void ExpectLandOfItsArea() {
        const int range = MapManager::TERRAIN_RANGE;
        const bool surface = MapManager::centerX < MapManager::WRAP_WIDTH;
        for (int y = MapManager::centerY - range; y <= MapManager::centerY + range; ++y)
            for (int x = MapManager::centerX - range; x <= MapManager::centerX + range; ++x) {
                int tile = 580;
                if (surface)
                    tile = MapManager::GetLandTile(
                        (x + MapManager::WRAP_WIDTH) % MapManager::WRAP_WIDTH,
                        (y + MapManager::WRAP_HEIGHT) % MapManager::WRAP_HEIGHT);
                else if (x >= MapManager::WRAP_WIDTH && x < MapManager::MAP_WIDTH && y >= 0 &&
                         y < MapManager::MAP_HEIGHT)
                    tile = MapManager::GetLandTile(x, y);
                for (CDrawItem* i = DrawMapThingie::table[y & 63][x & 63]; i; i = i->next)
                    if (i->IsTerrain() && i->locX == x && i->locY == y) {
                        EXPECT_EQ(LandTileOf(i), tile % 32768) << "the land at " << x << "," << y;
                    }
            }
    }
    static int LandTileOf(CDrawItem* land) {
        return land->IsTexTerr() ? static_cast<CTexTerr*>(land)->tile
                                 : static_cast<CTerrain*>(land)->tile;
    }
    // The land items in the table slot of every cell within 18 of the
    // centre, where each must be alone and have the cell's place.
    static void ExpectOneLandItemPerCell() {
        const int range = MapManager::TERRAIN_RANGE;
        for (int y = MapManager::centerY - range; y <= MapManager::centerY + range; ++y)
            for (int x = MapManager::centerX - range; x <= MapManager::centerX + range; ++x) {
                int land = 0, here = 0;
                for (CDrawItem* i = DrawMapThingie::table[y & 63][x & 63]; i; i = i->next)
                    if (i->IsTerrain()) {
                        ++land;
                        if (i->locX == x && i->locY == y) ++here;
                    }
                EXPECT_EQ(land, 1) << "land items in the slot of " << x << "," << y;
                EXPECT_EQ(here, 1) << "land items at " << x << "," << y;
            }
    }

    sample::SampleWorld world;
};

TEST_F(MapAccess, DistancesTakeTheShortWayRoundTheSurfaceOnly) {
    struct Case {
        int x1, y1, x2, y2, distance;
    };
    const Case cases[] = {
        {10, 10, 5110, 4090, 20},   // x wraps to 20, y to 16
        {5200, 10, 100, 10, 9999},  // one in the separate area
        {5200, 10, 5210, 30, 20},   // both there: no wrap
        {100, 100, 103, 98, 3},    {0, 0, 0, 0, 0},
        {0, 0, 2560, 2048, 2560},  // half way round: either way
    };
    for (const Case& c : cases) {
        const Coords a(short(c.x1), short(c.y1), 0), b(short(c.x2), short(c.y2), 0);
        EXPECT_EQ(MapManager::GetDistance(a, c.x2, c.y2), c.distance)
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        EXPECT_EQ(MapManager::GetDistance(b, a), c.distance);
    }
}

// The map's own edges, as the separate area meets them: a view there does
// not wrap.
TEST_F(MapAccess, LandTilesAndCornersComeFromTheBlocksWithNeighboursWrapped) {
    world.map.setCell(0, 4095, sample::kDirt, 7);
    world.map.setCell(0, 0, sample::kSand, -3);
    world.map.setCell(5, 5, sample::kRock, 10);
    world.map.setCell(6, 5, sample::kRock, 11);
    world.map.setCell(6, 6, sample::kRock, 12);
    world.map.setCell(5, 6, sample::kRock, 13);
    Start();
    MapManager::centerX = 5200;
    struct Case {
        int x, y, tile;
        signed char corners[4];
    };
    const Case cases[] = {
        {5, 5, sample::kRock, {10, 11, 12, 13}},
        {0, 4095, sample::kDirt, {7, 0, 0, -3}},  // neighbours wrap in y
        {6143, 4095, 0, {0, 7, -3, 0}},           // no block there; neighbours at x 0, y 0
        {-1, 0, MapManager::OUTSIDE_LAND_TILE, {0, 0, 0, 0}},
        {6144, 5, MapManager::OUTSIDE_LAND_TILE, {0, 0, 0, 0}},
        {3, 4096, MapManager::OUTSIDE_LAND_TILE, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapManager::GetLandTile(c.x, c.y), c.tile) << c.x << "," << c.y;
        signed char corners[4];
        MapManager::GetLandCornerZ(c.x, c.y, corners);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(corners[i], c.corners[i]) << c.x << "," << c.y;
    }
}

// With the view on the surface every place it keeps is one of the surface:
// a place past a seam, and a corner past one, read the cell of the other
// edge, never the separate area or nothing.
TEST_F(MapAccess, PlacesPastTheSeamReadTheLandOfTheOtherEdge) {
    world.map.setCell(30, 4094, sample::kRock, 10);
    world.map.setCell(31, 4094, sample::kRock, 11);
    world.map.setCell(31, 4095, sample::kRock, 12);
    world.map.setCell(30, 4095, sample::kRock, 13);
    world.map.setCell(30, 0, sample::kSand, -3);
    world.map.setCell(31, 0, sample::kSand, 5);
    world.map.setCell(0, 30, sample::kDirt, 7);
    world.map.setCell(0, 31, sample::kDirt, 8);
    world.map.setCell(3, 30, sample::kSand, 9);
    Start();
    struct Case {
        int centreX, x, y, tile;
        signed char corners[4];
    };
    // The sample's map holds no block at x 5119 or 5120: grass nowhere,
    // tile 0 at height 0.
    const Case cases[] = {
        {30, 30, -2, sample::kRock, {10, 11, 12, 13}},  // the world's (30, 4094)
        {30, 30, 4095, sample::kRock, {13, 12, 5, -3}},
        {30, 30, 4096, sample::kSand, {-3, 5, 0, 0}},
        {5115, 5119, 30, 0, {0, 7, 8, 0}},              // east of x 5119 lies x 0, not 5120
        {2, -1, 30, 0, {0, 7, 8, 0}},                   // the world's (5119, 30)
        {5115, 5123, 30, sample::kSand, {9, 0, 0, 0}},  // the world's (3, 30)
    };
    for (const Case& c : cases) {
        MapManager::centerX = c.centreX;
        EXPECT_EQ(MapManager::GetLandTile(c.x, c.y), c.tile) << c.x << "," << c.y;
        signed char corners[4];
        MapManager::GetLandCornerZ(c.x, c.y, corners);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(corners[i], c.corners[i]) << c.x << "," << c.y;
    }
}

TEST_F(MapAccess, ALineOfSightIsBlockedOnlyBetweenItsEndsByAFlagOfTheMask) {
    Start();
    auto place = [](int graphic, int x, int y, int z) {
        CObj* o = NewStaticObj(graphic);
        o->ToWorld(Coords(short(x), short(y), short(z)));
    };
    place(sample::kWallNorth, 11, 10, 0);  // impassable, 0 to 20
    place(sample::kFloor, 11, 20, 0);
    place(sample::kCrate, 11, 30, 0);  // impassable and a surface, 0 to 5
    struct Case {
        Coords from, to;
        int mask;
        bool clear;
    };
    const Case cases[] = {
        {{10, 10, 5}, {12, 10, 5}, 0x40, false},
        {{10, 10, 25}, {12, 10, 25}, 0x40, true},    // over the wall's top
        {{10, 10, 5}, {12, 10, 5}, 0x200, true},     // the wall has no such flag
        {{10, 10, 5}, {11, 10, 5}, 0x40, true},      // neighbours: no cell between
        {{11, 10, 5}, {11, 10, 5}, 0x40, true},      // the same place
        {{10, 20, 0}, {12, 20, 0}, 0x40, true},      // a floor blocks nothing
        {{10, 30, 0}, {14, 30, 8}, 0x200, false},    // climbing across the crate
        {{0, 0, 0}, {6000, 4000, 100}, 0x40, true},  // long lines stay exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapManager::LineOfSight(c.from, c.to, c.mask) != 0, c.clear)
            << c.from.x << "," << c.from.y << "," << c.from.z << " to " << c.to.x << "," << c.to.y
            << "," << c.to.z;
}

TEST_F(MapAccess, StaticsAreLoadedByTheBlocksThatEnterTheWindowOnly) {
    world.map.addStatic({kAccessMarker, 9, 30, 0, 0});   // block column 1
    world.map.addStatic({kAccessMarker, 57, 30, 0, 0});  // block column 7
    Start();
    Player(30, 30, 0);  // window: block columns and rows 1..6
    ASSERT_NE(StaticAt(sample::kLamp, 27, 24), nullptr);
    EXPECT_EQ(StaticAt(sample::kTree, 5, 5), nullptr) << "block 0 lies outside the window";
    EXPECT_NE(StaticAt(kAccessMarker, 9, 30), nullptr);
    EXPECT_EQ(StaticAt(kAccessMarker, 57, 30), nullptr);
    CObj* lamp = StaticAt(sample::kLamp, 27, 24);
    const size_t before = StaticsOf(sample::kLamp).size();

    MapManager::ShiftCenter(1, 0, 0);
    MapManager::ShiftCenter(1, 0, 0);
    MapManager::ShiftCenter(1, 0, 0);  // to 33: the same window
    EXPECT_EQ(StaticAt(sample::kLamp, 27, 24), lamp) << "nothing loaded again";
    EXPECT_EQ(StaticsOf(sample::kLamp).size(), before);

    MapManager::ShiftCenter(1, 0, 0);  // to 34: columns 2..7
    EXPECT_EQ(StaticAt(kAccessMarker, 9, 30), nullptr) << "column 1 left the window";
    EXPECT_NE(StaticAt(kAccessMarker, 57, 30), nullptr) << "column 7 entered it";
    EXPECT_EQ(StaticAt(sample::kLamp, 27, 24), lamp);
    EXPECT_EQ(StaticsOf(sample::kLamp).size(), before);
}

TEST_F(MapAccess, ACentreCrossingTheSeamWrapsAndCarriesTheDrawItemsWithIt) {
    Start();
    Player(5119, 100, 0);
    DirtyList::fullRepaintPending = FALSE;
    MapManager::ShiftCenter(1, 0, 0);
    EXPECT_EQ(MapManager::centerX, 0);
    EXPECT_TRUE(DirtyList::fullRepaintPending);
    EXPECT_EQ(g_ringStart, 0);
    for (int cy = 0; cy < 64; ++cy)
        for (int cx = 0; cx < 64; ++cx) {
            int land = 0;
            for (CDrawItem* i = DrawMapThingie::table[cy][cx]; i; i = i->next) {
                EXPECT_LE(std::abs(i->locX), 20) << "every item near the new centre";
                if (i->IsTerrain() && std::abs(i->locX) <= 18 && std::abs(i->locY - 100) <= 18)
                    ++land;
            }
            const int x = cx > 31 ? cx - 64 : cx, y = 64 + cy;  // the cell this slot holds
            if (std::abs(x) <= 18 && std::abs(y - 100) <= 18) {
                EXPECT_EQ(land, 1) << "one land cell at " << x << "," << y;
            }
        }
    EXPECT_EQ(pPlayerObject->locX, -1);
}

// On the surface the land past an edge is that of the other edge, and so
// are the statics standing on it; the separate area beyond x 5119 has its
// own, and a move between the two areas shows each area's own.
TEST_F(MapAccess, BeyondTheSeamStandTheStaticsOfTheOtherEdge) {
    // Graphics the sample does not use: the surface's statics and the
    // separate area's.
    const M_WORD kEdgeMarker = 3001, kSeparate = 3002;
    for (auto [x, y] : {std::pair{3, 30}, {5117, 30}, {30, 3}, {30, 4093}, {2, 2}})
        world.map.addStatic({kEdgeMarker, x, y, 0, 0});
    world.map.addStatic({kSeparate, 5124, 30, 0, 0});
    Start();
    pPlayerObject = new CPlayer(1, 400, 0);
    pPlayerObject->ToWorld(Coords(2560, 2048, 0));

    using Places = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        int fromX, fromY, x, y;
        Places markers;  // where the surface's statics stand, sorted
        Places separate;
    };
    const Case cases[] = {
        {"by the east edge", 2560, 2048, 5115, 30, {{5117, 30}, {5123, 30}}, {}},
        {"by the west edge", 2560, 2048, 5, 30, {{-3, 30}, {3, 30}}, {}},
        {"by the south edge", 2560, 2048, 30, 4090, {{30, 4093}, {30, 4099}}, {}},
        {"by the north edge", 2560, 2048, 30, 5, {{30, -3}, {30, 3}}, {}},
        {"by the south-east corner", 2560, 2048, 5117, 4093, {{5122, 4098}}, {}},
        {"in the separate area", 2560, 2048, 5130, 30, {{5117, 30}}, {{5124, 30}}},
        {"into the separate area", 5115, 30, 5130, 30, {{5117, 30}}, {{5124, 30}}},
        {"out of the separate area", 5130, 30, 5115, 30, {{5117, 30}, {5123, 30}}, {}},
    };
    auto placesOf = [](M_WORD graphic) {
        Places out;
        for (CObj* o : StaticsOf(graphic)) out.emplace_back(o->locX, o->locY);
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case comes from far away, then from its first place.
        for (auto [x, y] : {std::pair{2560, 2048}, {c.fromX, c.fromY}, {c.x, c.y}}) {
            pPlayerObject->RemoveFromDrawList();
            pPlayerObject->locX = static_cast<short>(x);
            pPlayerObject->locY = static_cast<short>(y);
            pPlayerObject->AddToDrawList();
            MapManager::SetCenter(x, y, 0, 0);
        }
        EXPECT_EQ(placesOf(kEdgeMarker), c.markers);
        EXPECT_EQ(placesOf(kSeparate), c.separate);
        ExpectLandOfItsArea();
    }
}

// A lamp by the seam lights its area once, and the picture after the
// walk is the one before it, only while each static stands in its place
// once; the land and the server's objects there stay once too.
TEST_F(MapAccess, CrossingTheSeamAndBackLeavesEachStaticThereOnce) {
    struct Seam {
        const char* name;
        int x, y, dx, dy;  // the start and the step across
        std::pair<int, int> lamps[2], crate;
        // A barrel the server puts across the seam, and where it stands.
        std::pair<int, int> barrelSent, barrel;
    };
    const Seam seams[] = {
        {"south", 30, 4092, 0, 1, {{27, 4093}, {32, 2}}, {31, 4094}, {29, 1}, {29, 4097}},
        {"east", 5112, 30, 1, 0, {{5113, 27}, {2, 32}}, {5114, 31}, {1, 29}, {5121, 29}},
    };
    for (const Seam& seam : seams) {
        for (auto [x, y] : seam.lamps) world.map.addStatic({sample::kLamp, x, y, 0, 0});
        world.map.addStatic({sample::kCrate, seam.crate.first, seam.crate.second, 0, 0});
    }
    Start();
    thelightthingie::ambientLevel = 24;  // night
    PlacePlayer(2560, 2048);

    for (const Seam& seam : seams) {
        SCOPED_TRACE(seam.name);
        pPlayerObject->RemoveFromDrawList();
        pPlayerObject->locX = static_cast<short>(seam.x);
        pPlayerObject->locY = static_cast<short>(seam.y);
        MapManager::SetCenter(seam.x, seam.y, 0, 0);
        pPlayerObject->CalcDrawZ();
        pPlayerObject->AddToDrawList();
        const M_DWORD serial = tw::test::kItemSerial + static_cast<M_DWORD>(seam.x);
        CObjectManager::HandleMove(serial, sample::kBarrel, 0, 1, seam.barrelSent.first,
                                   seam.barrelSent.second, 0, 0, 0, 0);
        Paint();
        const tw::test::Image16 before = PlayArea();
        ASSERT_EQ(StaticsOf(sample::kLamp).size(), 2u) << "a lamp on each side of the seam";

        for (int round = 1; round <= 3; ++round) {
            Walk(seam.dx, seam.dy, 12);  // across the seam, 8 cells beyond it
            ASSERT_EQ(MapManager::centerX, (seam.x + 12 * seam.dx) % MapManager::WRAP_WIDTH);
            ASSERT_EQ(MapManager::centerY, (seam.y + 12 * seam.dy) % MapManager::WRAP_HEIGHT);
            Walk(-seam.dx, -seam.dy, 12);  // and back
            ASSERT_EQ(MapManager::centerX, seam.x);
            ASSERT_EQ(MapManager::centerY, seam.y);
            SCOPED_TRACE("after crossing and return " + std::to_string(round));
            std::vector<std::pair<int, int>> lamps;
            for (CObj* lamp : StaticsOf(sample::kLamp)) lamps.emplace_back(lamp->locX, lamp->locY);
            std::sort(lamps.begin(), lamps.end());
            EXPECT_EQ(lamps.size(), 2u);
            for (size_t i = 1; i < lamps.size(); ++i)
                EXPECT_NE(lamps[i], lamps[i - 1])
                    << "two lamps at " << lamps[i].first << "," << lamps[i].second;
            EXPECT_EQ(StaticsOf(sample::kCrate).size(), 1u);
            CDynamicObj* barrel = CObjectManager::FindObject(serial);
            ASSERT_NE(barrel, nullptr);
            EXPECT_TRUE(barrel->inList);
            EXPECT_EQ(std::make_pair(int(barrel->locX), int(barrel->locY)), seam.barrel);
            ExpectOneLandItemPerCell();
            Paint();
            const tw::test::Image16 after = PlayArea();
            int differing = 0;
            for (size_t i = 0; i < after.pixels.size(); ++i)
                differing += after.pixels[i] != before.pixels[i];
            EXPECT_EQ(differing, 0) << "pixels that differ from the picture before";
        }
    }
}

// Raised land by the seam, and a creature standing on it, seen from the
// other side of the seam look as the same land and creature do away from
// it: the land's shading reads the heights round each cell, and the
// creature's height the land under it, at the cells they stand for.
TEST_F(MapAccess, LandAndACreaturePastTheSeamLookAsTheyDoElsewhere) {
    world.map = tw::datafiles::MapBuilder(sample::kMapBlockColumns, sample::kGrass, 0);
    world.map.addStatic({kAccessMarker, 60, 60, 0, 0});  // far from both: the file has a block
    // A plateau at z 10 over six rows, the one by the seam at its world's
    // rows 4090..4095, the other 1024 rows before it (a multiple of 64: the
    // draw table's slots are the same).
    constexpr int kSeamRow = 4090, kAwayRow = kSeamRow - 1024;
    for (int first : {kSeamRow, kAwayRow})
        for (int y = first; y < first + 6; ++y)
            for (int x = 26; x <= 34; ++x) world.map.setCell(x, y, sample::kHill, 10);
    Start();
    CPlayer* player = PlacePlayer(2560, 2048);
    // The player four rows south of the plateau's end, the creature in its
    // middle, where the land lies flat.
    auto look = [&](int playerY, int creatureY, M_DWORD serial) {
        player->RemoveFromDrawList();
        player->locX = 30;
        player->locY = static_cast<short>(playerY);
        MapManager::SetCenter(30, playerY, 0, 0);
        player->CalcDrawZ();
        player->AddToDrawList();
        CObjectManager::HandleMove(serial, sample::kCreatureBody, 0, 0, 30, creatureY, 10, 4, 0, 0);
        g_frameTime += 2001;  // it comes to rest at its height
        CObjectManager::UpdateMovement();
        InvalidateScreen();
        Paint();
        return PlayArea();
    };
    const tw::test::Image16 away = look(kAwayRow + 8, kAwayRow + 2, 0x200);
    const tw::test::Image16 bySeam = look((kSeamRow + 8) % 4096, kSeamRow + 2, 0x201);
    CDynamicObj* creature = CObjectManager::FindObject(0x201);
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->locY, kSeamRow + 2 - 4096) << "kept on the player's side";
    EXPECT_EQ(static_cast<CMobile*>(creature)->drawZ, 10);
    int differing = 0;
    for (size_t i = 0; i < away.pixels.size(); ++i) differing += away.pixels[i] != bySeam.pixels[i];
    EXPECT_EQ(differing, 0) << "pixels that differ from the picture away from the seam";
}

// The server may place the player across the seam from where the view
// stands (a refused step, a player update): what stood round the player is
// carried across as a step would carry it, and nothing stands twice.
TEST_F(MapAccess, APlaceAcrossTheSeamFromTheServerKeepsEverythingOnce) {
    world.map.addStatic({sample::kLamp, 27, 4093, 0, 0});
    world.map.addStatic({sample::kLamp, 32, 2, 0, 0});
    Start();
    CPlayer* player = PlacePlayer(30, 4092);
    CObjectManager::HandleMove(tw::test::kItemSerial, sample::kCrate, 0, 1, 31, 4094, 0, 0, 0, 0);
    struct Place {
        int x, y;
        std::pair<int, int> crate;
    };
    for (const Place& p : {Place{30, 1, {31, -2}}, Place{30, 4092, {31, 4094}}}) {
        SCOPED_TRACE("placed at " + std::to_string(p.x) + "," + std::to_string(p.y));
        MoveManager::SetPlayerPosition(1, p.x, p.y, 0);
        CObjectManager::UpdateMovement();
        EXPECT_EQ(std::make_pair(int(player->locX), int(player->locY)), std::make_pair(p.x, p.y));
        ExpectOneLandItemPerCell();
        std::vector<std::pair<int, int>> lamps;
        for (CObj* lamp : StaticsOf(sample::kLamp)) lamps.emplace_back(lamp->locX, lamp->locY);
        std::sort(lamps.begin(), lamps.end());
        EXPECT_EQ(lamps.size(), 2u);
        EXPECT_EQ(std::adjacent_find(lamps.begin(), lamps.end()), lamps.end())
            << "two lamps in one cell";
        CDynamicObj* crate = CObjectManager::FindObject(tw::test::kItemSerial);
        ASSERT_NE(crate, nullptr);
        EXPECT_TRUE(crate->inList);
        EXPECT_EQ(std::make_pair(int(crate->locX), int(crate->locY)), p.crate);
    }
}

// An item picked up by the seam and refused after the player crossed it
// comes back where it lay, on the player's side of the seam.
TEST_F(MapAccess, AnItemRefusedAcrossTheSeamComesBackWhereItLay) {
    Start();
    RegisterWorldHandlers();
    PlacePlayer(30, 4094);
    CObjectManager::HandleMove(tw::test::kItemSerial, sample::kCrate, 0, 1, 31, 4095, 0, 0, 0, 0);
    CObjectManager::GetObject(CObjectManager::FindObject(tw::test::kItemSerial), 1);
    ASSERT_TRUE(CObjectManager::holdingItem);
    Walk(0, 1, 4);  // to y 2
    const std::vector<M_BYTE> refusal = tw::test::Msg(0x27).u8(0);
    PacketManager::Dispatch(PacketIn(refusal.data(), refusal.size()));
    CObjectManager::UpdateMovement();
    CDynamicObj* crate = CObjectManager::FindObject(tw::test::kItemSerial);
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->inList);
    EXPECT_EQ(std::make_pair(int(crate->locX), int(crate->locY)), std::make_pair(31, -1));
}

// What the server placed by the seam crosses it with the player, whether
// the answer to the player's step comes before the step has been played
// (true) or after: a crate, a creature standing, a creature with a step
// still to take, and a house with a wall too far away to stand while the
// player crosses.
class SeamCrossing : public MapAccess, public ::testing::WithParamInterface<bool> {};

TEST_P(SeamCrossing, TheServersObjectsCrossTheSeamWithThePlayer) {
    const bool answerFirst = GetParam();
    constexpr int kHouse = 7;
    constexpr M_WORD kHouseWall = 3004;  // a graphic the sample does not use
    constexpr M_DWORD kCrateSerial = tw::test::kItemSerial, kHouseSerial = kCrateSerial + 1;
    constexpr M_DWORD kStanding = 0x100, kWalking = 0x101;
    WriteWorld(world);
    tw::datafiles::IndexedPair multis;
    // The house at (40, 4093): a wall there and one 20 cells east.
    multis.add(kHouse, tw::datafiles::EncodeMulti({{sample::kCrate, 0, 0, 0, 0},
                                                   {kHouseWall, 0, 0, 0, 1},
                                                   {kHouseWall, 20, -3, 0, 1}}));
    ASSERT_TRUE(multis.write("multi.idx", "multi.mul"));
    StartServices();
    UseBackBuffer(640, 480, 640, 480, false);
    CPlayer* player = PlacePlayer(30, 4095);
    player->direction = 4;
    CObjectManager::HandleMove(kCrateSerial, sample::kCrate, 0, 1, 32, 4093, 0, 0, 0, 0);
    CObjectManager::HandleMove(kStanding, sample::kMaleBody, 0, 0, 27, 4094, 0, 2, 0, 0);
    CObjectManager::HandleMove(kWalking, sample::kMaleBody, 0, 0, 34, 4092, 0, 4, 0, 0);
    CObjectManager::HandleMove(kHouseSerial, 16384 + kHouse, 0, 1, 40, 4093, 0, 0, 0, 0);
    CObjectManager::UpdateMovement();  // the far wall leaves the world
    for (int y : {4093, 4094})
        CObjectManager::HandleMove(kWalking, sample::kMaleBody, 0, 0, 34, y, 0, 4, 0, 0);

    // One step south, across the seam.
    MoveManager::queue[0] = {4, 4, 9, 0, 0, 0, 0, 0};
    MoveManager::queueCount = 1;
    if (answerFirst) MoveManager::HandleMoveAck(9);
    for (int frame = 0; frame < 20 && MoveManager::queueCount > MoveManager::animIndex; ++frame) {
        MoveManager::Update();
        CObjectManager::UpdateMovement();
    }
    if (!answerFirst) MoveManager::HandleMoveAck(9);
    ASSERT_EQ(MapManager::centerY, 0);
    for (int frame = 0; frame < 30; ++frame) {
        MoveManager::Update();
        CObjectManager::UpdateMovement();
    }
    EXPECT_EQ(player->locY, 0);

    struct Expected {
        const char* what;
        M_DWORD serial;
        int x, y;
    };
    for (const Expected& e :
         {Expected{"crate", kCrateSerial, 32, -3}, Expected{"creature standing", kStanding, 27, -2},
          Expected{"creature walking", kWalking, 34, -2},
          Expected{"house", kHouseSerial, 40, -3}}) {
        CDynamicObj* o = CObjectManager::FindObject(e.serial);
        ASSERT_NE(o, nullptr) << e.what;
        EXPECT_TRUE(o->inList) << e.what;
        EXPECT_EQ(std::make_pair(int(o->locX), int(o->locY)), std::make_pair(e.x, e.y)) << e.what;
    }

    // Walking east brings the far wall near: it stands by the house where
    // the house stands now.
    Walk(1, 0, 12);
    CObjectManager::UpdateMovement();
    std::vector<std::pair<int, int>> walls;
    for (CObj* o = CObjectManager::worldList; o; o = o->worldNext)
        if (o->objectType == kHouseWall) walls.emplace_back(o->locX, o->locY);
    std::sort(walls.begin(), walls.end());
    EXPECT_EQ(walls, (std::vector<std::pair<int, int>>{{40, -3}, {60, -6}}));
}

INSTANTIATE_TEST_SUITE_P(Orders, SeamCrossing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& order) {
                             return order.param ? "AnswerFirst" : "StepPlayedFirst";
                         });

TEST_F(MapAccess, LandRisingAboveTheCentreTurnsTheHeightCutOn) {
    for (int x = 29; x <= 31; ++x)
        for (int y = 29; y <= 31; ++y) world.map.setCell(x, y, sample::kGrass, 60);
    Start();
    Player(30, 30, 0);
    EXPECT_TRUE(DrawManager::heightCut);
    EXPECT_EQ(DrawManager::heightCutLimit, 16);
    for (CDrawItem* i = DrawMapThingie::table[30][30]; i; i = i->next)
        if (i->IsTerrain()) {
            EXPECT_TRUE(DrawManager::IsHidden(i)) << "the land above the cut";
        }
    for (CDrawItem* i = DrawMapThingie::table[33][33]; i; i = i->next)
        if (i->IsTerrain()) {
            EXPECT_FALSE(DrawManager::IsHidden(i));
        }
    // Stepping out from under it turns it off again.
    MapManager::ShiftCenter(3, 3, 0);
    EXPECT_FALSE(DrawManager::heightCut);
}

}  // namespace
