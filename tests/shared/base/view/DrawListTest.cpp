// The draw table: the order within a cell's list, the cells walking
// creatures are filed in, the window that follows the centre, removal, the
// slices of large creatures and the refresh after tile-data changes.
#include <gtest/gtest.h>

#include <vector>

#include "ViewTestSupport.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "support/ServerMessage.h"
#include "view/BigMobComponent.h"
#include "view/DrawManager.h"
#include "view/MapManager.h"
#include "view/Repaint.h"
#include "view/ViewGeometry.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"
#include "world/Terrain.h"

namespace {

namespace sample = tw::datafiles::sample;

class DrawList : public tw::test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        StartSampleWorld();
        UseBackBuffer(640, 480, 640, 480, false);
        DirtyList::count = 0;
        DirtyList::fullRepaintPending = FALSE;
    }
    // Walks one slot of the draw table from its head through next. The table is 64 x 64 and
    // indexed by y & 63 and x & 63, so cells 64 apart share a slot: (76, 12) reads the same list
    // as (12, 12).
    static std::vector<CDrawItem*> Cell(int x, int y) {
        std::vector<CDrawItem*> items;
        for (CDrawItem* i = DrawMapThingie::table[y & 63][x & 63]; i; i = i->next)
            items.push_back(i);
        return items;
    }
    // Makes grass land at (x, y, z) and files it at once. The tests show land filed one key below
    // its height: z 5 gives key 4, and z + 1 gives key z.
    static CTerrain* Land(int x, int y, int z) {
        const TerrainLocation at{short(x), short(y), short(z)};
        CTerrain* land = NewTerrain(sample::kGrass, &at);
        land->AddToDrawList();
        return land;
    }
    // ToWorld alone files the static: the cell lists hold it with no AddToDrawList call.
    static CObj* Static(int graphic, int x, int y, int z) {
        CObj* o = NewStaticObj(graphic);
        o->ToWorld(Coords(short(x), short(y), short(z)));
        return o;
    }
    // Made but not filed; callers file it with DrawManager::AddToDrawList. drawZ is set to z so
    // its key follows from z.
    static CMobile* Mobile(M_DWORD serial, int body, int x, int y, int z) {
        auto* m = new CMobile(serial, body, 0);
        m->locX = short(x);
        m->locY = short(y);
        m->z = short(z);
        m->drawZ = z;
        return m;
    }
};

TEST_F(DrawList, WithinOneKeyLandGoesFirstAndCreaturesLast) {
    ItemTileData& wall = CObjectManager::itemTiles[sample::kWallNorth];
    CObj* plain = Static(sample::kFloor, 10, 10, 4);  // height 0: key 4
    CTerrain* land = Land(10, 10, 5);                 // key 4, goes before the floor
    CTerrain* second = Land(10, 10, 5);               // after the first land
    CMobile* mobile = Mobile(7, 200, 10, 10, 3);      // 3 + 1 = 4: after everything of key 4
    DrawManager::AddToDrawList(mobile);
    wall.flags |= 0x1;  // z - 1 + 1: keeps key 4
    CObj* background = Static(sample::kWallNorth, 10, 10, 4);
    EXPECT_EQ(background->drawKey, 4);
    // The wall sits after the mobile only because it was filed later. An item that is not land
    // goes after everything of its key already listed. Land goes before the first item of its key
    // that is not land.
    EXPECT_EQ(Cell(10, 10), (std::vector<CDrawItem*>{land, second, plain, mobile, background}));
    for (CDrawItem* i : Cell(10, 10)) EXPECT_EQ(i->drawKey, 4);
    // Key 1 is below every key in the cell, so the new floor becomes the head.
    CObj* lower = Static(sample::kFloor, 10, 10, 1);
    EXPECT_EQ(Cell(10, 10).front(), lower);
}

