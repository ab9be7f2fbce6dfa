// Placing objects: the moves between the void, the world, containers and
// equipment, the server messages that make them, and the hue word.
#include <cstdlib>

#include "PlacementFixture.h"
#include "world/MultiManager.h"
#include "world/PathManager.h"

using namespace tw::test;

// The world model alone, with recording doubles above it.
using PlacementTest = PlacementFixture<WorldTest>;

// The cases expect that numbers from 3000 up become 1 while the 0x4000 and 0x8000 bits stay, as
// 0xC000|3500 gives 0xC001. A 0x4000 bit over the number 0 is dropped, so 0x4000 gives 0 and
// 0xC000 gives 0x8000.
TEST(NormalizeHue, KeepsFlagsAndBoundsTheNumber) {
    struct Case {
        M_WORD in;
        M_WORD out;
    } cases[] = {
        {0x4000, 0},  {0x8000, 0x8000},        {0xC000, 0x8000},
        {3000, 1},    {0xC000 | 3500, 0xC001}, {0x4000 | 3000, 0x4001},
        {2999, 2999}, {0x8000 | 5, 0x8005},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeHue(c.in), c.out) << std::hex << c.in;
}

// The cases expect a shift of 5120 in x or 4096 in y toward the player: item x 5110 near player x
// 10 becomes -10, and item y 18 near player y 4078 becomes 4114. Player x 17 still pulls 5103 over
// but 18 does not, and a player at x 5120 gets no shift at all.
TEST_F(PlacementTest, PositionsWrapAtTheSeamsOnTheSurfaceOnly) {
    struct Case {
        int playerX, playerY, x, y, placedX, placedY;
    } cases[] = {
        {10, 100, 5110, 100, -10, 100},     {5110, 100, 5, 100, 5125, 100},
        {17, 100, 5103, 100, -17, 100},     {18, 100, 5103, 100, 5103, 100},
        {100, 10, 100, 4090, 100, -6},      {100, 4078, 100, 18, 100, 4114},
        {5120, 10, 5110, 4090, 5110, 4090},
    };
    // Each case takes a fresh serial, so no case finds the previous case's object again.
    M_DWORD serial = kItem;
    for (const Case& c : cases) {
        CPlayer* player = MakePlayer(c.playerX, c.playerY);
        CDynamicObj* o = PlaceItem(++serial, kShirt, c.x, c.y);
        EXPECT_EQ(o->locX, c.placedX) << c.playerX << "," << c.playerY;
        EXPECT_EQ(o->locY, c.placedY) << c.playerX << "," << c.playerY;
        // Both are released so the next case starts with only its own player in the model.
        o->Release();
        player->Release();
    }
}

// CORPSE_OBJ is flagged as an item object here, so the corpse check shows that the graphic decides
// before the tile flags do.
TEST_F(PlacementTest, NewObjectsTakeTheClassOfTheirTile) {
    tiles.items[CORPSE_OBJ].flags = TILE_ITEM_OBJ;
    // The fixture's flags were loaded when it started the world, so this change only counts once
    // the tile data is written out and read again.
    tw::datafiles::WriteBytes("tiledata.mul", tiles.bytes());
    CObjectManager::LoadTileData();
    PlaceItem(kItem | 1, CORPSE_OBJ, 1, 1);
    PlaceItem(kItem | 2, kMap, 1, 1);
    PlaceItem(kItem | 3, kBag, 1, 1);
    PlaceItem(kItem | 4, kShirt, 1, 1);
    PlaceMobile(5, 400, 1, 1);
    auto* find = CObjectManager::FindObject;
    EXPECT_TRUE(find(kItem | 1)->IsCorpse()) << "whatever the tile flags say";
    EXPECT_TRUE(find(kItem | 2)->IsItemObj());
    EXPECT_TRUE(find(kItem | 3)->IsContainer());
    EXPECT_FALSE(find(kItem | 3)->IsCorpse());
    // Of the four items, only the shirt has no special tile class, and the count shows it was the
    // only one taken from the dynamic pool.
    EXPECT_EQ(DynamicPoolCounts().inUse, 1) << "the plain item came from the pool";
    EXPECT_TRUE(find(5)->IsMobile());

    // An existing object keeps its class when the server sends it again.
    PlaceItem(kItem | 4, kBag, 2, 2);
    EXPECT_FALSE(find(kItem | 4)->IsContainer());
    EXPECT_EQ(find(kItem | 4)->objectType, kBag);
    EXPECT_EQ(Where(find(kItem | 4)), "world 2,2,0");
}

