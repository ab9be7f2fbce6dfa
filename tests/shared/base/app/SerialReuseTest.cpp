// What the client keeps by a serial while the server deletes the object
// (0x1D) and sends another under the same serial, every message through
// the real handlers, over the sample world with the program's services and
// a loopback server reading what the connection sends.  The places that
// name their object to the server by its serial act on the object that
// carries it now; the held item's record that the arm and disarm macro
// fills says where the weapon was taken from, as the mouse's pick-up does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "AppViewFixture.h"
#include "Clock.h"
#include "app/App.h"
#include "app/Macros.h"
#include "gumps/Sequence.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "shared/base/view/ViewTestSupport.h"
#include "support/LoopbackServer.h"
#include "support/ServerMessage.h"
#include "view/DrawManager.h"
#include "world/Mobile.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

namespace sample = tw::datafiles::sample;
using tw::test::Bytes;

constexpr M_DWORD kReusePack = 0x40000100;    // worn on layer 21
constexpr M_DWORD kReuseBag = 0x40000110;     // on the ground beside the player
constexpr M_DWORD kReuseGem = 0x40000111;     // in the bag
constexpr M_DWORD kReuseWeapon = 0x40000120;  // in the left hand (layer 2)
constexpr M_DWORD kReuseCrate = 0x40000130;
constexpr M_DWORD kReuseCreature = 0x00000140;
constexpr M_BYTE kReuseMarker = 0x5B;

class SerialReuseTest : public tw::test::ViewTest {
protected:
    SerialReuseTest() {
        tw::test::ResetApplicationAfterEachTest();
        static const bool registered = [] {
            tw::test::AddServiceReset([] {
                FreeMacros();
                g_armDisarmCooldown = 0;
                g_loginComplete = FALSE;
                MoveManager::reset();
                g_wallTime = 0;
                CSequence::reset();
                PacketManager::reset();
            });
            return true;
        }();
        (void)registered;
    }
    void InstallServices() override { tw::test::InstallClientServicesUnderTheView(); }
    void SetUp() override {
        ViewTest::SetUp();
        StartSampleWorld();
        UseBackBuffer(640, 480, 640, 480, false);
        player = PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
        CObjectManager::itemTiles[sample::kBarrel].flags |= TILE_CONTAINER;
        RegisterWorldHandlers();
        g_pGameSocket = new CClientSock;
        ASSERT_TRUE(g_pGameSocket->Connect(tw::test::LoopbackServer::kAddress, server.port()));
        ASSERT_TRUE(server.WaitForConnections(1));
        M_DWORD seed = 0;
        ASSERT_TRUE(server.ReadSeed(&seed));
        g_loginComplete = TRUE;
        x = player->locX;
        y = player->locY;
        z = player->z;
        Send(tw::test::WearItem(kReusePack, sample::kBarrel, 21, player->GetSerial()));
        ASSERT_NE(player->equippedItem[21], nullptr);
    }
    void TearDown() override {
        delete CObjectManager::dragGump;
        delete g_pGameSocket;
        g_pGameSocket = nullptr;
        ViewTest::TearDown();
    }

    static void Send(const std::vector<M_BYTE>& message) {
        PacketManager::Dispatch(PacketIn(message.data(), message.size()));
    }
    // Runs one macro action line.
    static void RunMacro(const char* line) {
        auto* macro = new CMacro;
        ParseMacroAction(line, macro->actions[0]);
        macro->actionCount = 1;
        macro->next = g_macroList;
        g_macroList = macro;
        ++g_macroCount;
        g_armDisarmCooldown = 0;
        CApp::ExecuteMacro(macro, 0);
    }
    // Every message the client sent since the last call: a marker goes
    // last and the messages before it are returned.
    std::vector<Bytes> Sent() {
        PDSTRUCT marker;
        PacketManager::Build73(&marker, kReuseMarker);
        g_pGameSocket->Write(&marker);
        g_pGameSocket->Poll();
        std::vector<Bytes> sent;
        for (int i = 0; i < 64; ++i) {
            std::vector<Bytes> one = tw::test::PollMessages(server, 1);
            if (one.empty()) break;
            if (one[0] == Bytes{0x73, kReuseMarker}) return sent;
            sent.push_back(one[0]);
        }
        ADD_FAILURE() << "the marker did not arrive";
        return sent;
    }
    static std::vector<int> Ids(const std::vector<Bytes>& messages) {
        std::vector<int> ids;
        for (const Bytes& m : messages) ids.push_back(m.empty() ? -1 : m[0]);
        return ids;
    }
    // The item put on the ground beside the player (0x1A).
    std::vector<M_BYTE> OnGround(M_DWORD serial, M_WORD graphic, int dx) const {
        return tw::test::Msg(0x1A).u32(serial).u16(graphic).u16(x + dx).u16(y).u8(z);
    }
    std::vector<M_BYTE> Creature(M_DWORD serial, int dx) const {
        return tw::test::MobileIncoming({serial, static_cast<M_WORD>(sample::kCreatureBody),
                                         static_cast<M_WORD>(x + dx), static_cast<M_WORD>(y),
                                         static_cast<M_BYTE>(z)});
    }

