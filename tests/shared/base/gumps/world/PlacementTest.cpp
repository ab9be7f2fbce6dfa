// Placing objects as the gumps that show them hear of it: a container's and
// a paperdoll's gumps, the vendor's shop gumps, a bulletin board's gump
// (which asks the server for its new message) and the system message of a
// path that cannot be found.
#include "GumpsWorldFixture.h"
#include "net/ClientSock.h"
#include "shared/base/world/PlacementFixture.h"
#include "world/PathManager.h"

using namespace tw::test;
using tw::doubles::Listed;

// The world model under the real gump framework's side of it and the real
// client messages.
using PlacementTest = PlacementFixture<GumpsWorldTest>;

TEST_F(PlacementTest, AnObjectMovesThroughTheVoidBetweenEveryPlace) {
    CPlayer* player = MakePlayer();
    CDynamicObj* bag = PlaceItem(kItem | 1, kBag, 100, 101);
    auto* container = static_cast<CContainerObj*>(bag);
    // The torch stands at z 5, which shows up as the third coordinate in Where.
    CDynamicObj* torch = PlaceItem(kItem | 2, kTorch, 100, 102, 5);
    Listed<tw::doubles::ContainerGump> bagGump(bag);
    container->containerGump = &bagGump;
    Listed<tw::doubles::PaperdollGump> paperdoll(player);
    // The dialog log prints each gump and object by these names, so its calls read as strings such
    // as AddToGump bagGump torch.
    dialogs.names = {{&bagGump, "bagGump"}, {&paperdoll, "paperdoll"}, {torch, "torch"}};

    EXPECT_EQ(Where(torch), "world 100,102,5");
    EXPECT_TRUE(InWorldList(torch));
    EXPECT_TRUE(torch->inList);
    // A torch placed in the world heads both the light list and the animated item list.
    EXPECT_EQ(CObjectManager::lightList, torch);
    EXPECT_EQ(CObjectManager::animatedItemList, torch);

    // Going to the void takes it off the world list and off both of those lists.
    torch->ToVoid();
    EXPECT_EQ(Where(torch), "void");
    EXPECT_FALSE(InWorldList(torch));
    EXPECT_FALSE(torch->inList);
    EXPECT_EQ(CObjectManager::lightList, nullptr);
    EXPECT_EQ(CObjectManager::animatedItemList, nullptr);

    torch->ToContainer(container, Coords(30, 40, 0));
    EXPECT_EQ(Where(torch), "in 40000001 30,40");
    EXPECT_EQ(Contents(container), std::vector<CObj*>{torch});
    EXPECT_FALSE(torch->inList) << "held objects are not drawn in the world";
    // Putting the torch in the bag adds it to the bag's open gump, once.
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"AddToGump bagGump torch"});

    torch->ToVoid();
    EXPECT_TRUE(Contents(container).empty());
    ASSERT_EQ(dialogs.calls.size(), 2u);
    // Only the start is checked: the rest of the rectangle follows from the torch art's size.
    EXPECT_EQ(dialogs.calls[1].rfind("ObjectLeft bagGump 30,40,", 0), 0u) << dialogs.calls[1];

    dialogs.calls.clear();
    torch->ToEquipped(player, 2);
    EXPECT_EQ(Where(torch), "worn 1 2");
    EXPECT_EQ(player->equippedItem[2], torch);
    // A worn torch goes back on the light list, and the wearer's paperdoll is invalidated rather
    // than told of an added object.
    EXPECT_EQ(CObjectManager::lightList, torch) << "a worn light still gives light";
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"PaperdollInvalidate paperdoll"});

    torch->ToVoid();
    EXPECT_EQ(player->equippedItem[2], nullptr);
    EXPECT_EQ(CObjectManager::lightList, nullptr);
    EXPECT_EQ(dialogs.calls.back(), "PaperdollInvalidate paperdoll");

    // A gump-art object whose art is missing leaves an empty rectangle.
    CDynamicObj* note = NewDynamicObj(kItem | 3, 13705, 0);
    note->ToContainer(container, Coords(7, 8, 0));
    note->ToVoid();
    // The rectangle left is the single point where the note lay, 7,8 to 7,8.
    EXPECT_EQ(dialogs.calls.back(), "ObjectLeft bagGump 7,8,7,8");
    // The gump lives on the stack, so the container drops its pointer to it before the test ends.
    container->containerGump = nullptr;
}

