// The table of animating mobiles, stepped frame by frame as the drawing
// steps it: delays, repeats, back-and-forth play, the end, a full table, a
// death fall handing over to the corpse, and mobiles deleted mid-play.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lifetime.h"
#include "ViewTestSupport.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "support/ServerMessage.h"
#include "view/DrawManager.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

namespace sample = tw::datafiles::sample;

class MobileAnimation : public tw::test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        StartSampleWorld();
        UseBackBuffer(640, 480, 640, 480, false);
        PlacePlayer(tw::datafiles::sample::kCrossroads.x, tw::datafiles::sample::kCrossroads.y);
        ClearMobileAnimations();
    }
    void TearDown() override {
        PacketManager::reset();
        ViewTest::TearDown();
    }
    static CMobile* Creature(M_DWORD serial) {
        CObjectManager::HandleMove(serial, 200, 0, 0, pPlayerObject->locX + 2, pPlayerObject->locY,
                                   pPlayerObject->z, 0, 0, 0);
        return static_cast<CMobile*>(CObjectManager::FindObject(serial));
    }
    // Steps the table until the mobile leaves it or is deleted (at most
    // `limit` frames); the frames shown, one per frame change, and the drawn
    // frames it took.
    static std::string Play(CMobile* m, int* frames, int limit = 200) {
        const M_DWORD serial = m->GetSerial();
        std::ostringstream shown;
        shown << m->animFrame;
        int lastFrame = m->animFrame, lastPlay = m->animActionOffset;
        *frames = 0;
        while (m->animTableIndex >= 0 && *frames < limit) {
            StepMobileAnimations();
            ++*frames;
            if (CObjectManager::FindObject(serial) != m || m->animTableIndex < 0) break;
            if (m->animFrame != lastFrame || m->animActionOffset != lastPlay) {
                shown << ' ' << m->animFrame;
                if (m->animActionOffset != lastPlay) shown << '/' << m->animActionOffset;
                lastFrame = m->animFrame;
                lastPlay = m->animActionOffset;
            }
        }
        return shown.str();
    }
};

// The server's animation message (0x6E) for a mobile.
void SendAnimation(M_DWORD serial, int action, int frames, int repeat, int backward,
                   int backAndForth, int delay) {
    const std::vector<M_BYTE> message = tw::test::Msg(0x6E)
                                            .u32(serial)
                                            .u16(action)
                                            .u16(frames)
                                            .u16(repeat)
                                            .u8(backward)
                                            .u8(backAndForth)
                                            .u8(delay);
    PacketManager::Dispatch(PacketIn(message.data(), message.size()));
}

struct TimingCase {
    const char* what;
    int frames, repeat, fourth, backward, delay;
    bool pingPong;      // asked for by the animation message (fourth 1)
    const char* shown;  // frame/play on each change
    int drawnFrames;    // frames until the mobile leaves the table
};

class AnimationTiming : public MobileAnimation, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AnimationTiming, PlaysItsFramesAtItsPace) {
    const TimingCase& c = GetParam();
    CMobile* m = Creature(0x100);
    if (c.fourth == 1) {
        RegisterWorldHandlers();
        SendAnimation(0x100, 5, c.frames, c.repeat, c.backward, c.pingPong ? 1 : 0, c.delay);
    } else {
        m->SetAnimation(5, c.frames, c.repeat, c.fourth, c.backward, c.delay);
    }
    ASSERT_GE(m->animTableIndex, 0);
    EXPECT_EQ(m->GetAnimFrame(), c.backward ? c.frames - 1 : 0);
    int frames = 0;
    EXPECT_EQ(Play(m, &frames), c.shown);
    EXPECT_EQ(frames, c.drawnFrames);
    EXPECT_EQ(m->animTableIndex, -1);
    EXPECT_EQ(m->GetAnimFrame(), -1) << "drawn in its normal pose again";
    EXPECT_TRUE(m->inList);
}