// A crowded cell filed, refiled and emptied in a mixed order keeps every
// item where a walk of its list from the head would put it: after every
// item of a key not larger, land before the items of its own key that are
// not land, creatures after every item of their key.
TEST_F(DrawList, ACrowdedCellKeepsTheOrderOfAWalkFromTheHead) {
    // One entry of the model list, which mirrors the real cell in order.
    struct Filed {
        CDrawItem* item;
        bool landFirst;  // land, filed with the tie-break
    };
    std::vector<Filed> model;
    // Skips past entries whose key is not larger than the new item's, but land stops at the first
    // non-land entry of its own key. With [land 1, crate 1, mobile 2], a new land of key 1 lands
    // before the crate, and a new crate of key 1 lands before the mobile.
    auto modelFile = [&](CDrawItem* item, bool landFirst) {
        auto at = model.begin();
        while (at != model.end() && at->item->drawKey <= item->drawKey &&
               !(landFirst && at->item->drawKey == item->drawKey && !at->landFirst))
            ++at;
        model.insert(at, {item, landFirst});
    };
    auto modelTake = [&](size_t i) {
        const Filed f = model[i];
        model.erase(model.begin() + static_cast<long>(i));
        return f;
    };
    // A fixed linear congruential sequence, so the 400 steps and any failing step replay the same
    // on every run; next(n) yields (seed >> 16) % n.
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    M_DWORD serial = 100;
    for (int step = 0; step < 400; ++step) {
        const int z = static_cast<int>(next(3));
        // Under four items only the filing choices 0 to 3 come up, so the cell fills before
        // removals start. Choices 4 and 5 remove an item (5 files it again), and 6 refiles a
        // listed one.
        const unsigned what = model.size() < 4 ? next(4) : next(7);
        if (what == 0) {
            CTerrain* land = Land(20, 20, z + 1);  // key z
            modelFile(land, true);
        } else if (what == 1 || what == 2) {
            modelFile(Static(what == 1 ? sample::kFloor : sample::kCrate, 20, 20, z), false);
        } else if (what == 3) {
            CMobile* m = Mobile(serial++, 200, 20, 20, z);
            DrawManager::AddToDrawList(m);
            modelFile(m, false);
        } else if (what <= 5) {
            // Out, and for some back in again.
            const Filed f = modelTake(next(static_cast<unsigned>(model.size())));
            DrawManager::RemoveFromDrawList(f.item);
            if (what == 5) {
                DrawManager::AddToDrawList(f.item);
                modelFile(f.item, f.landFirst);
            }
        } else {
            const Filed f = modelTake(next(static_cast<unsigned>(model.size())));
            // Filing an item that is already listed must move it as if it were new. The model
            // therefore takes it out and inserts it again.
            DrawManager::AddToDrawList(f.item);  // taken out and filed again
            modelFile(f.item, f.landFirst);
        }
        std::vector<CDrawItem*> expected;
        for (const Filed& f : model) expected.push_back(f.item);
        ASSERT_EQ(Cell(20, 20), expected) << "step " << step;
        if (!expected.empty()) {
            // The top item at a cell is the tail of its list.
            ASSERT_EQ(DrawManager::GetTopItemAt(20, 20), expected.back());
        }
    }
    // Draining from the middle checks that unlinking keeps both neighbours joined at every size
    // down to empty.
    while (!model.empty()) {
        DrawManager::RemoveFromDrawList(modelTake(model.size() / 2).item);
        std::vector<CDrawItem*> expected;
        for (const Filed& f : model) expected.push_back(f.item);
        ASSERT_EQ(Cell(20, 20), expected);
    }
}

