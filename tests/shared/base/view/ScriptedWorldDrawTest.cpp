// A world the loopback game server describes, message by message, over the
// real connection and handlers, and then drawn: what the messages left in
// the world model is what the play area shows.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "config/Config.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "support/LoopbackServer.h"
#include "support/ServerMessage.h"
#include "view/MapManager.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

namespace sample = tw::datafiles::sample;
using tw::test::LoginConfirm;
using tw::test::MobileIncoming;
using tw::test::Msg;

// Each message the packet manager dispatches bumps this count through the observer installed in
// SetUp, which also zeroes it; Step waits on it to know the server's message was handled before
// sending the next.
size_t g_dispatched = 0;
void Count(const PacketIn&) {
    ++g_dispatched;
}

// Mobile serials are small, while item serials (crate, corpse, worn clothes) carry 0x40000000.
// Each dressed mobile takes three serials from kWorn plus its own offset (0, 0x10, 0x20), and the
// corpse's shirt uses 0x31, so no two items share a serial.
constexpr M_DWORD kPlayer = 0x1234;
constexpr M_DWORD kGuard = 0x50;
constexpr M_DWORD kTraveller = 0x51;
constexpr M_DWORD kBeast = 0x52;
constexpr M_DWORD kFallen = 0x53;
constexpr M_DWORD kCrate = 0x40000060;
constexpr M_DWORD kCorpse = 0x40000061;
constexpr M_DWORD kWorn = 0x40000100;

class ScriptedWorldDraw : public tw::test::ViewTest {
protected:
    // The world, back buffer, handlers and player object all exist before the socket connects. Any
    // failed ASSERT here ends the test before its body runs.
    void SetUp() override {
        ViewTest::SetUp();
        StartSampleWorld();
        UseBackBuffer(640, 480, 640, 480, true);
        ShowTips = FALSE;
        ShowIncomingNames = FALSE;
        worldmsg::reset();
        RegisterWorldHandlers();
        pPlayerObject = new CPlayer(0);

        g_dispatched = 0;
        PacketManager::SetDispatchObserverForTests(Count);
        ReplaceGameSocket(new CClientSock);
        ASSERT_TRUE(g_pGameSocket->Connect(tw::test::LoopbackServer::kAddress, server.port()));
        ASSERT_TRUE(server.WaitForConnections(1));
        // The client sends a seed first; only after the server has read it do both sides leave the
        // login stream for game mode.
        M_DWORD seed = 0;
        ASSERT_TRUE(server.ReadSeed(&seed));
        g_pGameSocket->SetLoginStreamOff(TRUE);
        g_pGameSocket->SetGameMode(TRUE);
        server.SetGameMode(true);
    }

    void TearDown() override {
        ReplaceGameSocket(nullptr);
        PacketManager::reset();
        worldmsg::reset();
        ViewTest::TearDown();
    }

    // want is taken before sending, so a dispatch that lands at once is still awaited. For
    // example, after 3 dispatches want is 4, and the poll waits for the fourth.
    void Step(const std::vector<M_BYTE>& message) {
        const size_t want = g_dispatched + 1;
        ASSERT_TRUE(server.SendMessage(message));
        ASSERT_TRUE(tw::test::PollUntil([&] { return g_dispatched >= want; }));
    }

    // 0x78: a mobile coming into view dressed in hair, a shirt and pants.
    void DressedMobileEnters(M_DWORD serial, int body, int dx, int dy, int direction, int hue,
                             int shirtHue, M_DWORD firstWorn) {
        // Each worn item is a serial, a graphic and a layer. Only the shirt's graphic has 0x8000
        // set, and only it is followed by a hue. A zero serial ends the list.
        Step(Msg(0x78)
                 .u32(serial)
                 .u16(body)
                 .u16(sample::kByTheFire.x + dx)
                 .u16(sample::kByTheFire.y + dy)
                 .u8(z())
                 .u8(direction)
                 .u16(hue)
                 .u8(0)
                 .u8(1)
                 .u32(firstWorn)
                 .u16(sample::kHair)
                 .u8(11)
                 .u32(firstWorn + 1)
                 .u16(sample::kShirt | 0x8000)
                 .u8(5)
                 .u16(shirtHue)
                 .u32(firstWorn + 2)
                 .u16(sample::kPants)
                 .u8(4)
                 .u32(0));
    }

    // The player's current height, valid once SetUp has made pPlayerObject; every entering mobile
    // and item stands at it.
    int z() const { return pPlayerObject->z; }

