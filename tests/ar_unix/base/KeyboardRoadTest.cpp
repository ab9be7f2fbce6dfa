// Where the keys go, through ./run.sh and the sample shard, played only
// through X input: the main menu's buttons (a disabled one, SIGN UP with its
// "Web browser not found!" box, CREDITS with its roll) leave the keys in the
// password field that has them at the start, so that a password typed
// across them is the one the client keeps.
#include <string>

#include "config/Config.h"
#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::XvfbClient;

using KeyboardRoadTest = tw::test::TwTest;

TEST_F(KeyboardRoadTest, TheMainMenusButtonsLeaveTheKeysInThePassword) {
    tw::test::SampleRoad road(dir(),
                              tw::test::SampleRoadOptions(16, tw::test::kNoEntry).RunSeconds(180));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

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
    // to the account, and Enter.
    x.Click(window, 337, 425);
    x.PressKey(XK_Tab);
    x.TypeText("guest\n");
    const std::vector<std::string> login = road.lines("login 0x80", 1);
    ASSERT_EQ(login.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(login[0].find(tw::test::LogHex("guest") + " 00"), std::string::npos) << login[0];
    char kept[] = "secret";
    ScramblePassword(kept);
    const std::string cfg = ReadFile(road.sample() + "/tw.cfg");
    const size_t at = cfg.find("AcctPassword=");
    ASSERT_NE(at, std::string::npos) << cfg;
    const size_t value = at + std::string("AcctPassword=").size();
    EXPECT_EQ(cfg.substr(value, cfg.find_first_of("\r\n", value) - value), kept) << cfg;

    // On to the character selection, from which the client ends cleanly.
    ASSERT_TRUE(road.frames(4));
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x91", 1).size(), 1u) << ReadFile(road.report());
    road.Close();
    road.ExpectCleanReport();
}

}  // namespace
