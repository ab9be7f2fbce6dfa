// The player's things, through ./run.sh against the sample shard and only
// through X input: a double click on the player opens the paperdoll with the
// dressed figure; a double click on the backpack it wears opens the
// backpack; the crate dragged from the ground into the backpack is picked up
// (0x07), dropped into it (0x08) and shows there; the stack of gems is split
// through the amount gump, which sends the amount typed; a double click on
// the guard opens his paperdoll, sized by his own background.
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

// The screen places: the player at the crossroads, the crate beside it,
// the guard north of them;
// the paperdoll at the play area's right edge (its backpack on the figure
// at 158, 129); the backpack's window at the first staggered place (the
// gems at 150, 120 in it, a free place at 90, 140).
constexpr int kPlayerX = 319, kPlayerY = 210;
constexpr int kCrateX = 275, kCrateY = 240;
constexpr int kGuardX = 321, kGuardY = 118;
constexpr int kPaperdollX = 640 - 262;
constexpr int kBackpackX = 32, kBackpackY = 32;

class DialogRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(DialogRoadTest, PaperdollBackpackCarryingAndSplittingAStack) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/dialogs_d" + std::to_string(depth) + "_";
    tw::test::SampleRoad road(dir(),
                              tw::test::SampleRoadOptions(depth, tw::test::kSlowFade).Word(""));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    // The world as the main road sees it: everyone is in place (the
    // backpack on layer 21 is not drawn in the world).
    ASSERT_TRUE(
        road.SettlesToGolden("ar_unix/base/golden/road_d" + std::to_string(depth) + "_world.png"));

    // The paperdoll: a double click on the player asks for it (0x06), the
    // shard's 0x88 opens it.
    ASSERT_TRUE(road.UseByDoubleClick(kPlayerX, kPlayerY, 1));
    ASSERT_EQ(road.lines("game 0x06", 1).size(), 1u) << ReadFile(road.report());
    x.FakeMotion(window, 20, 460);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "paperdoll.png"));

    // The backpack on the figure: its window (0x24) and what it holds
    // (0x3C).
    ASSERT_TRUE(road.UseByDoubleClick(kPaperdollX + 158, 129, 2));
    ASSERT_EQ(road.lines("game 0x06", 2).size(), 2u) << ReadFile(road.report());
    x.FakeMotion(window, 20, 460);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "backpack.png"));

    // The crate, dragged off the ground into the backpack.
    x.FakeMotion(window, kCrateX, kCrateY);
    ASSERT_TRUE(road.frames(2));
    x.FakeButton(1, true);
    ASSERT_TRUE(road.frames(2));
    for (int step = 1; step <= 6; ++step) {
        x.FakeMotion(window, kCrateX + (kBackpackX + 90 - kCrateX) * step / 6,
                     kCrateY + (kBackpackY + 140 - kCrateY) * step / 6);
        ASSERT_TRUE(road.frames(2));
    }
    ASSERT_EQ(road.lines("game 0x07", 1).size(), 1u) << ReadFile(road.report());
    x.FakeButton(1, false);
    const std::vector<std::string> drops = road.lines("game 0x08", 1);
    ASSERT_EQ(drops.size(), 1u) << ReadFile(road.report());
    // Into the backpack (its serial is the drop's last four bytes).
    EXPECT_NE(drops[0].find("40 00 01 03", drops[0].size() - 12), std::string::npos) << drops[0];
    x.FakeMotion(window, 20, 460);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "crate_in_backpack.png"));

    // The gems: held still, they ask how many; 5 typed and Enter pick up
    // five, which go back into the backpack at a free place.
    const int gemsX = kBackpackX + 150 + 8, gemsY = kBackpackY + 120 + 6;
    x.FakeMotion(window, gemsX, gemsY);
    ASSERT_TRUE(road.frames(2));
    x.FakeButton(1, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(road.frames(4));
    x.FakeButton(1, false);
    ASSERT_TRUE(road.frames(2));
    x.TypeText("5");
    ASSERT_TRUE(road.frames(4));
    EXPECT_TRUE(road.SettlesToGolden(golden + "amount.png"));
    x.FakeKey(XK_Return, true);
    x.FakeKey(XK_Return, false);
    const std::vector<std::string> pickups = road.lines("game 0x07", 2);
    ASSERT_EQ(pickups.size(), 2u) << ReadFile(road.report());
    EXPECT_EQ(pickups[1], "game 0x07 7 bytes: 07 40 00 00 73 00 05");
    x.FakeMotion(window, kBackpackX + 60, kBackpackY + 150);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, kBackpackX + 60, kBackpackY + 150);
    ASSERT_EQ(road.lines("game 0x08", 2).size(), 2u) << ReadFile(road.report());

    // The guard's paperdoll: his background is larger than the player's,
    // and his paperdoll takes its size at the right edge, over the
    // player's.
    ASSERT_TRUE(road.UseByDoubleClick(kGuardX, kGuardY, 3));
    x.FakeMotion(window, 20, 460);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "guard_paperdoll.png"));

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, DialogRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
