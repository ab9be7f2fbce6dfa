// The player's walking against the loopback server: predicted steps and
// their walk requests on the wire, acknowledgements, rejections, resyncs,
// steps the server drives, the step check, playing the steps frame by frame
// and falls.  The server's answers enter through the walk code's entry
// points, as their message handlers call them.  Running by the pointer and
// the containers that walking closes are tested with the gump framework
// (gumps/world/WalkTest.cpp).
#include <string>
#include <vector>

#include "FrameBuf.h"
#include "WalkFixture.h"
#include "world/PathManager.h"

using namespace tw::test;

// The walk with the real client messages.
using WalkTest = WalkFixture<NetWorldTest>;

TEST_F(WalkTest, SequenceNumbersRunFrom1To255AndStartAt0AfterAPosition) {
    MoveManager::sequence = 254;
    for (int i = 0; i < 3; ++i) {
        MoveManager::RequestMove(3, 0, TRUE);
        MoveManager::HandleMoveAck(MoveManager::queue[MoveManager::queueCount - 1].sequence);
        PlayAll();
    }
    EXPECT_EQ(ReceivedUntilMarker(), (std::vector<Bytes>{Walk(2, 254), Walk(2, 255), Walk(2, 1)}));

    MoveManager::SetPlayerPosition(-1, -1, -1, -1);
    MoveManager::RequestMove(3, 0, TRUE);
    EXPECT_EQ(ReceivedUntilMarker(), (std::vector<Bytes>{Walk(2, 0)}));
}

TEST_F(WalkTest, AcknowledgedStepsMoveTheViewAndLeaveTheQueueOncePlayed) {
    MoveManager::RequestMove(3, 0, TRUE);
    MoveManager::RequestMove(3, 0, TRUE);
    ASSERT_EQ(ReceivedUntilMarker().size(), 2u);
    g_now += 120;
    MoveManager::HandleMoveAck(0);
    EXPECT_EQ(view.centerCalls.back(), "ShiftCenter 1 0 0");
    EXPECT_EQ(MoveManager::requestsInFlight, 1);
    EXPECT_EQ(MoveManager::roundTripMs, 60);
    EXPECT_EQ(MoveManager::queue[0].acknowledged, 1u);

    // Played and acknowledged, the first step goes; the second is played and
    // waits for its acknowledgement.
    PlayAll();
    EXPECT_EQ(player->locX, 102);
    EXPECT_EQ(MoveManager::queueCount, 1);
    EXPECT_EQ(MoveManager::animIndex, 1);
    MoveManager::HandleMoveAck(1);
    EXPECT_EQ(MoveManager::queueCount, 0);
    EXPECT_EQ(MoveManager::animIndex, 0);
    EXPECT_EQ(view.centerX, 102);

    EXPECT_EQ(MoveManager::roundTripMs, 90) << "(120 + 60) / 2";

    // A round trip of 60 s or more leaves the smoothed time alone.
    MoveManager::RequestMove(3, 0, TRUE);
    g_now += 60000;
    MoveManager::HandleMoveAck(2);
    EXPECT_EQ(MoveManager::roundTripMs, 90);
}

TEST_F(WalkTest, ARejectionPutsThePlayerBackAndEmptiesTheQueue) {
    for (int i = 0; i < 3; ++i) MoveManager::RequestMove(3, 0, TRUE);
    MoveManager::Update();
    MoveManager::SetPlayerPosition(1, 90, 91, 5);
    EXPECT_EQ(player->locX, 90);
    EXPECT_EQ(player->locY, 91);
    EXPECT_EQ(player->z, 5);
    EXPECT_TRUE(player->inList);
    EXPECT_EQ(player->slideX, 0);
    EXPECT_EQ(MoveManager::queueCount, 0);
    EXPECT_EQ(MoveManager::stepFrame, 0);
    EXPECT_EQ(MoveManager::requestsInFlight, 0);
    EXPECT_EQ(view.centerCalls.back(), "SetCenter 90 91 5 0");
    EXPECT_EQ(ReceivedUntilMarker().size(), 3u);

    player->direction = 0;  // facing north: a turn east needs no floor
    MoveManager::RequestMove(3, 0, TRUE);
    EXPECT_EQ(ReceivedUntilMarker(), (std::vector<Bytes>{Walk(2, 0)}));
}

