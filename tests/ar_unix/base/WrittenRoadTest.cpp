// The book, the spellbook and the bulletin board, through ./run.sh against
// the sample shard and only through X input: the book in the backpack
// opens on its title page, takes typed text on page 1 and sends that page
// when it closes; a double click on a spellbook entry casts the spell; six
// steps west bring the board into view, whose threads fill in as the
// client asks for them, and a double click on a thread asks for its
// message.
#include <chrono>
#include <thread>

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::kSampleBackpackX;
using tw::test::kSampleBackpackY;
using tw::test::LogHex;
using tw::test::ReadFile;
using tw::test::WaitForLogLines;
using tw::test::XvfbClient;

// The book at (40, 120) and the spellbook at (100, 110) in the backpack's
// window.  The book opens at the screen's top left; the spellbook in the
// middle of the play area (its first index entry at 70, 50 in it).
constexpr int kWrittenSpellbookX = 320 - 372 / 2, kWrittenSpellbookY = 240 - 220 / 2;
// Six steps west of the crossroads the board stands at the view's left,
// below the player.
constexpr int kWrittenBoardX = 77, kWrittenBoardY = 340;

class WrittenRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(WrittenRoadTest, BookSpellbookAndBoard) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/written_d" + std::to_string(depth) + "_";
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(depth, tw::test::kSlowFade).RunSeconds(300).Word(""));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // The paperdoll, then the backpack on its figure.
    ASSERT_TRUE(road.OpenBackpack());
    ASSERT_EQ(road.lines("game 0x06", 2).size(), 2u) << ReadFile(road.report());

    // The book: its header and pages open it on the title page.
    ASSERT_TRUE(road.UseByDoubleClick(kSampleBackpackX + 40 + 9, kSampleBackpackY + 120 + 7, 3));
    ASSERT_EQ(road.lines("game 0x06", 3).size(), 3u) << ReadFile(road.report());
    x.FakeMotion(window, 620, 460);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "book.png"));

    // A click below page 1's three lines and typed text make a fourth line;
    // the right button closes the book, which sends page 1.
    // The pointer rests on the page first: a press that the client sees
    // before the motion would drag the book.
    x.FakeMotion(window, 230, 190);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 230, 190);
    ASSERT_TRUE(road.frames(6));
    x.TypeText("Rain");
    ASSERT_TRUE(road.frames(6));
    EXPECT_TRUE(road.SettlesToGolden(golden + "book_typed.png"));
    x.FakeMotion(window, 300, 120);
    ASSERT_TRUE(road.frames(2));
    x.FakeButton(3, true);
    x.FakeButton(3, false);
    const std::vector<std::string> pages = road.lines("game 0x66", 1);
    ASSERT_EQ(pages.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(pages[0].find(LogHex("to the crossroads.") + " 00 " + LogHex("Rain") + " 00"),
              std::string::npos)
        << pages[0];
    // The header would have gone before the page.
    EXPECT_TRUE(WaitForLogLines(road.shardLog(), "game 0x93", 1, std::chrono::seconds(0)).empty())
        << "the header was not changed";

    // The spellbook: a double click on its first index entry casts that
    // spell (sub-type 39, its number and the book's serial).
    ASSERT_TRUE(road.UseByDoubleClick(kSampleBackpackX + 100 + 9, kSampleBackpackY + 110 + 7, 4));
    ASSERT_EQ(road.lines("game 0x06", 4).size(), 4u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(8));
    ASSERT_TRUE(
        road.UseByDoubleClick(kWrittenSpellbookX + 70, kWrittenSpellbookY + 50, 1, "game 0x12"));
    const std::vector<std::string> casts = road.lines("game 0x12", 1);
    ASSERT_EQ(casts.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(casts[0].find(": 12 00 "), std::string::npos) << casts[0];
    EXPECT_NE(casts[0].find(" 27 "), std::string::npos) << "sub-type 39: " << casts[0];
    EXPECT_NE(casts[0].find(LogHex(" 1073741941") + " 00"), std::string::npos) << casts[0];

    // Six steps west; then the board is on the left of the view.  A key is
    // not taken while the last step is still being played: each waits.
    for (int step = 1; step <= 6; ++step) {
        x.FakeKey(XK_Left, true);
        x.FakeKey(XK_Left, false);
        ASSERT_EQ(road.lines("game 0x02", static_cast<size_t>(step)).size(),
                  static_cast<size_t>(step))
            << ReadFile(road.report());
        ASSERT_TRUE(road.frames(6));
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(road.frames(10));
    EXPECT_TRUE(road.SettlesToGolden(golden + "board_in_view.png"));
    ASSERT_TRUE(road.UseByDoubleClick(kWrittenBoardX, kWrittenBoardY, 5));
    ASSERT_EQ(road.lines("game 0x06", 5).size(), 5u) << ReadFile(road.report());
    ASSERT_EQ(road.lines("game 0x71", 4).size(), 4u) << "a summary request for each message";
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "board.png"));

    // A double click on the second thread asks for its message.
    ASSERT_TRUE(road.UseByDoubleClick(125 + 200, 65 + 159 + 18 + 8, 5, "game 0x71"));
    const std::vector<std::string> requests = road.lines("game 0x71", 5);
    ASSERT_EQ(requests.size(), 5u) << ReadFile(road.report());
    EXPECT_NE(requests[4].find(": 71 00 0c 03 40 00 00 62 40 00 00"), std::string::npos)
        << requests[4];

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, WrittenRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
