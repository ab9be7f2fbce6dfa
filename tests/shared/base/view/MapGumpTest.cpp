// The play-area gump over the sample world, with a loopback server reading
// what the real connection sends and the clock driven by the test: single
// and double clicks on items, creatures and land in peace and war mode,
// answers to a target cursor, the questions before harmful acts, the drag
// off a creature or an item, walking with the right button and a double
// right click that walks round the house's wall along a found path.  A
// click on a creature's speech and the questions' real gumps and answers are
// tested with the platform and the program's services
// (ar_unix/base/view/MapGumpTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Clock.h"
#include "MapGumpFixture.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToApp.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/TargetState.h"
#include "net/WorldMessageEvents.h"
#include "net/WorldMessageState.h"
#include "resources/GraphicManager.h"
#include "support/LoopbackServer.h"
#include "support/ServerMessage.h"
#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/DataFile.h"
#include "support/doubles/RecordingGumps.h"
#include "view/DrawManager.h"
#include "view/MapGump.h"
#include "view/PlayAreaState.h"
#include "view/ViewApp.h"
#include "view/WorldView.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"
#include "world/PathManager.h"
#include "world/Player.h"

namespace {

namespace sample = tw::datafiles::sample;
using tw::test::Bytes;

// The view's own services; recording doubles above it.
class MapGumpTest : public MapGumpFixture {};

TEST_F(MapGumpTest, ClicksLookUseAndAttackInPeaceAndWarMode) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    const MapPoint crate = PointOn(kMapCrate), creature = PointOn(kMapCreature);
    const MapPoint player = PointOn(pPlayerObject);
    const MapPoint land = PointOnCell(pPlayerObject->locX, pPlayerObject->locY + 3);
    ASSERT_GE(crate.x, 0);
    ASSERT_GE(creature.x, 0);
    ASSERT_GE(player.x, 0);
    ASSERT_GE(land.x, 0);

    struct Case {
        const char* name;
        MapPoint at;
        bool war;
        int innocent;  // 1: the creature's notoriety is innocent
        bool askFirst;
        bool doubleClick;
        std::vector<Bytes> sent;
        size_t questions;
    };
    const Bytes useCrate = WithSerial(0x06, kMapCrate);
    const std::vector<Case> cases = {
        {"a click on an item looks at it",
         crate,
         false,
         0,
         true,
         false,
         {WithSerial(0x09, kMapCrate)},
         0},
        {"a click on a creature looks at it, war or not",
         creature,
         true,
         0,
         true,
         false,
         {WithSerial(0x09, kMapCreature)},
         0},
        {"a click on land sends nothing", land, false, 0, true, false, {}, 0},
        {"a double click on an item uses it", crate, false, 0, true, true, {useCrate}, 0},
        {"a double click on an item in war uses it too", crate, true, 0, true, true, {useCrate}, 0},
        {"a double click on a creature in peace uses it",
         creature,
         false,
         0,
         true,
         true,
         {WithSerial(0x06, kMapCreature)},
         0},
        {"a double click on oneself uses oneself",
         player,
         false,
         0,
         true,
         true,
         {WithSerial(0x06, 1)},
         0},
        {"a double click on a creature in war attacks it",
         creature,
         true,
         0,
         true,
         true,
         {WithSerial(0x05, kMapCreature)},
         0},
        {"an innocent is asked about before an attack", creature, true, 1, true, true, {}, 1},
        {"without the question an innocent is attacked",
         creature,
         true,
         1,
         false,
         true,
         {WithSerial(0x05, kMapCreature)},
         0},
        {"a double click on land sends nothing", land, false, 0, true, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pPlayerObject->warMode = c.war;
        static_cast<CMobile*>(CObjectManager::FindObject(kMapCreature))->stateValue = c.innocent;
        NotorietyQuery = c.askFirst;
        session.questions.clear();
        const MapPoint at = c.at;
        Press(at, 1000);
        Release(at, 50);
        if (c.doubleClick) {
            Press(at, 50);
            Release(at, 50);
        }
        Tick(300);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(session.questions.size(), c.questions);
    }
}

// A double click uses the object under its first press, that object
// itself: a crate the server deleted between the presses and sent again
// under its serial elsewhere is not used; what lies under the pointer then
// (the land) is.
TEST_F(MapGumpTest, ADoubleClickUsesTheObjectItFirstPressedOnOnly) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    const MapPoint crate = PointOn(kMapCrate);
    ASSERT_GE(crate.x, 0);
    Press(crate, 1000);
    Release(crate, 50);
    CObjectManager::FindObject(kMapCrate)->Release();
    CObjectManager::HandleMove(kMapCrate, sample::kCrate, 0, 1, pPlayerObject->locX + 6,
                               pPlayerObject->locY - 6, pPlayerObject->z, 0, 0, 0);
    Press(crate, 50);
    Release(crate, 50);
    Tick(300);
    EXPECT_EQ(Sent(), std::vector<Bytes>{});
}