// A delay d steps every d + 2 frames; the last step of a play ends it.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationTiming,
    ::testing::Values(TimingCase{"delay0", 3, 1, 1, 0, 0, false, "0 1 2", 6},
                      TimingCase{"delay3", 3, 1, 1, 0, 3, false, "0 1 2", 15},
                      TimingCase{"repeatZeroPlaysOnce", 3, 0, 1, 0, 0, false, "0 1 2", 6},
                      TimingCase{"twoPlays", 2, 2, 1, 0, 0, false, "0 1 0/1 1", 8},
                      TimingCase{"backward", 3, 1, 2, 1, 0, false, "2 1 0 2/0 1 0", 12},
                      TimingCase{"pingPong", 5, 1, 1, 0, 0, true, "0 1 2 3 4 3 2 1 0", 18},
                      TimingCase{"pingPongSlow", 3, 1, 1, 0, 1, true, "0 1 2 1 0", 15},
                      TimingCase{"backwardPingPong", 3, 1, 1, 1, 0, true, "2 1 0 1 2", 10},
                      TimingCase{"oneFrame", 1, 1, 1, 0, 0, false, "0", 2}),
    [](const ::testing::TestParamInfo<TimingCase>& instance) {
        return std::string(instance.param.what);
    });

TEST_F(MobileAnimation, ATwentyFirstMobileDoesNotAnimateAndIsNotRemembered) {
    std::vector<CMobile*> mobiles;
    for (M_DWORD s = 0; s < 21; ++s) {
        mobiles.push_back(Creature(0x100 + s));
        mobiles.back()->SetAnimation(5, 3, 1, 1, 0, 0);
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(mobiles[i]->animTableIndex, i);
    EXPECT_EQ(mobiles[20]->animTableIndex, -1);
    // A free entry takes the next one that starts; starting twice is once.
    StopMobileAnimation(mobiles[7]);
    mobiles[20]->SetAnimation(5, 3, 1, 1, 0, 0);
    EXPECT_EQ(mobiles[20]->animTableIndex, 7);
    StartMobileAnimation(mobiles[20]);
    EXPECT_EQ(mobiles[20]->animTableIndex, 7);
}

TEST_F(MobileAnimation, ADeathFallEndsByHandingOverToTheCorpseButThePlayerStays) {
    CMobile* m = Creature(0x200);
    CObjectManager::AddLink(m, 0x40000200, 0);
    ASSERT_GE(m->animTableIndex, 0);
    int frames = 0;
    Play(m, &frames);
    EXPECT_EQ(CObjectManager::FindObject(0x200 | 0x80000000u), nullptr);
    EXPECT_EQ(CObjectManager::FindObject(0x200), nullptr);

    // The player's fall hands over to its corpse too, but its object stays
    // with its own serial, which the server's messages for it name.
    CPlayer* player = pPlayerObject;
    const M_DWORD own = player->GetSerial();
    CObjectManager::AddLink(player, 0x40000201, 0);
    Play(player, &frames);
    EXPECT_EQ(pPlayerObject, player);
    EXPECT_EQ(player->animTableIndex, -1);
    EXPECT_EQ(player->GetSerial(), own);
    EXPECT_EQ(CObjectManager::FindObject(own), player);
    EXPECT_FALSE(CObjectManager::IsLinked(0x40000201, player)) << "its corpse is drawn";
}

// A serial is no name for the mobile that falls: the server may give the
// marked serial (bit 31 set) to another mobile, or give the serial again to
// a new mobile that dies too.  The frame's movement walk cuts the fall
// short with a queued step, and the fall ends by releasing the mobile that
// fell; the other mobile stays, with the bag it wears, which follows the
// fallen one on the master list: the object the walk goes on with (the
// sanitizers watch).
struct SecondCarrier {
    const char* name;
    M_DWORD serial;  // what the server calls the second mobile
    bool dies;       // it is linked to a corpse of its own
};

class FallOfOneSerial : public MobileAnimation,
                        public ::testing::WithParamInterface<SecondCarrier> {};

TEST_P(FallOfOneSerial, EndsByReleasingTheMobileThatFell) {
    const SecondCarrier& c = GetParam();
    RegisterWorldHandlers();
    constexpr M_DWORD kFallingSerial = 0x200, kMarkedSerial = 0x80000200, kWornBag = 0x40000300;
    CObjectManager::itemTiles[sample::kBarrel].flags |= TILE_CONTAINER;
    const int x = pPlayerObject->locX, y = pPlayerObject->locY, z = pPlayerObject->z;
    auto dispatch = [](const std::vector<M_BYTE>& message) {
        PacketManager::Dispatch(PacketIn(message.data(), message.size()));
    };
    auto incoming = [&](M_DWORD serial, int dx, bool wearsBag) {
        tw::test::Msg m(0x78);
        m.u32(serial).u16(200).u16(x + dx).u16(y).u8(z).u8(2).u16(0).u8(0).u8(0);
        if (wearsBag) m.u32(kWornBag).u16(sample::kBarrel).u8(21);
        dispatch(m.u32(0));
    };
    auto link = [&](M_DWORD serial, M_DWORD corpse) {
        dispatch(tw::test::Msg(0xAF).u32(serial).u32(corpse).u32(0));
    };
    dispatch(tw::test::Msg(0x1A).u32(kWornBag).u16(sample::kBarrel).u16(x + 1).u16(y + 1).u8(z));
    incoming(kFallingSerial, 2, false);
    CMobile* fell = static_cast<CMobile*>(CObjectManager::FindObject(kFallingSerial));
    ASSERT_NE(fell, nullptr);
    dispatch(tw::test::Msg(0x77)
                 .u32(kFallingSerial)
                 .u16(200)
                 .u16(x + 3)
                 .u16(y)
                 .u8(z)
                 .u8(2)
                 .u16(0)
                 .u8(0)
                 .u8(0));
    if (!c.dies) incoming(c.serial, -2, true);
    link(kFallingSerial, 0x40000200);
    ASSERT_EQ(fell->GetSerial(), kMarkedSerial);
    if (c.dies) {
        incoming(c.serial, -2, true);
        link(c.serial, 0x40000201);
    }
    CDynamicObj* found = CObjectManager::FindObject(kMarkedSerial);
    ASSERT_TRUE(found && found != fell) << "the other mobile carries the marked serial";
    auto* other = static_cast<CMobile*>(found);
    CDynamicObj* bag = CObjectManager::FindObject(kWornBag);
    ASSERT_EQ(other->equippedItem[21], bag);
    const int mobiles = CObjectManager::mobileCount;

    CObjectManager::UpdateMovement();
    EXPECT_EQ(CObjectManager::mobileCount, mobiles - 1);
    EXPECT_EQ(CObjectManager::FindObject(kMarkedSerial), other);
    EXPECT_EQ(CObjectManager::FindObject(kWornBag), bag);
    EXPECT_EQ(other->equippedItem[21], bag);
    for (CMobile* m = CObjectManager::masterMobileList; m; m = m->mobileNext)
        EXPECT_NE(m, fell) << "the mobile that fell is gone";
    EXPECT_FALSE(CObjectManager::IsLinked(0x40000200, nullptr));
    EXPECT_EQ(CObjectManager::IsLinked(0x40000201, other) != FALSE, c.dies)
        << "the other's fall goes on";
    // The other's own fall ends with it.
    int frames = 0;
    if (c.dies) Play(other, &frames);
    EXPECT_EQ(CObjectManager::mobileCount, mobiles - (c.dies ? 2 : 1));
}

INSTANTIATE_TEST_SUITE_P(Carriers, FallOfOneSerial,
                         ::testing::Values(SecondCarrier{"MarkedSerialSent", 0x80000200, false},
                                           SecondCarrier{"SerialGivenAgainDies", 0x200, true}),
                         [](const ::testing::TestParamInfo<SecondCarrier>& instance) {
                             return std::string(instance.param.name);
                         });

// The player's death through the server's messages: while it falls and
// after, the player update (0x20) and the mobile message (0x78) naming its
// serial reach the player's object; no second mobile is made for it.
TEST_F(MobileAnimation, ThePlayerAnswersToItsSerialThroughItsFall) {
    RegisterWorldHandlers();
    CPlayer* player = pPlayerObject;
    const M_DWORD own = player->GetSerial();
    const int mobiles = CObjectManager::mobileCount;
    auto dispatch = [](const std::vector<M_BYTE>& message) {
        PacketManager::Dispatch(PacketIn(message.data(), message.size()));
    };
    auto update = [&](int x) {
        dispatch(tw::test::Msg(0x20)
                     .u32(own)
                     .u16(402)
                     .u8(0)
                     .u16(0)
                     .u8(0)
                     .u16(x)
                     .u16(player->locY)
                     .u16(0)
                     .u8(2)
                     .u8(player->z));
    };
    dispatch(tw::test::Msg(0xAF).u32(own).u32(0x40000201).u32(0));
    ASSERT_GE(player->animTableIndex, 0);
    const int x = player->locX;
    update(x + 1);
    EXPECT_EQ(player->locX, x + 1) << "the update reached the player while it fell";
    dispatch(tw::test::MobileIncoming(
        {own, 402, static_cast<M_WORD>(x + 1), static_cast<M_WORD>(player->locY)}));
    EXPECT_EQ(CObjectManager::mobileCount, mobiles);
    int frames = 0;
    Play(player, &frames);
    EXPECT_EQ(player->animTableIndex, -1);
    update(x + 2);
    EXPECT_EQ(player->locX, x + 2);
    dispatch(tw::test::MobileIncoming(
        {own, 402, static_cast<M_WORD>(x + 2), static_cast<M_WORD>(player->locY)}));
    EXPECT_EQ(CObjectManager::mobileCount, mobiles);
    EXPECT_EQ(CObjectManager::FindObject(own), player);
    EXPECT_EQ(ReportLog().find("Z change received"), std::string::npos);
}

// A player who logs out while it falls takes nothing of the fall into the
// next world: a corpse the next server gives the old corpse's serial is
// drawn at once (no link hides it) and keeps the direction it came with
// (no fall's end turns it the way the player faced).
TEST_F(MobileAnimation, ThePlayersFallEndsWithItsWorld) {
    RegisterWorldHandlers();
    CPlayer* player = pPlayerObject;
    constexpr M_DWORD kLoggedOutCorpse = 0x40000201;
    const int x = player->locX, y = player->locY, z = player->z;
    auto dispatch = [](const std::vector<M_BYTE>& message) {
        PacketManager::Dispatch(PacketIn(message.data(), message.size()));
    };
    player->direction = 2;
    dispatch(tw::test::Msg(0xAF).u32(player->GetSerial()).u32(kLoggedOutCorpse).u32(0));
    ASSERT_GE(player->animTableIndex, 0);
    StepMobileAnimations();
    StepMobileAnimations();
    ASSERT_GE(player->animTableIndex, 0) << "the logout comes while it falls";

    tw::EndLifetime(tw::Lifetime::World);
    EXPECT_FALSE(player->dying);
    EXPECT_FALSE(player->animActive);
    EXPECT_EQ(player->animTableIndex, -1);

    // The next world: the player again, and a corpse of the old serial
    // facing south-west.
    player->ToWorld(Coords(static_cast<short>(x), static_cast<short>(y), static_cast<short>(z)));
    dispatch(tw::test::Msg(0x1A)
                 .u32(kLoggedOutCorpse)
                 .u16(CORPSE_OBJ)
                 .u16(0x8000 | (x + 1))
                 .u16(y)
                 .u8(5)
                 .u8(z));
    CDynamicObj* corpse = CObjectManager::FindObject(kLoggedOutCorpse);
    ASSERT_TRUE(corpse && corpse->IsCorpse());
    EXPECT_FALSE(CObjectManager::IsLinked(kLoggedOutCorpse, player)) << "drawn at once";
    for (int i = 0; i < 200; ++i) StepMobileAnimations();
    EXPECT_EQ(corpse->direction, 5) << "it keeps its own direction";
    EXPECT_EQ(CObjectManager::FindObject(kLoggedOutCorpse), corpse);
    EXPECT_EQ(pPlayerObject, player);
}

TEST_F(MobileAnimation, AnActionOf128OrMoreWithoutACorpseLinkOnlyAnimates) {
    // The animation message may name any action; only the corpse link makes
    // a mobile die.
    RegisterWorldHandlers();
    CMobile* m = Creature(0x210);
    SendAnimation(0x210, 130, 3, 1, 0, 0, 0);
    ASSERT_GE(m->animTableIndex, 0);
    int frames = 0;
    Play(m, &frames);
    EXPECT_EQ(CObjectManager::FindObject(0x210), m);
    EXPECT_EQ(m->animTableIndex, -1);
    // A walk that cuts the animation short keeps it too.
    SendAnimation(0x210, 200, 5, 1, 0, 0, 0);
    EXPECT_EQ(m->UpdateAnimation(), FALSE);
    EXPECT_EQ(CObjectManager::FindObject(0x210), m);
}

TEST_F(MobileAnimation, AMobileDeletedWhileItAnimatesLeavesTheTable) {
    CMobile* a = Creature(0x300);
    CMobile* b = Creature(0x301);
    a->SetAnimation(5, 4, 1, 1, 0, 0);
    b->SetAnimation(5, 4, 1, 1, 0, 0);
    StepMobileAnimations();
    a->Release();
    // Stepping on must not touch the deleted mobile (the sanitizers watch).
    for (int i = 0; i < 10; ++i) StepMobileAnimations();
    EXPECT_EQ(b->animTableIndex, -1);
    // A new mobile takes the freed first entry.
    CMobile* c = Creature(0x302);
    c->SetAnimation(5, 4, 1, 1, 0, 0);
    EXPECT_EQ(c->animTableIndex, 0);
}

}  // namespace