// Layers -1, 30 and 255 are each refused and the object is sent to the void instead.
TEST_F(PlacementTest, EquipmentLayersFromTheServerAreChecked) {
    CPlayer* player = MakePlayer();
    CDynamicObj* first = NewDynamicObj(kItem | 1, kShirt, 0);
    CDynamicObj* second = NewDynamicObj(kItem | 2, kShirt, 0);
    for (int layer : {-1, 30, 255}) {
        first->ToEquipped(player, layer);
        EXPECT_TRUE(first->inVoid) << layer;
    }
    // A pass of UpdateMovement leaves void objects in place: the serial still finds the same
    // object.
    CObjectManager::UpdateMovement();  // an unplaced object waits in the void
    EXPECT_EQ(CObjectManager::FindObject(kItem | 1), first);
    // ... until a message places it (it is not taken out of the void first).
    NewDynamicObj(kItem | 3, kShirt, 0);
    // A void object that a message places goes straight to the world coordinates.
    EXPECT_EQ(Where(PlaceItem(kItem | 3, kShirt, 100, 100)), "world 100,100,0");
    EXPECT_NE(ReportLog().find("CObj::ToEquipped: layer 30"), std::string::npos);
    // Two items on one layer: the later one takes it and the earlier one goes to the void.
    first->ToEquipped(player, 29);
    second->ToEquipped(player, 29);
    EXPECT_EQ(player->equippedItem[29], second);
    EXPECT_TRUE(first->inVoid) << "the earlier item left the layer";
    first->ToEquipped(player, 0);
    EXPECT_TRUE(first->IsEquipped());

    // A corpse keeps the serials of what its body wore, on 26 layers.
    auto* corpse = new CCorpse(kItem | 9, CORPSE_OBJ);
    // Layers 0 to 25 take a serial; 26 is refused and returns false.
    EXPECT_TRUE(corpse->SetLayerSerial(25, 77));
    EXPECT_FALSE(corpse->SetLayerSerial(26, 78));
    EXPECT_EQ(corpse->equippedSerial[25], 77u);
    corpse->Release();
}

// Which tile is used decides the order. For 11000, children sort by x and a new item goes before
// an equal x, so x 5,2,9,5 gives adds 1,3,0,2. For 4006, higher y comes first. For 3834, smaller
// amount comes first. A plain bag puts each new item first.
TEST_F(PlacementTest, SortedContainersInsertInTheirOrder) {
    struct Case {
        int graphic;
        std::vector<std::array<int, 3>> adds;  // x, y, amount
        std::vector<int> order;                // indexes of adds, first child first
    } cases[] = {
        {11000, {{5, 0, 1}, {2, 0, 1}, {9, 0, 1}, {5, 0, 1}}, {1, 3, 0, 2}},
        {4006, {{0, 5, 1}, {0, 9, 1}, {0, 1, 1}}, {1, 0, 2}},
        {3834, {{0, 0, 30}, {0, 0, 10}, {0, 0, 20}}, {1, 2, 0}},
        {kBag, {{0, 0, 1}, {0, 0, 1}}, {1, 0}},
    };
    // Containers and their items share one running serial, so none is reused across cases.
    M_DWORD serial = kItem | 0x100;
    for (const Case& c : cases) {
        auto* container = static_cast<CContainerObj*>(PlaceItem(++serial, c.graphic, 1, 1));
        std::vector<CObj*> added;
        for (const auto& a : c.adds) {
            CDynamicObj* o = NewDynamicObj(++serial, kShirt, 0);
            // The amount is set before insertion because the 3834 case expects it to decide the
            // position on entry.
            o->amount = static_cast<M_WORD>(a[2]);
            o->ToContainer(container, Coords(short(a[0]), short(a[1]), 0));
            added.push_back(o);
        }
        std::vector<CObj*> expected;
        for (int i : c.order) expected.push_back(added[i]);
        EXPECT_EQ(Contents(container), expected) << c.graphic;
    }
}