TEST_F(MapGumpTest, TwoClicksFarApartAreTwoLooksEachAfterTheDoubleClickTime) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    const MapPoint creature = PointOn(kMapCreature);
    ASSERT_GE(creature.x, 0);
    Press(creature);
    Release(creature, 50);
    Tick(150);  // 200 ms after the press: still waiting for a second click
    EXPECT_EQ(Sent(), std::vector<Bytes>{});
    Tick(60);
    EXPECT_EQ(Sent(), std::vector<Bytes>{WithSerial(0x09, kMapCreature)});
    Press(creature, 40);
    Release(creature, 50);
    Tick(260);
    EXPECT_EQ(Sent(), std::vector<Bytes>{WithSerial(0x09, kMapCreature)});
}

TEST_F(MapGumpTest, ATargetIsAnsweredAtTheReleaseAndAHarmfulOneOnAnInnocentAsksFirst) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    const MapPoint creature = PointOn(kMapCreature);
    const MapPoint land = PointOnCell(pPlayerObject->locX, pPlayerObject->locY + 3);
    ASSERT_GE(land.x, 0);
    CMobile* mobile = static_cast<CMobile*>(CObjectManager::FindObject(kMapCreature));
    NotorietyQuery = TRUE;
    tw::doubles::RecordingGumpHooks hooks;  // in the world: the target cursor shows
    hooks.inWorld = TRUE;

    // The cursor shows the target cursor; the pick goes at the release.
    session.targeting = TRUE;
    map->HandleMouseMove(creature.x, creature.y);
    EXPECT_EQ(MouseManager::GetCursorType(), 19);
    EXPECT_EQ(g_onMobileSerial, kMapCreature);
    Press(creature);
    Release(creature, 30);
    ASSERT_EQ(session.answers.size(), 1u);
    EXPECT_EQ(session.answers[0], mobile);

    // An object target skips land; a location target takes it.
    for (int kind : {0, 1}) {
        session.targeting = TRUE;
        session.kind = kind;
        Press(land, 1000);
        Release(land, 30);
        ASSERT_EQ(session.answers.size(), kind ? 3u : 2u);
        CDrawItem* picked = session.answers.back();
        EXPECT_EQ(picked && picked->IsTerrain(), kind == 1);
    }

    // Harmful on an innocent: the target ends unanswered and a question
    // comes up; helpful on one is answered.
    mobile->stateValue = 1;
    for (M_BYTE harm : {1, 2}) {
        g_targetCursorFlag = harm;
        session.targeting = TRUE;
        Press(creature, 1000);
        Release(creature, 30);
    }
    EXPECT_EQ(session.ended, 1);
    EXPECT_EQ(session.questions, std::vector<std::string>{"target 256"});
    EXPECT_EQ(session.answers.size(), 4u);
    g_targetCursorFlag = 0;
    EXPECT_EQ(Sent(), std::vector<Bytes>{});
}

TEST_F(MapGumpTest, HoldingTheButtonPullsAStatusGumpOrPicksAnItemUp) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    StatusGumps statusGumps;
    const MapPoint creature = PointOn(kMapCreature), crate = PointOn(kMapCrate);

    // Held 250 ms on a creature: its status gump follows the pointer.
    Press(creature);
    Tick(260);
    ASSERT_EQ(statusGumps.made.size(), 1u);
    EXPECT_EQ(MouseManager::GetCapture(), statusGumps.made[0]);
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0x34, 0xED, 0xED, 0xED, 0xED, 4, 0, 0, 1, 0}));
    Release(creature, 30);  // no click follows the drag
    EXPECT_EQ(Sent(), std::vector<Bytes>{});
    delete statusGumps.made[0];

    // Moving 4 pixels keeps the click pending; 5 picks the crate up.
    Press(crate, 1000);
    map->HandleMouseDrag(crate.x + 4, crate.y);
    EXPECT_EQ(Sent(), std::vector<Bytes>{});
    map->HandleMouseDrag(crate.x, crate.y + 5);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0x07, 0x40, 0, 0, 0x10, 0, 1}));
    Release(crate, 30);
    Tick(300);
    EXPECT_EQ(Sent(), std::vector<Bytes>{});
}

