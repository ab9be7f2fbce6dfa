// The journal window: following the journal, paging, arrows and making it
// taller.
#include <functional>
#include <string>

#include "ByteWriter.h"
#include "Clock.h"
#include "CommTestSupport.h"
#include "comm/GumpMessages.h"
#include "comm/Journal.h"
#include "comm/TextGump.h"
#include "comm/TipsGump.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/TextManager.h"
#include "gumps/WindowCaps.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "resources/BlitTarget.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"
#include "support/GoldenImage.h"
#include "support/WideText.h"
#include "support/datafiles/DataFiles.h"

namespace {

using tw::datafiles::Image;

M_DWORD g_textNow = 1000;
M_DWORD TextNow() {
    return g_textNow;
}

class TextGumpTest : public tw::test::CommTest {
protected:
    std::vector<std::pair<int, Image>> Art() override {
        std::vector<std::pair<int, Image>> art = {
            {2080, Image(270, 40, 0x4A52)}, {2081, Image(270, 30, 0x4A52)},
            {2082, Image(270, 30, 0x4631)}, {2083, Image(270, 40, 0x4A52)},
            {2084, Image(12, 12, 0x7FFF)},  {2085, Image(12, 12, 0x7FFF)},
            {2090, Image(40, 12, 0x1234)},  {2091, Image(200, 4, 0x2345)},
            {2092, Image(12, 12, 0x7C00)},  {2093, Image(20, 12, 0x03E0)},
            {2094, Image(20, 10, 0x001F)},  {2095, Image(20, 10, 0x7FE0)},
            {2096, Image(30, 30, 0x7FFF)},  {31, Image(10, 14, 0x7FFF)},
            {2507, Image(24, 24, 0x03FF)},  {2515, Image(28, 20, 0x7C1F)},
            {2510, Image(12, 12, 0x5294)},  {2511, Image(12, 12, 0x294A)}};
        return art;
    }
    void AddLines(int from, int to) {
        for (int i = from; i <= to; ++i)
            TextManager::AddJournalText(("entry " + std::to_string(i)).c_str(), 0);
    }
    CTextGump* OpenJournal() {
        auto* window = new CTextGump(100, 50);
        window->PutInGump(nullptr);
        return window;
    }
};

TEST_F(TextGumpTest, TheWindowFollowsTheNewestLinesUntilTheUserScrolls) {
    CTextGump* window = OpenJournal();
    EXPECT_EQ(window->firstLine, nullptr) << "an empty journal shows nothing";
    EXPECT_EQ(window->width, 272) << "the strip's width rounded up to 8";
    AddLines(1, 3);
    EXPECT_EQ(window->firstLine, Journal::head) << "everything fits: the oldest comes first";
    AddLines(4, 60);
    ASSERT_NE(window->firstLine, nullptr);
    int below = -window->offset;
    for (JournalLine* l = window->firstLine; l; l = l->next) below += window->LineHeight(l);
    EXPECT_EQ(below, window->textArea.bottom - window->textArea.top - 4)
        << "the newest line's last row touches the bottom";

    // Scrolled to the top, the window stays there while lines come, and
    // moves on when the line it starts with leaves the journal.
    window->HandleScroll(0, 100, window->thumb);
    EXPECT_EQ(window->firstLine, Journal::head);
    EXPECT_FALSE(window->Following());
    AddLines(61, 100);
    EXPECT_EQ(window->firstLine, Journal::head);
    EXPECT_EQ(window->firstLine->text, "entry 1");
    AddLines(101, 101);
    EXPECT_EQ(window->firstLine, Journal::head);
    EXPECT_EQ(window->firstLine->text, "entry 2");
}

TEST_F(TextGumpTest, HoldingTheScrollBarPagesTenEntriesEverySecondTick) {
    AddLines(1, 100);
    CTextGump* window = OpenJournal();
    window->HandleScroll(0, 100, window->thumb);
    window->UpdateThumb();
    ASSERT_EQ(window->firstLine->text, "entry 1");
    // A press below the thumb pages towards the newest and brings the thumb
    // to the pointer; held, it pages again every second tick.
    const int barX = window->width - 40;
    const int barY = window->thumb->y + 70;
    ASSERT_LT(barY, window->textArea.bottom);
    window->HandleLButtonDown(barX, barY);
    EXPECT_EQ(window->thumb->y, barY - 8);
    EXPECT_GT(window->firstLine->text, std::string("entry 20"));
    std::string shown = window->firstLine->text;
    window->Tick();
    EXPECT_EQ(window->firstLine->text, shown);
    window->Tick();
    EXPECT_NE(window->firstLine->text, shown);
    window->HandleLButtonUp(barX, barY);
    shown = window->firstLine->text;
    window->Tick();
    window->Tick();
    EXPECT_EQ(window->firstLine->text, shown) << "released: no more paging";

    window->HandleScroll(0, 100, window->thumb);
    for (int i = 0; i < 3; ++i) window->TextScrollDown();
    window->HandleLButtonDown(barX, window->textArea.top + 2);
    EXPECT_EQ(window->firstLine, Journal::head) << "paging up stops at the oldest";
    EXPECT_EQ(window->offset, 0);
    window->HandleLButtonUp(barX, window->textArea.top + 2);

    window->firstLine = Journal::head;
    for (int i = 1; i < 21; ++i) window->firstLine = window->firstLine->next;
    window->offset = 0;
    // The arrows move 6 pixels at a time, across line boundaries.
    window->TextScrollUp();
    EXPECT_EQ(window->firstLine->text, "entry 20");
    EXPECT_EQ(window->offset, window->LineHeight(window->firstLine) - 6);
    window->TextScrollDown();
    EXPECT_EQ(window->firstLine->text, "entry 21");
    EXPECT_EQ(window->offset, 0);
}

TEST_F(TextGumpTest, MakingTheWindowTallerKeepsItsWidthAndStopsAt220) {
    AddLines(1, 30);
    CTextGump* window = OpenJournal();
    window->OpenResize();
    ASSERT_NE(g_gumpList, window);
    auto* resize = static_cast<CResizeGump*>(g_gumpList);
    EXPECT_EQ(resize->minWidth, window->width);
    EXPECT_EQ(resize->maxWidth, window->width);
    EXPECT_EQ(resize->maxHeight, 480 - 50 - 20);
    resize->HandleMouseDrag(50, 100);
    EXPECT_EQ(resize->currentWidth, window->width);
    EXPECT_EQ(resize->currentHeight, 220);
    resize->HandleMouseDrag(400, 2000);
    EXPECT_EQ(resize->currentHeight, 410);
    resize->HandleMouseDrag(400, 333);
    resize->HandleLButtonUp(400, 333);
    EXPECT_EQ(g_gumpList, window) << "the rectangle closes on release";
    EXPECT_EQ(window->height, 333);
    EXPECT_EQ(window->width, 272);
    EXPECT_EQ(window->textArea.bottom, 333 - 78);
    EXPECT_EQ(window->FrameHeight(0), 333);

    // Near the foot of the screen the maximum would fall below the minimum.
    window->y = 400;
    window->OpenResize();
    resize = static_cast<CResizeGump*>(g_gumpList);
    EXPECT_EQ(resize->maxHeight, 220);
    resize->HandleMouseDrag(0, 0);
    EXPECT_EQ(resize->currentHeight, 220);
    resize->HandleLButtonUp(0, 0);
}

TEST_F(TextGumpTest, TheRectangleOutlivesItsWindowAndStaysWhenWindowsAreCleared) {
    CTextGump* window = OpenJournal();
    window->OpenResize();
    auto* resize = static_cast<CResizeGump*>(g_gumpList);
    ASSERT_EQ(resize->Target(), window);
    // Closing the windows that may go leaves the held rectangle.
    CGumpManager::CloseFlaggedGumps();
    ASSERT_TRUE(CGumpManager::IsGumpOpen(resize));
    // The journal closed (as a macro closes it) while its handle is held:
    // the release finds no window to resize.
    if (CGumpManager::IsGumpOpen(window)) delete window;
    EXPECT_EQ(resize->Target(), nullptr);
    resize->HandleMouseDrag(100, 300);
    resize->HandleLButtonUp(100, 300);
    EXPECT_FALSE(CGumpManager::IsGumpOpen(resize));
}

// The rectangle's edges are white on either display: they hold the
// display's pixels, so a 5-6-5 display takes the white widened (it showed
// the 5-5-5 white there, a cyan).
TEST_F(TextGumpTest, TheRectangleIsWhiteOnEitherDisplay) {
    const int saved = ::Display565;
    for (const int wide : {0, 1}) {
        SCOPED_TRACE(wide);
        ::Display565 = wide;
        CTextGump* window = OpenJournal();
        window->OpenResize();
        auto* resize = static_cast<CResizeGump*>(g_gumpList);
        ASSERT_NE(resize->firstChild, nullptr);
        EXPECT_EQ(resize->firstChild->FramePixels(0)[0], wide ? To565(0x7FFF) : 0x7FFF);
        resize->HandleLButtonUp(0, 0);
        delete window;
    }
    ::Display565 = saved;
}

std::vector<M_BYTE> TipMessage(int kind, M_DWORD number, const std::string& text) {
    std::vector<M_BYTE> m;
    ByteWriter w(m);
    w.u8(0xA6).u16be(static_cast<M_WORD>(10 + text.size())).u8(static_cast<M_BYTE>(kind));
    w.u32be(number).u16be(static_cast<M_WORD>(text.size())).raw(text);
    return m;
}

CTipsGump* OpenTips() {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (std::string(g->name) == "tips gump") return static_cast<CTipsGump*>(g);
    return nullptr;
}

TEST_F(TextGumpTest, AtMostFourTipsWindowsStayOpenTheOldestClosing) {
    RegisterGumpMessageHandlers();
    for (int i = 0; i < window_caps::Limit(WindowKind::Tip) + 2; ++i) {
        const std::vector<M_BYTE> m =
            TipMessage(0, static_cast<M_DWORD>(i), "Tip " + std::to_string(i));
        PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    }
    std::vector<std::string> open;
    for (CGump* g = g_gumpList; g; g = g->next)
        if (std::string(g->name) == "tips gump")
            open.push_back(static_cast<CTipsGump*>(g)->lines[0]);
    EXPECT_EQ(open, (std::vector<std::string>{"Tip 5", "Tip 4", "Tip 3", "Tip 2"}));
}

TEST_F(TextGumpTest, TipsAndNoticesOpenByTheirNumberAndKeepTheirLinesBounded) {
    RegisterGumpMessageHandlers();
    auto send = [](const std::vector<M_BYTE>& m) {
        PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    };
    CurrentVer = 7;
    send(TipMessage(1, 7, "Old news"));
    EXPECT_EQ(OpenTips(), nullptr) << "a notice not newer than the last is not shown";
    EXPECT_EQ(CurrentVer, 7);
    send(TipMessage(1, 8, "New news\rSecond paragraph"));
    CTipsGump* notice = OpenTips();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->tipMode);
    EXPECT_EQ(notice->dontShow, nullptr) << "a notice has no toggle";
    EXPECT_EQ(notice->lines, (std::vector<std::string>{"New news", "Second paragraph"}));
    EXPECT_EQ(CurrentVer, 8);
    const BOOL showTips = ShowTips;
    notice->HandleRButtonUp(0, 0);
    EXPECT_EQ(ShowTips, showTips) << "closing a notice saves nothing";