    CPlayer* player = nullptr;
    int x = 0, y = 0, z = 0;
    tw::test::LoopbackServer server;
};

// The disarm picks the weapon up (0x07) and drops it into the backpack
// (0x08); the server refuses the pick-up (0x27).  The held item's record
// still held the place an earlier pick-up by the mouse took a gem from (a
// bag on the ground): the refusal put the weapon into that bag.  A re-arm
// of a weapon the client no longer knows leaves nothing in the record that
// its refusal could move: the gem stays where the server put it.
TEST_F(SerialReuseTest, ARefusedDisarmLeavesTheWeaponWhereItWasWorn) {
    Send(OnGround(kReuseBag, sample::kBarrel, 1));
    Send(tw::test::PutInto(kReuseGem, sample::kCrate, kReuseBag, 30, 30));
    Send(tw::test::WearItem(kReuseWeapon, sample::kShirt, 2, player->GetSerial()));
    auto* bag = static_cast<CContainerObj*>(CObjectManager::FindObject(kReuseBag));
    CDynamicObj* weapon = CObjectManager::FindObject(kReuseWeapon);
    ASSERT_TRUE(bag && weapon);

    // The gem is picked up by the mouse and dropped into the backpack: the
    // drag ends, and the server puts it there.
    CObjectManager::GetObject(CObjectManager::FindObject(kReuseGem), 0);
    ASSERT_TRUE(CObjectManager::holdingItem) << "the gem is in the hand";
    delete CObjectManager::dragGump;
    Send(tw::test::PutInto(kReuseGem, sample::kCrate, kReusePack, 40, 40));
    CDynamicObj* gem = CObjectManager::FindObject(kReuseGem);
    ASSERT_TRUE(gem && gem->containedBy == player->equippedItem[21]);
    Sent();

    RunMacro("Arm/Disarm LeftHand");
    EXPECT_EQ(Ids(Sent()), (std::vector<int>{0x07, 0x08}));
    Send(tw::test::Msg(0x27).u8(0));
    EXPECT_EQ(CObjectManager::FindObject(kReuseWeapon), weapon);
    EXPECT_EQ(player->equippedItem[2], weapon) << "worn where it was";
    EXPECT_EQ(weapon->containedBy, player);
    EXPECT_EQ(gem->containedBy, player->equippedItem[21]);

    // The disarm goes through: the weapon lies in the backpack, and the
    // client then forgets it (the server deletes it).  The gem is picked up
    // again and dropped into the bag.
    Send(tw::test::PutInto(kReuseWeapon, sample::kShirt, kReusePack, 50, 50));
    Send(tw::test::Msg(0x1D).u32(kReuseWeapon));
    CObjectManager::GetObject(gem, 0);
    delete CObjectManager::dragGump;
    Send(tw::test::PutInto(kReuseGem, sample::kCrate, kReuseBag, 30, 30));
    gem = CObjectManager::FindObject(kReuseGem);
    ASSERT_TRUE(gem && gem->containedBy == bag);
    Sent();
    RunMacro("Arm/Disarm LeftHand");
    EXPECT_EQ(Ids(Sent()), (std::vector<int>{0x07, 0x13})) << "the remembered weapon is asked for";
    Send(tw::test::Msg(0x27).u8(0));
    EXPECT_EQ(CObjectManager::FindObject(kReuseGem), gem);
    EXPECT_EQ(gem->containedBy, bag) << "the gem stays in the bag";
    EXPECT_EQ(CObjectManager::FindObject(kReuseWeapon), nullptr) << "nothing is made";
}

}  // namespace