TEST_F(MapGumpTest, ADragOffWhatCannotBeTakenClicksNothingOnItsRelease) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    const MapPoint crate = PointOn(kMapCrate);
    ASSERT_GE(crate.x, 0);
    // A crate fixed in place.
    CDynamicObj* fixed = CObjectManager::FindObject(kMapCrate);
    fixed->statusFlags &= static_cast<M_BYTE>(~0x20);
    CObjectManager::itemTiles[fixed->TileIndex()].fieldA = 255;
    // Moved 5 pixels, and held still past the double-click time.
    Press(crate, 1000);
    map->HandleMouseDrag(crate.x, crate.y + 5);
    Release(crate, 30);
    Tick(300);
    EXPECT_EQ(Sent(), std::vector<Bytes>{});
    Press(crate, 1000);
    Tick(260);
    Release(crate, 30);
    Tick(300);
    EXPECT_EQ(Sent(), std::vector<Bytes>{});
}

TEST_F(MapGumpTest, ACreaturesStatusGumpIsPulledOnceAndThenFoundEvenWhileItSpeaks) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    StatusGumps statusGumps;
    const MapPoint creature = PointOn(kMapCreature);
    CObj* mobile = CObjectManager::FindObject(kMapCreature);
    const Bytes request{0x34, 0xED, 0xED, 0xED, 0xED, 4, 0, 0, 1, 0};
    // Held 250 ms on the creature; what holds the pointer then.
    auto pull = [&](M_DWORD wait) {
        MouseManager::SetCapture(nullptr);
        Press(creature, wait);
        Tick(260);
        CGump* held = MouseManager::GetCapture();
        Release(creature, 30);
        return held;
    };
    CGump* status = pull(0);
    ASSERT_EQ(statusGumps.made.size(), 1u);
    EXPECT_EQ(status, statusGumps.made[0]);
    EXPECT_EQ(Sent(), std::vector<Bytes>{request});

    // Its speech: a gump the creature owns too, in front of the status gump.
    auto* speech = new CGump(0, 0, nullptr, mobile, 1, 10, 10);
    speech->PutInGump(nullptr);
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        EXPECT_EQ(pull(1000), status) << "the open one is pulled again";
        EXPECT_EQ(statusGumps.made.size(), 1u) << "no second status gump";
        EXPECT_EQ(Sent(), std::vector<Bytes>{request});
    }
    EXPECT_TRUE(CGumpManager::IsGumpOpen(speech));
    delete speech;
    delete status;
}

TEST_F(MapGumpTest, TheRightButtonWalksTowardsThePointer) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    // The pointer right of the play window's centre: the mouse manager's
    // direction 2.
    MouseManager::SetPos(g_viewX + 600, g_viewY + GraphicManager::getGameplayWindowCenterY());
    map->HandleRButtonDown(600, 240);
    Tick(50);
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x02);
    EXPECT_EQ(sent[0][1] & 7, 2);
    map->HandleRButtonUp(600, 240);
    EXPECT_EQ(Sent(), std::vector<Bytes>{}) << "the press already walked";
}