TEST_F(PlacementTest, HoldersRefuseCyclesAndThePlayer) {
    auto* bag = static_cast<CContainerObj*>(PlaceItem(kItem | 1, kBag, 1, 1));
    auto* inner = new CContainerObj(kItem | 2, kBag, 0, TRUE);
    inner->ToContainer(bag, Coords(0, 0, 0));
    // The bag is put in the void first, so a refused move shows as the bag still being in the
    // void.
    bag->ToVoid();
    bag->ToContainer(bag, Coords(0, 0, 0));
    EXPECT_TRUE(bag->inVoid);
    bag->ToContainer(inner, Coords(0, 0, 0));
    EXPECT_TRUE(bag->inVoid) << "a bag cannot go into what it holds";
    // As these expectations show, IsContainedIn takes the outer object first and IsHeldBy takes
    // the held object first.
    EXPECT_TRUE(IsContainedIn(bag, inner));
    EXPECT_FALSE(IsContainedIn(inner, bag));
    EXPECT_TRUE(IsHeldBy(inner, bag));

    // Neither a container nor a wearer takes the player: its release would
    // take the player along.
    CPlayer* player = MakePlayer();
    CMobile* other = PlaceMobile(5, 400, 1, 1);
    player->ToVoid();
    player->ToContainer(inner, Coords(0, 0, 0));
    player->ToContainer(static_cast<CContainerObj*>(other), Coords(0, 0, 0));
    player->ToEquipped(other, 3);
    EXPECT_TRUE(player->inVoid);
    // Releasing the mobile and the inner bag must leave the player in place, because neither took
    // him.
    other->Release();
    inner->Release();
    EXPECT_EQ(pPlayerObject, player);
    EXPECT_EQ(CObjectManager::FindObject(1), player);
}

// The arguments used here are serial, graphic, an unused 0, amount, x, y, container serial and
// hue. The hue 0x4000 is normalized to 0.
TEST_F(PlacementTest, AddToContainerMakesObjectsAnewAndRefusesCycles) {
    CPlayer* player = MakePlayer();
    auto* bag = static_cast<CContainerObj*>(PlaceItem(kItem | 1, kBag, 100, 100));
    CObjectManager::HandleAddToContainer(kItem | 2, kShirt, 0, 3, 10, 20, kItem | 1, 0x4000);
    CDynamicObj* shirt = CObjectManager::FindObject(kItem | 2);
    ASSERT_NE(shirt, nullptr);
    EXPECT_EQ(Where(shirt), "in 40000001 10,20");
    EXPECT_EQ(shirt->amount, 3);
    EXPECT_EQ(shirt->hue, 0);

    // Sent again into the same container: released and made anew.
    const int releasedBefore = DynamicPoolCounts().inUse;
    CObjectManager::HandleAddToContainer(kItem | 2, kShirt, 0, 4, 11, 21, kItem | 1, 0);
    EXPECT_EQ(DynamicPoolCounts().inUse, releasedBefore);
    EXPECT_EQ(Contents(bag).size(), 1u);
    EXPECT_EQ(CObjectManager::FindObject(kItem | 2)->amount, 4);

    // Into the player, who is a container too.
    CObjectManager::HandleAddToContainer(kItem | 3, kShirt, 0, 1, 0, 0, 1, 0);
    EXPECT_EQ(Where(CObjectManager::FindObject(kItem | 3)), "in 1 0,0");

    // Unknown containers and objects that are not containers change nothing.
    CObjectManager::HandleAddToContainer(kItem | 4, kShirt, 0, 1, 0, 0, kItem | 99, 0);
    CObjectManager::HandleAddToContainer(kItem | 4, kShirt, 0, 1, 0, 0, kItem | 2, 0);
    EXPECT_EQ(CObjectManager::FindObject(kItem | 4), nullptr);

    // The object itself, what holds the container, or the player: refused.
    auto* inner = new CContainerObj(kItem | 5, kBag, 0, TRUE);
    inner->ToContainer(bag, Coords(0, 0, 0));
    // These three are refused: the bag into itself, the bag into the bag it holds, and the player
    // into a bag. The bag must stay in the world at 100,100.
    CObjectManager::HandleAddToContainer(kItem | 1, kBag, 0, 1, 0, 0, kItem | 1, 0);
    CObjectManager::HandleAddToContainer(kItem | 1, kBag, 0, 1, 0, 0, kItem | 5, 0);
    CObjectManager::HandleAddToContainer(1, 400, 0, 1, 0, 0, kItem | 5, 0);
    EXPECT_EQ(CObjectManager::FindObject(kItem | 1), bag);
    EXPECT_EQ(Where(bag), "world 100,100,0");
    EXPECT_EQ(Where(inner), "in 40000001 0,0");
    EXPECT_EQ(pPlayerObject, player);
}

