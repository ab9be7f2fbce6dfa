// The status gump: opened as gump id 8, placed on the mouse, fed by the
// status messages through the real handlers (the sheet, the bars and their
// gauges), the list of eight bars, the mobile's two links, renaming,
// answering a target cursor, and the clicks on the dialogs' clock.
#include <gtest/gtest.h>

#include "StatusTestSupport.h"
#include "config/Config.h"
#include "dialogs/DialogDrawing.h"
#include "dialogs/StatusGump.h"
#include "dialogs/TargetManager.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/WindowCaps.h"
#include "net/TargetState.h"
#include "resources/HueManager.h"
#include "world/Player.h"

namespace {

using namespace tw::test;

constexpr M_DWORD kStatusGuard = 0x50;
constexpr int kSheet = 0, kBar = 1;
// A row inside each of the player's three gauges on the bar, and inside
// another mobile's one gauge.
constexpr int kGaugeRows[3] = {12 + 5, 25 + 5, 38 + 5};
constexpr int kOtherGaugeRow = 38 + 5;

using StatusGumpTest = StatusDialogTest;

TEST_F(StatusGumpTest, GaugesFillByTheSharedRule) {
    struct Case {
        int full;
        long long current, maximum;
        int filled;
    } cases[] = {
        {109, 50, 100, 54},    // trunc(54.5)
        {109, 100, 100, 109},  // full
        {109, 150, 100, 109},  // above the maximum: full
        {109, 7, 0, 109},      // no maximum: full, no division by 0
        {109, 0, 0, 109},         {109, 0, 100, 0},
        {109, 65534, 65535, 108}, {34, 7, 10, 23},  // the target bar: trunc(23.8)
    };
    for (const Case& c : cases)
        EXPECT_EQ(GaugeWidth(c.full, c.current, c.maximum), c.filled)
            << c.current << "/" << c.maximum << " of " << c.full;

    // And as drawn: another mobile's gauge at 50 of 100, then above and
    // without its maximum.
    CMobile* guard = MakeMobile(kStatusGuard);
    CStatusGump* bar = OpenStatus(guard, 300, 200);
    ASSERT_NE(bar, nullptr);
    for (const Case& c : {cases[0], cases[2], cases[3]}) {
        Dispatch(Status(kStatusGuard, "Guard", static_cast<int>(c.current),
                        static_cast<int>(c.maximum)));
        EXPECT_EQ(RunOf(bar, kBar, CStatusGump::GAUGE_X, kOtherGaugeRow, kFillColour), c.filled);
    }
}

TEST_F(StatusGumpTest, GumpId8OpensTheSheetOrABarCentredOnTheMouseAndInsideTheScreen) {
    CPlayer* player = MakePlayer();
    CMobile* guard = MakeMobile(kStatusGuard);
    struct Case {
        bool own;
        int mouseX, mouseY;
        int x, y;
    } cases[] = {
        {true, 300, 200, 220, 174},   // the bar's size centres even the sheet
        {true, 5, 5, 0, 0},           // clamped at the left and top
        {true, 639, 479, 367, 329},   // the sheet (272 x 150) ends before the last column
        {false, 639, 479, 479, 427},  // a bar (160 x 52) likewise
        {false, 300, 200, 220, 174},
    };
    for (const Case& c : cases) {
        CStatusGump* gump =
            OpenStatus(c.own ? static_cast<CMobile*>(player) : guard, c.mouseX, c.mouseY);
        ASSERT_NE(gump, nullptr);
        EXPECT_EQ(gump->minimized, c.own ? FALSE : TRUE);
        EXPECT_EQ(gump->x, c.x) << c.mouseX;
        EXPECT_EQ(gump->y, c.y) << c.mouseY;
        EXPECT_EQ(gump->FrameWidth(kSheet), 272) << "the sheet's width to a multiple of 8";
        EXPECT_EQ(gump->DrawWidth(), c.own ? 272 : kBarWidth);
        delete gump;
    }
    // A second opening raises the open gump instead.
    CStatusGump* first = OpenStatus(guard, 300, 200);
    EXPECT_EQ(OpenStatus(guard, 100, 100), first);
    // Without art there is no gump, and a log line says why.
    EXPECT_EQ(MakeStatusGump(nullptr, FALSE), nullptr);
    EXPECT_NE(ReportLog().find("CStatusGump::CStatusGump: no mobile to show; not opened."),
              std::string::npos);
}

TEST_F(StatusGumpTest, TheStatusMessageFillsTheSheetAndTheBarsAsTheyShowIt) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "5-6-5" : "5-5-5");
        use565 = wide;
        const std::string depth = wide ? "d16" : "d15";
        CPlayer* player = MakePlayer();
        CMobile* guard = MakeMobile(kStatusGuard);
        CStatusGump* sheet = OpenStatus(player, 300, 200);
        CStatusGump* bar = OpenStatus(guard, 300, 100);
        ASSERT_TRUE(sheet && bar);
        Dispatch(Status(kStatusPlayerSerial, "Wanderer", 45, 90, true));
        Dispatch(Status(kStatusGuard, "Guard Oswin", 70, 100));
        EXPECT_EQ(sheet->record.strength, 55);
        EXPECT_EQ(sheet->record.vital3Maximum, 60) << "pair 3 comes before pair 2";
        EXPECT_EQ(sheet->record.gold, 1234u);
        EXPECT_TRUE(MatchesGolden(FrameOf(sheet, kSheet),
                                  "shared/base/dialogs/golden/status_sheet_" + depth + ".png"));
        EXPECT_TRUE(MatchesGolden(FrameOf(sheet, kBar),
                                  "shared/base/dialogs/golden/status_own_bar_" + depth + ".png"));
        EXPECT_TRUE(MatchesGolden(FrameOf(bar, kBar),
                                  "shared/base/dialogs/golden/status_other_bar_" + depth + ".png"));
        delete sheet;
        delete bar;
        delete guard;
        delete pPlayerObject;
        pPlayerObject = nullptr;
    }
}

