// The options window's filter page over the application's ignore list and
// word list.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ConfigurationManager.h"
#include "FrameBuf.h"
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

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

DialogButtonCallbacks::Word u16(const char* text) {
    DialogButtonCallbacks::Word word;
    for (; *text; ++text) word.push_back(static_cast<unsigned char>(*text));
    return word;
}

// Every module's services, as the program installs them.
class OptionsWindowTest : public tw::test::OptionsWindowFixture {
protected:
    void InstallServices() override { InstallClientServices(); }
    void TearDown() override {
        OptionsWindowFixture::TearDown();
        FreeMacros();
    }
};

// ---- The window ----

TEST_F(OptionsWindowTest, TheFilterPageStoresNeitherTheNewRowNorAMismatchedPassword) {
    CApp::ignoreCount = 2;
    snprintf(CApp::ignoreList[0].name, sizeof CApp::ignoreList[0].name, "Loud Larry");
    CApp::ignoreList[0].serial = 0x1234;
    snprintf(CApp::ignoreList[1].name, sizeof CApp::ignoreList[1].name, "Spammer");
    CApp::ignoreList[1].serial = 0x5678;
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(OptionsGump::kFilterTab);
    EXPECT_EQ(gump->page, OptionsPages::kFilterPage);
    OptionsPages* pages = gump->Pages();
    ASSERT_NE(pages->IgnoreList(), nullptr);
    ASSERT_EQ(pages->IgnoreList()->Count(), 3);
    EXPECT_STREQ(pages->IgnoreList()->Row(2)->text, "(new)");

    // Change password: two different texts leave the change page up.
    gump->HandleButtonPress(3);
    EXPECT_EQ(gump->page, OptionsPages::kPasswordChangePage);
    pages->PasswordField(0)->SetText("abc");
    pages->PasswordField(1)->SetText("abd");
    gump->HandleButtonPress(5);
    EXPECT_EQ(gump->page, OptionsPages::kPasswordChangePage);
    EXPECT_STREQ(FilterPassword, "");
    pages->PasswordField(1)->SetText("abc");
    gump->HandleButtonPress(5);
    EXPECT_EQ(gump->page, OptionsPages::kFilterPage);
    EXPECT_STREQ(FilterPassword, "abc");

    // The obscenity toggle goes off with Default and reaches the setting
    // with Apply; the password is not written to "tw.cfg".
    gump->ResetTab();
    EXPECT_EQ(pages->ObscenityToggle()->State(), 0);
    gump->Apply();
    EXPECT_EQ(ObscenityFilter, 0);
    EXPECT_EQ(ReadFile("tw.cfg").find("abc"), std::string::npos);
    ASSERT_EQ(CApp::ignoreCount, 2);
    EXPECT_STREQ(CApp::ignoreList[1].name, "Spammer");
    EXPECT_EQ(CApp::ignoreList[1].serial, 0x5678u);
    // Each entry is 30 bytes of name and a 32-bit serial.
    EXPECT_EQ(ReadFile("ignore.lst").size(), 2u * 34);
    CApp::ignoreCount = 0;

    // Leaving the tab shows the column again.
    gump->SetTab(0);
    EXPECT_EQ(gump->page, 0);
}

// A row of the word list being typed into keeps the keys through a press
// on the page's box and on the window; the tab of another page turns the
// row away, and the next key goes to the speech line.
TEST_F(OptionsWindowTest, AListRowKeepsTheKeysUntilItsPageIsTurnedAway) {
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(OptionsGump::kFilterTab);
    gump->HandleButtonPress(2);
    auto* list = static_cast<CUnicodeEditListGump*>(gump->Pages()->ProfanityList());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->page, OptionsPages::kFilterPage);
    CUnicodeInputControlGump* row = list->Row(list->Count() - 1);
    Click(row, 5, 5);
    ASSERT_EQ(g_focusGump, row);
    for (char c : std::string("dra")) ASSERT_TRUE(CGumpManager::TypeKey(c));
    Click(gump->Pages()->ObscenityToggle(), 2, 2);
    EXPECT_EQ(g_focusGump, row) << "the page's box";
    Click(gump, 5, gump->height - 5);
    EXPECT_EQ(g_focusGump, row) << "the window";
    EXPECT_TRUE(CGumpManager::TypeKey('t'));
    EXPECT_EQ(DialogButtonCallbacks::Word(row->text, row->text + row->TextLength()), u16("drat"));
    Click(gump, gump->TabX(OptionsGump::kMacroTab) + 4,
          OptionsGump::TabY(OptionsGump::kMacroTab) + 4);
    ASSERT_EQ(gump->CurrentTab(), OptionsGump::kMacroTab);
    EXPECT_FALSE(CGumpManager::TypeKey('x'));
    EXPECT_EQ(g_focusGump, nullptr);
}

TEST_F(OptionsWindowTest, TheProfanityListReachesTheWordFileOnApplyAndDefaultEmptiesIt) {
    const std::vector<DialogButtonCallbacks::Word> stored = {u16("darn"), u16("heck")};
    DialogButtonCallbacks::Get().SetWordList(stored);
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(OptionsGump::kFilterTab);
    OptionsPages* pages = gump->Pages();
    auto* list = static_cast<CUnicodeEditListGump*>(pages->ProfanityList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->page, OptionsPages::kHiddenPage);
    ASSERT_EQ(list->Count(), 3);  // the words and the empty row
    EXPECT_EQ(list->Row(2)->TextLength(), 0);

    // Applied while still hidden the list is kept as it was.
    gump->Apply();
    EXPECT_EQ(DialogButtonCallbacks::Get().WordList(), stored);
    const std::string twoWords = ReadFile("twbscene.lst");
    // Each unit plus 13, little-endian, then the unit 23.
    EXPECT_EQ(twoWords.size(), 2u * (4 * 2 + 2));
    EXPECT_EQ(twoWords.substr(0, 2), std::string("\x71\x00", 2));  // 'd' + 13

    // Shown by its button; a word typed into the last row is kept, the empty
    // row below it is not.
    gump->HandleButtonPress(2);
    EXPECT_EQ(list->page, OptionsPages::kFilterPage);
    list->Row(2)->SetText(u16("drat").c_str());
    list->AddEntry(static_cast<const M_WORD*>(nullptr), 0);
    gump->Apply();
    EXPECT_EQ(DialogButtonCallbacks::Get().WordList(),
              (std::vector<DialogButtonCallbacks::Word>{u16("darn"), u16("heck"), u16("drat")}));
    EXPECT_EQ(ReadFile("twbscene.lst").size(), 3u * 10);

    gump->ResetTab();
    ASSERT_EQ(list->Count(), 1);
    gump->Apply();
    EXPECT_TRUE(DialogButtonCallbacks::Get().WordList().empty());
    EXPECT_EQ(ReadFile("twbscene.lst"), "");
}

}  // namespace
