// The options window's filter page over the application's ignore list and
// word list.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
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
#include "strings/USimStr.h"
#include "support/datafiles/ChatData.h"
#include "support/datafiles/LanguageFormats.h"
#include "support/datafiles/OptionsData.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

std::vector<USimStr> OptionsAppLines(std::initializer_list<const char*> lines) {
    std::vector<USimStr> out;
    for (const char* line : lines) out.push_back(USimStr(line));
    return out;
}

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

// Another client of the folder saved its lists while the window was open:
// Apply takes its entries beside this window's own edits, the page shows
// them, and the next Apply keeps them.
TEST_F(OptionsWindowTest, AnApplyShowsTheListsAnotherClientSavedAndTheNextKeepsThem) {
    WriteFile("twbscene.lst", "");
    WriteFile("ignore.lst", "");
    CApp::LoadWordLists();
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(OptionsGump::kFilterTab);
    OptionsPages* pages = gump->Pages();
    gump->HandleButtonPress(2);
    auto* words = static_cast<CUnicodeEditListGump*>(pages->ProfanityList());
    ASSERT_NE(words, nullptr);
    words->Row(0)->SetText(u16("mine").c_str());
    words->AddEntry(static_cast<const M_WORD*>(nullptr), 0);
    pages->IgnoreList()->Row(0)->SetText("Pest");
    pages->IgnoreList()->AddEntry("(new)", 0);
    // The other client's lists, as it writes them.
    WriteFile("twbscene.lst", std::string("\x80\0\x7c\0\x85\0\x17\0", 8));  // "sox"
    WriteFile("ignore.lst",
              std::string("Troll") + std::string(25, '\0') + std::string("\x09\0\0\0", 4));
    for (int apply = 0; apply < 2; ++apply) {
        SCOPED_TRACE(apply ? "the next Apply" : "Apply");
        gump->Apply();
        EXPECT_EQ(DialogButtonCallbacks::Get().WordList(),
                  (std::vector<DialogButtonCallbacks::Word>{u16("sox"), u16("mine")}));
        ASSERT_EQ(words->Count(), 3);
        EXPECT_EQ(DialogButtonCallbacks::Word(words->Row(0)->Text()), u16("sox"));
        const auto ignored = DialogButtonCallbacks::Get().IgnoreList();
        ASSERT_EQ(ignored.size(), 2u);
        EXPECT_EQ(ignored[0].name, "Troll");
        EXPECT_EQ(ignored[1].name, "Pest");
        ASSERT_EQ(pages->IgnoreList()->Count(), 3);
        EXPECT_STREQ(pages->IgnoreList()->Row(0)->text, "Troll");
        EXPECT_EQ(pages->IgnoreList()->Row(0)->value, 9);
    }
    EXPECT_EQ(ReadFile("twbscene.lst").size(), (3u + 1) * 2 + (4 + 1) * 2);  // sox, mine
    EXPECT_EQ(ReadFile("ignore.lst").size(), 2u * 34);
}

// The lists of the filter page are built from the stored entries and one
// row for a new one, which a full list has no room for: its last row is an
// entry, and every Apply keeps it, on whatever tab.
TEST_F(OptionsWindowTest, AFullListKeepsItsLastEntryOnEveryApply) {
    std::vector<DialogButtonCallbacks::Word> words;
    for (int i = 0; i < CApp::MAX_WORDS; ++i)
        words.push_back(u16(("word" + std::to_string(i)).c_str()));
    DialogButtonCallbacks::Get().SetWordList(words);
    // The last name fills its 30 bytes.
    const std::string longName = "Abcdefghijklmnopqrstuvwxyz0123";
    CApp::ignoreCount = CApp::MAX_IGNORED;
    for (int i = 0; i < CApp::MAX_IGNORED; ++i) {
        snprintf(
            CApp::ignoreList[i].name, sizeof CApp::ignoreList[i].name, "%s",
            i + 1 == CApp::MAX_IGNORED ? longName.c_str() : ("Name" + std::to_string(i)).c_str());
        CApp::ignoreList[i].serial = 0x100u + static_cast<M_DWORD>(i);
    }
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    for (int apply = 0; apply < 2; ++apply) gump->Apply();
    EXPECT_EQ(DialogButtonCallbacks::Get().WordList(), words);
    const std::string file = ReadFile("twbscene.lst");
    // "word79": its units plus 13, then the unit 23.
    EXPECT_EQ(file.size(), 10u * (5 * 2 + 2) + 70u * (6 * 2 + 2));
    EXPECT_EQ(file.substr(file.size() - 14),
              std::string("\x84\x00\x7c\x00\x7f\x00\x71\x00\x44\x00\x46\x00\x17\x00", 14));
    ASSERT_EQ(CApp::ignoreCount, CApp::MAX_IGNORED);
    EXPECT_EQ(CApp::ignoreList[CApp::MAX_IGNORED - 1].name, longName);
    EXPECT_EQ(CApp::ignoreList[CApp::MAX_IGNORED - 1].serial, 0x100u + CApp::MAX_IGNORED - 1);
    EXPECT_EQ(ReadFile("ignore.lst").substr(19 * 34, 30), longName);
    delete gump;

    // An 80th word typed into the empty row of a list of 79 fills the list;
    // no new row can follow it, and it is kept.
    words.pop_back();
    DialogButtonCallbacks::Get().SetWordList(words);
    gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(OptionsGump::kFilterTab);
    gump->HandleButtonPress(2);
    auto* list = static_cast<CUnicodeEditListGump*>(gump->Pages()->ProfanityList());
    ASSERT_EQ(list->Count(), CApp::MAX_WORDS);
    for (const char* c = "word79"; *c; ++c) list->Row(CApp::MAX_WORDS - 1)->HandleKey(*c);
    ASSERT_EQ(list->Count(), CApp::MAX_WORDS);
    gump->Apply();
    words.push_back(u16("word79"));
    EXPECT_EQ(DialogButtonCallbacks::Get().WordList(), words);
    EXPECT_EQ(ReadFile("twbscene.lst"), file);
    CApp::ignoreCount = 0;
}