TEST_F(WalkTest, AQueueOutOfStepAsksForAResyncOnceAndWaitsForThePosition) {
    MoveManager::RequestMove(3, 0, TRUE);
    MoveManager::RequestMove(3, 0, TRUE);
    MoveManager::HandleMoveAck(77);  // a sequence never sent
    MoveManager::HandleMoveAck(78);
    EXPECT_TRUE(MoveManager::resync);
    EXPECT_EQ(MoveManager::queueCount, 0);
    MoveManager::RequestMove(3, 0, TRUE);
    EXPECT_EQ(ReceivedUntilMarker(),
              (std::vector<Bytes>{Walk(2, 0), Walk(2, 1), Bytes{0x22, 0x00, 0x00}}))
        << "one resync message; no step while it is pending";

    // The player update clears the flags; then steps go again from 0.
    MoveManager::resyncSent = FALSE;
    MoveManager::SetPlayerPosition(-1, -1, -1, -1);
    MoveManager::RequestMove(3, 0, TRUE);
    MoveManager::RequestMove(3, 0, TRUE);
    // An acknowledgement out of order: the second entry was played first.
    PlayAll();
    MoveManager::HandleMoveAck(1);
    EXPECT_TRUE(MoveManager::resync);
    EXPECT_EQ(ReceivedUntilMarker(),
              (std::vector<Bytes>{Walk(2, 0), Walk(2, 1), Bytes{0x22, 0x00, 0x00}}));
}

TEST_F(WalkTest, TheServerDrivesAStepWithoutARequest) {
    MoveManager::requestsInFlight = 0;
    MoveManager::HandleServerMove(2);
    EXPECT_EQ(MoveManager::queueCount, 1);
    EXPECT_EQ(MoveManager::queue[0].acknowledged, 1u);
    EXPECT_EQ(MoveManager::requestsInFlight, 0) << "no request of ours was answered";
    EXPECT_EQ(MoveManager::sequence, 1u);
    EXPECT_EQ(view.centerCalls.back(), "ShiftCenter 1 0 0");
    EXPECT_TRUE(ReceivedUntilMarker().empty());

    // With a full queue the client is out of step first.
    for (int i = 0; i < 3; ++i) MoveManager::RequestMove(3, 0, TRUE);
    MoveManager::HandleServerMove(2);
    EXPECT_TRUE(MoveManager::resync);
    EXPECT_EQ(MoveManager::queueCount, 1);
    EXPECT_EQ(ReceivedUntilMarker(),
              (std::vector<Bytes>{Walk(2, 1), Walk(2, 2), Walk(2, 3), Bytes{0x22, 0x00, 0x00}}));
}

TEST_F(WalkTest, TheStepCheckTurnsBlockedDiagonalsAndAlwaysAllowsATurn) {
    // Walls: east of the player at (101, 100) only, and later south too.
    CObj* east = NewStaticObj(kWall);
    east->ToWorld(Coords(101, 100, 0));
    struct Case {
        int facing, request;  // request 1..8
        int wire;             // -1: nothing sent
    } cases[] = {
        {2, 3, -1},  // east into the wall, already facing east
        {0, 3, 2},   // a turn to the east, against the wall
        {3, 4, 4},   // south-east: the east side is blocked, south (d + 1) is free
        {1, 2, 0},   // north-east: north (d - 1) is free
        {4, 5, 4},   // south, free
    };
    for (const Case& c : cases) {
        MoveManager::ClearWalkQueue();
        player->direction = static_cast<M_BYTE>(c.facing);
        MoveManager::RequestMove(c.request, 0, TRUE);
        std::vector<Bytes> sent = ReceivedUntilMarker();
        if (c.wire < 0) {
            EXPECT_TRUE(sent.empty()) << c.facing << "/" << c.request;
        } else {
            ASSERT_EQ(sent.size(), 1u) << c.facing << "/" << c.request;
            EXPECT_EQ(sent[0][1], c.wire) << c.facing << "/" << c.request;
        }
    }

    // Only the diagonal cell blocked: of the two free sides, d + 1 wins.
    east->ToVoid();
    CObj* corner = NewStaticObj(kWall);
    corner->ToWorld(Coords(101, 101, 0));
    MoveManager::ClearWalkQueue();
    player->direction = 3;
    MoveManager::RequestMove(4, 0, TRUE);
    EXPECT_EQ(ReceivedUntilMarker(), (std::vector<Bytes>{Walk(4, 0)})) << "south, not east";
    corner->ToVoid();

    // A step east predicted from the unacknowledged steps before it: the
    // second one runs into the wall.
    NewStaticObj(kWall)->ToWorld(Coords(102, 100, 0));
    MoveManager::ClearWalkQueue();
    player->direction = 2;
    MoveManager::RequestMove(3, 0, TRUE);
    MoveManager::RequestMove(3, 0, TRUE);
    EXPECT_EQ(ReceivedUntilMarker(), (std::vector<Bytes>{Walk(2, 0)}));
}

