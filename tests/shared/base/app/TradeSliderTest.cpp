// The trade window's fight sliders over the application's war-mode values.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "app/App.h"
#include "app/ClientServices.h"
#include "dialogs/ContainerGump.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/EditListGump.h"
#include "dialogs/FightingGump.h"
#include "dialogs/ProfileGump.h"
#include "dialogs/TradeGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ToggleControlGump.h"
#include "login/FrontEnd.h"
#include "net/PacketManager.h"
#include "shared/base/dialogs/TradeGumpFixture.h"
#include "strings/UnicodeString.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;

// Every module's services, as the program installs them.
class TradeGumpTest : public tw::test::TradeGumpFixture {
protected:
    // Installs the program's own client services, so the fight gump runs against the real war-mode
    // values.
    void InstallServices() override { InstallClientServices(); }
};

// ---- Fighting style ------------------------------------------------------------------

TEST_F(TradeGumpTest, FightSlidersGiveZeroToAHundredAndStepOnlyWhenEnabled) {
    // Index 0 picks the style, and 1 here enables the sliders. Indexes 1 and 2 seed the sliders at
    // both ends of 0 to 100, so the steps below test clamping.
    CApp::warModeExtra[0] = 1;
    CApp::warModeExtra[1] = 0;
    CApp::warModeExtra[2] = 100;
    CFightingGump* fight = CFightingGump::Create(50, 50);
    ASSERT_NE(fight, nullptr);
    fight->PutInGump(nullptr);
    EXPECT_EQ(CGumpManager::fightingGump, fight);
    EXPECT_TRUE(fight->SlidersEnabled());
    EXPECT_EQ(fight->Value(1), 0);
    EXPECT_EQ(fight->Value(2), 100);
    fight->Step(1, -1);
    fight->Step(2, 1);
    EXPECT_EQ(fight->Value(1), 0) << "the start holds";
    EXPECT_EQ(fight->Value(2), 100) << "the end holds";
    fight->Step(1, 1);
    EXPECT_GT(fight->Value(1), 0);
    // Sends the first 0x72 message: style 1, then the stepped value and 100.
    fight->Apply();
    // Pressing the style that is on keeps it on; Reset turns to the first
    // style, which disables the sliders.
    Click(fight->SecondStyle());
    EXPECT_TRUE(fight->SecondStyle()->State());
    fight->Reset();
    EXPECT_TRUE(fight->FirstStyle()->State());
    EXPECT_FALSE(fight->SecondStyle()->State());
    EXPECT_FALSE(fight->SlidersEnabled());
    // With the sliders disabled, neither Step nor a drag changes a value.
    const int before = fight->Value(2);
    fight->Step(2, -1);
    EXPECT_EQ(fight->Value(2), before);
    fight->Slider(2)->HandleLButtonDown(2, 2);
    fight->Slider(2)->HandleMouseDrag(-40, 2);
    EXPECT_EQ(fight->Value(2), before) << "nor can it be dragged";
    // Sends the current values and closes the gump, so fightingGump is cleared. Reset already set
    // the style to 0.
    fight->FightOkay();
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_EQ(CGumpManager::fightingGump, nullptr);
    EXPECT_EQ(CApp::warModeExtra[0], 0);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], 0x72);
    EXPECT_EQ(sent[0], (Bytes{0x72, 0, 1, static_cast<M_BYTE>(sent[0][3]), 100}));
    EXPECT_GT(sent[0][3], 0);
    // The OK message repeats both slider values, with the style byte now 0.
    EXPECT_EQ(sent[1], (Bytes{0x72, 0, 0, sent[0][3], 100})) << "OK sends and closes";
}

// ---- Profile -------------------------------------------------------------------------

// ---- Edit list -----------------------------------------------------------------------

}  // namespace
