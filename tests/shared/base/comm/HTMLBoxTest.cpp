// The HTML text box: its layout pixel by pixel with a tiny synthetic 1-bit
// font (every printable character a 3 x 4 block, '.' a single pixel), line
// breaking, alignment, the single-line and three-dot cells, selection and
// caret, clipping, links with anchors and the visited ring, the editing
// keys, the hit test and the scrolling.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CommTestSupport.h"
#include "HTMLBoxFixture.h"
#include "comm/HTMLBox.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "resources/UnicodeFont.h"
#include "support/WideText.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/FontFormats.h"

namespace {

using tw::datafiles::UniGlyph;
using tw::test::Narrow;
using tw::test::Wide;

class HTMLBoxTest : public tw::test::HTMLBoxFixture {
protected:
    // Lays text out into a width x height buffer of zeroes.
    struct Page {
        int width, height;
        std::vector<M_WORD> pixels;
        int content = 0;

        // Row y as '#' (ink of colour 1), '.' (untouched) and 'o' (other).
        std::string Row(int y) const {
            std::string row;
            for (int x = 0; x < width; ++x) {
                const M_WORD p = pixels[size_t(y) * width + x];
                row += p == 0 ? '.' : p == 1 ? '#' : 'o';
            }
            return row;
        }
    };
    static Page Lay(const char* text, M_DWORD flags, int width, int height, int selStart = -1,
                    int selEnd = -1, RECT* clip = nullptr) {
        Page page{width, height, std::vector<M_WORD>(size_t(width) * height, 0)};
        HTMLDocument doc(text, flags);
        BlitTarget target(page.pixels.data(), width, height);
        if (clip) target = target.Clipped(*clip);
        page.content = LayoutHTMLDocument(doc, target, 0, selStart, selEnd, FALSE);
        return page;
    }

