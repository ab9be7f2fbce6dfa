// Character creation from the profession gump to the create-character
// message on a real connection, and the choices that feed the message.
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CharCreationFixture.h"
#include "Clock.h"
#include "LoginGumpFixture.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/WaitingGump.h"
#include "login/CharCreation.h"
#include "login/CharCreationGump.h"
#include "login/CreationFlow.h"
#include "login/CreationGumps.h"
#include "login/FrontEnd.h"
#include "login/HueControl.h"
#include "login/LoginRoad.h"
#include "login/LoginScreens.h"
#include "login/LoginToApp.h"
#include "login/ProfessionGump.h"
#include "login/SkillList.h"
#include "net/ClientSock.h"
#include "resources/FontManager.h"
#include "support/LoopbackServer.h"
#include "support/datafiles/FontFormats.h"
#include "support/doubles/PassOnLoginToApp.h"
#include "support/doubles/RecordingConnection.h"

namespace {

using tw::test::Bytes;
using tw::test::LoopbackServer;
using tw::test::PollUntil;

class CharCreationTest : public tw::test::CharCreationFixture {};

std::vector<std::string> ButtonNames(const ProfessionGump& g) {
    std::vector<std::string> names;
    for (const ProfessionButton* b : g.buttons)
        names.push_back(b->profession ? b->profession->Name : "custom");
    return names;
}

TEST_F(CharCreationTest, ProfessionTreeIsWalkedAndBack) {
    ProfessionGump* g = OpenProfessions();
    ASSERT_NE(g, nullptr);
    using Names = std::vector<std::string>;
    EXPECT_EQ(ButtonNames(*g), (Names{"Fighter", "Squire", "custom"}));
    EXPECT_EQ(g->buttons[2]->y, 100 + 2 * 79);

    g->Select(g->buttons[0]->profession);  // the category
    EXPECT_EQ(ButtonNames(*g), Names{"Knight"});
    g->Select(g->buttons[0]->profession);  // the leaf
    EXPECT_TRUE(g->buttons.empty());
    EXPECT_TRUE(g->showValues);
    EXPECT_EQ(CharCreateInfo.strength, 35);
    EXPECT_EQ(CharCreateInfo.skills[0].index, 40);
    EXPECT_EQ(CharCreateInfo.skills[2].value, 20);

    g->OnNotify(ProfessionGump::kBack);
    EXPECT_EQ(ButtonNames(*g), Names{"Knight"});
    g->OnNotify(ProfessionGump::kBack);
    g->OnNotify(ProfessionGump::kBack);  // back on the top level stays there
    EXPECT_EQ(ButtonNames(*g), (Names{"Fighter", "Squire", "custom"}));

    // A leaf of one skill: the missing slots name no skill and hold 0, and
    // the three skills are not unique, so forward refuses.
    g->Select(g->buttons[1]->profession);
    EXPECT_EQ(g->skillIndices[1], -1);
    EXPECT_EQ(g->skillSliders[2]->GetValue(), 0);
    g->AcceptInitSkills();
    EXPECT_EQ(pCharCreationGump, nullptr);
    EXPECT_FALSE(g->visible);

    // Custom mode keeps the slider values and clears the skills.
    g->visible = TRUE;
    g->OnNotify(ProfessionGump::kBack);
    g->Select(nullptr);
    EXPECT_TRUE(g_customMode);
    EXPECT_EQ(g->statSliders[0]->GetValue(), 40);
    EXPECT_EQ(std::vector<int>(g->skillIndices, g->skillIndices + 3), (std::vector<int>{0, 0, 0}));
}

TEST_F(CharCreationTest, CityValueAndSlotComeFromTheServerLists) {
    login::g_road.cityCount = 3;
    login::g_road.cityIndex[0] = 5, login::g_road.cityIndex[1] = 7, login::g_road.cityIndex[2] = 9;
    struct Case {
        int selected;
        int value;
    } cases[] = {{2, 9}, {-1, 5}, {1, 7}, {3, 5}, {8, 5}};
    for (const Case& c : cases) EXPECT_EQ(creation::CityValue(c.selected), c.value) << c.selected;
    login::g_road.cityCount = 0;
    EXPECT_EQ(creation::CityValue(4), 0);

    EXPECT_EQ(creation::FreeSlot(), 0);
    for (int slot : {0, 1, 3}) strcpy(login::g_road.characters[slot].name, "Someone");
    EXPECT_EQ(creation::FreeSlot(), 2);
}

TEST_F(CharCreationTest, PreviewHuesAreCheckedBeforeTheHueTable) {
    ProfessionGump* g = OpenProfessions();
    g->Select(g->buttons[0]->profession);
    g->Select(g->buttons[0]->profession);
    g->AcceptInitSkills();
    CCharCreationGump* a = pCharCreationGump;
    ASSERT_NE(a, nullptr);
    // Hues outside the table and no hue draw without reading past it.
    a->hairHue = -1;
    a->skinHue = 70000;
    a->shirtHue = -5;
    a->hairItem = 8260;
    a->Render();
    // The preview drew the body unhued where its hue is outside the table.
    EXPECT_EQ(
        a->FramePixels(
            0)[(CCharCreationGump::kPreviewY + 30) * a->pitch + CCharCreationGump::kPreviewX + 5],
        0x4210);
    a->ToggleSex();
    a->facialItem = 8256;
    creation::CreateCharacter(2);
    EXPECT_EQ(CharCreateInfo.hairHue, 0);
    EXPECT_EQ(CharCreateInfo.sex, 1);
    EXPECT_EQ(CharCreateInfo.facialHairStyle, 0);  // a female has none
    // Turning male with "Buns" resets the hair to none.
    a->hairField->value = 10;
    a->HandleButton(a->hairField);
    EXPECT_EQ(a->hairItem, 8262);
    a->ToggleSex();
    EXPECT_EQ(a->hairRow, 0);
    EXPECT_EQ(a->hairItem, 0);
}

// TRUE when the gump carries the front-end column (its exit button).
bool HasFrontEndColumn(CGump* g) {
    for (CGump* c = g->firstChild; c; c = c->next)
        if (c->IsButtonGump() && static_cast<CButtonGump*>(c)->callback == &CGump::ExitProgram)
            return true;
    return false;
}

TEST_F(CharCreationTest, EveryCreationStepCarriesTheColumnAndTheRequestWaitsOverTheMap) {
    ProfessionGump* g = OpenProfessions();
    EXPECT_TRUE(HasFrontEndColumn(g));
    g->Select(g->buttons[0]->profession);
    g->Select(g->buttons[0]->profession);
    g->AcceptInitSkills();
    ASSERT_NE(pCharCreationGump, nullptr);
    EXPECT_TRUE(HasFrontEndColumn(pCharCreationGump));
    pCharCreationGump->nameField->SetText("Rowan");
    pCharCreationGump->CheckCharName();
    ASSERT_NE(pCityGump, nullptr);
    EXPECT_TRUE(HasFrontEndColumn(pCityGump));

    // The request's box: owned by the map, with
    // no button that would bring a window back while the request is out.
    pLGump = new CLoginGump();
    pLGump->visible = FALSE;
    pLGump->PutInGump(nullptr);
    login::OpenWaiting("Creating character... ");
    auto* box = static_cast<CWaitingGump*>(CGumpManager::pWaitingGump);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ownerGump.get(), pCityGump);
    ASSERT_NE(box->firstChild, nullptr);
    EXPECT_FALSE(box->firstChild->visible);
    box->CloseOrLogout();
    EXPECT_FALSE(pLGump->visible);
}

