// The caps of the windows a server opens, through ./run.sh against the
// sample shard and only through X input.
//
// The window being typed into: a key of "macros.txt" says "query", which
// the shard answers with a text query (0xAB) that takes the keyboard as it
// opens.  The player types into the first query and says the word five
// times more, the keyboard going to each new query: the text queries' cap
// of four closes the two oldest that nobody typed into, each answered with
// a cancel (0xAC), and the first keeps what was typed, which it sends when
// the player, the newer ones cancelled, finishes it.
//
// The post being written: the player writes a subject into a post on the
// sample's board, clicks the world, says a letter and reads eight messages
// of the board, as many as the board messages' cap; the post is the
// player's own and stays, and its Post button sends what was written.
//
// The death menu: the player dies three times ("die"); each death fades the
// screen and offers the menu, the one still open: one "Play As Ghost"
// closes it, and a second click there finds the world.  The dead player
// hears nothing: of the words said, only the first death's reaches the
// journal, and the guard's answer to the ghost does not.
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
using tw::test::LogHex;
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

// The board, centred on the screen (art 2170, 390 x 350): its Post area
// (21, 171)-(92, 250), its second thread's line 18 below the list's top at
// 159, clicked right of the messages, which open at (100, 60) with their
// 304 pixels.  A post's Post button (art 2182, 50 x 20) stands at (37, 256)
// in it, and its subject field right of "Subject:" on the row at 78.
constexpr int kCapBoardX = 125, kCapBoardY = 65;
constexpr int kCapPostAreaX = kCapBoardX + 50, kCapPostAreaY = kCapBoardY + 200;
constexpr int kCapThreadX = kCapBoardX + 325, kCapThreadY = kCapBoardY + 159 + 18 + 8;
constexpr int kCapPostButtonX = 100 + 37 + 25, kCapPostButtonY = 60 + 256 + 10;
constexpr int kCapSubjectX = 100 + 200, kCapSubjectY = 60 + 78 + 6;
// The strip of the messages and the post left of the board.
constexpr int kCapLeftStripX = 110, kCapLeftStripY = 200;
// A point of the play area that no window covers.
constexpr int kCapWorldX = 600, kCapWorldY = 450;

class WindowCapRoadOnce : public tw::test::TwTest {};

TEST_F(WindowCapRoadOnce, APostBeingWrittenOutlastsTheMessagesReadAfterIt) {
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(16).RunSeconds(300).Word(""));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // Six steps west bring the board into view; a double click opens it,
    // and the client asks for its four threads.
    for (int step = 1; step <= 6; ++step) {
        x.FakeKey(XK_Left, true);
        x.FakeKey(XK_Left, false);
        ASSERT_EQ(road.lines("game 0x02", static_cast<size_t>(step)).size(),
                  static_cast<size_t>(step))
            << ReadFile(road.report());
        ASSERT_TRUE(road.frames(6));
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ASSERT_TRUE(road.UseByDoubleClick(77, 340, 1)) << ReadFile(road.report());
    ASSERT_EQ(road.lines("game 0x71", 4).size(), 4u) << "a summary request for each message";
    x.FakeMotion(window, kCapWorldX, kCapWorldY);
    ASSERT_TRUE(road.frames(6));

    // The post opened and nothing written in it yet: a post is the player's
    // own and counts towards no cap, written into or not (a window typed
    // into would be spared anyway).  The world clicked, a letter said.
    x.Click(window, kCapPostAreaX, kCapPostAreaY);
    ASSERT_TRUE(road.frames(6));
    x.Click(window, kCapWorldX, kCapWorldY);
    ASSERT_TRUE(road.frames(4));
    x.TypeText("x");
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x03", 1).size(), 1u) << ReadFile(road.report());

    // Eight messages read: each double click asks (0x71 3), the shard
    // answers with the message, which opens in front of the post.
    for (size_t read = 1; read <= 8; ++read) {
        ASSERT_TRUE(road.UseByDoubleClick(kCapThreadX, kCapThreadY, 4 + read, "game 0x71"))
            << "message " << read << "\n"
            << ReadFile(road.report());
        ASSERT_TRUE(road.frames(6));
    }

    // The messages closed by the right button where the board does not lie
    // under them; the post, brought to the front, takes its subject and
    // sends it with its Post button.
    for (int read = 0; read < 8; ++read) {
        x.FakeMotion(window, kCapLeftStripX, kCapLeftStripY);
        x.FakeButton(3, true);
        x.FakeButton(3, false);
        ASSERT_TRUE(road.frames(3));
    }
    x.Click(window, kCapLeftStripX, kCapLeftStripY);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, kCapSubjectX, kCapSubjectY);
    ASSERT_TRUE(road.frames(4));
    x.TypeText("ab");
    ASSERT_TRUE(road.frames(4));
    x.Click(window, kCapPostButtonX, kCapPostButtonY);
    // The post (0x71 5) after the four summaries and eight requests; the
    // shard puts it on the board, and the client asks for its summary.
    const std::vector<std::string> board = road.lines("game 0x71", 13, std::chrono::seconds(20));
    ASSERT_GE(board.size(), 13u) << ReadFile(road.shardLog());
    const std::vector<int> post = LoggedBytes(board[12]);
    ASSERT_GE(post.size(), 4u) << board[12];
    EXPECT_EQ(post[3], 5) << "no post sent: the messages read closed it\n" << board[12];
    EXPECT_NE(board[12].find(" " + LogHex("ab") + " 00"), std::string::npos) << board[12];
    road.Close();
    road.ExpectCleanReport();
}

TEST_F(WindowCapRoadOnce, DyingAgainOffersTheDeathMenuStillOpen) {
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(16).Word("").Prepare([](const std::string& sample) {
            tw::test::WriteFile(sample + "/tw.cfg",
                                ReadFile(sample + "/tw.cfg") + "JournalSaveFile=journal.txt\n");
        }));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    // The menu centred on the play area (280 x 100), its "Play As Ghost"
    // button (art 5050, 40 x 30) at (20, 20) in it.
    constexpr int kGhostX = 320 - 140 + 20 + 20, kGhostY = 240 - 50 + 20 + 15;
    for (size_t death = 1; death <= 3; ++death) {
        x.TypeText("die");
        x.PressKey(XK_Return);
        ASSERT_EQ(road.lines("game 0x03", death).size(), death) << ReadFile(road.report());
        // The fade takes 32 frames.
        ASSERT_TRUE(road.frames(45));
    }
    x.FakeMotion(window, kGhostX, kGhostY);
    ASSERT_TRUE(road.frames(3));
    x.Click(window, kGhostX, kGhostY);
    ASSERT_EQ(road.lines("game 0x2C", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(6));
    x.Click(window, kGhostX, kGhostY);
    ASSERT_TRUE(road.frames(10));
    EXPECT_EQ(road.lines("game 0x2C", 2, std::chrono::seconds(3)).size(), 1u)
        << "a second menu answered";
    road.Close();
    road.ExpectCleanReport();
    const std::string journal = ReadFile(road.sample() + "/journal.txt");
    std::istringstream lines(journal);
    int deaths = 0;
    for (std::string line; std::getline(lines, line);)
        deaths += line.size() >= 5 && line.compare(line.size() - 5, 5, ": die") == 0;
    EXPECT_EQ(deaths, 1) << journal;
    EXPECT_EQ(journal.find("A ghost at the crossroads"), std::string::npos) << journal;
}

INSTANTIATE_TEST_SUITE_P(Depths, WindowCapRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