TEST_F(MapGumpTest, ADoubleRightClickWalksRoundTheHouseWall) {
    // Inside the house; the goal lies north of its north wall, so the path
    // leaves by the south door.
    StartAt(35, 35);
    const MapPoint goal = PointOnCell(35, 31);
    ASSERT_GE(goal.x, 0);

    AllowPathfind = FALSE;
    for (int i = 0; i < 2; ++i) {
        map->HandleRButtonDown(goal.x, goal.y);
        map->HandleRButtonUp(goal.x, goal.y);
    }
    EXPECT_FALSE(g_pathWalk.active) << "path finding is switched off";

    AllowPathfind = TRUE;
    g_mapNow += 1000;
    for (int i = 0; i < 2; ++i) {
        map->HandleRButtonDown(goal.x, goal.y);
        map->HandleRButtonUp(goal.x, goal.y);
    }
    ASSERT_TRUE(g_pathWalk.active);
    // The cell clicked itself is the goal, and the player says so.
    EXPECT_EQ(g_pathWalk.node->x, 35);
    EXPECT_EQ(g_pathWalk.node->y, 31);
    ASSERT_NE(pPlayerObject->textGumps, nullptr);
    EXPECT_STREQ(pPlayerObject->textGumps->GetText(), "Pathfinding!");
    bool byTheDoor = false, throughTheWall = false;
    const PathNode* last = nullptr;
    for (const PathNode* n = g_pathWalk.node; n; n = n->parent) {
        byTheDoor |= n->x == 36 && n->y >= 39;
        if (last && n->x >= 33 && n->x <= 39 &&
            ((n->y == 33 && last->y == 32) || (n->y == 32 && last->y == 33)))
            throughTheWall = true;
        last = n;
    }
    EXPECT_TRUE(byTheDoor);
    EXPECT_FALSE(throughTheWall);
    EXPECT_EQ(last->x, 35);
    EXPECT_EQ(last->y, 35);

    // The walker asks for its first step the next frame, no more than three
    // unanswered at once.
    Sent();
    for (int i = 0; i < 5; ++i) FollowPathStep();
    const std::vector<Bytes> steps = Sent();
    EXPECT_GE(steps.size(), 1u);
    EXPECT_LE(steps.size(), 3u);
    for (const Bytes& step : steps) EXPECT_EQ(step[0], 0x02);
}

TEST_F(MapGumpTest, ADoubleClickOnACorpseOpensEveryCorpseStackedThere) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    const M_DWORD corpses[] = {0x40000300, 0x40000301};
    for (M_DWORD serial : corpses)
        CObjectManager::HandleMove(serial, CORPSE_OBJ, 0, sample::kMaleBody,
                                   pPlayerObject->locX + 1, pPlayerObject->locY + 2,
                                   pPlayerObject->z, 1, 0, 0);
    // Lying figures are wide: they are filed in a cell moved along their
    // screen row.
    auto* top = static_cast<CContainerObj*>(CObjectManager::FindObject(corpses[1]));
    ASSERT_GT(top->cellShift, 0);
    Sent();
    map->UseObject(top);
    const std::vector<Bytes> sent = Sent();
    EXPECT_EQ(sent.size(), 2u);
    for (M_DWORD serial : corpses)
        EXPECT_EQ(std::count(sent.begin(), sent.end(), WithSerial(0x06, serial)), 1) << serial;
}

TEST_F(MapGumpTest, AWalkAlongCellsThatAreNotNeighboursEndsAndFreesThePath) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    // A "path" of two cells three apart.
    PathNode* goal =
        PathManager::FindPath(30, 31, pPlayerObject->z, 33, 31, pPlayerObject->z, 500, 0);
    ASSERT_NE(goal, nullptr);
    while (goal->parent && goal->parent->parent) goal->parent = goal->parent->parent;
    goal->x = goal->parent->x + 3;
    g_pathWalk.node = goal;
    g_pathWalk.facing = 2;
    g_pathWalk.active = TRUE;
    playarea::ForgetRoute();
    FollowPathStep();
    EXPECT_FALSE(g_pathWalk.active);
    EXPECT_EQ(g_pathWalk.node, nullptr);
    EXPECT_EQ(PathManager::LiveNodes(), 0);
    EXPECT_EQ(Sent(), std::vector<Bytes>{});
}

TEST_F(MapGumpTest, WithoutAPlayerThePointerIsIgnored) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    const MapPoint crate = PointOn(kMapCrate);
    CPlayer* player = pPlayerObject;
    pPlayerObject = nullptr;
    map->HandleMouseMove(crate.x, crate.y);
    Press(crate);
    map->HandleMouseDrag(crate.x + 20, crate.y);
    Release(crate, 30);
    Tick(300);
    map->HandleRButtonDown(crate.x, crate.y);
    Tick(50);
    map->HandleRButtonUp(crate.x, crate.y);
    pPlayerObject = player;
    EXPECT_EQ(g_onObjSerial, 0u);
    EXPECT_EQ(Sent(), std::vector<Bytes>{});
}

