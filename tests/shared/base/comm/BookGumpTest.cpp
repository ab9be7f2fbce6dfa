// The book gump and its page editor: spreads and corners by page count,
// what a read-only book asks for, what a writable book sends when it
// closes, the editor's word wrap, page overflow and joins with a font whose
// glyphs are all 6 pixels wide (26 characters a line, 8 lines a page), and
// the book messages 0x93 and 0x66.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CommWrittenFixture.h"
#include "Lifetime.h"
#include "dialogs/BookGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/ResourceSettings.h"
#include "resources/SpanHandlers.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

using tw::test::Msg;
using tw::test::PageText;
namespace written = tw::datafiles::written;

// The serial's bytes 0x40, 0, 5, 0 are what the expected 0x66 packets below carry after their
// length, high byte first.
constexpr M_DWORD kTestBook = 0x40000500;
// Key codes the tests pass to HandleKey: Backspace and Enter are their ASCII control codes, and
// the three above 0xE000 are the codes the editor takes as Delete, Right and Home.
constexpr int kBookBackspace = 8, kBookEnter = 13, kBookDelete = 0xE02E, kBookRight = 0xE027,
              kBookHome = 0xE024;

class BookGumpTest : public tw::test::CommWrittenTest {
protected:
    // Creates the book item only when no object has the serial, so a second call reuses the same
    // object and its header reaches the open book. The title goes in a 60-byte field and the
    // author in a 30-byte field of the 0x93 message. Returns nullptr, after a non-fatal failure,
    // when the front gump is not a book.
    CBookGump* Open(int pages, bool writable, bool editable = true,
                    const std::string& title = "Tides", const std::string& author = "Mira") {
        if (!CObjectManager::FindObject(kTestBook)) Item(kTestBook, written::kBook);
        Dispatch(Msg(0x93)
                     .u32(kTestBook)
                     .u8(writable ? 1 : 0)
                     .u8(editable ? 1 : 0)
                     .u16(pages)
                     .text(title, 60)
                     .text(author, 30));
        // The head of the gump list is taken as the gump the header just opened.
        CGump* gump = g_gumpList;
        EXPECT_TRUE(gump && gump->IsBookGump());
        return gump && gump->IsBookGump() ? static_cast<CBookGump*>(gump) : nullptr;
    }
    // Page p's lines, '|' between them.
    static void Fill(CBookGump* book, int p, const std::string& text) {
        // Pages are numbered from 1 here and stored from 0. The page is reset first, so lines and
        // a count left from an earlier fill vanish.
        CBookPage& page = book->pages[p - 1];
        page = CBookPage();
        // An empty string leaves the page with no lines, while "a||b" gives three lines, the
        // middle one empty.
        if (text.empty()) return;
        size_t start = 0;
        while (true) {
            const size_t bar = text.find('|', start);
            // When no bar is left, bar is npos and substr takes the rest of the text; snprintf
            // cuts a segment to LINE_SIZE - 1 characters. For example, "abc|def" gives "abc", then
            // "def", and a lineCount of 2.
            snprintf(page.lines[page.lineCount++], CBookPage::LINE_SIZE, "%s",
                     text.substr(start, bar - start).c_str());
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    }
    // The next-page corner's place on the frame holds the corner's ink.
    static bool NextCornerDrawn(CBookGump* book) {
        // A pixel one row down and two columns in from the top-right edge is compared with one at
        // x 5, y 200, which is taken as the frame's plain paper; a difference means the corner was
        // drawn. The long cast keeps the row offset arithmetic wide.
        const M_WORD* pixels = book->FramePixels(0);
        const int w = book->FrameWidth(0);
        return pixels[static_cast<long>(1) * FramePitch(w) + (w - 2)] !=
               pixels[200 * FramePitch(w) + 5];
    }
};

// A spread is named by its left page: spread 0 has the title on the left and page 1 on the right,
// and spread s shows pages s and s + 1. So 5 pages end on spread 4 with page 5 on the right, and 6
// pages end on spread 6 with no right page.
TEST_F(BookGumpTest, SpreadsAndCornersByPageCount) {
    struct Case {
        int pages;
        std::vector<int> requestsAtOpen;  // page numbers asked for
        bool cornerAtOpen;
        int lastSpread;  // after a double click on the next-page corner
        bool rightPageOnLast;
    } cases[] = {
        {0, {}, false, 0, false},
        {2, {1}, true, 2, false},
        {5, {1}, true, 4, true},
        {6, {1}, true, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        CBookGump* book = Open(c.pages, false);
        std::vector<int> asked;
        for (const auto& packet : Sent())
            if (packet[0] == 0x66) asked.push_back(packet[9] << 8 | packet[10]);
        EXPECT_EQ(asked, c.requestsAtOpen);
        EXPECT_EQ(NextCornerDrawn(book), c.cornerAtOpen);
        EXPECT_EQ(book->leftPage, nullptr) << "the title page";
        EXPECT_EQ(book->rightPage != nullptr, c.pages > 0);

        int sx = 0, sy = 0;
        // The point 4 pixels in from the top-right corner lies on the next-page corner; a double
        // click there jumps straight to the last spread, for example from 0 to 6 in a 6-page book.
        OnScreen(book, book->width - 4, 4, &sx, &sy);
        DoubleClick(sx, sy);
        EXPECT_EQ(book->currentSpread, c.lastSpread);
        EXPECT_EQ(book->rightPage != nullptr, c.rightPageOnLast);
        EXPECT_FALSE(NextCornerDrawn(book)) << "no corner on the last spread";
        EXPECT_EQ(book->titleControl->visible, c.lastSpread == 0);
        // Clearing the sent log first means the close is judged on its own packets.
        Sent();
        // A right click on the book's body closes it, which leaves the gump list empty.
        RightClick(sx - 200, sy + 100);
        EXPECT_EQ(g_gumpList, nullptr);
        EXPECT_TRUE(Sent().empty()) << "a read-only book sends nothing when it closes";
    }
}

TEST_F(BookGumpTest, AReadOnlyBookAsksForEachSpreadAndTakesNoCursor) {
    CBookGump* book = Open(5, false);
    Sent();
    book->NextPage();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // Turning from spread 0 to spread 2 asks for pages 2 and 3, one request each: length 13, one
    // record, page 2, and 0xFFFF where a line count would be.
    EXPECT_EQ(sent[0], (std::vector<M_BYTE>{0x66, 0, 13, 0x40, 0, 5, 0, 0, 1, 0, 2, 0xFF, 0xFF}));
    EXPECT_EQ(sent[1][10], 3);
    EXPECT_EQ(book->leftPage, &book->pages[0]);
    EXPECT_EQ(book->rightPage, &book->pages[1]);

    int sx = 0, sy = 0;
    // A click on a read-only page gives the book no keyboard focus, and its key handler returns 0
    // for a letter.
    OnScreen(book, 60, 60, &sx, &sy);
    SingleClick(sx, sy);
    EXPECT_NE(g_focusGump, book);
    EXPECT_EQ(book->HandleKey('a'), 0);
}

// The title and the author take letters while they fit their width (the
// title its two rows): once the widest letter would not, the caret turns
// red, as in a field full by its length.
TEST_F(BookGumpTest, TheTitleAndAuthorFullByTheirWidthShowTheRedCaret) {
    // The title and author start empty, so the fields fill from nothing.
    CBookGump* book = Open(3, true, true, "", "");
    M_WORD red = GraphicManager::MakeColor(232, 40, 32);
    // The red is turned to the 565 form when the display uses it, so it compares equal to the
    // frame's stored pixels.
    if (resource_settings::Display565()) red = To565(red);
    // Every pixel of the field's frame is scanned, using the control's pitch as the row stride.
    const auto redShown = [red](CInputControlGump* field) {
        const M_WORD* pixels = field->FramePixels(0);
        for (int y = 0; y < field->FrameHeight(0); ++y)
            for (int x = 0; x < field->FrameWidth(0); ++x)
                if (pixels[static_cast<long>(y) * field->pitch + x] == red) return true;
        return false;
    };
    for (CInputControlGump* field : {book->authorControl, book->titleControl}) {
        SCOPED_TRACE(field == book->titleControl ? "title" : "author");
        CGumpManager::SetActiveGump(field);
        field->HandleKey('W');
        EXPECT_FALSE(redShown(field));
        int length = 0;
        // 'W' is typed until the text length stops growing, that is, until the field refuses a
        // letter. The refusal below max shows that the width, not the length, made the field full.
        while (length != field->TextLength()) {
            length = field->TextLength();
            field->HandleKey('W');
        }
        EXPECT_LT(length, field->max) << "full by its size, not its length";
        EXPECT_TRUE(redShown(field));
    }
}

// The book's object goes while the player writes in it: the server
// deletes it, or the world ends (a new login confirmation).  The window
// closes with its object, and its close still sends the page written,
// under the book's serial.
TEST_F(BookGumpTest, ABookWhoseObjectGoesSendsItsEditsAsItCloses) {
    // Two ways the book's object can go while the window is open.
    const struct {
        const char* how;
        std::function<void()> go;
    } ways[] = {
        {"0x1D", [this] { Dispatch(Msg(0x1D).u32(kTestBook)); }},
        {"the world ends", [] { tw::EndLifetime(tw::Lifetime::World); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The book sits in a board container; deleting that container at the end of each pass
        // clears the book's object before the next pass opens it again.
        PutIn(Container(0x40000501, written::kBoard), kTestBook, written::kBook, 1);
        CBookGump* book = Open(3, true);
        GumpHandle open(book);
        book->cursorOnLeft = FALSE;
        book->HandleKey('W');
        book->HandleKey('e');
        Sent();
        way.go();
        // The handle is false once the gump is destroyed. The one packet is 16 bytes: one record,
        // page 1, one line, then "We" and its terminator.
        EXPECT_FALSE(open);
        EXPECT_EQ(Sent(), (std::vector<std::vector<M_BYTE>>{
                              {0x66, 0, 16, 0x40, 0, 5, 0, 0, 1, 0, 1, 0, 1, 'W', 'e', 0}}));
        Dispatch(Msg(0x1D).u32(0x40000501));
    }
}

TEST_F(BookGumpTest, ClosingAWritableBookSendsTheHeaderBeforeThePages) {
    CBookGump* book = Open(3, true);
    Sent();
    // Deleting the gump is how the tests close a book.
    delete book;
    EXPECT_TRUE(Sent().empty()) << "nothing was edited";

    book = Open(3, true);
    // End puts the control's caret after "Tides", so 's' makes "Tidess".
    book->titleControl->HandleKey(CInputControlGump::KEY_END);
    book->titleControl->HandleKey('s');
    book->cursorOnLeft = FALSE;
    book->HandleKey('W');
    book->HandleKey('e');
    Sent();
    delete book;
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], 0x93);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0][9])), "Tidess");
    // The author follows the title's 60-byte field: 9 + 60 = 69.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0][69])), "Mira");
    // 0x66: serial, one page, page 1, one line "We".
    EXPECT_EQ(sent[1],
              (std::vector<M_BYTE>{0x66, 0, 16, 0x40, 0, 5, 0, 0, 1, 0, 1, 0, 1, 'W', 'e', 0}));

    // Before a logout the book sends its edits at once; its close then sends
    // nothing again.
    book = Open(3, true);
    book->cursorOnLeft = FALSE;
    book->HandleKey('W');
    Sent();
    // Sending early clears the book's edit marks, which is why the delete below finds nothing to
    // send.
    book->SendWhatWasWritten();
    const auto early = Sent();
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0][0], 0x66);
    delete book;
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BookGumpTest, TheEditorWrapsPushesAndJoins) {
    struct Case {
        const char* name;
        int pageCount;
        std::vector<std::string> pages;  // page 1 first
        int spread;
        bool left;
        int line, column;
        std::vector<int> keys;
        std::vector<std::string> after;
        int spreadAfter;
        bool leftAfter;
        int lineAfter, columnAfter;
    };
    // Eight lines fill a page, so full1 and full2 leave no room for a line to be pushed in.
    const std::string full1 = "1a|1b|1c|1d|1e|1f|1g|1h", full2 = "2a|2b|2c|2d|2e|2f|2g|2h";
    // The Enter case splits "1c" at column 1 into "1" and "c", giving page 1 nine lines; "1h"
    // moves to the head of page 2, and "2h" to page 3. In the narrow-join case, "dddd" plus "eeee
    // " makes 24 characters, while adding "ffff" would pass 26, so "ffff" stays on the next line.
    const Case cases[] = {
        {"a word crossing the width moves to the next line, its blank stays",
         1,
         {"aaaa bbbb cccc dddd eeeee"},
         0,
         false,
         0,
         25,
         {'f', 'f'},
         {"aaaa bbbb cccc dddd |eeeeeff"},
         0,
         false,
         1,
         7},
        {"typing at the end of a full right page turns the book",
         2,
         {"x|x|x|x|x|x|x|aaaa bbbb cccc dddd eeeee", ""},
         0,
         false,
         7,
         25,
         {'f', 'f'},
         {"x|x|x|x|x|x|x|aaaa bbbb cccc dddd ", "eeeeeff"},
         2,
         true,
         0,
         7},
        {"Enter on a full page pushes the last lines on through the pages",
         3,
         {full1, full2, "3a"},
         0,
         false,
         2,
         1,
         {kBookEnter},
         {"1a|1b|1|c|1d|1e|1f|1g", "1h|2a|2b|2c|2d|2e|2f|2g", "2h|3a"},
         0,
         false,
         3,
         0},
        {"Enter on the last page loses its last line",
         1,
         {full1},
         0,
         false,
         0,
         2,
         {kBookEnter},
         {"1a||1b|1c|1d|1e|1f|1g"},
         0,
         false,
         1,
         0},
        {"Backspace at a line's start joins it to the line above",
         1,
         {"abc|def|ghi"},
         0,
         false,
         1,
         0,
         {kBookBackspace},
         {"abcdef|ghi"},
         0,
         false,
         0,
         3},
        {"a join too wide keeps the rest on the cursor line",
         1,
         {"aaaa bbbb cccc dddd|eeee ffff"},
         0,
         false,
         1,
         0,
         {kBookBackspace},
         {"aaaa bbbb cccc ddddeeee |ffff"},
         0,
         false,
         0,
         19},
        {"Delete at a line's end joins the next line",
         1,
         {"abc|def"},
         0,
         false,
         0,
         3,
         {kBookDelete},
         {"abcdef"},
         0,
         false,
         0,
         3},
        {"Backspace on page 1's first line does nothing",
         1,
         {"abc"},
         0,
         false,
         0,
         0,
         {kBookBackspace},
         {"abc"},
         0,
         false,
         0,
         0},
        {"a page whose only line is emptied has no lines",
         1,
         {"a"},
         0,
         false,
         0,
         1,
         {kBookBackspace},
         {""},
         0,
         false,
         0,
         0},
        {"Backspace at a page's start joins the previous page and turns back",
         3,
         {"one|end", "next|more", ""},
         2,
         true,
         0,
         0,
         {kBookBackspace},
         {"one|endnext", "more", ""},
         0,
         false,
         1,
         3},
        {"a line of 79 characters takes no more",
         1,
         {std::string(79, 'a')},
         0,
         false,
         0,
         79,
         {'b'},
         {std::string(79, 'a')},
         0,
         false,
         0,
         79},
        {"Right at the end of the last line moves to the line after it",
         1,
         {"ab"},
         0,
         false,
         0,
         2,
         {kBookRight, 'c'},
         {"ab|c"},
         0,
         false,
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a fresh book. Fill writes pages without the editor, and NextPage then
        // turns until the case's spread is on view.
        CBookGump* book = Open(c.pageCount, true);
        for (size_t p = 0; p < c.pages.size(); ++p) Fill(book, static_cast<int>(p) + 1, c.pages[p]);
        while (book->currentSpread < c.spread) book->NextPage();
        // The book is made active so that its keys edit text; the cursor fields are set directly,
        // bypassing clicks.
        CGumpManager::SetActiveGump(book);
        book->cursorOnLeft = c.left;
        book->cursorLine = c.line;
        book->cursorColumn = c.column;
        for (int key : c.keys) book->HandleKey(key);
        for (size_t p = 0; p < c.after.size(); ++p)
            EXPECT_EQ(PageText(book, static_cast<int>(p) + 1), c.after[p]) << "page " << p + 1;
        EXPECT_EQ(book->currentSpread, c.spreadAfter);
        EXPECT_EQ(book->cursorOnLeft != FALSE, c.leftAfter);
        EXPECT_EQ(book->cursorLine, c.lineAfter);
        EXPECT_EQ(book->cursorColumn, c.columnAfter);
        // No edit may leave a page holding more than a page's lines.
        for (int p = 1; p <= c.pageCount; ++p)
            EXPECT_LE(book->pages[p - 1].lineCount, tw::test::kPageLines) << "page " << p;
        EXPECT_EQ(g_focusGump, book) << "the editor keeps the keyboard across page turns";
        delete book;
        // Deleting the edited book sends its pages; draining them keeps the next case's log empty.
        Sent();
    }
}

// The caret, "_", stands in the line it edits: at the column after Home
// and after Delete as after a typed letter, and not lower than that line's
// foot, where the next line's letters begin.
TEST_F(BookGumpTest, TheCaretIsDrawnInTheLineItEdits) {
    // Each case starts with "abcd|efgh" on page 1, sets the column, and sends one key. For
    // example, Delete at column 1 removes 'b' and leaves the caret at column 1.
    const struct {
        const char* name;
        int column;
        int key;
        const char* after;
        int columnAfter;
    } cases[] = {
        {"Home", 3, kBookHome, "abcd|efgh", 0},
        {"Delete", 1, kBookDelete, "acd|efgh", 1},
        {"a typed letter", 2, 'x', "abxcd|efgh", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBookGump* book = Open(2, true);
        Fill(book, 1, "abcd|efgh");
        CGumpManager::SetActiveGump(book);
        book->cursorOnLeft = FALSE;
        book->cursorLine = 0;
        book->cursorColumn = c.column;
        book->HandleKey(c.key);
        EXPECT_EQ(PageText(book, 1), c.after);
        EXPECT_EQ(book->cursorColumn, c.columnAfter);
        // The caret is what the active book draws and the idle one does not.
        const tw::test::Image16 active = FrameOf(book, 0);
        // Deactivating and redrawing gives a frame without the caret, so the pixels that differ
        // from the active frame bound the caret.
        CGumpManager::DeactivateGump();
        book->RedrawFrame();
        const tw::test::Image16 idle = FrameOf(book, 0);
        int top = active.height, bottom = -1, left = active.width;
        for (int y = 0; y < active.height; ++y)
            for (int x = 0; x < active.width; ++x) {
                const size_t i = static_cast<size_t>(y) * active.width + x;
                if (active.pixels[i] == idle.pixels[i]) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
        ASSERT_GE(bottom, 0) << "no caret drawn";
        // Line 0 of the right page: from y 32 over one line of the font.
        EXPECT_GE(top, 32);
        EXPECT_LT(bottom, 32 + tw::test::kGlyphHeight);
        // The right page's text starts at x 224, so with 6-pixel glyphs a caret at column 1 must
        // begin at x 230 or more and before x 236.
        EXPECT_GE(left, 224 + c.columnAfter * tw::test::kGlyphWidth);
        EXPECT_LT(left, 224 + (c.columnAfter + 1) * tw::test::kGlyphWidth);
        delete book;
        Sent();
    }
}

TEST_F(BookGumpTest, ThePagesMessageFillsOnlyWhatTheBookHolds) {
    CBookGump* book = Open(2, true);
    // The message claims 4 records: two for the book's pages and two for page numbers outside a
    // 2-page book.
    Msg pages(0x66);
    pages.u32(kTestBook).u16(4);
    // Page 1: three lines.
    pages.u16(1).u16(3);
    // Each line is sent with its terminating zero byte.
    for (const char* line : {"one", "two", "three"}) pages.raw({line, line + strlen(line) + 1});
    // Page 2: 25 lines, the first 100 characters long.
    pages.u16(2).u16(25);
    const std::string longLine(100, 'x');
    // The 100-character line gets its terminator separately, because the string carries none.
    pages.raw({longLine.begin(), longLine.end()}).u8(0);
    for (int i = 1; i < 25; ++i) pages.raw({'l', 0});
    // Pages 0 and 3 are not in the book.
    pages.u16(0).u16(1).raw({'z', 0});
    pages.u16(3).u16(1).raw({'z', 0});
    // Page 1 starts with five lines, so the three received ones must also clear the two after
    // them.
    Fill(book, 1, "old|old|old|old|old");
    Dispatch(pages);
    EXPECT_EQ(PageText(book, 1), "one|two|three");
    EXPECT_EQ(book->pages[0].lines[3][0], 0) << "the lines after the last are cleared";
    // Page 2 keeps MAX_LINES of the 25 lines it was sent, and its first line is cut to 79
    // characters.
    EXPECT_EQ(book->pages[1].lineCount, CBookPage::MAX_LINES);
    EXPECT_EQ(std::string(book->pages[1].lines[0]), std::string(79, 'x'));
    EXPECT_EQ(book->pages[0].changed, 0u) << "the server's pages are not sent back";

    // A read-only book keeps only the spread on view: a page of another
    // spread is dropped.
    delete book;
    Sent();
    book = Open(6, false);
    // The record's layout is page, line count, then the lines. On spread 0 a 6-page read-only book
    // shows only page 1, so a record for page 3 is dropped and page 1 stays empty.
    Dispatch(Msg(0x66).u32(kTestBook).u16(1).u16(3).u16(1).raw({'a', 0}));
    EXPECT_EQ(book->rightPage->lineCount, 0);
    Dispatch(Msg(0x66).u32(kTestBook).u16(1).u16(1).u16(1).raw({'a', 0}));
    EXPECT_EQ(std::string(book->rightPage->lines[0]), "a");
}

// The look-ups of the book's art, which every redraw of the book makes once.
int g_bookArtLookUps = 0;
void CountBookArt(int id, bool) {
    if (id == CBookGump::kBookArt) ++g_bookArtLookUps;
}

// A message of thousands of records for the page on view (and a cut one)
// redraws the book once: it was redrawn for every record, 400 ms for one
// message of 16,000.
TEST_F(BookGumpTest, ThePagesMessageRedrawsTheBookOnce) {
    // Both read-only and writable books are tried, each with a whole message and a cut one.
    for (const bool writable : {false, true}) {
        SCOPED_TRACE(writable);
        CBookGump* book = Open(6, writable);
        ASSERT_NE(book, nullptr);
        for (const bool cut : {false, true}) {
            Msg pages(0x66);
            pages.u32(kTestBook).u16(5000);
            for (int i = 0; i < 5000; ++i)
                pages.u16(1).u16(1).raw({static_cast<M_BYTE>('a' + i % 26), 0});
            std::vector<M_BYTE> bytes = pages;
            if (cut) {
                // Cutting 3 bytes breaks the last 6-byte record, so the last whole record is i =
                // 4998, giving "g". The length in bytes 1 and 2 is rewritten so that it matches
                // the cut body.
                bytes.resize(bytes.size() - 3);
                bytes[1] = static_cast<M_BYTE>(bytes.size() >> 8);
                bytes[2] = static_cast<M_BYTE>(bytes.size());
            }
            g_bookArtLookUps = 0;
            // The observer is set only around the dispatch, so the open and the check count
            // nothing.
            SetGumpArtObserverForTests(CountBookArt);
            Dispatch(bytes);
            SetGumpArtObserverForTests(nullptr);
            EXPECT_EQ(g_bookArtLookUps, 1) << (cut ? "cut" : "whole");
            ASSERT_NE(book->RecordForPage(1), nullptr);
            EXPECT_EQ(std::string(book->RecordForPage(1)->lines[0]), cut ? "g" : "h")
                << "the last whole record";
        }
        delete book;
    }
}

TEST_F(BookGumpTest, AWritableBookKeepsAtMostItsPageLimit) {
    // 0xFFFF pages is more than a writable book keeps; both the page count and the records stop at
    // kMaxWritablePages, and the report log says so.
    CBookGump* book = Open(0xFFFF, true);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->pageCount, CBookGump::kMaxWritablePages);
    EXPECT_EQ(book->recordCount, CBookGump::kMaxWritablePages);
    EXPECT_NE(ReportLog().find("a writable book of 65535 pages keeps its first 256"),
              std::string::npos);
    // The last page kept takes the server's text; a page past it is none.
    Dispatch(Msg(0x66)
                 .u32(kTestBook)
                 .u16(2)
                 .u16(CBookGump::kMaxWritablePages)
                 .u16(1)
                 .raw({'e', 'n', 'd', 0})
                 .u16(CBookGump::kMaxWritablePages + 1)
                 .u16(1)
                 .raw({'x', 0}));
    EXPECT_EQ(PageText(book, CBookGump::kMaxWritablePages), "end");
    EXPECT_EQ(book->RecordForPage(CBookGump::kMaxWritablePages + 1), nullptr);

    // A read-only book holds two records whatever it claims.
    delete book;
    // A read-only book keeps the page count it was told, but holds records only for the two pages
    // of a spread.
    book = Open(0xFFFF, false);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->pageCount, 0xFFFF);
    EXPECT_EQ(book->recordCount, 2);
}

TEST_F(BookGumpTest, ASecondHeaderOnlyRenamesTheOpenBook) {
    CBookGump* book = Open(4, true);
    book->titleControl->HandleKey(CInputControlGump::KEY_END);
    book->titleControl->HandleKey('!');
    // The second header has the open book's serial, a new title, 9 pages and a 40-character
    // author.
    CBookGump* again = Open(9, false, false, "New Title", std::string(40, 'q'));
    EXPECT_EQ(again, book);
    EXPECT_STREQ(book->title, "New Title");
    // The author field is 30 bytes, so 29 'q's fit before its terminating zero.
    EXPECT_EQ(std::string(book->author), std::string(29, 'q')) << "ended inside its field";
    // The page count, and with it the records, stays as the first header set it.
    EXPECT_EQ(book->pageCount, 4);
    EXPECT_STREQ(book->titleControl->text, "Tides!") << "the control keeps its own text";
    EXPECT_EQ(book->next, nullptr) << "no second book gump";
}

TEST_F(BookGumpTest, AClosingBookLeavesNoLinkToItselfAndOthersLinks) {
    // The item's gump link and its second gump field forget the book when
    // it closes; a course map the second field holds stays linked.
    auto* item = static_cast<CItemObj*>(Item(kTestBook, written::kBook));
    struct Case {
        const char* what;
        bool mapOpen;
    } const cases[] = {{"the second field names the book", false},
                       {"a course map in the second field", true}};
    // The first case has the book's pin field point at the book itself; the second has it point at
    // a gump owned by the item.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBookGump* book = Open(3, false);
        ASSERT_NE(book, nullptr);
        tw::test::TestGump* map = nullptr;
        if (c.mapOpen) {
            // Qualifying the call reaches GumpTest's Open rather than the book opener, making a
            // plain 10-by-10 gump that the item owns.
            map = GumpTest::Open(0, 0, 10, 10, nullptr, "course gump");
            map->owner = item;
        }
        item->pinGump = c.mapOpen ? static_cast<CGump*>(map) : book;
        // Closing the book must clear the item's gump link. It must also clear the pin field only
        // when that field named the book, so the field ends as map, which is nullptr in the first
        // case.
        delete book;
        EXPECT_EQ(item->gump, nullptr);
        EXPECT_EQ(item->pinGump, map);
        // In the first case map is nullptr, and deleting it does nothing.
        delete map;
    }
}

TEST_F(BookGumpTest, TheOpenBookLooksAsDrawn) {
    CBookGump* book = Open(4, true);
    // Fill bypasses the editor, so the frame is redrawn before it is compared with the stored
    // image.
    Fill(book, 1, "The tide came|in at dusk,|and went out|again.");
    book->RedrawFrame();
    EXPECT_TRUE(MatchesGolden(FrameOf(book, 0), "shared/base/comm/golden/book_open.png"));
}

}  // namespace
