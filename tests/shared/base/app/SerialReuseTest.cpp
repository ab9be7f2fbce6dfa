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
#include "app/FrameTick.h"
#include "app/Macros.h"
#include "gumps/GumpManager.h"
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
constexpr M_WORD kReuseEffectArt = sample::kCampfire;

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
        std::vector<Bytes> sent;
        if (!tw::test::SentBeforeMarker(*g_pGameSocket, server, kReuseMarker, &sent))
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

// Each place names its object to the server, or is named by it, by its
// serial: after the object is deleted (0x1D) and another sent under its
// serial, the place acts on the other.
TEST_F(SerialReuseTest, APlaceKeptByASerialActsOnTheObjectTheServerNamesByItNow) {
    struct Case {
        const char* name;
        // The place takes its object (the first under the serial) ...
        std::function<void()> take;
        // ... the server deletes it and sends another ...
        M_DWORD serial;
        std::function<void()> sendAnother;
        // ... and the place acts; what it did to the other object is checked.
        std::function<void()> act;
        std::function<void(CDynamicObj* other)> check;
    };
    const std::vector<Case> cases = {
        {"fight target",
         [&] {
             Send(Creature(kReuseCreature, -2));
             Send(tw::test::Msg(0x30).u32(kReuseCreature));
             ASSERT_EQ(player->fightTargetSerial, kReuseCreature);
         },
         kReuseCreature, [&] { Send(Creature(kReuseCreature, 2)); },
         [&] {
             player->direction = 0;
             player->resting = TRUE;
             player->bit6State = TRUE;
             MoveManager::requestsInFlight = 0;
             MoveManager::lastRequestTime = 0;
             g_wallTime = 100;
             CObjectManager::UpdateMovement();
             player->bit6State = FALSE;
         },
         [&](CDynamicObj*) {
             std::vector<Bytes> walks;
             for (const Bytes& m : Sent())
                 if (m[0] == 0x02) walks.push_back(m);
             ASSERT_EQ(walks.size(), 1u);
             EXPECT_EQ(walks[0][1] & 7, 2) << "the player turns east, to the creature sent now";
         }},
        {"last object",
         [&] {
             Send(OnGround(kReuseCrate, sample::kCrate, 1));
             CObjectManager::UseObject(CObjectManager::FindObject(kReuseCrate));
             Sent();
         },
         kReuseCrate, [&] { Send(OnGround(kReuseCrate, sample::kBarrel, -1)); },
         [&] { RunMacro("LastObject"); },
         [&](CDynamicObj* other) {
             EXPECT_EQ(Ids(Sent()), std::vector<int>{0x06});
             EXPECT_EQ(CObjectManager::lastUsedType, other->objectType) << "the other was used";
         }},
        {"re-arm",
         [&] {
             Send(tw::test::WearItem(kReuseWeapon, sample::kShirt, 2, player->GetSerial()));
             RunMacro("Arm/Disarm LeftHand");
             Send(tw::test::PutInto(kReuseWeapon, sample::kShirt, kReusePack, 50, 50));
             Sent();
         },
         kReuseWeapon,
         [&] { Send(tw::test::PutInto(kReuseWeapon, sample::kPants, kReusePack, 60, 60)); },
         [&] { RunMacro("Arm/Disarm LeftHand"); },
         [&](CDynamicObj* other) {
             EXPECT_EQ(Ids(Sent()), (std::vector<int>{0x07, 0x13}));
             const HeldObject& held = CObjectManager::held;
             EXPECT_EQ(held.serial, kReuseWeapon);
             EXPECT_EQ(held.graphic, other->objectType) << "the hand takes the other";
             EXPECT_EQ(held.containerSerial, kReusePack);
             EXPECT_EQ(held.x, 60);
         }},
        {"sequence animation",
         [&] {
             Send(Creature(kReuseCreature, 2));
             Send(tw::test::Msg(0x7B).u8(0));
             Send(tw::test::Msg(0x6E).u32(kReuseCreature).u16(4).u16(3).u16(1).u8(0).u8(0).u8(0));
         },
         kReuseCreature, [&] { Send(Creature(kReuseCreature, -2)); },
         [&] { Send(tw::test::Msg(0x7B).u8(1)); },
         [&](CDynamicObj* other) {
             auto* mobile = static_cast<CMobile*>(other);
             EXPECT_GE(mobile->animTableIndex, 0) << "the step plays on the other";
             EXPECT_EQ(mobile->animAction, 4);
             EXPECT_NE(mobile->sequenceId, 0u);
         }},
        {"sequence effect",
         [&] {
             Send(Creature(kReuseCreature, 2));
             Send(tw::test::Msg(0x7B).u8(0));
             Send(tw::test::Msg(0x70)
                      .u8(3)
                      .u32(kReuseCreature)
                      .u32(0)
                      .u16(kReuseEffectArt)
                      .u16(x)
                      .u16(y)
                      .u8(z)
                      .u16(x)
                      .u16(y)
                      .u8(z)
                      .u8(10)
                      .u8(30)
                      .u8(0)
                      .u8(0)
                      .u8(0)
                      .u8(0));
         },
         kReuseCreature, [&] { Send(Creature(kReuseCreature, -2)); },
         [&] { Send(tw::test::Msg(0x7B).u8(1)); },
         [&](CDynamicObj* other) {
             EXPECT_NE(static_cast<CMobile*>(other)->attachedEffects, nullptr)
                 << "the effect plays on the other";
         }},
        {"held item refused",
         [&] {
             Send(OnGround(kReuseCrate, sample::kCrate, 1));
             CObjectManager::GetObject(CObjectManager::FindObject(kReuseCrate), 0);
             ASSERT_TRUE(CObjectManager::holdingItem);
             Sent();
         },
         kReuseCrate, [&] { Send(OnGround(kReuseCrate, sample::kBarrel, -1)); },
         [&] { Send(tw::test::Msg(0x27).u8(0)); },
         [&](CDynamicObj* other) {
             EXPECT_EQ(CObjectManager::FindObject(kReuseCrate), other)
                 << "the object the server sent is the one put back";
             EXPECT_EQ(other->locX, x + 1) << "where the crate was taken from";
             EXPECT_FALSE(CObjectManager::holdingItem);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.take();
        if (HasFatalFailure()) return;
        Send(tw::test::Msg(0x1D).u32(c.serial));
        c.sendAnother();
        CDynamicObj* other = CObjectManager::FindObject(c.serial);
        ASSERT_NE(other, nullptr);
        c.act();
        c.check(other);
        // The next case begins without either.
        CGumpManager::CloseAllMissiles();
        if (CDynamicObj* left = CObjectManager::FindObject(c.serial)) left->Release();
        delete CObjectManager::dragGump;
        CObjectManager::held = HeldObject();
        CSequence::reset();
        player->fightTargetSerial = 0;
        Sent();
    }
}

}  // namespace