// Graphic 16384+12 is the multi form of number 12. With no definition of that multi, the object is
// made with graphic 1.
TEST_F(PlacementTest, MultisAndTheirObjectsArePlacedTogether) {
    // Without a definition of multi 12 the object stands alone.
    CDynamicObj* house = PlaceItem(kItem | 1, 16384 + 12, 50, 60, 7);
    EXPECT_EQ(house->multi, nullptr);
    EXPECT_EQ(house->objectType, 1) << "made as graphic 1; the multi code sets its own";
    EXPECT_EQ(Where(house), "world 50,60,7");

    // Sent later as a plain object, its parts are freed before it moves.
    house->multi = new MultiComponentList();
    house->multi->multiNumber = 12;
    auto* node = new MultiComponentNode;
    node->object = NewStaticObj(kShirt);
    house->multi->first = house->multi->last = node;
    // The count is taken before the re-send so the drop of exactly one part can be seen.
    const int partsInUse = StaticPoolCounts().inUse;
    PlaceItem(kItem | 1, kShirt, 51, 61);
    EXPECT_EQ(house->multi, nullptr);
    EXPECT_EQ(StaticPoolCounts().inUse, partsInUse - 1) << "the part went back to its pool";
    EXPECT_EQ(Where(house), "world 51,61,0");
}

// The 0x82 byte gives direction 2 with running set, as the expectations show.
TEST_F(PlacementTest, MobileStepsQueueOnceAndAFullQueueJumps) {
    MakePlayer();
    CMobile* m = PlaceMobile(5, 400, 100, 100, 0, 0x82);
    EXPECT_EQ(m->direction, 2);
    EXPECT_TRUE(m->running);
    EXPECT_EQ(m->queueCount, 0) << "a new mobile stands where it was sent";
    // ... and is drawn at its height from its first frame, on a floor 20
    // up as anywhere.
    EXPECT_EQ(PlaceMobile(6, 400, 103, 100, 20)->drawZ, 20);

    // A move to the cell where the mobile already stands queues nothing.
    CObjectManager::HandleMove(5, 400, 0, 0, 100, 100, 0, 0x82, 0, 0);
    EXPECT_EQ(m->queueCount, 0) << "it already stands there";
    for (int i = 0; i < 2; ++i) CObjectManager::HandleMove(5, 400, 0, 0, 101, 100, 0, 2, 0, 0);
    EXPECT_EQ(m->queueCount, 1) << "the same step twice";
    // Steps to 102, 103 and 104 bring the queue to four. locX stays at 100 because queued steps
    // are not applied yet.
    for (int x = 102; x <= 104; ++x) CObjectManager::HandleMove(5, 400, 0, 0, x, 100, 0, 2, 0, 0);
    EXPECT_EQ(m->queueCount, 4);
    EXPECT_EQ(m->locX, 100);

    // With four steps already queued, this move is not queued. The mobile jumps: the queue is
    // cleared, position, z and graphic are taken, direction 6 comes from 0x86, hue 0x4000 becomes
    // 0, one step frame is left, and the mobile is back in the list.
    CObjectManager::HandleMove(5, 401, 0, 0, 110, 103, 4, 0x86, 0x4000, 0);
    EXPECT_EQ(m->queueCount, 0);
    EXPECT_EQ(m->locX, 110);
    EXPECT_EQ(m->locY, 103);
    EXPECT_EQ(m->z, 4);
    EXPECT_EQ(m->objectType, 401);
    EXPECT_EQ(m->direction, 6);
    EXPECT_EQ(m->hue, 0);
    EXPECT_EQ(m->stepFramesLeft, 1);
    EXPECT_TRUE(m->inList);
}
