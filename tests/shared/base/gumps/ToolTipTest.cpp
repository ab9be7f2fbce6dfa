// Tool-tips: the delay, the placement, the box size, the frame art check
// and the texts through the language sections.
#include <functional>
#include <string>
#include <vector>

#include "Clock.h"
#include "GumpTestSupport.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "gumps/ToolTipGump.h"
#include "resources/DHDCache.h"
#include "resources/UnicodeFont.h"
#include "support/WideText.h"
#include "support/datafiles/LanguageFormats.h"

namespace {

using tw::test::TestGump;

// The clock the tool-tip code reads in these tests. SetUp points the time source at it and PassAt
// moves it, so every delay below is counted in these made-up milliseconds.
M_DWORD s_now = 0;

class ToolTipTest : public tw::test::GumpTest {
protected:
    void SetUp() override {
        GumpTest::SetUp();
        // The lambda reads s_now on each call rather than copying it, so the assignment on the
        // next line, and every later PassAt, takes effect.
        SetTimeSourceForTests([] { return s_now; });
        s_now = 10000;
    }
    void TearDown() override {
        // The time source is cleared before the base teardown, so nothing run after this fixture
        // reads this file's clock.
        SetTimeSourceForTests(nullptr);
        GumpTest::TearDown();
    }

    // Tool-tip texts 5000 to 5039 ("tip 5000" ...), the frame art and fonts.
    void InstallTips() {
        // Text i of this section answers id 5000 + i, as the lookup test further down shows with
        // gt_5000#1 for 5001. That makes 5000 to 5039 known and 5999 unknown.
        tw::datafiles::LanguageSectionFile section{.name = "gt_5000"};
        for (int i = 0; i < 40; ++i) {
            const std::string text = "tip " + std::to_string(5000 + i);
            // Each byte is widened to one UTF-16 unit, which is only right for the ASCII texts
            // used here.
            section.texts.emplace_back(text.begin(), text.end());
        }
        // A fatal assertion inside a helper only leaves the helper, so a failed write still lets
        // the calling test run on.
        ASSERT_TRUE(tw::datafiles::WriteLanguageSection(section));
        tw::test::InstallGumpArt(tw::test::ToolTipArt());
    }

    // One drawing pass at the time given.
    void PassAt(M_DWORD now) {
        s_now = now;
        // Each pass redraws the whole 640 x 480 screen, so the tool-tip check runs once per call
        // at the time just set.
        CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 1);
    }
};

