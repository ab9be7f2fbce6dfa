// The macro editor's action list: its rows, the choices each field offers
// and the rows added and removed as actions are chosen; the key names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "MacroGumpFixture.h"
#include "dialogs/MacroGumps.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ListBoxGump.h"
#include "gumps/MouseManager.h"
#include "login/SkillList.h"

namespace {

class MacroGumpTest : public tw::test::MacroGumpFixture {};

TEST_F(MacroGumpTest, ChoosingAnActionAddsARowAndNoneRemovesOne) {
    list->AddRow(kMacroSay, 0, "hail");
    CMacroCmdGump* empty = list->AddRow(0, 0, nullptr);
    EXPECT_EQ(empty->y, CMacroListGump::kFirstRowY + CMacroListGump::kRowStep);
    EXPECT_EQ(empty->ArgumentField(), nullptr);

    Choose(OpenChoices(empty->ActionField()), "Walk");
    EXPECT_EQ(Actions(), (std::vector<int>{kMacroSay, kMacroWalk, 0}));
    ASSERT_NE(list->Row(1)->ArgumentField(), nullptr);
    EXPECT_STREQ(list->Row(1)->ArgumentField()->text, "NW (top)");
    EXPECT_EQ(list->Row(1)->Argument(), 0);

    // A changed action gets the argument field of the new one.
    Choose(OpenChoices(list->Row(1)->ActionField()), "Say");
    EXPECT_EQ(list->Row(1)->Text(), std::string(""));
    EXPECT_EQ(list->Row(1)->Argument(), 0);

    // "(NONE)" on the first row: it goes and the rows below move up.
    Choose(OpenChoices(list->Row(0)->ActionField()), "(NONE)");
    EXPECT_EQ(Actions(), (std::vector<int>{kMacroSay, 0}));
    EXPECT_EQ(list->Row(0)->y, CMacroListGump::kFirstRowY);
    // "(NONE)" on the last, empty row: a new empty row takes its place.
    CMacroCmdGump* last = list->Row(1);
    Choose(OpenChoices(last->ActionField()), "(NONE)");
    EXPECT_EQ(Actions(), (std::vector<int>{kMacroSay, 0}));
    EXPECT_EQ(list->Row(1)->y, CMacroListGump::kFirstRowY + CMacroListGump::kRowStep);
}

TEST_F(MacroGumpTest, TenActionsShowNoEmptyRowUntilOneIsRemoved) {
    for (int i = 0; i < 10; ++i) list->AddRow(kMacroSay, 0, "x");
    EXPECT_EQ(list->AddRow(0, 0, nullptr), nullptr);
    EXPECT_EQ(list->RowCount(), 10);
    list->HandleButton(list->Row(9));
    EXPECT_EQ(list->RowCount(), 10) << "a full list adds no row";
    Choose(OpenChoices(list->Row(3)->ActionField()), "(NONE)");
    EXPECT_EQ(list->RowCount(), 10);
    EXPECT_EQ(list->Row(9)->Action(), 0) << "the empty row is back";
}

TEST_F(MacroGumpTest, EachFieldOffersItsOwnChoices) {
    CMacroCmdGump* row = list->AddRow(kMacroCommand, 0, "bank");
    ASSERT_NE(row->ArgumentField(), nullptr) << "a stored Command keeps its text field";
    EXPECT_STREQ(row->Text(), "bank");
    const std::vector<std::string> actions = Texts(OpenChoices(row->ActionField()));
    ASSERT_EQ(actions.size(), 31u) << "30 actions and (NONE)";
    EXPECT_EQ(actions.front(), "Say");
    EXPECT_EQ(actions.back(), "(NONE)");
    for (const std::string& action : actions) EXPECT_NE(action, "Command");
    delete g_gumpList;

    struct {
        int action;
        std::vector<std::string> choices;
    } cases[] = {
        {kMacroMinimize,
         {"Configuration", "Paperdoll", "Status", "Journal", "Skills", "Spellbook", "Chat",
          "Backpack"}},
        {kMacroUseSkill, {"Alchemy", "Tracking"}},
        {24, {"Left Hand", "Right Hand"}},
    };
    for (const auto& c : cases) {
        CMacroCmdGump* withArgument = list->AddRow(c.action, -5, nullptr);
        CListBoxControlGump* box = OpenChoices(withArgument->ArgumentField());
        EXPECT_EQ(Texts(box), c.choices) << c.action;
        delete box;
    }
    // A new UseSkill starts with the first usable skill by number.
    EXPECT_STREQ(list->Row(2)->ArgumentField()->text, "Tracking");
    EXPECT_EQ(list->Row(2)->Argument(), 2);
    // A stored skill shows by its number.
    EXPECT_STREQ(list->AddRow(kMacroUseSkill, 3, nullptr)->ArgumentField()->text, "Alchemy");
}

// A row's field is rebuilt only for another action: the same action chosen
// again keeps what the field holds, and a UseSkill chosen from the list
// starts on the first usable skill (skill 0 is not usable here).
TEST_F(MacroGumpTest, ChoosingARowsOwnActionAgainKeepsItsArgument) {
    list->AddRow(kMacroSay, 0, "hail");
    list->AddRow(kMacroWalk, 2, nullptr);
    CMacroCmdGump* empty = list->AddRow(0, 0, nullptr);
    Choose(OpenChoices(list->Row(0)->ActionField()), "Say");
    Choose(OpenChoices(list->Row(1)->ActionField()), "Walk");
    EXPECT_STREQ(list->Row(0)->Text(), "hail");
    EXPECT_EQ(list->Row(1)->Argument(), 2);
    EXPECT_STREQ(list->Row(1)->ArgumentField()->text, "NE (right)");

    Choose(OpenChoices(empty->ActionField()), "UseSkill");
    EXPECT_STREQ(list->Row(2)->ArgumentField()->text, "Tracking");
    EXPECT_EQ(list->Row(2)->Argument(), 2);
    Choose(OpenChoices(list->Row(2)->ArgumentField()), "Alchemy");
    Choose(OpenChoices(list->Row(2)->ActionField()), "UseSkill");
    EXPECT_EQ(list->Row(2)->Argument(), 3);
}

// The action list is too tall to open below a low field and opens over it:
// a click on the field (press and release without a move) keeps the action
// the row under the pointer would have replaced; a drag on to a row takes
// that row.
TEST_F(MacroGumpTest, AClickOnAFieldKeepsItsAction) {
    const int kMacroOpen = 8;
    CMacroCmdGump* row = list->AddRow(kMacroOpen, 8, nullptr);
    CInputControlGump* field = row->ActionField();
    int sx = 0, sy = 0;
    CGump::GumpToScreenCoords(field, &sx, &sy);
    sx += 10;
    sy += 5;
    for (const int moveBy : {0, 3 * CListBoxControlGump::ROW_HEIGHT}) {
        MouseManager::SetPos(sx, sy);
        field->HandleLButtonDown(10, 5);
        ASSERT_TRUE(g_gumpList && g_gumpList != dialog);
        auto* box = static_cast<CListBoxControlGump*>(g_gumpList);
        EXPECT_GE(box->hovered, 0) << "the list lies under the pointer";
        MouseManager::Update();
        MouseManager::SetPos(sx, sy + moveBy);
        MouseManager::Update();
        const std::string under = box->hovered >= 0 ? box->texts[box->hovered] : "";
        MouseManager::OnLButtonUp(sx, sy + moveBy);
        EXPECT_NE(g_gumpList, box) << "the list closed";
        if (moveBy == 0) {
            EXPECT_EQ(row->Action(), kMacroOpen) << "a click changes nothing";
            EXPECT_STREQ(row->ArgumentField()->text, "Overview");
        } else {
            EXPECT_STREQ(list->Row(0)->ActionField()->text, under.c_str()) << "a drag chooses";
        }
    }
}

}  // namespace
