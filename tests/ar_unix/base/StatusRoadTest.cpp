// The status gumps end to end, through ./run.sh and the sample shard, played
// only through X input: a key opens the player's status sheet, which the
// shard's status message fills; the guard, held under the mouse, comes off
// the map as his bar; then steps and words change the player's stamina and
// mana and the guard's hit points, and both gumps follow.
#include <chrono>
#include <thread>

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::XvfbClient;

class StatusRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatusRoadTest, ThePlayersSheetAndTheGuardsBarFollowTheStatusMessages) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/status_d" + std::to_string(depth) + "_";
    // The word to the guard costs a point of mana and the guard five hits.
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(depth).Macros("F2 0 0 0\nOpen Status\n########\n"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // F2 with the pointer in the top right corner: the sheet opens there and
    // asks for the player's status (the client asked once on entering).
    x.FakeMotion(window, 460, 60);
    ASSERT_TRUE(road.frames(3));
    x.PressKey(XK_F2);
    ASSERT_EQ(road.lines("game 0x34", 2).size(), 2u) << ReadFile(road.report());

    // The guard, held for a moment, comes off the map as his bar, asks for
    // his status and is put down at the bottom left.
    x.FakeMotion(window, 321, 118);
    ASSERT_TRUE(road.frames(3));
    x.FakeButton(1, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(road.frames(3));
    ASSERT_EQ(road.lines("game 0x34", 3).size(), 3u) << ReadFile(road.report());
    for (int step = 1; step <= 4; ++step) {
        x.FakeMotion(window, 321 - 55 * step, 118 + 70 * step);
        ASSERT_TRUE(road.frames(2));
    }
    x.FakeButton(1, false);
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(road.frames(6));
    EXPECT_TRUE(road.SettlesToGolden(golden + "opened.png"));

    // Four steps east (stamina 50 to 46) and another word (mana 29 to 28;
    // the guard answers and is down to 90 of his 100 hits).
    for (int step = 1; step <= 4; ++step) {
        x.PressKey(XK_Right);
        ASSERT_EQ(road.lines("game 0x02", static_cast<size_t>(step)).size(),
                  static_cast<size_t>(step))
            << ReadFile(road.report());
        ASSERT_TRUE(road.frames(6));
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    x.TypeText("well met");
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x03", 2).size(), 2u) << ReadFile(road.report());
    ASSERT_TRUE(road.WaitForFade());
    EXPECT_TRUE(road.SettlesToGolden(golden + "updated.png"));

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, StatusRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