    // Hostile texts: a line with no place to break, many paragraphs.
    LastTip = 50;
    send(TipMessage(0, 3, std::string(500, 'W') + std::string(300, '\r')));
    CTipsGump* tip = OpenTips();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->tipMode);
    EXPECT_EQ(LastTip, 3) << "a tip is shown whatever its number";
    EXPECT_LE(tip->lines.size(), size_t(CTipsGump::MAX_LINES));
    for (const std::string& line : tip->lines)
        EXPECT_LT(line.size(), size_t(CTipsGump::LINE_BYTES));
    // Checking "Don't show again" stores ShowTips off when the window closes.
    ASSERT_NE(tip->dontShow, nullptr);
    tip->dontShow->SetState(1);
    tip->HandleRButtonUp(0, 0);
    EXPECT_FALSE(ShowTips);

    const std::vector<M_BYTE> cut = {0xA6, 0x00, 0x0C, 0, 0, 0, 0, 1, 0, 50, 'a', 'b'};
    send(cut);
    EXPECT_EQ(OpenTips(), nullptr) << "a text longer than its message is dropped";
}

// Lines of font 6 hold 35 letters of the test's font (6 pixels each) in the
// 214 pixels.  A break between words drops the blank, and nothing else; a
// word wider than the window breaks inside itself and keeps every letter.
TEST_F(TextGumpTest, TipTextBreaksBetweenWordsAndKeepsEveryLetterOfALongWord) {
    auto joined = [](const std::vector<std::string>& lines, const char* glue) {
        std::string all;
        for (size_t i = 0; i < lines.size(); ++i) all += (i ? glue : "") + lines[i];
        return all;
    };
    std::string word;
    for (int i = 0; i < 120; ++i) word += static_cast<char>('a' + i % 26);
    const std::vector<std::string> wordLines = BreakTipText(word);
    EXPECT_EQ(wordLines.size(), 4u);
    EXPECT_EQ(joined(wordLines, ""), word) << "no letter lost at a break";

    const std::string sentence =
        "the crossroads market opens at dawn and the guard keeps the peace there "
        "until the bell rings at dusk over the hills";
    const std::vector<std::string> sentenceLines = BreakTipText(sentence);
    EXPECT_GT(sentenceLines.size(), 2u);
    EXPECT_EQ(joined(sentenceLines, " "), sentence) << "only the blank at each break goes";
    for (const std::string& line : sentenceLines)
        EXPECT_TRUE(!line.empty() && line.front() != ' ' && line.back() != ' ') << line;

    // Paragraphs: a carriage return or a NUL ends one; an empty last one
    // (after a final carriage return, or no text at all) is no line.
    struct {
        std::string text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"", {}},
        {"ab\r", {"ab"}},
        {"\r", {""}},
        {"ab\r\rcd", {"ab", "", "cd"}},
        {"ab\r\r", {"ab", ""}},
        {std::string("ab\0cd", 5), {"ab", "cd"}},
        {std::string("ab\0", 3), {"ab"}},
        {std::string(35, 'x') + " ", {std::string(35, 'x')}},
    };
    for (const auto& c : cases) EXPECT_EQ(BreakTipText(c.text), c.lines) << c.text.size();
}

