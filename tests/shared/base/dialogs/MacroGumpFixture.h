// The fixture of the macro editor's tests: the game dialogs' fixture with
// the fonts, four skills of the skill list and the editor's action list in a
// dialog, and short ways to open a field's choices, choose one and read the
// rows' actions.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "dialogs/MacroGumps.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ListBoxGump.h"
#include "login/SkillList.h"

namespace tw::test {

// The test file derives MacroGumpTest from it, with the real services its
// program runs.
class MacroGumpFixture : public DialogTest {
protected:
    static constexpr int kMacroSay = 1, kMacroWalk = 5, kMacroMinimize = 10, kMacroUseSkill = 13,
                         kMacroCommand = 30;

    void SetUp() override {
        DialogTest::SetUp();
        LoadFonts();
        // Skills 0-3: usable are "Tracking" (2) and "Alchemy" (3).
        g_skillList = SkillTextList{};
        const struct {
            M_BYTE flag;
            const char* name;
        } skills[] = {{0, "Zoology"}, {2, "Hiding"}, {1, "Tracking"}, {3, "Alchemy"}};
        for (int i = 0; i < 4; ++i) {
            g_skillList.flags[i] = skills[i].flag;
            snprintf(g_skillList.names[i], sizeof g_skillList.names[i], "%s", skills[i].name);
            g_skillList.present[i] = TRUE;
        }
        g_skillList.count = 4;
        const M_BYTE byName[] = {3, 1, 2, 0};
        memcpy(g_skillList.order, byName, sizeof byName);
        dialog = new CGump(100, 100, nullptr, nullptr, 1, 400, 300);
        dialog->PutInGump(nullptr);
        list = new CMacroListGump(130, 220, 314, 70 + 26 * 8, 0, CMacroListGump::kMaxRows);
        list->PutInGump(dialog);
    }
    void TearDown() override {
        g_skillList = SkillTextList{};
        DialogTest::TearDown();
    }

    // The list box a field opens: its items' texts, and the box.
    CListBoxControlGump* OpenChoices(CInputControlGump* field) {
        field->parent->OpenListBox(field);
        return static_cast<CListBoxControlGump*>(g_gumpList);
    }
    static std::vector<std::string> Texts(const CListBoxControlGump* box) {
        return {box->texts, box->texts + box->count};
    }
    // Chooses the item with that text, as a release over it does after the
    // pointer moved on to it.
    static void Choose(CListBoxControlGump* box, const std::string& text) {
        for (int i = 0; i < box->count; ++i)
            if (text == box->texts[i]) box->hovered = i;
        box->pointerMoved = TRUE;
        box->HandleLButtonUp(0, 0);
    }
    std::vector<int> Actions() const {
        std::vector<int> actions;
        for (int i = 0; i < list->RowCount(); ++i) actions.push_back(list->Row(i)->Action());
        return actions;
    }

    CGump* dialog = nullptr;
    CMacroListGump* list = nullptr;
};

}  // namespace tw::test
