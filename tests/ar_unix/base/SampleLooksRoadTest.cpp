// The sample's windows that a newcomer reads and reaches, end to end through
// ./run.sh and the sample shard, played only through X input: the main
// menu, its SIGN UP box and CREDITS roll, the shard list, a character made
// in custom mode through the appearance page and the map of nine towns to
// the town the shard then starts it in; in the world, the paperdoll's Chat
// button, the word menu's OK without a choice, the spellbook's circle tabs,
// a skill group renamed in place past its 16 letters, the options
// window's password page, the guard's popup help and the mail's address
// book with its description editor.  The pictures of the in-process tests
// (tests/tools/SampleLooksTest.cpp) show the same windows alone.
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ClientRun.h"
#include "support/GoldenImage.h"
#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::Image16;
using tw::test::ReadFile;
using tw::test::XvfbClient;

constexpr const char* kLooksGolden = "ar_unix/base/golden/looks_";

// The bytes of a shard's log line, from after its "bytes:".
std::vector<int> LookLineBytes(const std::string& line) {
    std::vector<int> bytes;
    const size_t at = line.find("bytes:");
    if (at == std::string::npos) return bytes;
    std::istringstream hex(line.substr(at + 6));
    for (std::string token; hex >> token;)
        bytes.push_back(token == "**" ? -1 : std::stoi(token, nullptr, 16));
    return bytes;
}

// How many pixels of two pictures of the screen differ within a rectangle
// (the whole screen by default).
int LookDifference(const Image16& a, const Image16& b, int left = 0, int top = 0, int right = 640,
                   int bottom = 480) {
    int differ = 0;
    for (int y = top; y < bottom && y < a.height && y < b.height; ++y)
        for (int x = left; x < right && x < a.width && x < b.width; ++x)
            differ += a.at(x, y) != b.at(x, y);
    return differ;
}

// Where a small message box stands on the 640 x 480 screen (203 x 93,
// centred), and the column of buttons, the title and the emblem above the
// login box: what the box and the roll cover, and what the keyboard's
// place in the login box does not change.
constexpr int kLookBoxLeft = 218, kLookBoxTop = 193, kLookBoxRight = 421, kLookBoxBottom = 286;
constexpr int kLookLoginBoxTop = 288;

using SampleLooksRoadTest = tw::test::TwTest;

TEST_F(SampleLooksRoadTest, FromTheMainMenuToANewCharactersTown) {
    tw::test::SampleRoad road(dir(),
                              tw::test::SampleRoadOptions(16, tw::test::kNoEntry).RunSeconds(300));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    auto click = [&](int px, int py) {
        x.FakeMotion(window, px, py);
        EXPECT_TRUE(road.frames(2));
        x.Click(window, px, py);
        EXPECT_TRUE(road.frames(4));
    };
    auto rest = [&] {
        x.FakeMotion(window, 320, 20);
        EXPECT_TRUE(road.frames(4));
    };

    // The main menu as it starts: the login box's words on its paper and
    // the caret in its field.
    rest();
    const Image16 menu = road.picture();
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "main_menu.png"));

    // SIGN UP: the sample has no browser, and a small box says so; Enter
    // takes it down.
    click(46, 217);
    rest();
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "web_browser.png"));
    x.PressKey(XK_Return);
    rest();
    EXPECT_EQ(LookDifference(road.picture(), menu, kLookBoxLeft, kLookBoxTop, kLookBoxRight,
                             kLookBoxBottom),
              0)
        << "the box is still up";

    // CREDITS rolls the sample's credits over their own picture; a key ends
    // the roll and the menu is back.
    click(46, 422);
    EXPECT_GT(LookDifference(road.picture(), menu), 640 * 480 / 2) << "no credits rolled";
    x.PressKey(XK_space);
    rest();
    EXPECT_EQ(LookDifference(road.picture(), menu, 0, 0, 640, kLookLoginBoxTop), 0)
        << "the roll did not end";

    // The account, then the shard list and its Enter.
    tw::test::TypeAccount(x, window, "guest", "secret");
    ASSERT_EQ(road.lines("login 0x80", 1).size(), 1u) << ReadFile(road.report());
    rest();
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "shard_list.png"));
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x91", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(4));

    // New character, custom mode (the third button of the top level), a
    // skill from the first three rows of each skill button's list (rows of
    // 9 pixels from y 147), on to the appearance.
    click(254, 362);
    click(539, 296);
    for (int slot = 0; slot < 3; ++slot) {
        click(400, 268 + 33 * slot);
        click(200, 151 + 9 * slot);
    }
    click(620, 455);
    click(350, 78);
    x.TypeText("Rowan");
    // The shirt and pants start in colours of chance: picked from their
    // grids, as the creation road picks them.
    click(550, 205);
    click(492, 141);
    click(550, 250);
    click(499, 155);
    rest();
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "appearance.png"));

    // The map offers all nine towns in custom mode, none under a button;
    // Ambrose, then forward: the shard gets the character with city 8 and
    // starts it there.
    click(620, 455);
    rest();
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "city_map.png"));
    click(290, 137);
    click(620, 455);
    const std::vector<std::string> created = road.lines("game 0x00", 1);
    ASSERT_EQ(created.size(), 1u) << ReadFile(road.report());
    const std::vector<int> bytes = LookLineBytes(created[0]);
    ASSERT_EQ(bytes.size(), 104u) << created[0];
    constexpr size_t kCityOffset = 91;
    EXPECT_EQ(bytes[kCityOffset], 8) << "Ambrose: " << created[0];
    ASSERT_TRUE(road.frames(10));

    road.Close();
    road.ExpectCleanReport();
}