TEST_F(StatusGumpTest, ABarIsTintedInItsMobilesNotorietyHueUnlessItsStateSaysOtherwise) {
    // State value 1 is notoriety 89, which tints with entry 89 itself; 3
    // and 4 leave the bar as drawn; 0 gives notoriety 0, no tint at all.
    const M_WORD tinted = HueManager::GetHue(89)->colors[128 >> 3];
    struct Case {
        int state;
        M_WORD pixel;
    } cases[] = {{1, tinted}, {3, kOtherBarColour}, {4, kOtherBarColour}, {0, kOtherBarColour}};
    M_DWORD serial = 0x200;
    for (const Case& c : cases) {
        CStatusGump* bar = OpenStatus(MakeMobile(serial++, c.state), 300, 200);
        EXPECT_EQ(bar->FramePixels(kBar)[5 * FramePitch(kBarWidth) + 5], c.pixel) << c.state;
    }
}

TEST_F(StatusGumpTest, WithoutTheExtendedPartEveryValueButPair1IsZero) {
    CPlayer* player = MakePlayer();
    CStatusGump* sheet = OpenStatus(player, 300, 200);
    Dispatch(Status(kStatusPlayerSerial, "Wanderer", 45, 90, true));
    Dispatch(Status(kStatusPlayerSerial, "Wanderer", 40, 90, false));
    const StatusRecord& r = sheet->record;
    EXPECT_EQ(r.vital1Current, 40);
    EXPECT_EQ(r.vital1Maximum, 90);
    for (int value : {int(r.extended), int(r.strength), int(r.dexterity), int(r.intelligence),
                      int(r.vital2Current), int(r.vital2Maximum), int(r.vital3Current),
                      int(r.vital3Maximum), int(r.gold), int(r.value62), int(r.value64)})
        EXPECT_EQ(value, 0);
    // The bar shows the two empty gauges at 0 of 0: full.
    EXPECT_EQ(RunOf(sheet, kBar, CStatusGump::GAUGE_X, kGaugeRows[1], kFillColour), 109);
}

