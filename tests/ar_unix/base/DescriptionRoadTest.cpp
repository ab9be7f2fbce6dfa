// Character creation's description boxes end to end, through ./run.sh and
// the sample shard, played only through X input: "new character" on the
// character selection opens the professions, whose HTML box shows the
// introduction; Fighter, then Knight, shows the knight's description.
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

using DescriptionRoadTest = tw::test::TwTest;

TEST_F(DescriptionRoadTest, TheProfessionsShowTheirDescriptions) {
    tw::test::SampleRoad road(dir(),
                              tw::test::SampleRoadOptions(16, tw::test::kNoEntry).RunSeconds(180));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    auto click = [&](int px, int py) {
        x.Click(window, px, py);
        return road.frames(3);
    };

    tw::test::TypeAccount(x, window, "guest", "secret");
    ASSERT_EQ(road.lines("login 0x80", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(4));
    x.FakeKey(XK_Return, true);
    x.FakeKey(XK_Return, false);
    ASSERT_EQ(road.lines("game 0x91", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(4));

    // The selection's "new character" button, then Fighter and its Knight.
    ASSERT_TRUE(click(226, 362));
    ASSERT_TRUE(click(515, 115));
    ASSERT_TRUE(click(515, 115));
    x.FakeMotion(window, 320, 20);
    ASSERT_TRUE(road.frames(4));
    EXPECT_TRUE(road.SettlesToGolden("ar_unix/base/golden/sample_knight.png"));

    road.Close();
    road.ExpectCleanReport();
}

}  // namespace
