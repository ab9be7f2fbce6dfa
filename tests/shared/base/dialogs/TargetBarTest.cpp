// Target bars: the last target and the server's target, their fill, their
// place under their object, the vitals that reach them, and their closing
// when the object goes, inside the gump manager's walk.
#include <gtest/gtest.h>

#include "StatusTestSupport.h"
#include "dialogs/TargetManager.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "view/MapGump.h"
#include "world/Player.h"

namespace {

using namespace tw::test;

constexpr M_DWORD kBarGuard = 0x50, kBeast = 0x52;

class TargetBarTest : public StatusDialogTest {
protected:
    // The fill's colour as the bar draws it: the grey fill in entry 89.
    static M_WORD Filled(const TargetGump* bar) {
        return const_cast<TargetGump*>(bar)->FramePixels(0)[0];
    }
    int FilledWidth(TargetGump* bar) {
        const M_WORD fill = bar->FramePixels(0)[0];
        return RunOf(bar, 0, 0, 2, fill);
    }
    int Open(TargetGump::Kind kind) {
        int n = 0;
        for (TargetGump* g : TargetManager::gumps) n += g->kind == kind;
        return n;
    }
};

TEST_F(TargetBarTest, APickedMobileReplacesTheLastTargetsBar) {
    CMobile* guard = MakeMobile(kBarGuard);
    CMobile* beast = MakeMobile(kBeast);
    TargetManager::SetLastTarget(guard);
    TargetManager::SetLastTarget(beast);
    EXPECT_EQ(Open(TargetGump::LAST_TARGET), 1);
    EXPECT_EQ(TargetManager::lastTargetGump->serial, kBeast);
    EXPECT_EQ(TargetManager::lastTargetSerial, kBeast);
    EXPECT_TRUE(TargetManager::haveLastTarget);
    // The server's target has a bar of its own, and leaves the last target.
    Dispatch(Msg(0xAA).u32(kBarGuard));
    EXPECT_EQ(Open(TargetGump::SERVER_TARGET), 1);
    EXPECT_EQ(Open(TargetGump::LAST_TARGET), 1);
    EXPECT_EQ(TargetManager::lastTargetSerial, kBeast);
    // Each bar asks for its mobile's status (the manager and the bar both).
    int requests = 0;
    for (const auto& m : Sent()) requests += m[0] == 0x34 && m[5] == 4;
    EXPECT_EQ(requests, 6);
}

TEST_F(TargetBarTest, TheBarShowsPair1AsAFilledFractionInItsHues) {
    CMobile* guard = MakeMobile(kBarGuard);
    TargetManager::SetLastTarget(guard);
    TargetGump* bar = TargetManager::lastTargetGump;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(FilledWidth(bar), 34) << "1 of 1 until the server tells";
    struct Case {
        std::vector<M_BYTE> message;
        int filled;
    } cases[] = {
        {Msg(0xA1).u32(kBarGuard).u16(10).u16(7), 23},  // trunc(23.8)
        {Msg(0x2D).u32(kBarGuard).u16(100).u16(50).u16(1).u16(1).u16(1).u16(1), 17},
        {Status(kBarGuard, "Guard", 0, 100), 0},
        {Msg(0xA1).u32(kBarGuard).u16(0).u16(5), 34},  // no maximum
        {Msg(0xA1).u32(kBarGuard).u16(10).u16(20), 34},
    };
    for (const Case& c : cases) {
        Dispatch(c.message);
        Frame();  // the bar shows them at its next update
        if (c.filled == 0)
            EXPECT_EQ(bar->FramePixels(0)[0], HueManager::GetHue(89)->colors[64 >> 3])
                << "the background, tinted with the guard's notoriety 89 as the entry";
        else
            EXPECT_EQ(FilledWidth(bar), c.filled) << std::hex << int(c.message[0]);
    }
    // The fill is entry 89, or 63 while the mobile is poisoned.
    const M_WORD* innocent = HueManager::GetHue(89)->colors;
    const M_WORD* poisoned = HueManager::GetHue(63)->colors;
    EXPECT_EQ(Filled(bar), innocent[200 >> 3]);
    guard->statusFlags = 0x04;
    Frame();
    EXPECT_EQ(Filled(bar), poisoned[200 >> 3]);
}

TEST_F(TargetBarTest, ABarFollowsItsObjectInsideThePlayAreaAndClosesWhenItGoes) {
    MakePlayArea();
    CMobile* guard = MakeMobile(kBarGuard);
    CMobile* beast = MakeMobile(kBeast);
    // The guard's bar is the newer: the manager's walk meets it first.
    Dispatch(Msg(0xAA).u32(kBeast));
    TargetManager::SetLastTarget(guard);
    TargetGump* guardBar = TargetManager::lastTargetGump;
    TargetGump* beastBar = TargetManager::serverTargetGump;
    ASSERT_TRUE(guardBar && beastBar);
    Frame();
    for (TargetGump* bar : {guardBar, beastBar}) {
        EXPECT_GE(bar->x, 0);
        EXPECT_LE(bar->x, 640);
        EXPECT_GE(bar->y, 0);
        EXPECT_LE(bar->y, 480);
    }
    // The guard goes: its bar closes on the next update, inside the gump
    // manager's walk, which goes on to the next bar.
    beast->statusFlags = 0x04;
    delete guard;
    Frame();
    ASSERT_EQ(TargetManager::gumps.size(), 1u);
    EXPECT_EQ(TargetManager::lastTargetGump, nullptr);
    EXPECT_EQ(TargetManager::gumps[0], beastBar);
    EXPECT_EQ(Filled(beastBar), HueManager::GetHue(63)->colors[200 >> 3])
        << "the walk reached the bar after the closed one";
    // The server's target goes too: no bar is named for it any more.
    delete beast;
    Frame();
    EXPECT_TRUE(TargetManager::gumps.empty());
    EXPECT_EQ(TargetManager::serverTargetGump, nullptr);
}

TEST_F(TargetBarTest, ClicksOnABarOnlyReleaseTheMouse) {
    CMobile* guard = MakeMobile(kBarGuard);
    TargetManager::SetLastTarget(guard);
    TargetGump* bar = TargetManager::lastTargetGump;
    bar->x = 300;
    bar->y = 300;
    Sent();
    Press(305, 302);
    EXPECT_EQ(MouseManager::GetCapture(), nullptr);
    Release(305, 302);
    RightClick(305, 302);
    EXPECT_EQ(TargetManager::gumps.size(), 1u);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
