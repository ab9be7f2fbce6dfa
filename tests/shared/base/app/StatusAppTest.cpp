// Status gumps with the application's war mode, target cursor and name rules.
#include <gtest/gtest.h>

#include "AppGumpFixture.h"
#include "app/App.h"
#include "config/Config.h"
#include "dialogs/DialogDrawing.h"
#include "dialogs/StatusGump.h"
#include "dialogs/TargetManager.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "net/TargetState.h"
#include "resources/HueManager.h"
#include "world/Player.h"

namespace {

using namespace tw::test;

// The guard's serial, whose big-endian bytes {0, 0, 0, 0x50} are expected at bytes 7 to 10 of the
// target answer below.
constexpr M_DWORD kStatusGuard = 0x50;
constexpr int kBar = 1;
// A row inside each of the player's three gauges on the bar.
constexpr int kGaugeRows[3] = {12 + 5, 25 + 5, 38 + 5};

using StatusGumpTest = AppStatusDialogTest;

// In the 0xA1, 0xA2 and 0xA3 messages the first word is the maximum and the second the current
// value. The runs show this: 60 of 60 fills 109 columns, 50 of 100 fills 54, and 10 of 40 fills
// 27, each rounded down from 109 times current over maximum.
TEST_F(StatusGumpTest, VitalsReplaceTheirPairInEveryStatusGumpOfTheMobile) {
    CPlayer* player = MakePlayer();
    CStatusGump* sheet = OpenStatus(player, 300, 200);
    // Minimized before any message arrives, so every gauge check reads the bar form of this sheet
    // rather than the full sheet.
    CGump::Minimize(sheet);
    Dispatch(Status(kStatusPlayerSerial, "Wanderer", 100, 100, true));
    Dispatch(Msg(0xA1).u32(kStatusPlayerSerial).u16(100).u16(50));
    Dispatch(Msg(0xA2).u32(kStatusPlayerSerial).u16(40).u16(10));
    Dispatch(Msg(0xA3).u32(kStatusPlayerSerial).u16(60).u16(60));
    EXPECT_EQ(RunOf(sheet, kBar, CStatusGump::GAUGE_X, kGaugeRows[0], kFillColour), 54);
    EXPECT_EQ(RunOf(sheet, kBar, CStatusGump::GAUGE_X, kGaugeRows[1], kFillColour), 27);
    EXPECT_EQ(RunOf(sheet, kBar, CStatusGump::GAUGE_X, kGaugeRows[2], kFillColour), 109);
    // One 0x2D message carries all three pairs, each maximum then current (10/1, 10/2, 10/3), and
    // each current lands in its record field.
    Dispatch(Msg(0x2D).u32(kStatusPlayerSerial).u16(10).u16(1).u16(10).u16(2).u16(10).u16(3));
    EXPECT_EQ(sheet->record.vital1Current, 1);
    EXPECT_EQ(sheet->record.vital2Current, 2);
    EXPECT_EQ(sheet->record.vital3Current, 3);

    // The player's flags colour the first gauge.
    player->statusFlags = 0x04;
    // The same vital is sent again after the flags change so that the gauge repaints. Only its
    // colour changes: the run stays 54 long.
    Dispatch(Msg(0xA1).u32(kStatusPlayerSerial).u16(100).u16(50));
    EXPECT_EQ(RunOf(sheet, kBar, CStatusGump::GAUGE_X, kGaugeRows[0], kPoisonedColour), 54);
    player->statusFlags = 0x08;
    Dispatch(Msg(0xA1).u32(kStatusPlayerSerial).u16(100).u16(50));
    EXPECT_EQ(RunOf(sheet, kBar, CStatusGump::GAUGE_X, kGaugeRows[0], kBlessedColour), 54);

    // The war-mode answer repaints the bar in the war art.
    CApp::ApplyWarMode(1);
    // On row 2 the war colour runs from column 2 for all but three columns of the bar's width.
    EXPECT_EQ(RunOf(sheet, kBar, 2, 2, kWarBarColour), kBarWidth - 3);
}

// The name ends up only in the editor: the record's name stays empty until a rename is accepted.
TEST_F(StatusGumpTest, RenamingSendsANameTheRulesAllowAndRefusesAnyOther) {
    CMobile* pet = MakeMobile(0x77);
    CStatusGump* bar = OpenStatus(pet, 300, 200);
    Dispatch(Status(0x77, "Rex", 10, 10, false, true));
    ASSERT_NE(bar->renameInput, nullptr);
    EXPECT_EQ(g_focusGump, bar->renameInput) << "the editor takes the keys";
    EXPECT_STREQ(bar->renameInput->text, "Rex");
    EXPECT_EQ(bar->record.name[0], '\0');
    EXPECT_EQ(bar->renameInput->x, 13);
    EXPECT_EQ(bar->renameInput->width, kBarWidth - 32);
    // Only on the bar: restoring the gump hides the editor.
    EXPECT_TRUE(bar->renameInput->visible);
    // Drains the messages sent while opening, so the Sent() after each Enter holds only what that
    // rename produced.
    Sent();

    struct Case {
        const char* name;
        bool taken;
    } cases[] = {{"1Rex", false}, {"Re#x", false}, {"Brutus", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGumpManager::SetActiveGump(bar->renameInput);
        bar->renameInput->SetText(c.name);
        bar->renameInput->HandleKey(CInputControlGump::KEY_ENTER);
        const auto sent = Sent();
        bool refused = false;
        for (CGump* g = g_gumpList; g; g = g->next) refused = refused || g->IsWaitingGump();
        EXPECT_EQ(refused, !c.taken);
        if (!c.taken) {
            EXPECT_TRUE(sent.empty());
            while (g_gumpList->IsWaitingGump()) delete g_gumpList;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        // The 0x75 rename is the pet's serial in big-endian bytes 1 to 4, then the name
        // zero-padded to 35 bytes in all, a 30-byte name field.
        std::vector<M_BYTE> expected{0x75, 0, 0, 0, 0x77};
        for (char ch : std::string("Brutus")) expected.push_back(static_cast<M_BYTE>(ch));
        expected.resize(35, 0);
        EXPECT_EQ(sent[0], expected);
        EXPECT_EQ(g_focusGump, nullptr) << "the input ended";
    }
}

TEST_F(StatusGumpTest, AClickOnABarAnswersTheTargetCursorWithItsMobile) {
    MakePlayer();
    CMobile* guard = MakeMobile(kStatusGuard);
    CStatusGump* bar = OpenStatus(guard, 300, 200);
    // Drains what opening the bar sent, so only the target answer is searched below.
    Sent();
    // The server's target cursor (neutral).
    Dispatch(Msg(0x6C).u8(0).u32(0x1234).u8(0).u32(0).u16(0).u16(0).u8(0).u8(0).u16(0));
    Click(bar->x + 10, bar->y + 10);
    std::vector<M_BYTE> answer;
    // If more than one 0x6C goes out, the last one is kept.
    for (const auto& m : Sent())
        if (m[0] == 0x6C) answer = m;
    ASSERT_EQ(answer.size(), 19u);
    EXPECT_EQ((std::vector<M_BYTE>(answer.begin() + 7, answer.begin() + 11)),
              (std::vector<M_BYTE>{0, 0, 0, kStatusGuard}));
    // A mobile picked becomes the last target, with its bar.
    EXPECT_EQ(TargetManager::lastTargetSerial, kStatusGuard);
    ASSERT_NE(TargetManager::lastTargetGump, nullptr);
    EXPECT_FALSE(CApp::targeting);
}

}  // namespace
