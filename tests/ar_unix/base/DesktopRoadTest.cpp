// The saved desktop end to end, through ./run.sh and the sample shard,
// played only through X input: the player opens the paperdoll, the status
// sheet and the journal, leaves the world through the paperdoll's quit
// button, logs in again, and finds the same windows at the same places;
// and the sample's ready desktop, which opens the two windows that nothing
// else in play opens.
//
// On the same visit a key says "tip" and "notice" at once: the notice's
// number, which came within a second of the tip's and so waited to be
// written, must be the one "tw.cfg" keeps after the second login and the
// end, not the older number the login's reading of the file found there.
#include <ctime>
#include <string>

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::XvfbClient;

class DesktopRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(DesktopRoadTest, TheWindowsOfTheLastVisitReopenWhereTheyStood) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/desktop_d" + std::to_string(depth) + "_";
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(depth)
                                         .Macros("F2 0 0 0\nOpen Status\n########\n"
                                                 "F4 0 0 0\nOpen Paperdoll\n########\n"
                                                 "F5 0 0 0\nOpen Journal\n########\n"
                                                 "F6 0 0 0\nSay tip\nSay notice\n########\n")
                                         .RunSeconds(300)
                                         .Rest(620, 470)
                                         .Prepare([](const std::string& sample) {
                                             tw::test::WriteFile(
                                                 sample + "/tw.cfg",
                                                 ReadFile(sample + "/tw.cfg") + "CurrentVer=1\n");
                                         }));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // The paperdoll at the top right, the status sheet where the pointer
    // rests at the bottom left, the journal.
    x.PressKey(XK_F4);
    ASSERT_EQ(road.lines("game 0x06", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(4));
    x.FakeMotion(window, 130, 400);
    ASSERT_TRUE(road.frames(3));
    x.PressKey(XK_F2);
    ASSERT_EQ(road.lines("game 0x34", 2).size(), 2u) << ReadFile(road.report());
    x.PressKey(XK_F5);
    x.FakeMotion(window, 620, 470);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "before.png"));

    // A tip and a notice, whose number is the shard's clock.
    const long sentFrom = static_cast<long>(time(nullptr));
    x.PressKey(XK_F6);
    ASSERT_EQ(road.lines("game 0x03", 3).size(), 3u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(6));
    const long sentBy = static_cast<long>(time(nullptr));

    // The paperdoll's quit button, and yes.
    x.Click(window, 378 + 185 + 20, 98 + 10);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 230 + 100 + 20, 185 + 75 + 10);
    ASSERT_EQ(road.lines("game 0x01", 1).size(), 1u) << ReadFile(road.report());
    x.FakeMotion(window, 620, 470);
    ASSERT_TRUE(road.frames(8));

    ASSERT_TRUE(road.EnterSampleWorld(2));
    // The paperdoll was asked for again as the client came in.
    ASSERT_EQ(road.lines("game 0x06", 2).size(), 2u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "after.png"));

    road.Close();
    road.ExpectCleanReport();
    const std::string cfg = ReadFile(road.sample() + "/tw.cfg");
    const size_t at = cfg.find("CurrentVer=");
    ASSERT_NE(at, std::string::npos) << cfg;
    const long kept = std::stol(cfg.substr(at + 11));
    EXPECT_GE(kept, sentFrom) << "the notice read comes again at the next login\n" << cfg;
    EXPECT_LE(kept, sentBy) << cfg;
}

// The tour desktop that mkinstall writes, put in place of the first slot's
// as README tells the newcomer: entering the world opens the fighting style
// window and the HTML window, which asks the message service for its page.
using DesktopTourRoadTest = tw::test::TwTest;

TEST_F(DesktopTourRoadTest, TheTourDesktopOpensTheFightingStyleAndTheHTMLWindow) {
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(16, tw::test::kNoEntry).RunSeconds(200).Rest(620, 470));
    ASSERT_TRUE(road.Start());
    tw::test::WriteFile(road.sample() + "/desktop.tw1", ReadFile(road.sample() + "/desktop.tour"));
    ASSERT_TRUE(road.EnterSampleWorld());
    ASSERT_EQ(road.lines("mail /g ", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden("ar_unix/base/golden/desktop_d16_tour.png"));

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, DesktopRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
