// The chat end to end, through ./run.sh and the sample shard, played only
// through X input: a key bound to "Open Chat" asks for the chat (0xB5), the
// shard's 1005 opens the window; the conference list joins "Sample Hall"
// (0xB3 "b"); a typed line goes out as 0xB3 and the shard's echo and the
// keeper's answer show in the history.

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::XvfbClient;

// The hex of a wide text as the shard's log shows it (" 00 61 00 62 ...").
std::string ChatWideHex(const std::string& text) {
    std::string hex;
    char byte[8];
    for (unsigned char c : text) {
        snprintf(byte, sizeof byte, " 00 %02x", c);
        hex += byte;
    }
    return hex;
}

class ChatRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChatRoadTest, TheChatWindowJoinsTheHallAndTalks) {
    const int depth = GetParam();
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(depth).Macros("F3 0 0 0\nOpen Chat\n########\n"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // F3 asks for the chat with no name; the shard opens the window under
    // the character's name and names its conference.
    x.PressKey(XK_F3);
    const std::vector<std::string> open = road.lines("game 0xB5", 1);
    ASSERT_EQ(open.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(open[0].find("b5 00 00 00 00 00"), std::string::npos) << open[0];
    ASSERT_TRUE(road.frames(6));

    // The title opens the conference list; its second line is the hall.
    x.Click(window, 40, 10);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 30, 18 + 4 + 18 + 8);
    const std::vector<std::string> join = road.lines("game 0xB3", 1);
    ASSERT_EQ(join.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(join[0].find("45 4e 55 00 00 62" + ChatWideHex("\"Sample Hall\"") + " 00 00"),
              std::string::npos)
        << join[0];
    ASSERT_TRUE(road.frames(6));

    // A typed line goes to the hall; the keeper answers.
    x.TypeText("Good day to all");
    x.PressKey(XK_Return);
    const std::vector<std::string> said = road.lines("game 0xB3", 2);
    ASSERT_EQ(said.size(), 2u) << ReadFile(road.report());
    EXPECT_NE(said[1].find("00 61" + ChatWideHex("Good day to all") + " 00 00"), std::string::npos)
        << said[1];
    x.FakeMotion(window, 620, 470);
    ASSERT_TRUE(road.frames(6));
    EXPECT_TRUE(road.SettlesToGolden("ar_unix/base/golden/chat_d" + std::to_string(depth) +
                                     "_talking.png"));

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, ChatRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
