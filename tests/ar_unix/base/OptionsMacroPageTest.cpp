// The options window's macro page: the application's macros, named by the
// window system's key names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ConfigurationManager.h"
#include "FrameBuf.h"
#include "PlatformServices.h"
#include "Service.h"
#include "app/App.h"
#include "app/ClientServices.h"
#include "app/Macros.h"
#include "comm/UnicodeEditList.h"
#include "comm/UnicodeInputControl.h"
#include "config/Config.h"
#include "dialogs/EditListGump.h"
#include "dialogs/MacroGumps.h"
#include "dialogs/OptionItems.h"
#include "dialogs/OptionsGump.h"
#include "dialogs/OptionsPages.h"
#include "dialogs/SavedOptions.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ToggleControlGump.h"
#include "resources/HueManager.h"
#include "shared/base/dialogs/OptionsFixture.h"
#include "strings/LanguageManager.h"
#include "support/datafiles/ChatData.h"
#include "support/datafiles/LanguageFormats.h"
#include "support/datafiles/OptionsData.h"
// Xlib's macros come after the test framework.
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

// Every module's services, as the program installs them, and the window
// system's key names.
class OptionsWindowTest : public tw::test::OptionsWindowFixture {
protected:
    void InstallServices() override { InstallClientServices(); }
    void TearDown() override {
        OptionsWindowFixture::TearDown();
        FreeMacros();
    }

private:
    tw::ScopedService<PlatformHooks> keyNames_{&X11PlatformHooks()};
};

// ---- The window ----

TEST_F(OptionsWindowTest, TheMacroPageEditsItsCopyUntilApply) {
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(OptionsGump::kMacroTab);
    EXPECT_EQ(gump->page, OptionsPages::kMacroPage);
    EXPECT_TRUE(gump->CapturesKeys());
    OptionsPages* pages = gump->Pages();
    ASSERT_EQ(pages->SelectedMacro(), -1);

    // Two new macros; the key field takes the key, the second toggle Alt.
    gump->HandleButtonPress(10);
    gump->HandleButtonPress(10);
    EXPECT_EQ(pages->SelectedMacro(), 1);
    g_lastCapturedKey = 0x70;
    g_lastCapturedKeySym = XK_F9 | 0x40000000;
    gump->HandleButton(pages->KeyField());
    EXPECT_STREQ(pages->KeyField()->text, "F9");
    pages->ModifierToggle(1)->SetState(1);
    gump->HandleButton(pages->ModifierToggle(1));
    gump->HandleButtonPress(12);  // previous
    EXPECT_EQ(pages->SelectedMacro(), 0);
    EXPECT_STREQ(pages->KeyField()->text, "");
    EXPECT_EQ(pages->ModifierToggle(1)->State(), 0);
    EXPECT_EQ(g_macroList, nullptr);  // nothing before Apply

    // Deleting the first selects the next, deleting that one none.
    gump->HandleButtonPress(11);
    EXPECT_EQ(pages->SelectedMacro(), 0);
    EXPECT_STREQ(pages->KeyField()->text, "F9");
    gump->Apply();
    ASSERT_NE(g_macroList, nullptr);
    EXPECT_EQ(g_macroList->keySym, static_cast<M_DWORD>(XK_F9 | 0x40000000));
    EXPECT_EQ(g_macroList->alt, 1u);
    EXPECT_EQ(g_macroList->next, nullptr);
    EXPECT_EQ(ReadFile("macros.txt"), "F9 0 1 0\n########\n");
    gump->HandleButtonPress(11);
    EXPECT_EQ(pages->SelectedMacro(), -1);
    EXPECT_STREQ(pages->KeyField()->text, "");
    gump->HandleButtonPress(13);  // nothing to go to
    EXPECT_EQ(pages->SelectedMacro(), -1);
}

TEST_F(OptionsWindowTest, TheActionListShowsTheMacroAndApplyWritesItsRows) {
    // One stored macro: F9 with control, saying a text and walking north-east.
    DialogButtonCallbacks::MacroRecord stored;
    stored.keySym = XK_F9 | 0x40000000;
    stored.modifiers[0] = 1;
    stored.actions = {{1, 0, true, "hail"}, {5, 2, false, ""}};
    DialogButtonCallbacks::Get().SetMacros({stored});
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(OptionsGump::kMacroTab);
    OptionsPages* pages = gump->Pages();
    CMacroListGump* list = pages->ActionList();
    ASSERT_NE(list, nullptr);
    // A row per action and the empty row for the next one.
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->Row(0)->Action(), 1);
    EXPECT_STREQ(list->Row(0)->Text(), "hail");
    EXPECT_EQ(list->Row(1)->Action(), 5);
    EXPECT_EQ(list->Row(1)->Argument(), 2);
    EXPECT_EQ(list->Row(2)->Action(), 0);

    // The rows as the list reports them after an edit: the text row gone,
    // a Bow added; the empty row is never an action.
    list->ClearRows();
    list->AddRow(5, 2, nullptr);
    list->AddRow(18, 0, nullptr);
    list->AddRow(0, 0, nullptr);
    gump->HandleButton(list);
    gump->Apply();
    EXPECT_EQ(ReadFile("macros.txt"), "F9 1 0 0\nWalk NE\nBow\n########\n");

    // A new macro starts with one empty row; the stored one shows its edit.
    gump->HandleButtonPress(10);
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->Row(0)->Action(), 0);
    gump->HandleButtonPress(12);
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->Row(1)->Action(), 18);
}