TEST_F(DrawList, WalkingCreaturesAreFiledInTheLargerOfTheirTwoCells) {
    struct Case {
        int direction;
        bool player;
        int x, y;  // expected cell from (20, 20)
    };
    const Case cases[] = {{7, false, 21, 21}, {2, false, 20, 20}, {0, false, 20, 21},
                          {5, false, 21, 20}, {3, true, 21, 21},  {1, true, 21, 20},
                          {5, true, 20, 21},  {7, true, 20, 20}};
    for (const Case& c : cases) {
        // A mobile with step frames left, and the player while MoveManager::stepFrame is not zero,
        // are mid-step between two cells. Each case names the cell it must be found in, e.g.
        // direction 7 for a mobile at (20, 20) gives (21, 21).
        CMobile* m = c.player ? new CPlayer(1, 400, 0) : Mobile(9, 200, 20, 20, 0);
        m->locX = m->locY = 20;
        m->direction = static_cast<M_BYTE>(c.direction);
        m->stepFramesLeft = c.player ? 0 : 2;
        MoveManager::stepFrame = c.player ? 2 : 0;
        DrawManager::AddToDrawList(m);
        const std::vector<CDrawItem*> cell = Cell(c.x, c.y);
        EXPECT_NE(std::find(cell.begin(), cell.end(), m), cell.end())
            << "direction " << c.direction << (c.player ? " player" : " mobile");
        DrawManager::RemoveFromDrawList(m);
        EXPECT_FALSE(m->inList);
        // Reset before the next case, or a mobile case would see the player's step frame.
        MoveManager::stepFrame = 0;
        m->Release();
    }
}

TEST_F(DrawList, TheWindowFlushesOnlyTheColumnsAndRowsThatLeaveIt) {
    // Lays 64 lands on row 68, which is centreY 100 minus 32. It then moves the centre and counts
    // the lands taken out.
    auto flushedAfter = [&](int fromX, int toX, int toY) {
        MapManager::centerX = fromX;
        MapManager::centerY = 100;
        DrawManager::RecenterTable();
        std::vector<CTerrain*> lands;
        // One row of land along the window's first row.
        for (int x = 0; x < 64; ++x) lands.push_back(Land(fromX - 32 + x, 68, 0));
        CObj* kept = Static(sample::kFloor, fromX - 32, 68, 0);  // a map static stays
        MapManager::centerX = toX;
        MapManager::centerY = toY;
        DrawManager::RecenterTable();
        int flushed = 0;
        for (CTerrain* l : lands) flushed += l->inList ? 0 : 1;
        EXPECT_TRUE(kept->inList);
        // Empties the table so that each call starts from nothing; the kept static is then
        // released by hand.
        DrawManager::FlushAll();
        kept->Release();
        return flushed;
    };
    // The window spans centre - 32 to centre + 31. One column east drops column fromX - 32 and so
    // exactly one land, while one row south drops row 68 and all 64.
    EXPECT_EQ(flushedAfter(300, 301, 100), 1) << "one column";
    EXPECT_EQ(flushedAfter(300, 300, 101), 64) << "the row of all 64";
    EXPECT_EQ(flushedAfter(300, 364, 100), 64) << "64 columns or more: every cell";
    EXPECT_EQ(flushedAfter(5100, 10, 100), 30) << "across the seam: 30 columns east";
}

