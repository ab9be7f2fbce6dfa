// The walk as the pointer and the gumps take part in it: running by the
// pointer's distance from the player, and the containers that walking
// closes.
#include "GumpsWorldFixture.h"
#include "shared/base/net/walk/WalkFixture.h"

#include "FrameBuf.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"

using namespace tw::test;

// The walk under the real gump framework's side of the world.
using WalkTest = WalkFixture<GumpsWorldTest>;

TEST_F(WalkTest, UpToFourPredictedStepsGoOutWithSequenceNumbersAndWalkKeys) {
    player->AddWalkKey(0x11223344);
    player->AddWalkKey(0x55667788);
    for (int i = 0; i < 5; ++i) MoveManager::RequestMove(3, 0, TRUE);  // east
    MouseManager::SetPos(0, 0);  // a corner: far from the player
    MoveManager::RequestMove(3, MoveManager::RUN_BY_MOUSE, TRUE);
    EXPECT_EQ(ReceivedUntilMarker(),
              (std::vector<Bytes>{Walk(2, 0, 0x11223344), Walk(2, 1, 0x55667788), Walk(2, 2),
                                  Walk(2, 3)}))
        << "the fifth and sixth requests find the queue full";
    EXPECT_EQ(MoveManager::queueCount, 4);
    EXPECT_EQ(MoveManager::requestsInFlight, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(MoveManager::queue[i].sequence, i);
        EXPECT_EQ(MoveManager::queue[i].previousFacing, 2);
    }

    // Running by the pointer's distance sets bit 7.
    MoveManager::ClearWalkQueue();
    MoveManager::RequestMove(3, MoveManager::RUN_BY_MOUSE, TRUE);
    MouseManager::SetPos(g_viewX + GraphicManager::getGameplayWindowPixelWidth() / 2,
                         g_viewY + GraphicManager::getGameplayWindowPixelHeight() / 2);
    MoveManager::RequestMove(3, MoveManager::RUN_BY_MOUSE, TRUE);
    EXPECT_EQ(ReceivedUntilMarker(), (std::vector<Bytes>{Walk(0x82, 0), Walk(2, 1)}));
}

TEST_F(WalkTest, WalkingClosesContainersOutOfReach) {
    CGumpManager::wornContainerGump = new tw::doubles::Listed<CGump>;
    struct Container : CGump {
        BOOL IsContainerGump() override { return TRUE; }
    };
    CDynamicObj* nearBag = PlaceItem(kItem | 1, 3701, 100, 101);
    CDynamicObj* farBag = PlaceItem(kItem | 2, 3701, 110, 101);
    auto* nearGump = new tw::doubles::Listed<Container>(nearBag);
    new tw::doubles::Listed<Container>(farBag);
    const int deleted = tw::doubles::DeletedGumps();
    MoveManager::RequestMove(3, 0, TRUE);
    EXPECT_EQ(CGumpManager::wornContainerGump, nullptr);
    EXPECT_EQ(tw::doubles::DeletedGumps(), deleted + 2) << "the worn container's and the far one";
    EXPECT_EQ(g_gumpList, nearGump);
    delete nearGump;
}