// The filter password locks the filter page until it is given: nothing the
// page holds changes meanwhile.  Every control that reaches it is tried:
// the page's own controls where they stand (hidden behind the password
// page), keys, Default on the locked tab, a check box of the layout that
// names the two settings on another tab, then Apply and OK.
TEST_F(OptionsWindowTest, ALockedFilterPageKeepsWhatItGuardsWhateverThePlayerPresses) {
    ObscenityFilter = 1;
    FilterPWOn = 1;
    snprintf(FilterPassword, sizeof FilterPassword, "%s", "sesame");
    DialogButtonCallbacks& app = DialogButtonCallbacks::Get();
    const std::vector<DialogButtonCallbacks::Word> words = {u16("darn"), u16("drat")};
    app.SetWordList(words);
    app.SetIgnoreList({{"Loud Larry", 0x1234}});
    app.SaveWordLists(0);
    app.SaveWordLists(1);
    const std::string wordFile = ReadFile("twbscene.lst"), ignoreFile = ReadFile("ignore.lst");
    ASSERT_EQ(wordFile.size(), 20u);

    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->LoadLayoutLines(OptionsAppLines({"n", "##", "#TAB3", "T", "D", "Hide bad words",
                                           "#CHECKBOX %ObscenityFilter", "Lock the filters",
                                           "#CHECKBOX %FilterPWOn"}));
    OptionsPages* pages = gump->Pages();
    auto* list = static_cast<CUnicodeEditListGump*>(pages->ProfanityList());
    ASSERT_NE(list, nullptr);

    gump->SetTab(OptionsGump::kFilterTab);
    ASSERT_EQ(gump->page, OptionsPages::kPasswordEntryPage);
    // The switches, the list's button, the password button, the ignore list.
    for (const auto& [gx, gy] : {std::pair{133, 115}, std::pair{133, 247}, std::pair{130, 150},
                                 std::pair{305, 247}, std::pair{300, 150}})
        Click(gump, gx, gy);
    for (const char* c = "xy"; *c; ++c) CGumpManager::TypeKey(*c);
    EXPECT_EQ(gump->page, OptionsPages::kPasswordEntryPage);
    EXPECT_EQ(list->page, OptionsPages::kHiddenPage);
    Click(gump, 356 + 10, 405 + 10);  // Default
    EXPECT_EQ(pages->ObscenityToggle()->State(), 1);
    EXPECT_EQ(list->Count(), 3);

    // The layout's own boxes for the two settings: clicked and reset.
    gump->SetTab(3);
    Click(gump, OptionItem::kX + 4, OptionsGump::kColumnTop + 4);
    Click(gump, 356 + 10, 405 + 10);
    Click(gump, 258 + 10, 405 + 10);  // Apply
    gump->SetTab(OptionsGump::kFilterTab);
    Click(gump, 356 + 10, 405 + 10);
    Click(gump, 453 + 10, 405 + 10);  // OK
    EXPECT_EQ(CGumpManager::configGump, nullptr);

    EXPECT_EQ(ObscenityFilter, 1);
    EXPECT_EQ(FilterPWOn, 1);
    EXPECT_STREQ(FilterPassword, "sesame");
    EXPECT_EQ(app.WordList(), words);
    EXPECT_EQ(ReadFile("twbscene.lst"), wordFile);
    EXPECT_EQ(ReadFile("ignore.lst"), ignoreFile);
    const std::string cfg = ReadFile("tw.cfg");
    EXPECT_NE(cfg.find("\r\nFilterPWOn=on\r\n"), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("\r\nObscenityFilter=on\r\n"), std::string::npos) << cfg;
    CApp::ignoreCount = 0;
}

}  // namespace