// The windows of play, each reached as the player reaches it.
TEST_F(SampleLooksRoadTest, TheWindowsOfPlaySayWhatTheyDo) {
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(16).RunSeconds(400));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    auto click = [&](int px, int py) {
        x.FakeMotion(window, px, py);
        EXPECT_TRUE(road.frames(2));
        x.Click(window, px, py);
        EXPECT_TRUE(road.frames(4));
    };
    auto rightClick = [&](int px, int py) {
        x.FakeMotion(window, px, py);
        EXPECT_TRUE(road.frames(2));
        x.FakeButton(3, true);
        x.FakeButton(3, false);
        EXPECT_TRUE(road.frames(4));
    };
    auto rest = [&] {
        x.FakeMotion(window, 620, 470);
        EXPECT_TRUE(road.frames(4));
    };
    auto say = [&](const std::string& words) {
        x.TypeText(words);
        x.PressKey(XK_Return);
    };

    // The paperdoll's Chat button asks for the chat (0xB5), which the shard
    // offers: its window opens; its close button leaves it.
    ASSERT_TRUE(road.UseByDoubleClick(tw::test::kSamplePlayerX, tw::test::kSamplePlayerY, 1));
    ASSERT_TRUE(road.frames(8));
    click(tw::test::kSamplePaperdollX + 185 + 35, 179 + 11);
    ASSERT_EQ(road.lines("game 0xB5", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(8));
    click(640 - 4 - 10, 4 + 10);
    ASSERT_EQ(road.lines("game 0xB3", 1).size(), 1u)
        << "the chat left: " << ReadFile(road.report());
    rightClick(tw::test::kSamplePaperdollX + 100, 60);

    // The word menu's OK without a choice: a small box says one must be
    // chosen, its words above its button; Enter takes it down and a right
    // click declines the menu.
    say("choose");
    ASSERT_TRUE(road.frames(8));
    click(120 + 160 + 30, 160 + 160 - 44 + 12);
    rest();
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "must_choose.png"));
    x.PressKey(XK_Return);
    ASSERT_TRUE(road.frames(4));
    rightClick(120 + 400 - 20, 160 + 20);
    ASSERT_EQ(road.lines("game 0x7D", 1).size(), 1u) << ReadFile(road.report());

    // The spellbook from the backpack, turned by the tab of circle 6 to the
    // spread of circles 5 and 6: the tabs carry their numbers.
    ASSERT_TRUE(road.OpenBackpack());
    constexpr int kLooksBookX = 320 - 372 / 2, kLooksBookY = 240 - 220 / 2;
    ASSERT_TRUE(road.UseByDoubleClick(tw::test::kSampleBackpackX + 100 + 9,
                                      tw::test::kSampleBackpackY + 110 + 7, 3));
    ASSERT_TRUE(road.frames(8));
    click(kLooksBookX + 260 + 12, kLooksBookY + 175 + 7);
    rest();
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "spellbook.png"));
    rightClick(kLooksBookX + 100, kLooksBookY + 60);

    // The skills window (F4), its second group's name marked by one click
    // and edited by a second: a longer name typed on, cut at 16 letters
    // with the red caret, no leader through it.
    x.PressKey(XK_F4);
    ASSERT_TRUE(road.frames(8));
    for (int press = 0; press < 2; ++press) {
        click(100 + 28 + 40, 199);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ASSERT_TRUE(road.frames(4));
    }
    x.TypeText(" and smithing");
    rest();
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "skill_rename.png"));
    x.PressKey(XK_Escape);
    rightClick(100 + 60, 100 + 40);

    // The options window (F9) on its filter tab, then the password's Set
    // button: the page's two fields say what they ask for.
    constexpr int kLooksOptionsX = (640 - 595) / 2;
    x.PressKey(XK_F9);
    ASSERT_TRUE(road.frames(8));
    click(kLooksOptionsX + 551, 340);
    click(kLooksOptionsX + 314, 252);
    rest();
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "options_password.png"));

    road.Close();
    road.ExpectCleanReport();
}

// The guard's popup help at the pointer, with its scroll bar's arrows, and
// the mail's address book with its description editor.
TEST_F(SampleLooksRoadTest, ThePopupHelpAndTheAddressBooksEditor) {
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(16).RunSeconds(300).Macros(
                   "F4 0 0 0\nOpen Mail\n########\nF8 0 0 0\nCloseGumps\n########\n"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    auto click = [&](int px, int py) {
        x.FakeMotion(window, px, py);
        EXPECT_TRUE(road.frames(2));
        x.Click(window, px, py);
        EXPECT_TRUE(road.frames(4));
    };

    // "popup": the guard's help opens where the pointer rests; F8 closes it.
    x.FakeMotion(window, 200, 300);
    ASSERT_TRUE(road.frames(2));
    x.TypeText("popup");
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x03", 2).size(), 2u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "popup_help.png"));
    x.PressKey(XK_F8);
    ASSERT_TRUE(road.frames(4));

    // The mail window, its Addresses button, Guard Oswin's entry and Edit:
    // the editor names what it edits; its Cancel takes it down.
    ASSERT_TRUE(road.OpenMail(XK_F4));
    click(120 + 321 + 29, 80 + 370 + 9);
    click(228 + 16 + 50, 115 + 34 + 9);
    click(220 + 321 + 29, 80 + 370 + 9);
    x.FakeMotion(window, 20, 460);
    ASSERT_TRUE(road.frames(4));
    EXPECT_TRUE(road.SettlesToGolden(std::string(kLooksGolden) + "edit_description.png"));

    road.Close();
    road.ExpectCleanReport();
}

}  // namespace