// A step past the seam is checked at the place where the view keeps the
// cell it goes to (x -1 for the world's 5119, with whatever stands there);
// the separate area does not wrap.
TEST_F(WalkTest, StepsPastTheSeamAreCheckedWhereTheViewKeepsTheCell) {
    Land(-1, 100, 0);
    Land(5121, 100, 0);
    view.SetCenter(0, 100, 0, 0);
    player->direction = 6;
    MoveManager::RequestMove(7, 0, TRUE);  // west from x 0 to the world's 5119
    ASSERT_EQ(ReceivedUntilMarker(), (std::vector<Bytes>{Walk(6, 0)}));

    // Facing the way they go, blocked steps would send nothing.
    MoveManager::SetPlayerPosition(-1, -1, -1, -1);
    view.SetCenter(5120, 100, 0, 0);
    player->direction = 2;
    MoveManager::RequestMove(3, 0, TRUE);  // east from 5120: no wrapping, 5121
    MoveManager::SetPlayerPosition(-1, -1, -1, -1);
    view.SetCenter(5122, 100, 0, 0);
    player->direction = 6;
    MoveManager::RequestMove(7, 0, TRUE);  // west to 5121
    EXPECT_EQ(ReceivedUntilMarker(), (std::vector<Bytes>{Walk(2, 0), Walk(6, 0)}));
}

TEST_F(WalkTest, AStepIsPlayedOverItsFramesAndScrollsTheView) {
    player->CalcDrawZ();
    MoveManager::RequestMove(3, 0, TRUE);
    ASSERT_EQ(ReceivedUntilMarker().size(), 1u);
    struct Frame {
        int slide, locX;
    } frames[] = {{5, 100}, {11, 100}, {16, 100}, {0, 101}};  // walking: 4 frames a cell (the
                                                              // graphic manager's stand-in)
    for (const Frame& f : frames) {
        MoveManager::Update();
        EXPECT_EQ(player->slideX, f.slide);
        EXPECT_EQ(player->slideY, f.slide);
        EXPECT_EQ(player->locX, f.locX);
        EXPECT_TRUE(player->inList);
    }
    EXPECT_EQ(MoveManager::stepCounter, 4);
    EXPECT_EQ(MoveManager::animIndex, 1) << "played, not yet acknowledged";
    // A cell east is 22 pixels right and 22 down: the picture moves back.
    int scrolledX = 0, scrolledY = 0;
    for (auto [dx, dy] : view.viewScrolls) {
        scrolledX += dx;
        scrolledY += dy;
    }
    EXPECT_EQ(scrolledX, -22);
    EXPECT_EQ(scrolledY, -22);
    EXPECT_EQ(weather.scrolls.size(), view.viewScrolls.size());

    // An empty queue puts the player in its standing pose.
    MoveManager::HandleMoveAck(0);
    MoveManager::Update();
    EXPECT_TRUE(player->resting);
    EXPECT_EQ(MoveManager::stepCounter, 3);

    // A body that takes no frames a cell ends its step in the first frame.
    GraphicManager::animInfo[400][0] = 0;
    MoveManager::RequestMove(3, 0, TRUE);
    MoveManager::Update();
    EXPECT_EQ(player->locX, 102);
    EXPECT_EQ(player->slideX, 0);
    EXPECT_EQ(MoveManager::animIndex, 1);
}

TEST_F(WalkTest, WhileFollowingUnacknowledgedStepsWait) {
    MoveManager::RequestMove(3, 0, TRUE);
    MoveManager::following = TRUE;
    for (int i = 0; i < 6; ++i) MoveManager::Update();
    EXPECT_EQ(player->locX, 100);
    MoveManager::HandleMoveAck(0);
    PlayAll();
    EXPECT_EQ(player->locX, 101);
    EXPECT_EQ(MoveManager::queueCount, 0);
}