// A creature the server put into a bag lies in the bag alone: the mobile
// message (0x78) it sends for it later does not file it in the world at
// its place in the bag, read as a map cell, and flushing that cell as the
// view moves leaves it in the bag.
TEST_F(DrawList, ACreatureInABagStaysThereWhenTheServerSendsItAgain) {
    RegisterWorldHandlers();
    PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
    CObjectManager::itemTiles[sample::kBarrel].flags |= TILE_CONTAINER;
    auto dispatch = [](const std::vector<M_BYTE>& message) {
        PacketManager::Dispatch(PacketIn(message.data(), message.size()));
    };
    constexpr M_DWORD kCreatureBag = 0x40000300, kBagged = 0x300;
    // The creature's place inside the bag. The test later flushes the map cell of the same numbers
    // to check it is not taken for a world place.
    constexpr int kInBagX = 30, kInBagY = 40;
    const int x = pPlayerObject->locX, y = pPlayerObject->locY;
    // Puts a barrel, a container here, one cell south-east of the player.
    dispatch(
        tw::test::Msg(0x1A).u32(kCreatureBag).u16(sample::kBarrel).u16(x + 1).u16(y + 1).u8(0));
    dispatch(tw::test::PutInto(kBagged, 200, kCreatureBag, kInBagX, kInBagY));
    CDynamicObj* bag = CObjectManager::FindObject(kCreatureBag);
    CDynamicObj* creature = CObjectManager::FindObject(kBagged);
    ASSERT_TRUE(creature && creature->IsMobile());
    ASSERT_EQ(creature->containedBy, bag);

    dispatch(tw::test::MobileIncoming(
        {kBagged, 200, static_cast<M_WORD>(x + 2), static_cast<M_WORD>(y)}));
    EXPECT_EQ(creature->containedBy, bag);
    EXPECT_FALSE(creature->inList) << "not filed in the world";
    // Flushing this cell must not release the creature: FindObject still returns the same object,
    // still in the bag.
    DrawManager::FlushCell(kInBagX, kInBagY);
    EXPECT_EQ(CObjectManager::FindObject(kBagged), creature);
    EXPECT_EQ(creature->containedBy, bag);
}

TEST_F(DrawList, AHeadFoundInTheWrongCellIsRepairedWithAWarning) {
    // Filed at (5, 5); then its x is changed so removal looks in the wrong cell.
    CTerrain* land = Land(5, 5, 0);
    land->locX = 6;  // changed while listed, which callers must not do
    DrawManager::RemoveFromDrawList(land);
    EXPECT_TRUE(Cell(5, 5).empty());
    EXPECT_FALSE(land->inList);
    // Removal still unlinks it from (5, 5) and clears inList, but reports the broken head check in
    // the log.
    EXPECT_NE(ReportLog().find("code would have asserted because 'DrawMapThingie::table[locY]"
                               "[locX] == this' evaluates to 0"),
              std::string::npos);
}

TEST_F(DrawList, DestroyingAListedItemUnlinksItAndRepaintsItsArea) {
    PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
    // Placing the player adds dirty rectangles; clearing them here and again after ToWorld leaves
    // only the deletion's rectangle to count.
    DirtyList::count = 0;
    DirtyList::fullRepaintPending = FALSE;
    auto* crate = new CItemObj(tw::test::kItemSerial, sample::kCrate, 0, TRUE);
    crate->ToWorld(Coords(short(sample::kCrossroads.x + 1), short(sample::kCrossroads.y), 0));
    const RECT area = ScreenRectOf(crate);
    DirtyList::count = 0;
    delete crate;
    for (CDrawItem* i : Cell(sample::kCrossroads.x + 1, sample::kCrossroads.y))
        EXPECT_NE(i, static_cast<CDrawItem*>(crate));
    // Deleting a listed item dirties exactly its screen rectangle, as taken before the delete.
    ASSERT_EQ(DirtyList::count, 1);
    EXPECT_EQ(DirtyList::rects[0].left, area.left);
    EXPECT_EQ(DirtyList::rects[0].top, area.top);
    EXPECT_EQ(DirtyList::rects[0].right, area.right);
    EXPECT_EQ(DirtyList::rects[0].bottom, area.bottom);
}