// Widens byte by byte, the same way as InstallTips, so it is only fit for ASCII.
std::u16string U(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

TEST_F(ToolTipTest, TheTipComesAfterTheDelayAndAnotherGumpStartsTheWait) {
    InstallTips();
    // The wait began at the pass at 10000. At 10500 exactly 500 have gone by and no tip may show;
    // at 10501 the delay is passed.
    ToolTipPreDelay = 500;
    TestGump* a = Open(50, 50, 100, 100, nullptr, "a");
    a->Fill(1);
    a->tooltipId = 5001;
    TestGump* b = Open(300, 50, 100, 100, nullptr, "b");
    b->Fill(1);
    b->tooltipId = 5002;
    // The point 100,100 lies inside gump a, which covers 50 to 150 on both axes.
    MouseManager::SetPos(100, 100);
    PassAt(10000);
    PassAt(10500);
    EXPECT_EQ(doubles.toolTipsClosed, 0) << "not before the delay is over";
    PassAt(10501);
    ASSERT_EQ(doubles.toolTipsClosed, 1) << "made and closed within the pass";
    EXPECT_EQ(doubles.toolTips[0].left, 100);
    EXPECT_EQ(doubles.toolTips[0].top, 100);
    // b was opened last and heads the list. Seeing it there again means the tip was unlinked in
    // the same pass that made it.
    EXPECT_EQ(g_gumpList, b) << "no tip outlives the pass";

    MouseManager::SetPos(350, 100);
    // Moving over b starts a new wait at 20000. At 20400 only 400 have gone by, and at 20501 the
    // 500 are passed.
    PassAt(20000);
    PassAt(20400);
    EXPECT_EQ(doubles.toolTipsClosed, 1) << "the wait starts again over another gump";
    PassAt(20501);
    EXPECT_EQ(doubles.toolTipsClosed, 2);
    // x 350 lies past the screen's middle at 320, so the tip's right edge sits on the mouse.
    EXPECT_EQ(doubles.toolTips[1].right, 350) << "on the right half the tip ends at the mouse";

    // Across empty space and back: the gump is still the one remembered.
    MouseManager::SetPos(250, 300);
    // The pass over empty space does not restart the wait. Back over b at 20650, 650 have gone by
    // since 20000, so the tip comes at once.
    PassAt(20600);
    MouseManager::SetPos(350, 100);
    PassAt(20650);
    EXPECT_EQ(doubles.toolTipsClosed, 3);

    // Tips off, no id, no text, or the tutorial: nothing.
    UseToolTips = FALSE;
    // Each of these passes lies far past any delay, so a tip that should not show would still have
    // been counted.
    PassAt(30000);
    UseToolTips = TRUE;
    // -1 is no id, and 5999 lies outside the 40 texts of gt_5000, so it has no text.
    b->tooltipId = -1;
    PassAt(40000);
    b->tooltipId = 5999;
    PassAt(50000);
    b->tooltipId = 5003;
    b->name = "tutorial gump";
    PassAt(60000);
    // A second pass follows the tutorial case, so a wait that the first pass started would also
    // have ended.
    PassAt(70000);
    EXPECT_EQ(doubles.toolTipsClosed, 3);
}

// The cases split the 640 x 480 screen at x 320 and y 240. With the 60 x 30 tip: 321 - 60 = 261,
// 100 + 250 = 350 and 241 - 30 = 211.
TEST_F(ToolTipTest, PlacementBesideTheCursorByTheScreenHalves) {
    struct {
        int mouseX, mouseY, cursorWidth;
        int x, y;
    } const cases[] = {
        {320, 100, 20, 340, 100},   // the left half: right of the cursor
        {321, 100, 20, 261, 100},   // the right half: ends at the mouse
        {100, 100, 250, 350, 100},  // a cursor up to 250 wide is stepped over
        {100, 100, 251, 100, 100},  // a wider one is not
        {100, 240, 0, 100, 240},    // the upper half: from the mouse down
        {100, 241, 0, 100, 211},    // the lower half: ends at the mouse
    };
    TestGump tip(0, 0, 60, 30);
    for (const auto& c : cases) {
        CGumpManager::PlaceToolTip(&tip, c.mouseX, c.mouseY, c.cursorWidth);
        EXPECT_EQ(tip.x, c.x) << c.mouseX << "," << c.mouseY << " cursor " << c.cursorWidth;
        EXPECT_EQ(tip.y, c.y) << c.mouseX << "," << c.mouseY << " cursor " << c.cursorWidth;
    }
}

TEST_F(ToolTipTest, ATipThatWouldStartOffTheScreenIsNotShown) {
    InstallTips();
    ToolTipPreDelay = 100;
    // The gump covers x 0 to 200 and y 300 to 900, far below the 480-high screen.
    TestGump* g = Open(0, 300, 200, 600);  // reaches far below the screen
    g->Fill(1);
    g->tooltipId = 5004;
    MouseManager::SetPos(100, 560);  // the tip would end at y 560
    PassAt(1000);
    PassAt(2000);
    EXPECT_EQ(doubles.toolTipsClosed, 0);
    // The gump under the mouse has not changed, so the wait from the pass at 1000 still counts.
    // The pass at 3000 shows the tip with its bottom at the mouse's y of 470.
    MouseManager::SetPos(100, 470);  // still over the same gump: no new wait
    PassAt(3000);
    ASSERT_EQ(doubles.toolTipsClosed, 1);
    EXPECT_EQ(doubles.toolTips[0].bottom, 470);
}

TEST_F(ToolTipTest, TheBoxIsTwiceAsWideAsTallGrowingBySixteenFromTheWidestWord) {
    tw::test::InstallGumpArt(tw::test::ToolTipArt());
    // The tip's font is selected first, so the word widths and line heights measured below are of
    // the same font the tip uses.
    UnicodeSetCurrentFont(ToolTipGump::GetFont());
    struct {
        const char* text;
        bool severalLines;
    } const cases[] = {
        {"Hi", false},
        {"Backpack", false},
        {"a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h i j k l m n o p "
         "q r s t u v w x y z Longestwordhere",
         true},
    };
    for (const auto& c : cases) {
        tw::test::Wide text(c.text);
        int widest = 0;
        // A word width is taken from every position in the text, and the largest one stands as the
        // widest word.
        for (const M_WORD* p = text.data(); *p; ++p)
            widest = std::max(widest, UnicodeGetWordWidth(p));
        int width = 0, height = 0;
        ToolTipGump::MeasureText(text.data(), &width, &height);
        // The box starts at the widest word and only grows in steps of 16.
        EXPECT_EQ((width - widest) % 16, 0) << c.text;
        EXPECT_GE(width / height, 2) << c.text;
        if (width > widest) {
            int w = 0, h = 0, base = 0;
            // One step narrower, the text must come out less than twice as wide as tall. Otherwise
            // the growth went one step too far.
            UnicodeCalcInfo(text.data(), width - 16, &w, &h, &base);
            EXPECT_LT((width - 16) / h, 2) << c.text << ": the width before would have done";
        }
        EXPECT_EQ(height > UNICODE_LINE_HEIGHT, c.severalLines) << c.text;

        auto* tip = new ToolTipGump(0, 0, text.data());
        // The box adds 10 to each measured side. textWidth leaves out 8 of those 10.
        EXPECT_EQ(tip->width, width + 2 + 8) << c.text;
        EXPECT_EQ(tip->height, height + 2 + 8) << c.text;
        EXPECT_EQ(tip->textWidth, tip->width - 8);
        EXPECT_EQ(g_gumpList, tip) << "it links itself at the top";
        // The corners lie over the ends of the edges: each corner's outer
        // pixel is the frame's dark line.
        const M_WORD* pixels = tip->FramePixels(0);
        // The dark line is taken from the first pixel of the first frame piece of the test art.
        const M_WORD dark = tw::test::ToolTipArt()[0].second.at(0, 0);
        for (const auto& [x, y] : {std::pair<int, int>{0, 0},
                                   {tip->width - 1, 0},
                                   {0, tip->height - 1},
                                   {tip->width - 1, tip->height - 1}})
            EXPECT_EQ(pixels[y * tip->pitch + x], dark) << c.text << " corner " << x << "," << y;
        delete tip;
    }
    // An empty text is one empty line: the measuring still ends.
    const M_WORD empty[1] = {0};
    // Both outputs start at -1, so a measure that leaves them unwritten shows up.
    int width = -1, height = -1;
    ToolTipGump::MeasureText(empty, &width, &height);
    // The max guards the division in case the empty text measures 0 high.
    EXPECT_GE(width / std::max(height, 1), 2);
}

// A tip that stays up is copied from the picture kept since it was built;
// whatever changes its picture has it built anew.
TEST_F(ToolTipTest, AKeptTipPictureServesOnlyTheSameTextColourAndLayout) {
    tw::test::InstallGumpArt(tw::test::ToolTipArt());
    // The defaulted == compares the size and every pixel, so any change in the picture is caught.
    struct Picture {
        int width, height;
        std::vector<M_WORD> pixels;
        bool operator==(const Picture&) const = default;
    };
    // take copies pitch x height words and then deletes the tip, so no tip outlives the comparison
    // that used it.
    const auto take = [](ToolTipGump* tip) {
        Picture p{tip->width, tip->height, {}};
        const M_WORD* pixels = tip->FramePixels(0);
        p.pixels.assign(pixels, pixels + static_cast<size_t>(tip->pitch) * tip->height);
        delete tip;
        return p;
    };
    tw::test::Wide hello("Hello there"), other("Another tip, longer than the first");
    ToolTipGump::Look look;
    // This picture is built with the starting colour and layout. It is kept for the final
    // comparison after the changes.
    const Picture first = take(ToolTipGump::Make(0, 0, hello.data(), look));
    struct {
        const char* what;
        std::function<void()> change;
        const M_WORD* text;
    } const cases[] = {
        {"unchanged", [] {}, hello.data()},
        {"another colour", [] { ToolTipTextColor = 0x001F; }, hello.data()},
        {"5-6-5 pixels", [] { Display565 = TRUE; }, hello.data()},
        {"another text", [] {}, other.data()},
        {"the first text again", [] {}, hello.data()},
    };
    // The changes add up: the blue text colour and the 5-6-5 setting stay on for every case after
    // the one that set them.
    for (const auto& c : cases) {
        c.change();
        const Picture kept = take(ToolTipGump::Make(0, 0, c.text, look));
        // A kept picture must equal a tip built fresh. The second Make checks that the kept
        // picture then serves a repeat as well.
        EXPECT_EQ(kept, take(new ToolTipGump(0, 0, c.text))) << c.what;
        EXPECT_EQ(kept, take(ToolTipGump::Make(0, 0, c.text, look))) << c.what << ", again";
    }
    // By now the colour and the pixel format have both changed, so the first text's picture has to
    // differ from the first one taken.
    EXPECT_NE(take(ToolTipGump::Make(0, 0, hello.data(), look)), first)
        << "the colour and layout changed since the first";
    // take deleted every tip it was given, so none is left in the gump list.
    EXPECT_EQ(g_gumpList, nullptr);
}

TEST_F(ToolTipTest, FrameArtOfAWrongSizeIsRefusedWithALogLineAndNoTip) {
    // ToolTipArt(piece, 1) installs a set in which that one piece is the wrong size. Each piece
    // must be refused on its own.
    for (int piece = 0; piece < ToolTipGump::FRAME_PIECES; ++piece) {
        CDHDCache::reset();
        tw::test::InstallGumpArt(tw::test::ToolTipArt(piece, 1));
        EXPECT_FALSE(ToolTipGump::HasFrameArt()) << "piece " << 3000 + piece;
    }
    CDHDCache::reset();
    tw::test::InstallGumpArt(tw::test::ToolTipArt());
    EXPECT_TRUE(ToolTipGump::HasFrameArt());

    CDHDCache::reset();
    // A set with piece 4 wrong, then a tip request: the expected result is no tip and the size
    // message in the log.
    tw::test::InstallGumpArt(tw::test::ToolTipArt(4, -1));
    tw::datafiles::LanguageSectionFile section{.name = "gt_5000", .texts = {U("tip")}};
    ASSERT_TRUE(tw::datafiles::WriteLanguageSection(section));
    ToolTipPreDelay = 100;
    TestGump* g = Open(0, 0, 100, 100);
    g->Fill(1);
    g->tooltipId = 5000;
    MouseManager::SetPos(10, 10);
    PassAt(1000);
    PassAt(2000);
    EXPECT_EQ(doubles.toolTipsClosed, 0);
    EXPECT_NE(ReportLog().find("Gump Tooltip art is wrong size!"), std::string::npos);
}

TEST_F(ToolTipTest, TextsComeFromTheFirstSectionThatHoldsTheId) {
    auto write = [](const char* name, int count) {
        tw::datafiles::LanguageSectionFile section{.name = name};
        for (int i = 0; i < count; ++i)
            section.texts.push_back(U(std::string(name) + "#" + std::to_string(i)));
        ASSERT_TRUE(tw::datafiles::WriteLanguageSection(section));
    };
    // Worked cases: 5450 - 4000 = 1450 fits gt_4000's 1460 texts. 1500 finds nothing, and 100001 -
    // 100000 = 1 picks tooltips#1.
    write("gt_5000", 40);
    write("gt_4000", 1460);
    write("gt_0000", 3);
    write("tooltips", 2);
    struct {
        int id;
        const char* text;  // null: none
    } const cases[] = {
        {5001, "gt_5000#1"},    {5450, "gt_4000#1450"},  // past gt_5000's 40: the next section down
        {4010, "gt_4000#10"},   {2, "gt_0000#2"},
        {1500, nullptr},  // gt_1010 is missing and gt_0000 too short
        {100001, "tooltips#1"}, {100002, nullptr},
        {-1, nullptr},
    };
    for (const auto& c : cases) {
        // A null result stands for no text. Otherwise the text is turned back into bytes and
        // compared.
        const M_WORD* text = CGumpManager::GetTooltipText(c.id);
        if (!c.text) {
            EXPECT_EQ(text, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(text, nullptr) << c.id;
        EXPECT_EQ(tw::test::Narrow(text), c.text) << c.id;
    }
}

}  // namespace