TEST_F(TextGumpTest, TheTipsSwitchWritesItsOwnWordsBesideItsBoxAndTheyTakeAClick) {
    auto open = [] {
        auto* tip = new CTipsGump(0, 0, {"A tip"}, TRUE);
        tip->PutInGump(nullptr);
        return tip;
    };
    ShowTips = TRUE;
    CTipsGump* tip = open();
    CGump* box = tip->dontShow;
    ASSERT_NE(box, nullptr);
    // The art is a 12-pixel box; the words follow 4 pixels on.
    EXPECT_GT(box->width, 12 + 4) << "no words beside the box";
    EXPECT_EQ(box->width % 2, 0);
    EXPECT_EQ(box->height, 12);
    // A pixel of the words, found through the window as a click finds it.
    int wordX = -1, wordY = -1;
    for (int y = 0; y < box->height && wordX < 0; ++y)
        for (int x = 16; x < box->width && wordX < 0; ++x) {
            int sx = x, sy = y;
            CGump::GumpToScreenCoords(box, &sx, &sy);
            if (CGumpManager::GetGumpAt(sx, sy, nullptr, 0) == box) wordX = x, wordY = y;
        }
    ASSERT_GE(wordX, 0) << "the words take no click";

    // A click on the words checks it: closing stores ShowTips "no"; in the
    // next tip, which opens checked, a click there unchecks it: "yes".
    for (const char* expected : {"no", "yes"}) {
        SCOPED_TRACE(expected);
        box->HandleLButtonDown(wordX, wordY);
        box->HandleLButtonUp(wordX, wordY);
        delete tip;
        char saved[16] = "";
        ASSERT_TRUE(getTWCfgDirective(51, saved, sizeof saved));
        EXPECT_STREQ(saved, expected);
        EXPECT_EQ(ShowTips, std::string(expected) == "yes");
        tip = open();
        box = tip->dontShow;
    }
    delete tip;
}

