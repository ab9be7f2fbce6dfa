// Where the keys go, through ./run.sh and the sample shard, played only
// through X input: the main menu's buttons (a disabled one, SIGN UP with its
// "Web browser not found!" box, CREDITS with its roll) leave the keys in the
// password field that has them at the start, so that a password typed
// across them is the one the client keeps; Tab reaches the remembered
// account name with the caret after it, which a held Backspace clears for
// another; and in the world a held key is one press: a letter repeats in
// the speech line, Tab held asks for war once and for peace once, a walking
// macro walks on and any other macro runs once; and the recall key pressed
// while a server window's entry has the keys is the entry's, and leaves the
// speech line as it was.
#include <chrono>
#include <string>
#include <thread>

#include "config/Config.h"
#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::XvfbClient;

using KeyboardRoadTest = tw::test::TwTest;

TEST_F(KeyboardRoadTest, TheKeysGoWhereThePlayerTypesAndAHeldKeyIsOnePress) {
    // The account name of an earlier start is remembered.
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(16, tw::test::kNoEntry)
                   .RunSeconds(180)
                   .Macros("F5 0 0 0\nWalk E\n########\nF6 0 0 0\nSay once\n########\n")
                   .Prepare([](const std::string& sample) {
                       tw::test::WriteFile(sample + "/tw.cfg",
                                           ReadFile(sample + "/tw.cfg") + "AcctID=keeper\n");
                   }));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    // The server's own auto-repeat, quick: the first repeat after 150 ms,
    // then one every 25 ms.
    XkbSetAutoRepeatRate(x.display(), XkbUseCoreKbd, 150, 25);

    // The password has the keys at the start.  Between its letters: the
    // menu's ACCOUNT (disabled); SIGN UP, whose box's OK is clicked; and
    // CREDITS, whose roll a key press ends (Shift: a key that types nothing,
    // should it come before the roll).
    x.TypeText("se");
    x.Click(window, 63, 279);
    x.TypeText("c");
    x.Click(window, 63, 216);
    ASSERT_TRUE(road.frames(3));
    x.Click(window, 319, 271);
    x.TypeText("r");
    x.Click(window, 63, 421);
    ASSERT_TRUE(road.frames(3));
    x.PressKey(XK_Shift_L);
    ASSERT_TRUE(road.frames(3));
    x.TypeText("et");
    // Save Password, so that the client keeps the password it sends; Tab
    // to the remembered name, Backspace held until it is gone, another name
    // and Enter.
    x.Click(window, 337, 425);
    x.PressKey(XK_Tab);
    ASSERT_TRUE(road.frames(2));
    x.FakeKey(XK_BackSpace, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    x.FakeKey(XK_BackSpace, false);
    x.TypeText("guest\n");
    const std::vector<std::string> login = road.lines("login 0x80", 1);
    ASSERT_EQ(login.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(login[0].find(": 80 " + tw::test::LogHex("guest") + " 00"), std::string::npos)
        << login[0];
    char kept[] = "secret";
    ScramblePassword(kept);
    const std::string cfg = ReadFile(road.sample() + "/tw.cfg");
    auto value = [&cfg](const std::string& key) {
        const size_t at = cfg.find("\n" + key + "=");
        if (at == std::string::npos) return std::string("(none)");
        const size_t from = at + key.size() + 2;
        return cfg.substr(from, cfg.find_first_of("\r\n", from) - from);
    };
    EXPECT_EQ(value("AcctPassword"), kept) << cfg;
    EXPECT_EQ(value("AcctID"), "guest") << cfg;

    // On to the character selection and into the world.
    ASSERT_TRUE(road.frames(4));
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x91", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(4));
    x.DoubleClick(window, 335, 154);
    ASSERT_EQ(road.lines("game 0x5D", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_EQ(road.lines(tw::test::kInWorldLine, 1).size(), 1u) << ReadFile(road.report());
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(road.frames(10));

    // A letter held in the speech line repeats, as a player expects (and so
    // the server's repeats reach the client).  The guard's answer completes
    // entering the world, which the macros wait for.
    x.FakeKey(XK_a, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    x.FakeKey(XK_a, false);
    x.PressKey(XK_Return);
    const std::vector<std::string> said = road.lines("game 0x03", 1);
    ASSERT_EQ(said.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(said[0].find(tw::test::LogHex("aaaa")), std::string::npos) << said[0];
    ASSERT_TRUE(road.WaitForFade());

    // Tab held: war, then peace when it is let go.
    x.FakeKey(XK_Tab, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    x.FakeKey(XK_Tab, false);
    const std::vector<std::string> war = road.lines("game 0x72", 2);
    ASSERT_EQ(war.size(), 2u) << ReadFile(road.report());
    EXPECT_NE(war[0].find(": 72 01"), std::string::npos) << war[0];
    EXPECT_NE(war[1].find(": 72 00"), std::string::npos) << war[1];

    // The walking macro held walks on; the speaking one says its line once.
    x.FakeKey(XK_F5, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    x.FakeKey(XK_F5, false);
    EXPECT_GE(road.lines("game 0x02", 2).size(), 2u) << ReadFile(road.report());
    x.FakeKey(XK_F6, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x.FakeKey(XK_F6, false);
    ASSERT_EQ(road.lines("game 0x03", 2).size(), 2u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(6));
    EXPECT_EQ(road.lines("game 0x03", 3, std::chrono::seconds(0)).size(), 2u);
    EXPECT_EQ(road.lines("game 0x72", 3, std::chrono::seconds(0)).size(), 2u);

    road.Close();
    road.ExpectCleanReport();
}

// The server's window with a line to write in ("entry", at (190, 150)),
// the line at (34, 52) in it.
constexpr int kRecallEntryX = 190 + 34 + 20, kRecallEntryY = 150 + 52 + 9;

// The player says "entry", writes into the window's line, presses Ctrl+Q
// (the speech line's recall) and Enter there, then says "hello": the shard
// hears "hello", no letter of it lost and nothing recalled before it.
TEST_F(KeyboardRoadTest, RecallWhileAServerWindowsEntryHasTheKeysLeavesTheSpeechLineAlone) {
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(16).Word("").RunSeconds(180));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    x.TypeText("entry\n");
    ASSERT_EQ(road.lines("game 0x03", 1).size(), 1u) << ReadFile(road.report());
    x.FakeMotion(window, kRecallEntryX, kRecallEntryY);
    ASSERT_TRUE(road.frames(6));
    x.Click(window, kRecallEntryX, kRecallEntryY);
    ASSERT_TRUE(road.frames(2));
    x.TypeText("ab");
    x.FakeKey(XK_Control_L, true);
    x.PressKey(XK_q);
    x.FakeKey(XK_Control_L, false);
    x.PressKey(XK_Return);
    ASSERT_TRUE(road.frames(4));
    x.TypeText("hello\n");
    const std::vector<std::string> said = road.lines("game 0x03", 2);
    ASSERT_EQ(said.size(), 2u) << ReadFile(road.report());
    // The speech's text follows its id, length, mode, hue and font.
    const size_t text = said[1].find(": ") + 2 + 3 * 8;
    ASSERT_LT(text, said[1].size()) << said[1];
    EXPECT_EQ(said[1].substr(text), tw::test::LogHex("hello") + " 00") << said[1];

    road.Close();
    road.ExpectCleanReport();
}

}  // namespace
