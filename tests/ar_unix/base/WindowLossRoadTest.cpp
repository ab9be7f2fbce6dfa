// The client's window taken away by another program, through ./run.sh and
// the sample shard: destroyed (as a desktop's "close window" tool does with
// XDestroyWindow), or its whole connection to the X server cut
// (XKillClient).  Either ends the client as its window's close request
// does: in the world it logs out (the shard hears 0x01) and saves the
// windows' places ("desktop.tw1"), its report says why it ended, and the
// run ends with status 0.  The window is destroyed while the cursor thread
// runs, as a player's "tw.cfg" has it: its next pointer query is the first
// call to meet the missing window.
#include <chrono>
#include <cstdio>
#include <string>

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>

namespace {

using tw::test::ReadFile;

struct WindowLoss {
    const char* name;
    bool destroy;  // else the connection is cut
    const char* said;
};

class WindowLossRoadTest : public tw::test::TwTest,
                           public ::testing::WithParamInterface<WindowLoss> {};

TEST_P(WindowLossRoadTest, LogsOutAndSavesTheDesktop) {
    const WindowLoss& loss = GetParam();
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(16, tw::test::kCursorThread | tw::test::kNoFadeWait)
                   .RunSeconds(200));
    ASSERT_TRUE(road.Start());
    ASSERT_TRUE(road.frames(4));
    const std::string desktop = road.sample() + "/desktop.tw1";
    std::remove(desktop.c_str());

    Display* display = road.x().display();
    if (loss.destroy)
        XDestroyWindow(display, road.window());
    else
        XKillClient(display, road.window());
    XSync(display, False);

    EXPECT_EQ(road.WaitForEnd(), 0) << road.RunOutput();
    EXPECT_EQ(road.lines("game 0x01", 1, std::chrono::seconds(0)).size(), 1u)
        << ReadFile(road.report());
    EXPECT_TRUE(tw::test::FileExists(desktop)) << ReadFile(road.report());
    const std::string report = ReadFile(road.report());
    EXPECT_NE(report.find(loss.said), std::string::npos) << report;
    EXPECT_NE(report.find("Main Program Loop. End."), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Losses, WindowLossRoadTest,
    ::testing::Values(
        WindowLoss{"Destroyed", true, "TWReport::error: RunMainLoop: X error Bad"},
        WindowLoss{"ConnectionCut", false,
                   "TWReport::error: RunMainLoop: the connection to the X server is lost: the "
                   "client ends as when its window closes."}),
    [](const ::testing::TestParamInfo<WindowLoss>& instance) {
        return std::string(instance.param.name);
    });

}  // namespace