// A flood of tips replaces "tw.cfg" (whole, and synced) at most once a
// second, the last number written by the next tip a second later or at the
// client's end; the cap's closing of tips writes nothing, the setting being
// what it was.  Each tip wrote the file twice, some 15 ms: 38 s for a read
// of 5,000.
TEST_F(TextGumpTest, AFloodOfTipsWritesTheSettingsOnceASecond) {
    RegisterGumpMessageHandlers();
    SetTimeSourceForTests(TextNow);
    g_textNow += 100000;
    auto send = [](const std::vector<M_BYTE>& m) {
        PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    };
    auto saved = [](const char* key) {
        const std::string file = tw::test::ReadFile("tw.cfg");
        const size_t at = file.find(std::string(key) + "=");
        return at == std::string::npos ? std::string()
                                       : file.substr(at, file.find_first_of("\r\n", at) - at);
    };
    ShowTips = TRUE;
    send(TipMessage(0, 100, "The first"));
    EXPECT_EQ(saved("LastTip"), "LastTip=100");
    for (int i = 101; i <= 300; ++i) send(TipMessage(0, static_cast<M_DWORD>(i), "More"));
    EXPECT_EQ(LastTip, 300);
    EXPECT_EQ(saved("LastTip"), "LastTip=100") << "written once within the second";
    EXPECT_EQ(saved("ShowTips"), "") << "the tips the cap closed wrote nothing";
    // A notice a second later is written at once, and the tip that waited
    // with it.
    g_textNow += 1000;
    send(TipMessage(1, 9, "News"));
    EXPECT_EQ(saved("CurrentVer"), "CurrentVer=9");
    EXPECT_EQ(saved("LastTip"), "LastTip=300");
    // What waits at the client's end is written then.
    send(TipMessage(0, 301, "Last"));
    EXPECT_EQ(saved("LastTip"), "LastTip=300");
    SaveTipNumbers();
    EXPECT_EQ(saved("LastTip"), "LastTip=301");
    // A number the file holds already, sent again, is no save and takes
    // no turn of the second: a new number just after it is written at once.
    g_textNow += 1000;
    send(TipMessage(1, 9, "News again"));
    g_textNow += 100;
    send(TipMessage(1, 10, "Fresh news"));
    EXPECT_EQ(saved("CurrentVer"), "CurrentVer=10");
    SetTimeSourceForTests(nullptr);
}

}  // namespace

