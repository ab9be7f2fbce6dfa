// The player's turn towards its fight target, sent as a walk request on the
// game connection.
#include "Clock.h"
#include "net/ClientSock.h"
#include "shared/base/net/NetWorldFixture.h"
#include "shared/base/world/MobileFixture.h"
#include "world/MoveManager.h"

using namespace tw::test;

// The world model with the real client messages.
using MobileTest = MobileFixture<NetWorldTest>;

// A turn needs three things in order: the fight target set while resting, enough seconds since the
// last walk request, and no request in flight; only then does one 0x02 go out.
TEST_F(MobileTest, ThePlayerFacesItsFightTargetWhenTheWalkIsIdle) {
    CPlayer* player = MakePlayer(100, 100);
    PlaceMobile(5, 400, 103, 98);
    CClientSock socket;
    g_pGameSocket = &socket;
    player->fightTargetSerial = 5;
    player->resting = TRUE;
    player->bit6State = 1;
    g_wallTime = 10;
    // Three seconds before the wall time of 10, which the first frame finds too recent.
    MoveManager::lastRequestTime = 7;
    Frame(100);
    EXPECT_TRUE(SentPackets(socket).empty()) << "only 3 seconds since the last request";
    g_wallTime = 11;
    // At 11 the gap is 4 seconds and the time check passes, so only this request in flight holds
    // the turn back.
    MoveManager::requestsInFlight = 1;
    Frame(150);
    EXPECT_TRUE(SentPackets(socket).empty()) << "a request is in flight";
    MoveManager::requestsInFlight = 0;
    Frame(200);
    ASSERT_EQ(SentPackets(socket).size(), 1u);
    // The target at (103, 98) lies 3 east and 2 north of (100, 100), which gives direction 1.
    EXPECT_EQ(SentPackets(socket)[0], (std::vector<unsigned char>{0x02, 1, 0, 0, 0, 0, 0}))
        << "a turn to the north-east";
    // The socket is a local, so the global must not point at it past this block.
    g_pGameSocket = nullptr;

    // Directions run clockwise from north (0) to north-west (7); a slant off an axis, as (2, -1)
    // or (-1, 4), already counts as a diagonal, and the same cell gives 7.
    struct Case {
        int dx, dy, d;
    } cases[] = {{0, -3, 0}, {2, -1, 1}, {5, 0, 2},   {1, 1, 3}, {0, 2, 4},
                 {-1, 4, 5}, {-2, 0, 6}, {-1, -1, 7}, {0, 0, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(DirectionTowards(0, 0, c.dx, c.dy), c.d) << c.dx << "," << c.dy;
}