    tw::test::LoopbackServer server;
};

TEST_F(ScriptedWorldDraw, TheWorldTheServerDescribesIsDrawn) {
    // The player enters by the campfire; the ground's height there is the
    // player's.
    signed char corners[4];
    // The first corner's height becomes the player's z, so the player stands on the ground by the
    // fire.
    MapManager::GetLandCornerZ(sample::kByTheFire.x, sample::kByTheFire.y, corners);
    Step(LoginConfirm(kPlayer, sample::kMaleBody, sample::kByTheFire.x, sample::kByTheFire.y,
                      static_cast<M_WORD>(corners[0]), 2));
    // The login confirm binds the player serial to the object made in SetUp rather than creating a
    // new mobile.
    ASSERT_EQ(CObjectManager::FindObject(kPlayer), pPlayerObject);
    // The player's position follows, and with it the view's offset.
    Step(Msg(0x20)
             .u32(kPlayer)
             .u16(sample::kMaleBody)
             .u8(0)
             .u16(0)
             .u8(0)
             .u16(sample::kByTheFire.x)
             .u16(sample::kByTheFire.y)
             .u16(0)
             .u8(2)
             .u8(static_cast<M_BYTE>(corners[0])));
    // The player is dressed by the same 0x78 message that dresses the others, sent with its own
    // serial.
    DressedMobileEnters(kPlayer, sample::kMaleBody, 0, 0, 2, 0, 38, kWorn);

    // Others come into view; one walks closer.
    DressedMobileEnters(kGuard, sample::kMaleBody, -3, -2, 3, 2186, 0, kWorn + 0x10);
    // The traveller enters at (+2, -3); the 0x77 below moves it to (+2, -2) facing 4.
    DressedMobileEnters(kTraveller, sample::kFemaleBody, 2, -3, 5, 2176, 2250, kWorn + 0x20);
    Step(MobileIncoming({.serial = kBeast,
                         .body = sample::kCreatureBody,
                         .x = sample::kByTheFire.x - 4,
                         .y = sample::kByTheFire.y + 3,
                         .z = static_cast<M_BYTE>(z()),
                         .direction = 1,
                         .hue = 2250,
                         .notoriety = 1}));
    Step(Msg(0x77)
             .u32(kTraveller)
             .u16(sample::kFemaleBody)
             .u16(sample::kByTheFire.x + 2)
             .u16(sample::kByTheFire.y - 2)
             .u8(z())
             .u8(4)
             .u16(2176)
             .u8(0)
             .u8(1));

    // A crate is put down, and a man dies out of sight: his corpse, in his
    // shirt, lies near the guard.
    Step(Msg(0x1A)
             .u32(kCrate)
             .u16(sample::kCrate)
             .u16(sample::kByTheFire.x + 3)
             .u16(sample::kByTheFire.y + 1)
             .u8(z()));
    // kFallen never entered the view, so only its corpse appears.
    Step(Msg(0xAF).u32(kFallen).u32(kCorpse).u32(0));
    // With bit 31 set on the serial, an extra word, here the fallen man's body, follows the corpse
    // art.
    Step(Msg(0x1A)
             .u32(kCorpse | 0x80000000)
             .u16(CORPSE_OBJ)
             .u16(sample::kMaleBody)
             .u16(sample::kByTheFire.x + 1)
             .u16(sample::kByTheFire.y + 3)
             .u8(z()));
    Msg shirt(0x25);
    // 0x25 puts the shirt, hue 38, inside the corpse container; 0x89 then names it as the corpse's
    // layer-5 item.
    shirt.u32(kWorn + 0x31).u16(sample::kShirt).u8(0).u16(1).u16(0).u16(0).u32(kCorpse).u16(38);
    Step(shirt);
    Step(Msg(0x89).u32(kCorpse).u8(5).u32(kWorn + 0x31).u8(0));

    // The model is checked before painting, so a missing object fails here rather than only as a
    // picture mismatch.
    EXPECT_NE(CObjectManager::FindObject(kGuard), nullptr);
    ASSERT_NE(CObjectManager::FindObject(kCorpse), nullptr);
    EXPECT_TRUE(CObjectManager::FindObject(kCorpse)->IsCorpse());
    EXPECT_NE(CObjectManager::FindObject(kBeast), nullptr);
    Paint();
    EXPECT_TRUE(tw::test::MatchesGolden(PlayArea(), "shared/base/view/golden/scripted_world.png"));
}

}  // namespace