TEST_F(MapGumpTest, TheHighlightIsKeptBySerialAndGoesWithTheObject) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    const MapPoint crate = PointOn(kMapCrate);
    map->HandleMouseMove(crate.x, crate.y);
    EXPECT_EQ(g_onObjSerial, kMapCrate);
    EXPECT_EQ(g_onMobileSerial, 0u) << "creatures are marked only at war or when targeting";
    CObjectManager::FindObject(kMapCrate)->Release();
    EXPECT_EQ(g_onObjSerial, 0u);
    Paint();  // nothing draws a freed crate
    map->HandleMouseMoveAway();
}

// A ramp north of the world's seam: from the grass at row 0 the world's rows
// 4095, 4094 and 4093 rise by 4 each to a plateau at z 12 (rows 4088..4092),
// x 24..36.  Seen from row 1 it stands past the seam, at rows -1 and less.
class MapGumpSeamTest : public MapGumpTest {
protected:
    sample::SampleWorld MakeWorld() override {
        sample::SampleWorld world = sample::MakeSampleWorld();
        for (int x = 24; x <= 36; ++x)
            for (int y = 4088; y <= 4095; ++y)
                world.map.setCell(x, y, sample::kHill,
                                  static_cast<std::int8_t>(std::min(12, 4 * (4096 - y))));
        return world;
    }
    static constexpr int kPlateauZ = 12;
};

// Path finding past the seam reads the land where it stands: a double right
// click on the plateau finds the way up the ramp, and so does the server's
// request to walk there, which names the world's place.
TEST_F(MapGumpSeamTest, APathPastTheSeamClimbsTheLandThere) {
    StartAt(30, 1);
    const MapPoint goal = PointOnCell(30, -5);
    ASSERT_GE(goal.x, 0);
    AllowPathfind = TRUE;
    for (int i = 0; i < 2; ++i) {
        map->HandleRButtonDown(goal.x, goal.y);
        map->HandleRButtonUp(goal.x, goal.y);
    }
    ASSERT_TRUE(g_pathWalk.active) << "the plateau past the seam was out of reach";
    EXPECT_EQ(g_pathWalk.node->y, -5);
    EXPECT_EQ(g_pathWalk.node->z, kPlateauZ);
    Sent();
    for (int i = 0; i < 3; ++i) FollowPathStep();
    const std::vector<Bytes> steps = Sent();
    ASSERT_GE(steps.size(), 1u);
    for (const Bytes& step : steps) {
        EXPECT_EQ(step[0], 0x02);
        EXPECT_EQ(step[1] & 7, 0) << "north, across the seam";
    }

    // The server's 0x38 names the world's place; the walk is sought on the
    // player's side of the seam.
    MoveManager::SetPlayerPosition(-1, -1, -1, -1);
    PathManager::FreeNodes();
    g_pathWalk.active = FALSE;
    g_pathWalk.node = nullptr;
    RegisterWorldHandlers();
    MoveManager::pathfindCountdown = 1;
    const std::vector<M_BYTE> walkThere = tw::test::Msg(0x38).u16(30).u16(4091).u16(kPlateauZ);
    PacketManager::Dispatch(PacketIn(walkThere.data(), walkThere.size()));
    ASSERT_TRUE(g_pathWalk.active);
    EXPECT_NEAR(g_pathWalk.node->x, 30, 1) << "a cell beside the goal will do";
    EXPECT_NEAR(g_pathWalk.node->y, -5, 1);
}

// A creature standing past the seam blocks the step into its cell as it
// would anywhere: facing it, the player sends nothing.
TEST_F(MapGumpSeamTest, ACreaturePastTheSeamBlocksTheStepIntoItsCell) {
    StartAt(30, 0);
    CPlayer* player = pPlayerObject;
    player->vitalMaximum[2] = 100;  // tired enough that creatures block
    player->vitalCurrent[2] = 50;
    player->direction = 0;
    CObjectManager::HandleMove(0x300, sample::kCreatureBody, 0, 0, 30, 4095, 2, 4, 0, 0);
    ASSERT_EQ(CObjectManager::FindObject(0x300)->locY, -1);
    Sent();
    MoveManager::RequestMove(1, 0, TRUE);  // north
    EXPECT_EQ(Sent(), std::vector<Bytes>{});

    CObjectManager::FindObject(0x300)->Release();
    MoveManager::RequestMove(1, 0, TRUE);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << "the cell is free without it";
    EXPECT_EQ(MoveManager::queue[0].z, 2) << "the ramp's foot, past the seam";
}

}  // namespace