namespace {

TEST_F(TextGumpTest, BothWindowsMoveWhenDraggedAndComeBackFromTheirIconOnADoubleClick) {
    SetTimeSourceForTests(TextNow);
    const std::vector<std::string> lines(60, "a line of the tip");
    const struct {
        const char* what;
        std::function<CParchmentGump*()> open;
        int iconWidth;
    } windows[] = {
        {"journal", [this] { return OpenJournal(); }, 30},
        {"tip", [&] { return new CTipsGump(0, 0, lines, TRUE); }, 24},
        {"notice", [&] { return new CTipsGump(0, 0, lines, FALSE); }, 28},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.what);
        CParchmentGump* window = w.open();
        if (window != g_gumpList) window->PutInGump(nullptr);
        const int x0 = window->x, y0 = window->y;
        // Under 5 pixels the press is still a click; from 5 on the window
        // follows the pointer.
        window->HandleLButtonDown(20, 150);
        window->HandleMouseDrag(24, 153);
        EXPECT_EQ(window->x, x0);
        window->HandleMouseDrag(30, 150);
        EXPECT_EQ(window->x, x0 + 10);
        EXPECT_EQ(window->y, y0);
        window->HandleLButtonUp(20, 150);
        window->HandleMouseDrag(40, 170);
        EXPECT_EQ(window->x, x0 + 10) << "released: it stays";
        // Held past the double-click time, it moves however little.
        g_textNow += 1000;
        window->HandleLButtonDown(20, 150);
        g_textNow += 251;
        window->Tick();
        window->HandleMouseDrag(21, 152);
        EXPECT_EQ(window->x, x0 + 11);
        EXPECT_EQ(window->y, y0 + 2);
        window->HandleLButtonUp(21, 152);

        window->Minimize();
        ASSERT_TRUE(window->minimized);
        EXPECT_EQ(window->DrawWidth(), w.iconWidth) << "its icon is shown";
        g_textNow += 1000;
        window->HandleLButtonDown(5, 5);
        window->HandleLButtonUp(5, 5);
        g_textNow += 300;
        window->Tick();
        window->HandleLButtonDown(5, 5);
        window->HandleLButtonUp(5, 5);
        EXPECT_TRUE(window->minimized) << "two clicks too far apart";
        g_textNow += 100;
        window->HandleLButtonDown(5, 5);
        window->HandleLButtonUp(5, 5);
        EXPECT_FALSE(window->minimized) << "a double click restores it";
        EXPECT_EQ(window->DrawWidth(), window->width);
        window->HandleRButtonUp(0, 0);
    }
    SetTimeSourceForTests(nullptr);
}

