// The amount gump of a stack in the backpack: opened by picking the stack
// up, the amount typed or slid, and the amount picked up by its button or
// Enter; what it does when its stack goes, and without its art.
#include <gtest/gtest.h>

#include <string>

#include "DialogTestSupport.h"
#include "dialogs/StackGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "view/DragGump.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;
using tw::test::kBackpackSerial;
using tw::test::kPlayerSerial;

constexpr M_DWORD kStackGems = 0x40000202;

class StackGumpTest : public tw::test::DialogTest {
protected:
    // Picks the stack up without an amount: the gump opens at the pointer.
    CStackGump* Open(int amount) {
        CDynamicObj* gems = Put(kStackGems, items::kGems, amount, 100, 100);
        MoveTo(300, 200);
        CObjectManager::GetObject(gems, 0);
        EXPECT_TRUE(g_gumpList && g_gumpList->IsStackGump());
        return static_cast<CStackGump*>(g_gumpList);
    }
    static void Type(CStackGump* gump, const std::string& keys) {
        for (char c : keys) gump->HandleKey(c == '<' ? CStackGump::kBackspace : c);
    }
    // The amount the pick-up sent (0x07: serial, u16 amount), or -1.
    int PickedAmount() {
        const std::vector<Bytes> sent = Sent();
        if (sent.size() != 1 || sent[0].size() != 7 || sent[0][0] != 0x07) return -1;
        return sent[0][5] << 8 | sent[0][6];
    }
};

TEST_F(StackGumpTest, OpensAtThePointerWithHalfTheStack) {
    CStackGump* gump = Open(12);
    EXPECT_EQ(gump->x, 250);
    EXPECT_EQ(gump->y, 163);
    EXPECT_EQ(gump->Maximum(), 12);
    EXPECT_EQ(gump->Current(), 6);
    EXPECT_STREQ(gump->Text(), "6");
    EXPECT_EQ(g_focusGump, gump);
    EXPECT_EQ(CObjectManager::FindObject(kStackGems)->gump2, gump);
    EXPECT_TRUE(Sent().empty()) << "nothing is picked up yet";
}

// The player's own pick-up: the amount is what the player types next, even
// from a field that had the keys.
TEST_F(StackGumpTest, ThePlayersPickUpGivesTheAmountTheKeys) {
    auto* window = new CGump(0, 0, nullptr, nullptr, 1, 100, 40);
    window->PutInGump(nullptr);
    CGumpManager::SetActiveGump(window);
    CStackGump* gump = Open(12);
    EXPECT_EQ(g_focusGump, gump);
}

TEST_F(StackGumpTest, TheKeysOfTheAmount) {
    struct Case {
        const char* keys;
        const char* text;
        int amount;
    } cases[] = {
        {"300", "30", 30},                                        // 300 passes the maximum of 250
        {"0", "", 0},                                             // no leading zero
        {"05", "5", 5},    {"250", "250", 250}, {"12<", "1", 1},  // backspace
        {"<<", "", 0},                                            // nothing left to take back
        {"1x2", "12", 12},                                        // other keys are ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        CStackGump* gump = Open(250);
        Type(gump, c.keys);
        EXPECT_STREQ(gump->Text(), c.text);
        EXPECT_EQ(gump->Current(), c.amount);
        delete gump;
    }
}

TEST_F(StackGumpTest, EnterPicksUpTheTypedAmountAndTheGumpIsGone) {
    CStackGump* gump = Open(12);
    Type(gump, "5");
    gump->HandleKey(CStackGump::kEnter);
    EXPECT_EQ(PickedAmount(), 5);
    EXPECT_NE(CObjectManager::dragGump, nullptr);
    EXPECT_EQ(CObjectManager::held.amount, 5);
    for (CGump* g = g_gumpList; g; g = g->next) EXPECT_FALSE(g->IsStackGump());
}

TEST_F(StackGumpTest, TheButtonWithNothingTypedPicksUpNothing) {
    CStackGump* gump = Open(12);
    Type(gump, "<");
    CGump* button = nullptr;
    for (CGump* c = gump->firstChild; c; c = c->next)
        if (c->IsButtonGump()) button = c;
    ASSERT_NE(button, nullptr);
    int sx = 0, sy = 0;
    ScreenPoint(button, 5, 5, &sx, &sy);
    MoveTo(sx, sy);
    Press(sx, sy);
    Release(sx, sy);
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(CObjectManager::FindObject(kStackGems), nullptr);
}

TEST_F(StackGumpTest, TheSliderRunsFromNoneToAll) {
    CStackGump* gump = Open(40);
    CThumbGump* slider = gump->Slider();
    const int range = slider->Range();
    ASSERT_GT(range, 0);
    for (const auto& [position, amount] : std::vector<std::pair<int, int>>{
             {range, 40}, {0, 0}, {range / 2, 40 * (range / 2) / range}}) {
        gump->HandleScroll(position, range, slider);
        EXPECT_EQ(gump->Current(), amount) << position;
    }
    // A slider without a track leaves the amount alone.
    gump->HandleScroll(0, 0, slider);
    EXPECT_EQ(gump->Current(), 40 * (range / 2) / range);
}

TEST_F(StackGumpTest, AStackThatGoesClosesItsGump) {
    Open(12);
    CObjectManager::FindObject(kStackGems)->Release();
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_EQ(g_focusGump, nullptr);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(StackGumpTest, WithoutAStackNothingOpens) {
    EXPECT_EQ(CStackGump::Create(0, 0, nullptr), nullptr);
    EXPECT_NE(ReportLog().find("CStackGump: no stack to take an amount of; not opened."),
              std::string::npos);
}

}  // namespace