TEST_F(StatusGumpTest, AStatusMessageForAMissingMobileIsOneLogLine) {
    Dispatch(Status(0x99, "Nobody", 1, 2, true));
    const std::string log = ReportLog();
    const std::string line = "status of 0x00000099, which is no mobile; ignored.";
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos);
}

TEST_F(StatusGumpTest, TheNinthBarClosesTheOldestAndTheListShiftsOnce) {
    std::vector<CMobile*> mobiles;
    for (M_DWORD s = 1; s <= 9; ++s) mobiles.push_back(MakeMobile(0x100 + s));
    std::vector<CStatusGump*> bars;
    for (int i = 0; i < 8; ++i) bars.push_back(OpenStatus(mobiles[i], 300, 200));
    ASSERT_EQ(StatusBarsOpen(), 8);
    CPlayer* player = MakePlayer();
    OpenStatus(player, 300, 200);
    EXPECT_EQ(StatusBarsOpen(), 8) << "the player's gump is not a bar of the list";

    CStatusGump* ninth = OpenStatus(mobiles[8], 300, 200);
    ASSERT_EQ(StatusBarsOpen(), 8);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(window_caps::Open(WindowKind::StatusBar)[i], bars[i + 1]) << i;
    EXPECT_EQ(window_caps::Open(WindowKind::StatusBar)[7], ninth);
    EXPECT_EQ(mobiles[0]->gump, nullptr) << "the evicted bar left its mobile";

    // Closing one in the middle closes the gap.
    delete bars[4];
    ASSERT_EQ(StatusBarsOpen(), 7);
    EXPECT_EQ(window_caps::Open(WindowKind::StatusBar)[3], bars[5]);
    EXPECT_EQ(window_caps::Open(WindowKind::StatusBar)[6], ninth);
}

TEST_F(StatusGumpTest, AMobileNamesItsTwoGumpsAndEachSideForgetsTheOther) {
    CMobile* guard = MakeMobile(kStatusGuard);
    auto* first = static_cast<CStatusGump*>(MakeStatusGump(guard, TRUE));
    auto* second = static_cast<CStatusGump*>(MakeStatusGump(guard, TRUE));
    first->PutInGump(nullptr);
    second->PutInGump(nullptr);
    EXPECT_EQ(guard->gump, first);
    EXPECT_EQ(guard->gump2, second);
    // Vitals reach both.
    Dispatch(Msg(0xA1).u32(kStatusGuard).u16(10).u16(5));
    EXPECT_EQ(first->record.vital1Current, 5);
    EXPECT_EQ(second->record.vital1Current, 5);

    delete first;
    EXPECT_EQ(guard->gump, nullptr);
    EXPECT_EQ(guard->gump2, second);
    auto* third = static_cast<CStatusGump*>(MakeStatusGump(guard, TRUE));
    third->PutInGump(nullptr);
    EXPECT_EQ(guard->gump, third) << "the first link was free again";

    // The mobile goes: its gumps close with it.
    ClosedGumps().clear();
    delete guard;
    EXPECT_EQ(StatusBarsOpen(), 0);
    EXPECT_EQ(NextStatusGump(nullptr), nullptr);
}