TEST_F(DrawList, ArtBelowTheFootLineIsCutIntoSlicesFiledInFront) {
    CMobile* m = Mobile(12, 200, 30, 30, 0);
    // Art 60 pixels below the foot line is cut into 44-pixel bands. The first band, 0 to 44 pixels
    // below, is filed one cell down-right at (31, 31); the rest, 44 to 60, goes two cells down at
    // (32, 32).
    m->slideY = -60;  // hangs 60 pixels below its foot line
    DrawManager::AddToDrawList(m);
    std::vector<CBigMobComponent*> slices;
    for (auto* s = static_cast<CBigMobComponent*>(m->bigMobComponents); s; s = s->nextMobComp)
        slices.push_back(s);
    ASSERT_EQ(slices.size(), 2u);
    // The newest at the head: the second band first.
    EXPECT_EQ(slices[1]->bandTop, m->footLine);
    EXPECT_EQ(slices[1]->bandBottom, m->footLine + 44);
    EXPECT_EQ(slices[0]->bandBottom, m->footLine + 60);
    EXPECT_EQ(Cell(31, 31), std::vector<CDrawItem*>{slices[1]});
    EXPECT_EQ(Cell(32, 32), std::vector<CDrawItem*>{slices[0]});
    EXPECT_EQ(slices[1]->drawKey, m->drawKey);

    // A hidden owner hides its slices.
    m->inList = FALSE;
    // A slice counts as hidden when its owner is not in the list, whatever the slice's own state.
    EXPECT_TRUE(DrawManager::IsHidden(slices[0]));
    m->inList = TRUE;

    // Taking the owner out, or flushing it, releases them.
    DrawManager::RemoveFromDrawList(m);
    EXPECT_EQ(m->bigMobComponents, nullptr);
    EXPECT_TRUE(Cell(31, 31).empty());
    DrawManager::AddToDrawList(m);
    EXPECT_FALSE(Cell(32, 32).empty());
    // Flushing the owner's cell also takes out the slices filed in the two cells in front.
    DrawManager::FlushCell(30, 30);  // the mobile is released with them
    EXPECT_TRUE(Cell(31, 31).empty());
    EXPECT_TRUE(Cell(32, 32).empty());
}

TEST_F(DrawList, ASliceLeavingItsOwnersListJoinsItsNeighbours) {
    CMobile* m = Mobile(13, 200, 30, 30, 0);
    // Each new slice is pushed at the head of the owner's chain, so the order from the head is c,
    // b, a.
    auto* a = new CBigMobComponent(31, 31, 0, 44, m);
    auto* b = new CBigMobComponent(32, 32, 44, 88, m);
    auto* c = new CBigMobComponent(33, 33, 88, 99, m);  // head: c, b, a
    // Deleting a slice joins its neighbours; deleting the head moves the owner's pointer to the
    // next slice.
    delete b;
    EXPECT_EQ(c->nextMobComp, a);
    EXPECT_EQ(a->prevMobComp, c);
    delete c;
    EXPECT_EQ(m->bigMobComponents, a);
    EXPECT_EQ(a->prevMobComp, nullptr);
    // Frees what is left of the chain and clears the owner's pointer.
    ReleaseSlices(m);
    EXPECT_EQ(m->bigMobComponents, nullptr);
    m->Release();
}

TEST_F(DrawList, ChangedTileDataRefilesTheObjectsOfThatTileOnly) {
    CObj* floor = Static(sample::kFloor, 12, 12, 1);     // height 0: key 1
    CObj* crate = Static(sample::kCrate, 12, 12, 0);     // height 5: key 1, after the floor
    CMobile* m = Mobile(14, sample::kCrate, 12, 12, 0);  // a body of the same number
    DrawManager::AddToDrawList(m);
    EXPECT_EQ(Cell(12, 12), (std::vector<CDrawItem*>{floor, crate, m}));
    DrawManager::ResortItemsOfTile(sample::kBush);
    EXPECT_EQ(Cell(12, 12), (std::vector<CDrawItem*>{floor, crate, m})) << "no object of it";
    // With height 0 the crate's key drops to 0, so refiling puts it before the floor of key 1.
    CObjectManager::itemTiles[sample::kCrate].height = 0;
    // Refiling keeps static objects of the tile only. A mobile whose body shares the number is
    // left at its key 1, though its new z would give a higher key.
    m->z = 5;  // would sort at 6 if it were filed again
    DrawManager::ResortItemsOfTile(sample::kCrate);
    EXPECT_EQ(Cell(12, 12), (std::vector<CDrawItem*>{crate, floor, m}));
    EXPECT_EQ(crate->drawKey, 0);
    EXPECT_EQ(m->drawKey, 1) << "mobiles are never filed again";

    EXPECT_EQ(DrawManager::GetTopItemAt(12, 12), m);
    // Cell (76, 12) shares the slot of (12, 12), so it yields the same top item.
    EXPECT_EQ(DrawManager::GetTopItemAt(12 + 64, 12), m);
    EXPECT_EQ(DrawManager::GetTopItemAt(13, 12), nullptr);
}

