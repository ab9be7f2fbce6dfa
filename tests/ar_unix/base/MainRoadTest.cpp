// The whole road a player takes, through ./run.sh as a newcomer starts it:
// run.sh starts the sample shard beside the client, and the test plays
// only through X input: the main menu, the account, the shard, the
// character, the world around the player, four steps, a line of speech,
// the journal, and the window manager's close request.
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

class MainRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(MainRoadTest, FromTheMainMenuIntoTheWorldWalkingTalkingAndClosing) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/road_d" + std::to_string(depth) + "_";
    // The sample installation with F1 opening the journal, and into the
    // world: the account and the one shard by Enter, the one character by a
    // double click.  The lines over the heads keep their usual time: a
    // picture shows one.
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(depth, tw::test::kSlowFade)
                                         .Macros("F1 0 0 0\nOpen Journal\n########\n")
                                         .Word(""));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();

    // The world round the player: the crossroads, a guard, a traveller, a
    // beast, a crate and a barrel, and the welcome line.
    const auto entered = std::chrono::steady_clock::now();
    // The pictures are read until they settle: the shard's messages and the
    // client's frames take their own time on a loaded machine.
    EXPECT_TRUE(road.SettlesToGolden(golden + "world.png"));

    // Four steps east, each acknowledged by the shard; the view follows.
    // Every key reaches the walk marked as a repeated one, and a repeated
    // key is not taken while the last step is still being played (four
    // frame ticks): the next key waits for that, with time to spare on a
    // loaded machine.
    for (int step = 1; step <= 4; ++step) {
        x.PressKey(XK_Right);
        ASSERT_EQ(road.lines("game 0x02", static_cast<size_t>(step)).size(),
                  static_cast<size_t>(step))
            << ReadFile(road.report());
        ASSERT_TRUE(road.frames(6));
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    // The welcome line at the foot of the view stays four seconds; the
    // picture is taken once it has gone.
    std::this_thread::sleep_until(entered + std::chrono::milliseconds(5000));
    ASSERT_TRUE(road.frames(10));
    EXPECT_TRUE(road.SettlesToGolden(golden + "walked.png"));

    // A line of speech: sent, echoed over the player, and answered by the
    // guard.
    x.TypeText("hello there");
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x03", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(6));
    EXPECT_TRUE(road.SettlesToGolden(golden + "speech.png"));

    // The journal holds what was said; it is opened once the lines over the
    // heads have gone (four seconds each), so that its picture does not
    // depend on how fast the machine is.
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    x.PressKey(XK_F1);
    ASSERT_TRUE(road.frames(6));
    EXPECT_TRUE(road.SettlesToGolden(golden + "journal.png"));

    road.Close();
    EXPECT_NE(ReadFile(road.report()).find("Main Program Loop. End."), std::string::npos);
    road.ExpectCleanReport();
    // Every step went out once.
    EXPECT_EQ(road.lines("game 0x02", 4).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Depths, MainRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