TEST_F(StatusGumpTest, EveryNameEditorOfAMobileShowsTheNameTheServerGaveLast) {
    // Two windows of one mobile open their editors; one renames it, and
    // the server's answer reaches both.  An editor being typed into keeps
    // what is typed.
    CMobile* pet = MakeMobile(0x77);
    auto* first = static_cast<CStatusGump*>(MakeStatusGump(pet, TRUE));
    auto* second = static_cast<CStatusGump*>(MakeStatusGump(pet, TRUE));
    first->PutInGump(nullptr);
    second->PutInGump(nullptr);
    Dispatch(Status(0x77, "Rex", 10, 10, false, true));
    ASSERT_TRUE(first->renameInput && second->renameInput);
    CGumpManager::SetActiveGump(first->renameInput);
    first->renameInput->SetText("Brutus");
    first->renameInput->HandleKey(CInputControlGump::KEY_ENTER);
    Dispatch(Status(0x77, "Brutus", 10, 10, false, true));
    EXPECT_STREQ(first->renameInput->text, "Brutus");
    EXPECT_STREQ(second->renameInput->text, "Brutus");
    // The server kept the old name; the player is typing in the second.
    CGumpManager::SetActiveGump(second->renameInput);
    second->renameInput->SetText("Fang");
    Dispatch(Status(0x77, "Rex", 10, 10, false, false));
    EXPECT_STREQ(first->renameInput->text, "Rex");
    EXPECT_STREQ(second->renameInput->text, "Fang");
}

// The editor takes 29 typed characters, but the name the server gave is
// offered whole: cut, a rename the player only confirmed would cut it.
TEST_F(StatusGumpTest, TheRenameEditorOffersTheServersNameWhole) {
    CMobile* guard = MakeMobile(kStatusGuard);
    CStatusGump* bar = OpenStatus(guard, 300, 200);
    Dispatch(Status(kStatusGuard, std::string(30, 'W'), 1, 1, false, true));
    EXPECT_EQ(std::string(bar->renameInput->text), std::string(30, 'W'));
    CGumpManager::SetActiveGump(bar->renameInput);
    bar->renameInput->HandleKey('X');
    EXPECT_EQ(std::string(bar->renameInput->text), std::string(30, 'W'));
}

TEST_F(StatusGumpTest, ClicksKeepTheDialogClock) {
    MakePlayArea();
    CPlayer* player = MakePlayer();
    CMobile* guard = MakeMobile(kStatusGuard);

    // A single click does nothing, on the bar or after the wait.
    CStatusGump* own = OpenStatus(player, 300, 200);
    CGump::Minimize(own);
    const int ox = own->x, oy = own->y;
    Click(ox + 10, oy + 10);
    SetNow(1300);
    Frame();
    EXPECT_TRUE(own->minimized);
    EXPECT_EQ(own->clickState, 0);

    // Two presses within 250 ms restore the player's bar.
    SetNow(2000);
    Click(ox + 10, oy + 10);
    SetNow(2200);
    Click(ox + 10, oy + 10);
    EXPECT_FALSE(own->minimized);

    // Another mobile's bar uses the mobile instead and stays a bar.
    CStatusGump* bar = OpenStatus(guard, 100, 400);
    Sent();
    SetNow(3000);
    Click(bar->x + 10, bar->y + 10);
    SetNow(3100);
    Click(bar->x + 10, bar->y + 10);
    EXPECT_TRUE(bar->minimized);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<M_BYTE>{0x06, 0, 0, 0, kStatusGuard}));

    // Held for more than 250 ms, the button drags; a move of 4 pixels
    // before that does not, one of 5 does at once.
    const int bx = bar->x, by = bar->y;
    SetNow(5000);
    Press(bx + 10, by + 10);
    MoveMouse(bx + 14, by + 10);
    Frame();
    EXPECT_FALSE(bar->dragging);
    EXPECT_EQ(bar->x, bx);
    SetNow(5251);
    Frame();
    EXPECT_TRUE(bar->dragging) << "the button is still held";
    Frame();
    EXPECT_EQ(bar->x, bx + 4);
    Release(bx + 14, by + 10);
    EXPECT_FALSE(bar->dragging);
    EXPECT_EQ(bar->clickState, 0);

    SetNow(7000);
    Press(bx + 14, by + 10);
    MoveMouse(bx + 14, by + 15);
    Frame();
    EXPECT_TRUE(bar->dragging);
    EXPECT_EQ(bar->y, by + 5);
    Release(bx + 14, by + 15);

    // The right button closes it.
    RightClick(bar->x + 10, bar->y + 10);
    EXPECT_EQ(StatusBarsOpen(), 0);
}

}  // namespace