TEST_F(TextGumpTest, AHeldPressOnTheTipsScrollBarPagesEverySecondTickAndTheWindowResizes) {
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) lines.push_back("line " + std::to_string(i));
    auto* tip = new CTipsGump(0, 0, lines, TRUE);
    tip->PutInGump(nullptr);
    const int barX = tip->width - 40, barY = tip->height - 90;
    tip->HandleLButtonDown(barX, barY);
    const int first = tip->firstLine;
    EXPECT_GE(first, 10) << "a page down, and on to where the pointer is";
    tip->Tick();
    EXPECT_EQ(tip->firstLine, first);
    tip->Tick();
    EXPECT_GT(tip->firstLine, first);
    tip->HandleLButtonUp(barX, barY);
    const int held = tip->firstLine;
    tip->Tick();
    tip->Tick();
    EXPECT_EQ(tip->firstLine, held);

    // Made shorter (a tip opens at y 180: at most 280 high), its controls at
    // the foot keep their distance to it.
    CGump* next = nullptr;
    for (CGump* c = tip->firstChild; c; c = c->next)
        if (c->x == 251) next = c;
    ASSERT_NE(next, nullptr);
    const int gap = tip->height - next->y;
    const int thumbEnd = tip->thumb->maxY;
    tip->OpenResize();
    auto* resize = static_cast<CResizeGump*>(g_gumpList);
    EXPECT_EQ(resize->maxHeight, 280);
    resize->HandleMouseDrag(0, 260);
    resize->HandleLButtonUp(0, 260);
    EXPECT_EQ(tip->height, 260);
    EXPECT_EQ(tip->height - next->y, gap);
    EXPECT_EQ(tip->thumb->maxY, thumbEnd - 40) << "the thumb's range ends as far from the foot";
    EXPECT_EQ(tip->FrameHeight(0), 260);
    tip->HandleRButtonUp(0, 0);
}

TEST_F(TextGumpTest, TheJournalWindowLooksAsItShould) {
    UseScreen(640, 480);
    AddLines(1, 40);
    TextManager::AddJournalText("A hued line at the foot", 38);
    CTextGump* window = OpenJournal();
    CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 0);
    tw::test::Image16 image;
    image.width = window->width;
    image.height = window->height;
    image.depth = 15;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(ScreenPixel(window->x + x, window->y + y));
    EXPECT_TRUE(tw::test::MatchesGolden(image, "shared/base/comm/golden/journal_window.png"));
}

