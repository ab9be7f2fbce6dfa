// The open spellbook as the shard hands it spells, through ./run.sh against
// the sample shard and only through X input: the book turned to the pages
// of spells 5 and 17, the word "learn" said twice hands it spells 1 and 2,
// which sort before those pages; the book keeps spells 5 and 17 on view,
// and a double click on the right page's icon casts the spell drawn there
// (0x12 sub-type 39 "18 <book>"), not the spell that came to stand at that
// page's old place among the contents (spell 3).
#include <string>
#include <vector>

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
using tw::test::XvfbClient;

// The spellbook at (100, 110) in the backpack's window opens in the middle
// of the play area; in it the tab of circle 3 at (130, 175), the first index
// entry of the left page at (70, 50) and the right page's icon at (225, 40).
constexpr int kSpellbookRoadX = 320 - 372 / 2, kSpellbookRoadY = 240 - 220 / 2;

class SpellbookRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {
protected:
    static void Say(XvfbClient& x, const char* words) {
        x.TypeText(words);
        x.FakeKey(XK_Return, true);
        x.FakeKey(XK_Return, false);
    }
};

TEST_P(SpellbookRoadTest, TheOpenBookKeepsItsPagesAndCastsTheSpellItShows) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/spellbook_d" + std::to_string(depth) + "_";
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(depth).Word(""));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // The paperdoll, the backpack, then the spellbook in it.
    ASSERT_TRUE(road.OpenBackpack());
    ASSERT_TRUE(road.UseByDoubleClick(kSampleBackpackX + 100 + 9, kSampleBackpackY + 110 + 7, 3));
    ASSERT_TRUE(road.frames(8));

    // The tab of circle 3, then its first index entry (spell 17): the
    // pages of the book's third and fourth spells, 5 and 17.  Each click
    // acts once the double-click time has passed.
    x.FakeMotion(window, kSpellbookRoadX + 135, kSpellbookRoadY + 180);
    ASSERT_TRUE(road.frames(2));
    x.Click(window, kSpellbookRoadX + 135, kSpellbookRoadY + 180);
    ASSERT_TRUE(road.frames(6));
    x.FakeMotion(window, kSpellbookRoadX + 70, kSpellbookRoadY + 50);
    ASSERT_TRUE(road.frames(2));
    x.Click(window, kSpellbookRoadX + 70, kSpellbookRoadY + 50);
    ASSERT_TRUE(road.frames(6));

    // Spells 1 and 2 come into the book while it is open.
    Say(x, "learn");
    ASSERT_EQ(road.lines("game 0x03", 1).size(), 1u) << ReadFile(road.report());
    Say(x, "learn");
    ASSERT_EQ(road.lines("game 0x03", 2).size(), 2u) << ReadFile(road.report());
    ASSERT_TRUE(road.WaitForFade());
    x.FakeMotion(window, 620, 460);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden + "learned.png"));

    // The right page's icon: the spell drawn there is cast.
    ASSERT_TRUE(road.UseByDoubleClick(kSpellbookRoadX + 233, kSpellbookRoadY + 50, 1, "game 0x12"));
    const std::vector<std::string> casts = road.lines("game 0x12", 1);
    ASSERT_EQ(casts.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(casts[0].find(" 27 "), std::string::npos) << "sub-type 39: " << casts[0];
    EXPECT_NE(casts[0].find(LogHex("18 1073741941") + " 00"), std::string::npos)
        << "spell 17, drawn on the right page: " << casts[0];

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, SpellbookRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
