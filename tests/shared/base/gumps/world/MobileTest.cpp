// What a mobile asks of the gumps: its idle animations recorded into an
// effect sequence, the gumps it owns closed when it turns hidden, and the
// gumps and the trade that forget it when it goes.
#include "Clock.h"
#include "GumpsWorldFixture.h"
#include "gumps/Sequence.h"
#include "net/ClientSock.h"
#include "shared/base/world/MobileFixture.h"

using namespace tw::test;

// The world model under the real gump framework's side of it and the real
// client messages.
using MobileTest = MobileFixture<GumpsWorldTest>;

TEST_F(MobileTest, IdleAnimationsAreRecordedWhileASequenceIsBuilt) {
    // Every die roll answers 1, so whatever the resting mobile's idle animation draws on comes out
    // the same each run and the recorded step's bytes stay fixed.
    dice.answer = [](int) { return 1; };
    MakePlayer(100, 100);
    g_frameTime = 0;
    CMobile* m = PlaceMobile(0x1234, 21, 101, 101);
    m->resting = TRUE;
    // With g_sequencing set and a sequence in place, the idle animation goes into
    // g_currentSequence as a step rather than playing, which is why animActive stays false below.
    g_sequencing = TRUE;
    g_currentSequence = new CSequence();
    Frame(16000);
    ASSERT_EQ(g_currentSequence->steps.size(), 1u);
    const auto& r = g_currentSequence->steps[0];
    EXPECT_EQ(r.kind, 7);
    EXPECT_EQ(r.data,
              (std::vector<unsigned char>{0x34, 0x12, 0, 0, 17, 0, 5, 0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_FALSE(m->animActive);
    // Clears the sequencing state this test set up so that later tests start without a sequence.
    CSequence::reset();
}

TEST_F(MobileTest, StatusFlagsCloseTheGumpsOfAMobileThatTurnsHidden) {
    MakePlayer(100, 100);
    CMobile* m = PlaceMobile(5, 400, 101, 101);
    // The listed double is the mobile's one owned gump; DeletedGumps counts the gumps deleted
    // since the test began.
    auto* owned = new tw::doubles::Listed<CGump>(m);
    m->ownedGumps = owned;
    // The move's last argument carries the status flags: 0x40 alone turns bit6State to 1 and
    // closes no gump.
    CObjectManager::HandleMove(5, 400, 0, 0, 101, 101, 0, 0, 0, 0x40);
    Frame(100);
    EXPECT_EQ(m->bit6State, 1);
    EXPECT_EQ(tw::doubles::DeletedGumps(), 0);
    // With 0x80 instead the mobile turns hidden: bit6State falls back to 0, its owned gump is
    // deleted and ownedGumps is left null.
    CObjectManager::HandleMove(5, 400, 0, 0, 101, 101, 0, 0, 0, 0x80);
    Frame(150);
    EXPECT_EQ(m->ownedGumps, nullptr);
    EXPECT_EQ(tw::doubles::DeletedGumps(), 1);
    EXPECT_EQ(m->bit6State, 0);

    CMobile* ghost = PlaceMobile(6, 402, 101, 101);
    // The flag is given straight through ApplyStatusFlags here, yet for this body bit6State stays
    // 0.
    ghost->ApplyStatusFlags(0x40);
    EXPECT_EQ(ghost->bit6State, 0) << "forced off for ghosts";
}

// A gump the mobile owns that closes on its own leaves the mobile's chain:
// the mobile turning hidden then closes the other one alone.
TEST_F(MobileTest, AnOwnedGumpThatClosesFirstLeavesItsMobilesChain) {
    MakePlayer(100, 100);
    CMobile* m = PlaceMobile(5, 400, 101, 101);
    auto* first = new tw::doubles::Listed<CGump>(m);
    auto* second = new tw::doubles::Listed<CGump>(m);
    m->ownedGumps = first;
    first->nextOwned = second;
    // Deleting the head gump unlinks it itself, so the chain's head moves on to the second gump.
    delete first;
    EXPECT_EQ(m->ownedGumps, second);
    CObjectManager::HandleMove(5, 400, 0, 0, 101, 101, 0, 0, 0, 0x40);
    Frame(100);
    CObjectManager::HandleMove(5, 400, 0, 0, 101, 101, 0, 0, 0, 0x80);
    Frame(150);
    EXPECT_EQ(m->ownedGumps, nullptr);
    // Two deletions in all: the first by hand, the second when the mobile turns hidden.
    EXPECT_EQ(tw::doubles::DeletedGumps(), 2);
}

TEST_F(MobileTest, AGoneMobileLeavesNoReferenceBehind) {
    CPlayer* player = MakePlayer(100, 100);
    CMobile* m = PlaceMobile(5, 400, 101, 101);
    // Each reference set here (the follow, the pointer, the circle, the gumps, the trade, the
    // corpse link and the worn item) must be gone once the mobile is released.
    player->following = TRUE;
    player->followedSerial = 5;
    view.pointerObject = m;
    auto* status = new tw::doubles::Listed<CGump>(m);
    struct StatusGump : CGump {
        BOOL IsStatusGump() override { return TRUE; }
    };
    auto* mobileStatus = new tw::doubles::Listed<StatusGump>(m);
    auto* trade = new tw::doubles::Listed<tw::doubles::TradeGump>();
    trade->tradeSerial = 0x01020304;
    m->tradeGump = trade;
    CClientSock connection;
    g_pGameSocket = &connection;
    CDynamicObj* corpse = PlaceItem(kItem | 9, CORPSE_OBJ, 101, 101);
    CObjectManager::AddLink(m, kItem | 9, 1);
    CDynamicObj* worn = NewDynamicObj(kItem | 2, 1, 0);
    worn->ToEquipped(m, 11);

    // Release tears the mobile down; nothing above is cleared by hand.
    m->Release();
    EXPECT_FALSE(player->following);
    EXPECT_EQ(view.pointerObject, nullptr);
    EXPECT_EQ(view.circleRemoved, std::vector<const void*>{m});
    EXPECT_EQ(status->owner, nullptr) << "a gump that showed it forgets it";
    EXPECT_EQ(tw::doubles::DeletedGumps(), 2) << "the status gump and the trade gump";
    const auto sent = SentPackets(connection);
    ASSERT_EQ(sent.size(), 1u) << "the trade is cancelled";
    EXPECT_EQ(std::vector<unsigned char>(sent[0].begin(), sent[0].begin() + 8),
              (std::vector<unsigned char>{0x6F, 0, 17, 1, 1, 2, 3, 4}));
    // The corpse loses its link but stays in the world, while the item the mobile wore goes with
    // it; only one mobile is left counted.
    EXPECT_FALSE(CObjectManager::IsLinked(kItem | 9, nullptr));
    EXPECT_EQ(CObjectManager::FindObject(kItem | 2), nullptr);
    EXPECT_EQ(CObjectManager::FindObject(kItem | 9), corpse);
    EXPECT_EQ(CObjectManager::mobileCount, 1);
    (void)mobileStatus;
    // The plain gump only lost its owner and was not deleted, so the test deletes it.
    delete status;
}