// Words repeated to a length, as 16-bit text.
tw::test::Wide JournalSpeech(size_t length) {
    std::string text;
    while (text.size() < length) text += "a bar | in the ^ words of the guard ";
    text.resize(length);
    return tw::test::Wide(text);
}

TEST_F(TextGumpTest, ALongUnicodeLineIsWrappedOnceAndDrawnOnlyWhereItShows) {
    // The journal itself looks no glyph up: a line of 32,000 units is one
    // line high whatever its characters.
    const tw::test::Wide text = JournalSpeech(32000);
    unsigned long long looked = UnicodeGlyphLookups();
    for (int i = 0; i < 10; ++i) TextManager::AddJournalText(text, 0x35);
    EXPECT_EQ(UnicodeGlyphLookups(), looked);
    EXPECT_EQ(Journal::tail->height, 18);

    // With the window open each line that comes is wrapped once, as the
    // window's width asks, and of it only the lines that reach the text
    // area are drawn: about a wrap of 32,000 units, where the window
    // wrapped every line of the journal at every line that came.
    CTextGump* window = OpenJournal();
    const long areaRows = window->textArea.bottom - window->textArea.top;
    // Lines whose pixels can reach the area, of at most 40 letters.
    const unsigned long long shownGlyphs = ((areaRows + 128 + 254) / 18 + 2) * 40;
    for (int i = 0; i < 5; ++i) {
        looked = UnicodeGlyphLookups();
        const unsigned long long drawn = UnicodeGlyphsDrawn();
        TextManager::AddJournalText(text, 0x35);
        EXPECT_LT(UnicodeGlyphLookups() - looked, 3u * 32000u + shownGlyphs);
        EXPECT_LE(UnicodeGlyphsDrawn() - drawn, shownGlyphs);
    }
    for (JournalLine* line = Journal::head; line; line = line->next)
        EXPECT_EQ(line->wrapped.Wraps(), 1);

    // Scrolling to the middle, and the thumb following it, wrap nothing.
    looked = UnicodeGlyphLookups();
    window->HandleScroll(50, 100, window->thumb);
    window->UpdateThumb();
    EXPECT_LE(UnicodeGlyphLookups() - looked, shownGlyphs);
}

TEST_F(TextGumpTest, TheWindowDrawsALongUnicodeLineAsTheWrappingDrawerDoes) {
    // Glyphs that reach far out of their line.
    tw::datafiles::WriteBytes("unifont.mul",
                              tw::datafiles::EncodeUnicodeFont(tw::datafiles::TallUnicodeGlyphs()));
    ResetUnicodeFontsForTests();

    const tw::test::Wide text = JournalSpeech(3000);
    TextManager::AddJournalText(text, 5);
    CTextGump* window = OpenJournal();
    const M_WORD colour = HueColours(5 - 1)[30];
    for (const int position : {0, 30, 60, 100}) {
        SCOPED_TRACE(position);
        window->HandleScroll(position, 100, window->thumb);
        ASSERT_EQ(window->firstLine, Journal::tail);
        // The whole line drawn by the wrapping drawer, clipped to the text
        // area, at the row the window scrolled it to.
        const RECT& area = window->textArea;
        const int pitch = window->pitch;
        std::vector<M_WORD> whole(static_cast<size_t>(pitch) * window->height, 0);
        UnicodeDrawStringBuf(
            BlitTarget(whole.data(), pitch, window->width, window->height).Clipped(area),
            area.right - area.left, text, area.left, area.top - window->offset, colour, FALSE);
        const M_WORD* shown = window->FramePixels(0);
        int ink = 0, mismatches = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const size_t at = static_cast<size_t>(y) * pitch + x;
                ink += whole[at] != 0;
                if ((whole[at] != 0) != (shown[at] == colour)) ++mismatches;
            }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(ink, 100);
    }
}

}  // namespace
