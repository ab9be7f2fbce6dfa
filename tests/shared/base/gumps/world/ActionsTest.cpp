// What follows placing and reaches the gumps: picking up, which asks for the
// amount first, and using, which brings an item's map gump to the front;
// both send their requests on the game connection.
#include "GumpsWorldFixture.h"
#include "net/ClientSock.h"
#include "shared/base/world/PlacementFixture.h"

using namespace tw::test;
using tw::doubles::Listed;

// The world model under the real gump framework's side of it and the real
// client messages.
using PlacementTest = PlacementFixture<GumpsWorldTest>;

TEST_F(PlacementTest, PickingUpRecordsTheObjectAndForgetsIt) {
    CPlayer* player = MakePlayer(100, 100);
    // The tile data is written again and reloaded, so GetObject sees the shirt as stackable.
    tiles.items[kShirt].flags = TILE_STACKABLE;
    tw::datafiles::WriteBytes("tiledata.mul", tiles.bytes());
    CObjectManager::LoadTileData();
    CDynamicObj* far = PlaceItem(kItem | 1, kShirt, 110, 100);
    // The item lies 10 tiles away, so nothing is picked up.
    CObjectManager::GetObject(far, 1);
    EXPECT_FALSE(CObjectManager::holdingItem) << "out of reach";

    CDynamicObj* pile = PlaceItem(kItem | 2, kShirt, 101, 100, 0, 10);
    CObjectManager::GetObject(pile, 0);
    // Besides the log line, exactly one gump hook call is expected, and it starts with
    // CreateStackGump.
    EXPECT_NE(ReportLog().find("Prevented client crash"), std::string::npos);
    ASSERT_EQ(gumps.hooks.calls.size(), 1u);
    EXPECT_EQ(gumps.hooks.calls[0].rfind("CreateStackGump", 0), 0u) << "the amount gump";
    EXPECT_FALSE(CObjectManager::holdingItem) << "the amount is asked for first";

    // A local connection serves as the game socket and is detached at the end, before it goes out
    // of scope.
    CClientSock connection;
    g_pGameSocket = &connection;
    CDynamicObj* shirt = NewDynamicObj(kItem | 3, kShirt, 2);
    shirt->hue = 0x4000 | 3500;
    shirt->amount = 5;
    shirt->ToEquipped(player, 4);
    // Two of the shirt's 5 are taken. The held record keeps the serial, the amount, the wearer and
    // layer 4, and 0x4001 as the hue.
    CObjectManager::GetObject(shirt, 2);
    ASSERT_TRUE(CObjectManager::holdingItem);
    const HeldObject& h = CObjectManager::held;
    EXPECT_EQ(h.serial, kItem | 3);
    EXPECT_EQ(h.increment, 2);
    EXPECT_EQ(h.hue, 0x4001);
    EXPECT_EQ(h.amount, 2);
    EXPECT_EQ(h.mobileSerial, 1u);
    EXPECT_EQ(h.layer, 4);
    EXPECT_EQ(h.containerSerial, 0u);
    // The held shirt leaves both the object list and the player's layer 4.
    EXPECT_EQ(CObjectManager::FindObject(kItem | 3), nullptr);
    EXPECT_EQ(player->equippedItem[4], nullptr);
    EXPECT_EQ(view.dragGumpsMade, 1);
    // While something is held, a second pick-up is ignored and the item stays in the world.
    CObjectManager::GetObject(PlaceItem(kItem | 4, kShirt, 100, 101), 1);
    EXPECT_NE(CObjectManager::FindObject(kItem | 4), nullptr) << "one item in the hand at a time";
    // Exactly 7 bytes are sent, forming a single packet.
    EXPECT_EQ(connection.OutputLength(), 7u);
    ASSERT_EQ(SentPackets(connection).size(), 1u);
    EXPECT_EQ(SentPackets(connection)[0], (std::vector<unsigned char>{0x07, 0x40, 0, 0, 3, 0, 2}))
        << "pick up 2 of it";
    g_pGameSocket = nullptr;
}

TEST_F(PlacementTest, UsingAnObjectRemembersItAndPicksTheRequest) {
    struct Case {
        int graphic;
        const char* call;  // empty: the use request goes to the server
    } cases[] = {
        {3827, "BeginTarget scroll 1"},
        {3830, "BeginTarget scroll 0"},
        {899, "BeginTarget scroll 2"},
        {kShirt, ""},
    };
    // The serial grows before each placement, so each case has an object of its own.
    M_DWORD serial = kItem;
    for (const Case& c : cases) {
        requests.calls.clear();
        CClientSock connection;
        g_pGameSocket = &connection;
        CDynamicObj* o = PlaceItem(++serial, c.graphic, 1, 1);
        CObjectManager::UseObject(o);
        EXPECT_EQ(CObjectManager::lastUsedSerial, serial);
        EXPECT_EQ(CObjectManager::lastUsedType, c.graphic);
        // A named call means a target request and no packet. An empty one means one packet that
        // ends in the serial's low byte.
        if (*c.call) {
            ASSERT_EQ(requests.calls.size(), 1u) << c.graphic;
            EXPECT_EQ(requests.calls[0], std::string(c.call) + " " + std::to_string(serial));
            EXPECT_TRUE(SentPackets(connection).empty());
        } else {
            EXPECT_TRUE(requests.calls.empty());
            ASSERT_EQ(SentPackets(connection).size(), 1u);
            EXPECT_EQ(SentPackets(connection)[0],
                      (std::vector<unsigned char>{0x06, 0x40, 0, 0, M_BYTE(serial)}));
        }
        g_pGameSocket = nullptr;
    }
    auto* map = static_cast<CItemObj*>(PlaceItem(kItem | 0x77, kMap, 1, 1));
    Listed<CGump> mapGump(map);
    // over is listed after the map's gump, so the map's gump is not at the front until UseObject
    // moves it there.
    Listed<CGump> over;
    map->pinGump = &mapGump;
    CObjectManager::UseObject(map);
    EXPECT_EQ(g_gumpList, &mapGump) << "brought to the front";
    // The pin is cleared so the map no longer points at the local gump once the test ends.
    map->pinGump = nullptr;
}
