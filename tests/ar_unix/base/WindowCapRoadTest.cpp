// The window being typed into, through ./run.sh against the sample shard and
// only through X input: a key of "macros.txt" says "query", which the shard
// answers with a text query (0xAB) that takes the keyboard as it opens.  The
// player types into the first query and says the word five times more, the
// keyboard going to each new query: the text queries' cap of four closes
// the two oldest that nobody typed into, each answered with a cancel
// (0xAC), and the first keeps what was typed, which it sends when the
// player, the newer ones cancelled, finishes it.
#include <sstream>
#include <string>
#include <vector>

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::XvfbClient;

// The query at (121, 102): its entry at (60, 130) in it, its Cancel at
// (204, 190).  Every query opens there, in front of the one before.
constexpr int kQueryX = 121, kQueryY = 102;
constexpr int kEntryX = kQueryX + 60 + 100, kEntryY = kQueryY + 130 + 10;
constexpr int kCancelX = kQueryX + 204 + 12, kCancelY = kQueryY + 190 + 8;

// The bytes of a message of the shard's log ("game 0xAC 17 bytes: ac 00 ...").
std::vector<int> LoggedBytes(const std::string& line) {
    std::vector<int> bytes;
    std::istringstream in(line.substr(line.find(':') + 1));
    std::string hex;
    while (in >> hex) bytes.push_back(static_cast<int>(std::stoul(hex, nullptr, 16)));
    return bytes;
}

// The response (1 OK, 0 cancel) and the text of a logged 0xAC: id, length
// (2), serial (4), parent id (2), response, text length (2), the text.
struct QueryAnswer {
    int response = -1;
    std::string text;
};

QueryAnswer Answer(const std::string& line) {
    const std::vector<int> b = LoggedBytes(line);
    QueryAnswer answer;
    if (b.size() < 12) return answer;
    answer.response = b[9];
    for (size_t i = 12; i < b.size() && b[i]; ++i) answer.text.push_back(static_cast<char>(b[i]));
    return answer;
}

class WindowCapRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowCapRoadTest, TheQueryTypedIntoOutlastsTheQueriesThatTakeTheKeyboardAfterIt) {
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(GetParam()).Macros("F5 0 0 0\nSay query\n########\n"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    // The n-th "query": the key, the shard's log of the speech (after the
    // word said on entering the world), and the frames that bring its
    // answer on screen.
    auto ask = [&](size_t n) -> ::testing::AssertionResult {
        x.PressKey(XK_F5);
        if (road.lines("game 0x03", n + 1).size() < n + 1)
            return ::testing::AssertionFailure() << "\"query\" " << n << " never said";
        if (!road.frames(6)) return ::testing::AssertionFailure() << "no frames after " << n;
        return ::testing::AssertionSuccess();
    };
    auto answers = [&](size_t count) {
        std::vector<QueryAnswer> out;
        for (const std::string& line : road.lines("game 0xAC", count)) out.push_back(Answer(line));
        return out;
    };

    x.FakeMotion(window, 620, 470);
    ASSERT_TRUE(ask(1)) << ReadFile(road.report());
    x.TypeText("ab");
    ASSERT_TRUE(road.frames(4));
    for (size_t n = 2; n <= 6; ++n) ASSERT_TRUE(ask(n)) << ReadFile(road.report());

    // The fifth closed the second, the sixth the third: nothing typed in
    // either.
    std::vector<QueryAnswer> sent = answers(2);
    ASSERT_EQ(sent.size(), 2u) << ReadFile(road.shardLog());
    for (const QueryAnswer& a : sent) {
        EXPECT_EQ(a.response, 0);
        EXPECT_EQ(a.text, "") << "a query the player typed into was closed";
    }

    // The sixth, fifth and fourth cancelled, the first shows again: the
    // rest of the answer typed into it, and Enter sends it.
    for (size_t n = 3; n <= 5; ++n) {
        x.Click(window, kCancelX, kCancelY);
        ASSERT_EQ(answers(n).size(), n) << ReadFile(road.report());
    }
    x.Click(window, kEntryX, kEntryY);
    ASSERT_TRUE(road.frames(3));
    x.TypeText("c");
    x.PressKey(XK_Return);
    sent = answers(6);
    ASSERT_EQ(sent.size(), 6u) << ReadFile(road.report());
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(sent[i].text, "") << i;
    EXPECT_EQ(sent[5].response, 1);
    EXPECT_EQ(sent[5].text, "abc");
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, WindowCapRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