// The name being typed keeps the keys through a press on the appearance's
// other controls: a colour button, the hue picker it opens and the sex
// button.
TEST_F(CharCreationTest, TheNameKeepsTheKeysThroughTheAppearancesControls) {
    ProfessionGump* g = OpenProfessions();
    g->Select(g->buttons[0]->profession);
    g->Select(g->buttons[0]->profession);
    g->AcceptInitSkills();
    CCharCreationGump* a = pCharCreationGump;
    ASSERT_NE(a, nullptr);
    // The fixture draws no frame to hit: each control gets the press and
    // the release itself, with a tick between.
    auto click = [](CGump* gump, int px, int py) {
        gump->HandleLButtonDown(px, py);
        gump->Tick();
        gump->HandleLButtonUp(px, py);
    };
    click(a->nameField, 10, 10);
    ASSERT_EQ(g_focusGump, a->nameField);
    for (char c : std::string("Ro")) ASSERT_TRUE(CGumpManager::TypeKey(c));
    const std::vector<std::pair<const char*, std::function<CGump*()>>> controls = {
        {"a colour button", [a] { return a->colourButtons[0]; }},
        {"the hue picker",
         [a] {
             for (CHueControl* picker : a->pickers)
                 if (picker->visible) return static_cast<CGump*>(picker);
             return static_cast<CGump*>(nullptr);
         }},
        {"the sex button", [a] { return a->maleButton; }},
    };
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        CGump* gump = control();
        ASSERT_NE(gump, nullptr);
        click(gump, 5, 5);
        EXPECT_EQ(g_focusGump, a->nameField);
    }
    for (char c : std::string("sa")) ASSERT_TRUE(CGumpManager::TypeKey(c));
    EXPECT_STREQ(a->nameField->text, "Rosa");
}