    // An editable plain box of 100 x 60 with no frame and no bar.
    HTMLBox* EditBox(const char* text, M_DWORD flags = 0) {
        auto* box = new HTMLBox(
            nullptr, 7, flags | HTMLBOX_PLAIN | HTMLBOX_NO_FRAME | HTMLBOX_NO_SCROLLBAR, FALSE);
        box->Resize(0, 0, 100, 60);
        box->SetText(text);
        box->clearOnFirstUse = FALSE;
        return box;
    }
};

TEST_F(HTMLBoxTest, WordsWrapAtSpacesAndTheContentHeightCountsLines) {
    // 20 pixels: "ab " reaches 12, and "cd" would end at 20, the limit.
    const Page page = Lay("ab cd ef", 0, 20, 60);
    EXPECT_EQ(page.Row(kGlyphTop), "###.###.............");
    EXPECT_EQ(page.Row(18 + kGlyphTop), "###.###.............");
    EXPECT_EQ(page.Row(36 + kGlyphTop), "###.###.............");
    EXPECT_EQ(page.content, 3 * 18);
    // A word longer than the line stays whole on its own line.
    const Page longWord = Lay("a bcdefgh", 0, 20, 40);
    EXPECT_EQ(longWord.Row(kGlyphTop), "###.................");
    EXPECT_EQ(longWord.Row(18 + kGlyphTop), "###.###.###.###.###.");
    // Without wrapping the text runs on and is clipped at the edge.
    EXPECT_EQ(Lay("ab cd ef", HTMLBOX_NO_WRAP, 20, 40).Row(kGlyphTop), "###.###.....###.###.");
}

TEST_F(HTMLBoxTest, AlignmentAndIndentStartAtTheBlocksLineFeed) {
    // Line width 8 in 20: centred (20 - 8 - 1) / 2 = 5, right 20 - 8 - 1.
    const Page centred = Lay("<CENTER>ab</CENTER>", 0, 20, 40);
    EXPECT_EQ(centred.Row(kGlyphTop), "....................");
    EXPECT_EQ(centred.Row(18 + kGlyphTop), ".....###.###........");
    EXPECT_EQ(Lay("<DIV ALIGN=RIGHT>ab</DIV>", 0, 20, 40).Row(18 + kGlyphTop),
              "...........###.###..");
    // A block quote is indented 20 from its line feed on, in green.
    EXPECT_EQ(Lay("a<BQ>b</BQ>", 0, 30, 40).Row(18 + kGlyphTop), "....................ooo.......");
    // Margins move the pen.
    const Page margins = Lay("<BODY LEFTMARGIN=3 TOPMARGIN=1>a</BODY>", 0, 10, 30);
    EXPECT_EQ(margins.Row(kGlyphTop + 1), "...###....");
}

TEST_F(HTMLBoxTest, SingleLineAndThreeDotCells) {
    EXPECT_EQ(Lay("ab\ncd", HTMLBOX_SINGLE_LINE, 20, 20).Row(kGlyphTop), "###.###.###.###.....");
    // "abc" would reach the limit at c: c and the two after it become dots,
    // and the rest of the run is passed over.
    const Page cell = Lay("abcdefgh", 0x1B7, 20, 20);
    EXPECT_EQ(cell.Row(kGlyphTop), "###.###.............");
    EXPECT_EQ(cell.Row(kGlyphTop + 3), "###.###.#.#.#.......");
    // A short run that fits keeps its text.
    EXPECT_EQ(Lay("ab", 0x1B7, 20, 20).Row(kGlyphTop + 3), "###.###.............");
    // The cut at the run's end reads nothing beyond it.
    EXPECT_EQ(Lay("abcd", 0x1B7, 14, 20).Row(kGlyphTop + 3), "###.#.#.#.....");
}

TEST_F(HTMLBoxTest, SelectionIsTheSameBothWaysAndTheCaretIsOneColumn) {
    const Page forward = Lay("abcd", HTMLBOX_PLAIN, 20, 20, 1, 3);
    const Page backward = Lay("abcd", HTMLBOX_PLAIN, 20, 20, 3, 1);
    EXPECT_EQ(forward.pixels, backward.pixels);
    // Characters 1 and 2 have their 18-pixel cells inverted: ink becomes
    // blank-ish, blank becomes the mask.
    EXPECT_EQ(forward.Row(0), "....oooooooo........");
    EXPECT_EQ(forward.Row(kGlyphTop), "###.oooooooo###.....");
    // An empty editable text shows its caret at the left of the text area.
    const Page empty = Lay("", HTMLBOX_PLAIN, 10, 20, 0, 0);
    for (int y = 0; y < 18; ++y) EXPECT_EQ(empty.Row(y), "o.........") << y;
    // The caret after the last character.
    EXPECT_EQ(Lay("ab", HTMLBOX_PLAIN, 12, 20, 2, 2).Row(0), "........o...");
}

TEST_F(HTMLBoxTest, NothingIsDrawnOutsideTheClip) {
    std::string page;
    for (int i = 0; i < 40; ++i) page += "<B><I><U>word</U></I></B> <H1>head</H1><BR>";
    RECT clip{5, 7, 35, 30};
    Page clipped{40, 40, std::vector<M_WORD>(40 * 40, 0x1234)};
    HTMLDocument doc(page.c_str(), 0);
    BlitTarget target(clipped.pixels.data(), 40, 40);
    LayoutHTMLDocument(doc, target.Clipped(clip), 3, 0, 400, TRUE);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside =
                x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            if (!inside) {
                EXPECT_EQ(clipped.pixels[size_t(y) * 40 + x], 0x1234) << x << "," << y;
            }
        }
}

TEST_F(HTMLBoxTest, VisitedRingOverwritesItsOldestAfterFiveHundred) {
    for (int i = 0; i < 502; ++i) {
        char href[16];
        std::snprintf(href, sizeof href, "l%d", i);
        VisitedLinks.Add(Wide(href));
    }
    EXPECT_EQ(VisitedLinks.count, 502);
    EXPECT_EQ(VisitedLinks.last, 500);
    EXPECT_FALSE(VisitedLinks.Contains(Wide("l0")));
    EXPECT_TRUE(VisitedLinks.Contains(Wide("l501")));
    EXPECT_TRUE(VisitedLinks.Contains(Wide("l2")));
}

