// The game master's help chat end to end, through ./run.sh and the sample
// shard, played only through X input: the paperdoll's Help sends the help
// request (0x9B), the message service offers Guard Oswin ("/i"), OK opens
// the chat, which announces itself ("/i 1 Guard Oswin"); a typed line goes
// to the service ("/m") and comes back under the character's name, then
// his answer, both in the chat's history ("/c").

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::XvfbClient;

class HelpChatRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(HelpChatRoadTest, ThePlayersLineComesBackAndTheGameMasterAnswers) {
    const int depth = GetParam();
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(depth));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // The paperdoll, whose Help asks for help.
    ASSERT_TRUE(road.UseByDoubleClick(tw::test::kSamplePlayerX, tw::test::kSamplePlayerY, 1));
    ASSERT_TRUE(road.frames(6));
    // The chat opens at 640 x 480, where it was never placed.
    ASSERT_TRUE(road.OpenHelpChat());
    x.TypeText("Where is the gate");
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("mail /m 1 Guard Oswin Where is the gate\\r\\n", 1).size(), 1u)
        << ReadFile(road.report());
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(road.frames(6));
    // The history: the welcome, his greeting, the line as it came back
    // under the character's name, and his answer.
    EXPECT_TRUE(road.SettlesToGolden("ar_unix/base/golden/help_chat_d" + std::to_string(depth) +
                                     "_talking.png"));

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, HelpChatRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
