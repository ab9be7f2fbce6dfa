// The radar and the course map end to end, through ./run.sh and the sample
// shard, played only through X input: the key the sample's "macros.txt"
// binds opens the radar over the sample world round the crossroads; the map
// in the backpack opens with the shard's course, editing is asked for and
// granted, and a pin added by mouse reaches the shard as its 0x56.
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
using tw::test::WaitForLogLines;
using tw::test::XvfbClient;

class MapRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

// The rolled map (24 x 12) at (20, 65) in the backpack's window.  The
// course map opens at the screen's top left: 240 x 192 map pixels in a
// border 24 from the left and 31 from the top, the edit button (60 x 16)
// at (72, 5).
constexpr int kMapItemX = tw::test::kSampleBackpackX + 20 + 12;
constexpr int kMapItemY = tw::test::kSampleBackpackY + 65 + 6;
constexpr int kCourseEditX = 72 + 30, kCourseEditY = 5 + 8;

TEST_P(MapRoadTest, TheRadarOpensByItsKeyOverTheSampleWorld) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/map_d" + std::to_string(depth) + "_";
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(depth));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // F3 opens the radar at the top left, over the sample world round the
    // crossroads.
    x.FakeMotion(window, 620, 460);
    ASSERT_TRUE(road.frames(3));
    x.PressKey(XK_F3);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "radar.png"));

    road.Close();
    road.ExpectCleanReport();
}

TEST_P(MapRoadTest, TheMapInTheBackpackOpensWithItsCourseAndAPinAddedByMouseIsSent) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/map_d" + std::to_string(depth) + "_";
    tw::test::SampleRoad road(dir(),
                              tw::test::SampleRoadOptions(depth, tw::test::kSlowFade).Word(""));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // The paperdoll, the backpack on its figure, the map in the backpack.
    ASSERT_TRUE(road.OpenBackpack());
    ASSERT_EQ(road.lines("game 0x06", 2).size(), 2u) << ReadFile(road.report());
    ASSERT_TRUE(road.UseByDoubleClick(kMapItemX, kMapItemY, 3));
    ASSERT_EQ(road.lines("game 0x06", 3).size(), 3u) << ReadFile(road.report());
    x.FakeMotion(window, 620, 460);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "course.png"));

    // The edit button asks (command 6); the shard grants it.
    x.FakeMotion(window, kCourseEditX, kCourseEditY);
    ASSERT_TRUE(road.frames(3));
    x.Click(window, kCourseEditX, kCourseEditY);
    const std::vector<std::string> asked = road.lines("game 0x56", 1);
    ASSERT_EQ(asked.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(asked[0].find(": 56 40 00 00 76 06 00 ff e8 ff e1"), std::string::npos) << asked[0];
    ASSERT_TRUE(road.frames(6));

    // A single click away from the course adds pin 5 there: picture point
    // (100, 200), on the wire (76, 169).
    x.FakeMotion(window, 100, 200);
    ASSERT_TRUE(road.frames(3));
    x.Click(window, 100, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(road.frames(4));
    const std::vector<std::string> plots = road.lines("game 0x56", 2);
    ASSERT_EQ(plots.size(), 2u) << ReadFile(road.report());
    EXPECT_NE(plots[1].find(": 56 40 00 00 76 01 00 00 4c 00 a9"), std::string::npos) << plots[1];
    x.FakeMotion(window, 620, 460);
    ASSERT_TRUE(road.frames(4));
    EXPECT_TRUE(road.SettlesToGolden(golden + "course_pinned.png"));

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, MapRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