struct KeyCase {
    const char* why;
    const char* text;
    int start, end;
    int key;
    M_DWORD flags;
    const char* after;
    int caret;
};

TEST_F(HTMLBoxTest, EditKeys) {
    const KeyCase cases[] = {
        {"backspace removes before the caret", "abc", 2, 2, 8, 0, "ac", 1},
        {"backspace at 0 does nothing", "abc", 0, 0, 8, 0, "abc", 0},
        {"backspace deletes a selection", "abcd", 3, 1, 8, 0, "ad", 1},
        {"tab inserts four spaces", "ab", 1, 1, 9, 0, "a    b", 5},
        {"enter inserts a line feed", "ab", 1, 1, 13, 0, "a\nb", 2},
        {"enter in a single line does nothing", "ab", 1, 1, 13, HTMLBOX_SINGLE_LINE, "ab", 1},
        {"end", "abc", 1, 1, 0xE023, 0, "abc", 3},
        {"home", "abc", 2, 2, 0xE024, 0, "abc", 0},
        {"left", "abc", 2, 2, 0xE025, 0, "abc", 1},
        {"left at 0 stays", "abc", 0, 0, 0xE025, 0, "abc", 0},
        {"right", "abc", 2, 2, 0xE027, 0, "abc", 3},
        {"right at the end stays", "abc", 3, 3, 0xE027, 0, "abc", 3},
        {"up from the second line", "ab\ncd", 4, 4, 0xE026, 0, "ab\ncd", 1},
        {"down from the first line", "ab\ncd", 1, 1, 0xE028, 0, "ab\ncd", 4},
        {"up on the first line keeps the caret", "ab", 1, 1, 0xE026, 0, "ab", 1},
        {"insert does nothing", "ab", 1, 1, 0xE02D, 0, "ab", 1},
        {"delete removes at the caret", "abc", 1, 1, 0xE02E, 0, "ac", 1},
        {"delete at the end does nothing", "abc", 3, 3, 0xE02E, 0, "abc", 3},
        {"delete removes a selection", "abcd", 1, 3, 0xE02E, 0, "ad", 1},
        {"a character replaces the selection", "abcd", 1, 3, 'x', 0, "axd", 2},
        {"a character without glyph is refused", "ab", 1, 1, 0x4E00, 0, "ab", 1},
        {"read only: no editing", "abc", 1, 1, 8, HTMLBOX_READ_ONLY, "abc", 1},
        {"read only: no moving", "abc", 1, 1, 0xE023, HTMLBOX_READ_ONLY, "abc", 1},
    };
    for (const KeyCase& c : cases) {
        HTMLBox* box = EditBox(c.text, c.flags);
        box->SetSelection(c.start, c.end);
        box->HandleKey(c.key);
        EXPECT_EQ(Narrow(box->Text()), c.after) << c.why;
        EXPECT_EQ(box->SelectionStart(), c.caret) << c.why;
        delete box;
    }
    // Escape drops the caret and the selection.
    HTMLBox* box = EditBox("ab");
    box->SetSelection(1, 1);
    box->HandleKey(27);
    EXPECT_EQ(box->SelectionStart(), -1);
    EXPECT_EQ(box->SelectionEnd(), -1);
}

TEST_F(HTMLBoxTest, InsertsAreCappedAndTheCaretIsClampedAfterSetText) {
    HTMLBox* single = EditBox(std::string(101, 'a').c_str(), HTMLBOX_SINGLE_LINE);
    single->SetSelection(0, 0);
    single->InsertChar('b');
    EXPECT_EQ(Narrow(single->Text()).size(), 101u);
    HTMLBox* longText = EditBox(std::string(30001, 'a').c_str());
    longText->SetSelection(0, 0);
    longText->InsertChar('b');
    EXPECT_EQ(Narrow(longText->Text()).size(), 30001u);
    HTMLBox* box = EditBox("abcdef");
    box->SetSelection(6, 4);
    box->SetText("ab");
    EXPECT_EQ(box->SelectionStart(), 2);
    EXPECT_EQ(box->SelectionEnd(), 2);
    box->HandleKey(8);
    EXPECT_EQ(Narrow(box->Text()), "a");
}

