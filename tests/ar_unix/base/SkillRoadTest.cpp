// The skills window end to end, through ./run.sh and the sample shard,
// played only through X input: the key the sample's "macros.txt" binds asks
// for the skill list, the shard's answer opens the window with its values
// under the sample's groups, and a skill's button uses it.

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::XvfbClient;

class SkillRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkillRoadTest, TheSkillsWindowOpensByItsKeyAndUsesASkill) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/skills_d" + std::to_string(depth) + "_";
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(depth));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // F4 asks for the skill list (the client asked once on entering, with
    // the same message); the shard's answer opens the window at (100, 100),
    // its groups closed.  The arrow of the first group opens it.
    x.FakeMotion(window, 620, 460);
    ASSERT_TRUE(road.frames(3));
    x.PressKey(XK_F4);
    ASSERT_EQ(road.lines("game 0x34", 2).size(), 2u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(8));
    x.Click(window, 132, 182);
    x.FakeMotion(window, 620, 460);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "skills.png"));

    // Closed again, and "Crafting" opened: Alchemy, its first skill, is used
    // with its button.
    x.Click(window, 132, 182);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 132, 199);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 141, 215);
    ASSERT_EQ(road.lines("game 0x12", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(8));

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, SkillRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