// Ten actions fill the list: it has no empty row, and an edit of a row reads
// every row back, the last one with the rest.
TEST_F(OptionsWindowTest, AFullActionListKeepsItsLastActionWhenARowChanges) {
    DialogButtonCallbacks::MacroRecord stored;
    stored.keySym = XK_F9 | 0x40000000;
    for (int i = 0; i < CMacroListGump::kMaxRows; ++i) stored.actions.push_back({18, 0, false, ""});
    stored.actions.back() = {1, 0, true, "last"};
    DialogButtonCallbacks::Get().SetMacros({stored});
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(OptionsGump::kMacroTab);
    CMacroListGump* list = gump->Pages()->ActionList();
    ASSERT_EQ(list->RowCount(), CMacroListGump::kMaxRows);
    // The first row's Bow becomes a Salute.
    CInputControlGump* action = list->Row(0)->ActionField();
    action->value = 19;
    list->Row(0)->HandleButton(action);
    gump->Apply();
    std::string expected = "F9 0 0 0\nSalute\n";
    for (int i = 1; i + 1 < CMacroListGump::kMaxRows; ++i) expected += "Bow\n";
    expected += "Say last\n########\n";
    EXPECT_EQ(ReadFile("macros.txt"), expected);
}

// A line of "macros.txt" that names something unknown (a window name in
// the wrong case, an unknown action) is said in the report with its line,
// and Apply writes it back as the player wrote it: untouched, and also when
// another row of the same macro is edited.  A choice made in its row
// replaces it.
TEST_F(OptionsWindowTest, ALineNamingSomethingUnknownIsSaidAndKeptThroughApply) {
    const std::string file = "F9 0 0 0\nOpen status\nDance  now\nBow\n########\n";
    WriteFile("macros.txt", file);
    InitKeyTables();
    CApp::LoadMacros();
    for (const char* line : {"'Open status'", "'Dance  now'"})
        EXPECT_NE(ReportLog().find(std::string("CApp::LoadMacros: the line ") + line +
                                   " of the macro of \"F9 0 0 0\" names"),
                  std::string::npos)
            << line;
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(OptionsGump::kMacroTab);
    gump->Apply();
    EXPECT_EQ(ReadFile("macros.txt"), file);

    // The Bow becomes a Salute; the kept lines stay as they were.
    CMacroListGump* list = gump->Pages()->ActionList();
    ASSERT_EQ(list->RowCount(), 4);
    EXPECT_STREQ(list->Row(0)->ArgumentField()->text, "status");
    CInputControlGump* bow = list->Row(2)->ActionField();
    bow->value = 19;
    list->Row(2)->HandleButton(bow);
    gump->Apply();
    EXPECT_EQ(ReadFile("macros.txt"), "F9 0 0 0\nOpen status\nDance  now\nSalute\n########\n");

    // The player's choice of a window replaces the kept name.
    CInputControlGump* window = list->Row(0)->ArgumentField();
    window->value = 2;
    list->Row(0)->HandleButton(window);
    gump->Apply();
    EXPECT_EQ(ReadFile("macros.txt"), "F9 0 0 0\nOpen Status\nDance  now\nSalute\n########\n");
}

// A Say line longer than its field takes (80 typed letters) is shown whole
// and saved whole when another row of its macro changes; the player can
// still shorten it.  One longer than the field holds at all (183) is kept
// as written, and its field takes no key.
TEST_F(OptionsWindowTest, ALongSayLineIsNeverCutBehindThePlayersBack) {
    // Words of four letters and single blanks, as the macro file keeps
    // them, n characters in all.
    const auto words = [](size_t n) {
        std::string text;
        while (text.size() < n) text += text.size() % 5 == 4 ? ' ' : 'a' + text.size() % 5;
        text.back() = 'z';
        return text;
    };
    const std::string longer = words(119), longest = words(240);
    const std::string file = "F9 0 0 0\nSay " + longer + "\nYell " + longest + "\nBow\n########\n";
    WriteFile("macros.txt", file);
    InitKeyTables();
    CApp::LoadMacros();
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(OptionsGump::kMacroTab);
    CMacroListGump* list = gump->Pages()->ActionList();
    ASSERT_EQ(list->RowCount(), 4);
    CInputControlGump* say = list->Row(0)->ArgumentField();
    CInputControlGump* yell = list->Row(1)->ArgumentField();
    EXPECT_EQ(say->text, longer);
    EXPECT_FALSE(say->readOnly);
    EXPECT_TRUE(yell->readOnly);

    CInputControlGump* bow = list->Row(2)->ActionField();
    bow->value = 19;
    list->Row(2)->HandleButton(bow);
    gump->Apply();
    EXPECT_EQ(ReadFile("macros.txt"),
              "F9 0 0 0\nSay " + longer + "\nYell " + longest + "\nSalute\n########\n");

    // Three Backspaces from the end shorten the Say line; a key in the
    // Yell field changes nothing.
    say->HandleKey(CInputControlGump::KEY_END);
    for (int i = 0; i < 3; ++i) say->HandleKey(CInputControlGump::KEY_BACKSPACE);
    yell->HandleKey(CInputControlGump::KEY_END);
    yell->HandleKey(CInputControlGump::KEY_BACKSPACE);
    gump->Apply();
    EXPECT_EQ(ReadFile("macros.txt"), "F9 0 0 0\nSay " + longer.substr(0, 116) + "\nYell " +
                                          longest + "\nSalute\n########\n");
}

}  // namespace