// Replacing the markup after the edited text (the mail's quote shown or
// hidden) leaves what the player sees of the edited text as it was: the
// caret, the selection and the scroll offset.
TEST_F(HTMLBoxTest, NewMarkupAfterTheEditedTextKeepsCaretSelectionAndScroll) {
    std::string typed;
    for (int i = 0; i < 12; ++i) typed += "line\n";
    const Wide edited(typed.c_str()), quote("<BQ>quoted\n</BQ>"), none("");
    auto* box = new HTMLBox(nullptr, 7, HTMLBOX_PLAIN | HTMLBOX_NO_FRAME, FALSE);
    box->Resize(0, 0, 100, 60);
    box->clearOnFirstUse = FALSE;
    box->SetEditedText(edited.data(), quote.data());
    box->SetScroll(36);
    struct {
        int start, end;
    } const selections[] = {{7, 7}, {3, 9}, {9, 3}};
    for (const auto& selection : selections) {
        for (const Wide* after : {&none, &quote}) {
            box->SetSelection(selection.start, selection.end);
            box->SetEditedText(edited.data(), after->data());
            EXPECT_EQ(Narrow(box->Text()), typed);
            EXPECT_EQ(box->SelectionStart(), selection.start);
            EXPECT_EQ(box->SelectionEnd(), selection.end);
            EXPECT_EQ(box->ScrollOffset(), 36);
        }
    }
    // Text shorter than the offset: the offset comes back within the range.
    const Wide shorter("line\nline\nline\nline");
    box->SetEditedText(shorter.data(), none.data());
    EXPECT_EQ(box->ScrollOffset(), box->ScrollRange());
    EXPECT_LT(box->ScrollOffset(), 36);
}

TEST_F(HTMLBoxTest, ClicksPlaceTheCaretAndDragsSelect) {
    HTMLBox* box = EditBox("ab cd\nef");
    box->clearOnFirstUse = TRUE;
    box->HandleLButtonDown(5, 3);
    // The first click empties a placeholder.
    EXPECT_EQ(Narrow(box->Text()), "");
    box->SetText("ab cd\nef");
    box->HandleLButtonDown(5, 3);
    EXPECT_EQ(box->SelectionStart(), 1);
    box->HandleMouseDrag(13, 3);
    EXPECT_EQ(box->SelectionEnd(), 3);
    // Right of a line's text: its line feed; below the text: its length.
    box->HandleLButtonDown(60, 3);
    EXPECT_EQ(box->SelectionStart(), 5);
    box->HandleLButtonDown(1, 50);
    EXPECT_EQ(box->SelectionStart(), 8);
    box->HandleLButtonDown(5, 21);
    EXPECT_EQ(box->SelectionStart(), 7);
}

TEST_F(HTMLBoxTest, ScrollBarMovesInPixelsWithoutOverflow) {
    std::string page;
    for (int i = 0; i < 30; ++i) page += "line<BR>";
    auto* box = new HTMLBox(nullptr, 1, HTMLBOX_NO_FRAME, FALSE);
    box->Resize(0, 0, 100, 60);
    box->SetText(page.c_str());
    EXPECT_EQ(box->ScrollRange(), 31 * 18 - 60);
    box->OnScrollBarStep(1, nullptr);
    EXPECT_EQ(box->ScrollOffset(), 18);
    box->OnScrollBarStep(0, nullptr);
    box->OnScrollBarStep(0, nullptr);
    EXPECT_EQ(box->ScrollOffset(), 0);
    box->OnScrollBarMoved(2000000000, 2000000000, nullptr);
    EXPECT_EQ(box->ScrollOffset(), box->ScrollRange());
    box->OnScrollBarMoved(1, 2, nullptr);
    EXPECT_EQ(box->ScrollOffset(), box->ScrollRange() / 2);
    // The thumb dragged back to the top shows the top again.
    box->OnScrollBarMoved(0, 2, nullptr);
    EXPECT_EQ(box->ScrollOffset(), 0);
}

}  // namespace
