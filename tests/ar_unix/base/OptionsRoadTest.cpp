// The options window end to end, through ./run.sh and the sample shard,
// played only through X input: F9, bound to "Open Configuration" in the
// sample's "macros.txt", opens the window over its sample layout; a click
// sets the "Play music" check box and Apply writes "Music=on" into "tw.cfg"
// after the separator, the user's lines kept before it.
#include <chrono>

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::WaitForLogLines;
using tw::test::XvfbClient;

// The window stands in the middle of the 640 x 480 screen: 595 wide, 480
// high.
constexpr int kOptionsX = (640 - 595) / 2, kOptionsY = 0;

class OptionsRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(OptionsRoadTest, TheMacroKeyOpensTheWindowAndApplyWritesTheCheckBox) {
    const int depth = GetParam();
    // The lines said on entering have faded before its picture: a picture
    // taken while they stand depends on how fast the machine is.
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(depth));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // F9 opens the window on its first tab.
    x.PressKey(XK_F9);
    x.FakeMotion(window, kOptionsX + 400, kOptionsY + 300);
    ASSERT_TRUE(road.frames(6));
    ASSERT_TRUE(road.SettlesToGolden("ar_unix/base/golden/options_d" + std::to_string(depth) +
                                     "_open.png"));
    // The second item's check box, "Play music" (the sample starts with
    // the music off); the rows are 19 pixels high from y 104.  The pointer
    // rests on each control before the click.
    auto click = [&](int gx, int gy) {
        x.FakeMotion(window, kOptionsX + gx, kOptionsY + gy);
        ASSERT_TRUE(road.frames(2));
        x.Click(window, kOptionsX + gx, kOptionsY + gy);
        ASSERT_TRUE(road.frames(4));
    };
    click(74, 104 + 19 + 4);

    // Apply keeps the window open and rewrites "tw.cfg".  On a loaded
    // machine a click may be lost; Apply again gives the same file.
    std::string cfg;
    for (int attempt = 0; attempt < 3 && cfg.find(";-----") == std::string::npos; ++attempt) {
        click(268, 415);
        WaitForLogLines(road.report(), "OptionsGump::Apply: save config options.", 1,
                        std::chrono::seconds(10));
        for (int i = 0; i < 20 && cfg.find(";-----") == std::string::npos; ++i) {
            ASSERT_TRUE(road.frames(1));
            cfg = ReadFile(road.sample() + "/tw.cfg");
        }
    }
    const size_t separator = cfg.find(";------------------------------\r\n");
    ASSERT_NE(separator, std::string::npos) << cfg;
    EXPECT_NE(cfg.find("\r\nMusic=on\r\n", separator), std::string::npos) << cfg;
    EXPECT_EQ(cfg.find("Music=off"), std::string::npos) << cfg;
    // The user's other lines stay before the separator.
    EXPECT_LT(cfg.find("AcctID=guest"), separator) << cfg;
    EXPECT_EQ(cfg.find(";------------------------------", separator + 1), std::string::npos);

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, OptionsRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