TEST_F(DrawList, TextsAnchorAtTheMiddleOfAnObjectAndAtACreaturesFeet) {
    CObj* crate = Static(sample::kCrate, 12, 12, 0);
    crate->rect = RECT{-7, 10, 0, 15};
    int x, y;
    // An object's anchor is the middle of its rect: (-7 + 0) >> 1 = -4 and (10 + 15) >> 1 = 12.
    DrawManager::GetAnchorPoint(crate, &x, &y);
    EXPECT_EQ(x, -4) << "halves taken by arithmetic shift";
    EXPECT_EQ(y, 12);
    CMobile* m = Mobile(15, 200, 12, 12, 3);
    m->slideX = 4;
    m->slideY = -6;
    DrawManager::AddToDrawList(m);
    DrawManager::GetAnchorPoint(m, &x, &y);
    // A creature's anchor is at its feet. x is 22 per screen column, less slideX 4, plus 1. y is
    // the foot line, 22 per screen row less 4 per z plus 20, less slideY, so -6 adds 6.
    EXPECT_EQ(x, 22 * m->screenColumn - 4 + 1);
    EXPECT_EQ(y, 22 * m->screenRow - 4 * 3 + 20 + 6);
    EXPECT_EQ(m->footLine, 22 * m->screenRow - 4 * 3 + 20);
}

TEST_F(DrawList, TheCellOrderRunsBackToFrontOverTheVisibleCells) {
    // The order packs dx in the low 6 bits and dy above. The 1977 entries are the cells of the
    // diamond with |dx - dy| at most 29 and dx + dy from 31 to 97.
    ASSERT_EQ(DrawManager::cellOrderCount, 1977);
    int lastSum = -1, lastDx = -1;
    for (int i = 0; i < DrawManager::cellOrderCount; ++i) {
        const int dx = DrawManager::cellOrder[i] & 63, dy = DrawManager::cellOrder[i] >> 6;
        EXPECT_LE(std::abs(dx - dy), 29);
        EXPECT_GE(dx + dy, 31);
        EXPECT_LE(dx + dy, 97);
        // Rising dx + dy, then rising dx within one sum, gives the back-to-front order the loop
        // checks.
        EXPECT_TRUE(dx + dy > lastSum || (dx + dy == lastSum && dx > lastDx));
        lastSum = dx + dy;
        lastDx = dx;
    }
}

TEST_F(DrawList, GeometryEdgesDoNotCount) {
    const RECT r{10, 10, 20, 20};
    // A point on the left edge (x 10) or the bottom edge (y 20) is outside; the inside runs from
    // 11 to 19.
    EXPECT_FALSE(PointInRect(10, 15, r));
    EXPECT_FALSE(PointInRect(15, 20, r));
    EXPECT_TRUE(PointInRect(11, 19, r));
    // Rects that only touch along an edge do not overlap, while a shared corner pixel at (19, 19)
    // does.
    EXPECT_FALSE(RectsOverlap(r, RECT{20, 10, 30, 20}));
    EXPECT_FALSE(RectsOverlap(r, RECT{10, 0, 20, 10}));
    EXPECT_TRUE(RectsOverlap(r, RECT{19, 19, 30, 30}));
}

}  // namespace