TEST_F(WalkTest, AFallOfMoreThan21HurtsAndTakesLonger) {
    struct Case {
        int from;
        bool ouch;
        int frames;  // 4 + 2 x (fall / 11)
    } cases[] = {{22, true, 8}, {21, false, 6}, {10, false, 4}};
    for (const Case& c : cases) {
        MoveManager::SetPlayerPosition(1, 100, 100, c.from);
        sound.played.clear();
        player->ClearOverheadText();
        player->direction = 2;
        MoveManager::RequestMove(3, 0, TRUE);
        ASSERT_EQ(MoveManager::queueCount, 1) << c.from;
        EXPECT_EQ(MoveManager::queue[0].falling, c.from > 10 ? 1 : 0) << c.from;
        int frames = 0;
        while (MoveManager::animIndex < MoveManager::queueCount && frames < 20) {
            MoveManager::Update();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.from;
        EXPECT_EQ(player->z, 0);
        const std::vector<std::string> shown = texts.TextsOf(player);
        EXPECT_EQ(!shown.empty() && shown[0] == "ouch!", c.ouch) << c.from;
        std::vector<int> falls;  // footsteps play beside them
        for (const auto& s : sound.played)
            if (s.ifEnabled) falls.push_back(s.id);
        ASSERT_EQ(falls.size(), c.ouch ? 1u : 0u) << c.from;
        if (c.ouch) {
            EXPECT_GE(falls[0], 340);
            EXPECT_LE(falls[0], 344);
        }
    }
    EXPECT_EQ(ReceivedUntilMarker().size(), 3u);
}

TEST_F(WalkTest, KeysAndThePointerEndFollowingAndWaitForPlayedSteps) {
    player->following = TRUE;
    MoveManager::WalkByKey(2, 0);
    EXPECT_FALSE(player->following);
    EXPECT_EQ(texts.TextsOf(player), std::vector<std::string>{"Stopped following."});
    MoveManager::WalkByKey(2, 0x40000000);  // repeated while a step is unplayed
    MoveManager::WalkByMouse(2, 0);
    MoveManager::WalkByMouse(-1, 0);
    PlayAll();
    MoveManager::WalkByKey(2, 0x40000000);
    MoveManager::WalkByKey(2, 0);  // a fresh key goes at once
    MoveManager::WalkByMouse(2, 0);
    EXPECT_EQ(ReceivedUntilMarker(), (std::vector<Bytes>{Walk(2, 0), Walk(2, 1), Walk(2, 2)}));
}

TEST_F(WalkTest, WalkKeysAreTakenInSlotOrderAndAFullSetDropsMore) {
    for (M_DWORD k = 1; k <= 11; ++k) player->AddWalkKey(k);
    player->SetWalkKey(99, 10);  // no such slot
    player->SetWalkKey(42, 3);
    const M_DWORD expected[11] = {1, 2, 3, 42, 5, 6, 7, 8, 9, 10, 0};
    for (M_DWORD e : expected) EXPECT_EQ(player->TakeWalkKey(), e);
    player->AddWalkKey(7);
    EXPECT_EQ(player->TakeWalkKey(), 7u);
}

TEST_F(WalkTest, OnlyEveryNineteenthPathRequestIsCarriedOut) {
    for (int i = 0; i < 18; ++i) MoveManager::PathfindTo(103, 100, 0);
    EXPECT_FALSE(g_pathWalk.active);
    EXPECT_TRUE(texts.TextsOf(player).empty());
    MoveManager::PathfindTo(103, 100, 0);
    ASSERT_TRUE(g_pathWalk.active);
    ASSERT_NE(g_pathWalk.node, nullptr);
    EXPECT_EQ(g_pathWalk.node->x, 102) << "one cell short will do";
    EXPECT_EQ(g_pathWalk.facing, 2);
    EXPECT_EQ(texts.TextsOf(player),
              (std::vector<std::string>{"Pathfinding to 103, 100, 0.", "103 100 0"}));
    PathManager::FreeNodes();

    for (int i = 0; i < 19; ++i) MoveManager::PathfindTo(300, 300, 0);
    EXPECT_FALSE(g_pathWalk.active) << "nothing leads there";
}