TEST_F(CharCreationTest, NameCheckRefusesShortNames) {
    ProfessionGump* g = OpenProfessions();
    g->Select(g->buttons[0]->profession);
    g->Select(g->buttons[0]->profession);
    g->AcceptInitSkills();
    CCharCreationGump* a = pCharCreationGump;
    a->nameField->SetText("R");
    a->CheckCharName();
    EXPECT_EQ(pCityGump, nullptr);
    EXPECT_FALSE(a->visible);
    // The name field takes 16 typed characters at most.
    a->nameField->SetText("");
    CGumpManager::SetActiveGump(a->nameField);
    for (const char c : std::string("ABCDEFGHIJKLMNOPQ")) a->nameField->HandleKey(c);
    EXPECT_STREQ(a->nameField->text, "ABCDEFGHIJKLMNOP");
}

M_DWORD g_now = 1000;
M_DWORD FakeNow() {
    return g_now;
}

// Outside custom mode only cities 1-4 answer; a double press creates the
// character, a press held past the double-click time does not.
TEST_F(CharCreationTest, CityMapOffersItsCitiesAndTakesADoublePress) {
    SetTimeSourceForTests(FakeNow);
    int sends = 0;
    struct Counting : tw::doubles::PassOnLoginToApp {
        int* sends;
        explicit Counting(int* s) : sends(s) {}
        int IsBadName(const char*) override { return 0; }
        BOOL SendCreateChar(const CharCreateRecord&) override { return ++*sends, TRUE; }
    } counting(&sends);
    tw::ScopedService<LoginToApp> installed(&counting);
    counting.PassOnTo(installed.previous());
    auto* map = new CVeldMapGump(nullptr, 5528);
    map->PutInGump(nullptr);
    g_customMode = FALSE;
    for (int c = 0; c < CVeldMapGump::kCities; ++c) {
        const CVeldMapGump::City& city = CVeldMapGump::kCityTable[c];
        EXPECT_EQ(map->HitCity(city.x + 1, city.y), (c >= 1 && c <= 4) ? c : -1) << c;
    }
    g_customMode = TRUE;
    EXPECT_EQ(map->HitCity(CVeldMapGump::kCityTable[7].x, CVeldMapGump::kCityTable[7].y), 7);
    g_customMode = FALSE;

    const CVeldMapGump::City& westmarch = CVeldMapGump::kCityTable[3];
    map->HandleLButtonDown(westmarch.x + 2, westmarch.y);
    EXPECT_EQ(map->selected, 3);
    EXPECT_STREQ(map->selectedName, "Westmarch");
    map->HandleLButtonUp(westmarch.x + 2, westmarch.y);
    g_now += 100;
    map->HandleLButtonDown(0, 0);  // the second press need not hit a city
    map->HandleLButtonUp(0, 0);
    EXPECT_EQ(sends, 1);

    g_now += 1000;
    map->HandleLButtonDown(westmarch.x + 2, westmarch.y);
    g_now += 300;
    map->Tick();
    map->HandleLButtonUp(westmarch.x + 2, westmarch.y);
    g_now += 50;
    map->HandleLButtonDown(westmarch.x + 2, westmarch.y);
    map->HandleLButtonUp(westmarch.x + 2, westmarch.y);
    EXPECT_EQ(sends, 1);  // held past 250 ms: no character, and the count starts again
    SetTimeSourceForTests(nullptr);
}