TEST_F(PlacementTest, AShopContainerTellsTheVendorsShopGump) {
    CMobile* vendor = PlaceMobile(7, 400, 101, 101);
    auto* stock = new CContainerObj(kItem | 1, 11000, 0, TRUE);
    // The stock container is worn by the vendor; that is how the vendor's shop gumps hear of a
    // ware put into it.
    stock->ToEquipped(vendor, 26);
    Listed<tw::doubles::ShopGump> shop(vendor);
    Listed<tw::doubles::ShopGump> closing(vendor);
    // The closing gump ignores removals, so only shop logs the RemoveItem and Invalidate calls.
    closing.ignoresRemovals = TRUE;
    dialogs.names = {{&shop, "shop"}, {&closing, "closing"}};
    CDynamicObj* ware = NewDynamicObj(kItem | 2, kShirt, 0);
    ware->ToContainer(stock, Coords(1, 1, 0));
    EXPECT_EQ(dialogs.calls,
              (std::vector<std::string>{"RemoveItem shop 1073741826", "Invalidate shop"}));
}

TEST_F(PlacementTest, ABulletinBoardAsksForItsNewMessage) {
    CClientSock connection;
    g_pGameSocket = &connection;
    // A bag stands in for the board: what makes it one here is the BBGump set as its container
    // gump.
    auto* board = static_cast<CContainerObj*>(PlaceItem(kItem | 1, kBag, 1, 1));
    Listed<tw::doubles::BBGump> boardGump(board);
    board->containerGump = &boardGump;
    NewDynamicObj(kItem | 2, kShirt, 0)->ToContainer(board, Coords(0, 0, 0));
    // Putting an item on a board whose gump is open sends exactly one message to the server.
    const auto sent = SentPackets(connection);
    ASSERT_EQ(sent.size(), 1u);
    const auto& p = sent[0];
    EXPECT_EQ(p[0], 0x71);
    EXPECT_EQ(p[3], 4) << "sub-command";
    EXPECT_EQ(std::vector<unsigned char>(p.begin() + 4, p.begin() + 12),
              (std::vector<unsigned char>{0x40, 0, 0, 1, 0x40, 0, 0, 2}));
    // The board gump lives on the stack, so the board drops its pointer to it.
    board->containerGump = nullptr;
}

TEST_F(PlacementTest, FollowingAFarMobileSeeksAPath) {
    CPlayer* player = MakePlayer(100, 100);
    PlaceMobile(5, 400, 103, 100);
    player->following = TRUE;
    player->followedSerial = 5;
    // No cell can be entered: no path.
    CObjectManager::HandleMove(5, 400, 0, 0, 104, 100, 0, 2, 0, 0);
    EXPECT_FALSE(player->following);
    ASSERT_EQ(text.systemMessages.size(), 1u);
    EXPECT_EQ(text.systemMessages[0].text, "Can't get there (follow)");
    EXPECT_FALSE(g_pathWalk.active);

    // Open ground: the path runs to a cell beside the mobile's last step.
    PathManager::standingTest = [](int, int, int z, int, int* standZ) {
        *standZ = z;
        return TRUE;
    };
    player->following = TRUE;
    CObjectManager::HandleMove(5, 400, 0, 0, 105, 100, 0, 2, 0, 0);
    ASSERT_TRUE(g_pathWalk.active);
    ASSERT_NE(g_pathWalk.node, nullptr);
    EXPECT_LE(std::abs(g_pathWalk.node->x - 105), 1) << "beside the mobile's last step";
    EXPECT_LE(std::abs(g_pathWalk.node->y - 100), 1);
    // Starting the path relinks the view once.
    EXPECT_EQ(view.relinkCalls, 1);
    EXPECT_TRUE(player->following);

    // Within 3 cells nothing is sought.
    g_pathWalk = PathWalk();
    player->ToVoid();
    // The player is moved through the void to 103,100, two cells from the mobile's next step at
    // 105,101.
    player->ToWorld(Coords(103, 100, 0));
    CObjectManager::HandleMove(5, 400, 0, 0, 105, 101, 0, 2, 0, 0);
    EXPECT_FALSE(g_pathWalk.active);
}