// The skill list leaves out the refused skills and each row names the skill
// it stands for; a chosen row fills the pending slot.
TEST_F(CharCreationTest, SkillListRowsGiveTheSkillsTheyShow) {
    ProfessionGump* g = OpenProfessions();
    g_skillList = SkillTextList{};
    const char* names[] = {"Tracking", "stealth", "Alchemy", "Remove Trap", "Magery"};
    for (int i = 0; i < 5; ++i) {
        strcpy(g_skillList.names[i], names[i]);
        g_skillList.present[i] = TRUE;
    }
    g_skillList.count = 5;
    const M_BYTE order[] = {2, 4, 3, 1, 0};  // by name
    memcpy(g_skillList.order, order, sizeof order);
    g->skillList->FillSkills();
    ASSERT_EQ(g->skillList->count, 3);
    const std::vector<std::string> rows = {g->skillList->texts[0], g->skillList->texts[1],
                                           g->skillList->texts[2]};
    EXPECT_EQ(rows, (std::vector<std::string>{"Alchemy", "Magery", "Tracking"}));

    g->Select(nullptr);
    g->OnNotify(ProfessionGump::kSkillButton0 + 1);
    EXPECT_TRUE(g->skillList->visible);
    g->skillList->selection = 1;
    g->OnNotify(ProfessionGump::kSkillChosen);
    EXPECT_EQ(g->skillIndices[1], 4);
    EXPECT_STREQ(g->skillButtons[1]->text, "Magery");
    EXPECT_EQ(CharCreateInfo.skills[1].index, 4);
}

TEST_F(CharCreationTest, TutorialSkipsMissingPagesAndClosesBeforeTheFirst) {
    CharCreateInfo.skills[1].index = 4;
    char name[32];
    CTutorialGump::PictureName(7, name, sizeof name);
    EXPECT_STREQ(name, "skill05.tga");
    CTutorialGump::PictureName(0, name, sizeof name);
    EXPECT_STREQ(name, "1gen.tga");
    auto* tutorial = new CTutorialGump();
    tutorial->PutInGump(nullptr);
    ASSERT_EQ(pTutorialGump, nullptr);  // not made through creation: no global
    pLGump = new CLoginGump();
    pLGump->PutInGump(nullptr);
    tutorial->page = 5;
    tutorial->TutorialBack();  // no picture on any earlier page
    EXPECT_FALSE(CGumpManager::IsGumpOpen(tutorial));
    EXPECT_FALSE(pLGump->visible) << "back hides the character selection";
}

// The tutorial that creation opened closes by its own button: creation
// forgets it, and closing creation afterwards closes nothing twice.
TEST_F(CharCreationTest, ATutorialClosedByItsButtonIsForgottenByCreation) {
    pTutorialGump = new CTutorialGump();
    pTutorialGump->PutInGump(nullptr);
    pLGump = new CLoginGump();
    pLGump->PutInGump(nullptr);
    pTutorialGump->page = 5;
    pTutorialGump->TutorialBack();
    EXPECT_EQ(pTutorialGump, nullptr);
    CloseCreationGumps();
}

TEST_F(CharCreationTest, WithoutTheProfessionFileOnlyCustomModeIsOffered) {
    unlink("prof.txt");
    ProfessionGump* g = OpenProfessions();
    EXPECT_EQ(ButtonNames(*g), std::vector<std::string>{"custom"});
    EXPECT_NE(ReportLog().find("Function:CApp::readConfig: cannot open file ''."),
              std::string::npos);
    // Closing creation deletes every creation gump and clears the globals.
    g->Select(nullptr);
    g->AcceptInitSkills();  // three skills of 0: refused
    CloseCreationGumps();
    EXPECT_EQ(pProfessionGump, nullptr);
    EXPECT_EQ(pCharCreationGump, nullptr);
}

// A category naming a record that does not exist shows the buttons before
// the missing name, and an error box names it.
TEST_F(CharCreationTest, MissingChildStopsTheLevelWithAnError) {
    tw::test::WriteFile("prof.txt",
                        "Begin\nName Top\nTopLevel true\nType Category\nChildren Leaf Ghost Other\n"
                        "End\nBegin\nName Leaf\nEnd\nBegin\nName Other\nEnd\n");
    ProfessionGump* g = OpenProfessions();
    tw::test::StderrCapture err;
    g->Select(g->buttons[0]->profession);
    EXPECT_EQ(ButtonNames(*g), std::vector<std::string>{"Leaf"});
    EXPECT_NE(err.text().find("Profession Gump: Couldn't find Profession Ghost in profession.txt.  "
                              "Please insure that TW is fully installed on your computer."),
              std::string::npos);
}

}  // namespace
