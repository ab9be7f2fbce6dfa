// The HTML box's layout kept between redraws: a page scrolled and clipped
// shows what the whole page laid out at once shows there (glyphs that
// reach into the lines above and below theirs included), a kept layout
// draws what a fresh one draws, and it is laid out again when the text,
// the fonts, the space width or the width change.  A tiny synthetic font:
// blocks of 3 x 4 pixels, and two glyphs that hang far below and rise far
// above their line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CommTestSupport.h"
#include "comm/HTMLBox.h"
#include "resources/UnicodeFont.h"
#include "support/WideText.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/FontFormats.h"

namespace {

using tw::datafiles::UniGlyph;

UniGlyph LayoutBlock(int w, int h, int yOffset) {
    UniGlyph g;
    g.yOffset = static_cast<std::int8_t>(yOffset);
    g.width = w;
    g.height = h;
    g.ink.assign(size_t(w) * h, true);
    return g;
}

void WriteLayoutFonts() {
    std::map<M_WORD, UniGlyph> glyphs;
    for (int c = 33; c < 127; ++c) glyphs[static_cast<M_WORD>(c)] = LayoutBlock(3, 4, 2);
    glyphs['q'] = LayoutBlock(2, 30, 100);  // hangs into the lines below
    glyphs['^'] = LayoutBlock(2, 20, -90);  // rises into the lines above
    const auto font = tw::datafiles::EncodeUnicodeFont(glyphs);
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        tw::datafiles::WriteBytes(name, font);
    ResetUnicodeFontsForTests();
    UnicodeSetSpaceWidth(4);
}

class HTMLLayoutTest : public tw::test::CommGumpTest {
protected:
    void SetUp() override {
        CommGumpTest::SetUp();
        WriteLayoutFonts();
        VisitedLinks.Reset();
    }
    void TearDown() override {
        ResetUnicodeFontsForTests();
        VisitedLinks.Reset();
        CommGumpTest::TearDown();
    }
};

constexpr int kLayoutWidth = 60;

// A page of every kind of line: wrapped words, a word longer than the
// line, aligned blocks, a quote, links (one wrapping over lines), bold and
// italic and underlined runs, and the two tall glyphs here and there.
std::string LayoutPage() {
    std::string page = "<BODY TOPMARGIN=3 LEFTMARGIN=2>";
    for (int i = 0; i < 6; ++i) {
        page += "ab cd q ef <B>gh</B> <I>ij ^k</I> <U>lm no</U> ";
        page += "<A HREF=\"#p" + std::to_string(i) + "\">a link over two lines</A> ";
        page += "abcdefghijklmnopq<BR>";
        page += "<CENTER>cc ^ cc</CENTER><DIV ALIGN=RIGHT>rr q</DIV>";
        page += "<BQ>quoted qq ^^ text</BQ><P>para ^q</P>";
        page += "<A NAME=\"p" + std::to_string(i) + "\"></A>";
    }
    return page + "</BODY>";
}

struct Shot {
    std::vector<M_WORD> pixels;
    int content = 0;
    std::vector<std::vector<HTMLLinkRect>> rects;
    std::vector<int> tops;
};

Shot Lay(HTMLDocument& doc, int height, const RECT& clip, int scroll, int sel0, int sel1) {
    Shot shot;
    shot.pixels.assign(size_t(kLayoutWidth) * height, 0x0842);
    const BlitTarget whole(shot.pixels.data(), kLayoutWidth, height);
    shot.content = LayoutHTMLDocument(doc, whole.Clipped(clip), scroll, sel0, sel1, FALSE);
    for (const HTMLLink& link : doc.links) {
        shot.rects.push_back(link.rects);
        shot.tops.push_back(link.top);
    }
    return shot;
}

bool SameRects(const std::vector<HTMLLinkRect>& a, const std::vector<HTMLLinkRect>& b, int dy) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].left != b[i].left || a[i].right != b[i].right || a[i].top + dy != b[i].top ||
            a[i].bottom + dy != b[i].bottom)
            return false;
    return true;
}

TEST_F(HTMLLayoutTest, AScrolledWindowShowsWhatTheWholePageShowsThere) {
    const std::string page = LayoutPage();
    for (M_DWORD flags :
         {M_DWORD{0}, M_DWORD{HTMLBOX_SHRINK}, M_DWORD{HTMLBOX_NO_WRAP}, M_DWORD{HTMLBOX_PLAIN}}) {
        // The whole page at once: every line drawn.
        HTMLDocument whole(page.c_str(), flags);
        const int tall = 4000;
        const Shot all = Lay(whole, tall, RECT{0, 0, kLayoutWidth, tall}, 0, 40, 300);
        ASSERT_LT(all.content, tall - 200);
        // A window of 40 rows at row 5, scrolled through the page; the
        // same document each time (its layout kept) and a fresh one.
        HTMLDocument kept(page.c_str(), flags);
        const RECT window{0, 5, kLayoutWidth, 45};
        for (int scroll = 0; scroll < all.content; scroll += 23) {
            const Shot part = Lay(kept, 50, window, scroll, 40, 300);
            HTMLDocument fresh(page.c_str(), flags);
            const Shot first = Lay(fresh, 50, window, scroll, 40, 300);
            ASSERT_EQ(part.pixels, first.pixels) << flags << " scroll " << scroll;
            ASSERT_EQ(part.content, all.content);
            for (int y = window.top; y < window.bottom; ++y) {
                const int from = y - window.top + scroll;
                if (from >= tall) break;
                for (int x = 0; x < kLayoutWidth; ++x)
                    ASSERT_EQ(part.pixels[size_t(y) * kLayoutWidth + x],
                              all.pixels[size_t(from) * kLayoutWidth + x])
                        << flags << " scroll " << scroll << " at " << x << "," << y;
            }
            // Tops count from the box's top, whatever the scroll.
            for (size_t i = 0; i < part.tops.size(); ++i)
                ASSERT_EQ(part.tops[i], all.tops[i] < 0 ? -1 : all.tops[i] + window.top) << i;
            for (size_t i = 0; i < part.rects.size(); ++i)
                ASSERT_TRUE(SameRects(all.rects[i], part.rects[i], window.top - scroll))
                    << flags << " scroll " << scroll << " link " << i;
        }
    }
}

TEST_F(HTMLLayoutTest, AKeptLayoutGivesWayToNewTextFontsSpacesAndWidths) {
    const std::string page = LayoutPage();
    const RECT full{0, 0, kLayoutWidth, 400};
    auto same = [&](HTMLDocument& kept, const RECT& clip, const char* why) {
        const Shot a = Lay(kept, 400, clip, 30, -1, -1);
        HTMLDocument fresh(page.c_str(), kept.flags);
        const Shot b = Lay(fresh, 400, clip, 30, -1, -1);
        EXPECT_EQ(a.pixels, b.pixels) << why;
        EXPECT_EQ(a.content, b.content) << why;
    };
    // Each change after a layout at the full width.
    HTMLDocument doc(page.c_str(), 0);
    Lay(doc, 400, full, 0, -1, -1);
    same(doc, RECT{0, 0, 44, 400}, "narrower");
    Lay(doc, 400, full, 0, -1, -1);
    UnicodeSetSpaceWidth(9);
    same(doc, full, "wider spaces");
    UnicodeSetSpaceWidth(4);
    Lay(doc, 400, full, 0, -1, -1);
    UnicodeSetDrawOption(1);
    same(doc, full, "the draw option");
    UnicodeSetDrawOption(0);
    Lay(doc, 400, full, 0, -1, -1);
    // Other glyphs in the same files: the fonts mapped again.
    std::map<M_WORD, UniGlyph> wide;
    for (int c = 33; c < 127; ++c) wide[static_cast<M_WORD>(c)] = LayoutBlock(6, 4, 2);
    const auto font = tw::datafiles::EncodeUnicodeFont(wide);
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        tw::datafiles::WriteBytes(name, font);
    ResetUnicodeFontsForTests();
    UnicodeSetSpaceWidth(4);
    same(doc, full, "new fonts");
    // Text edited in an editable box: its redraw shows the new text.
    auto* box =
        new HTMLBox(nullptr, 1, HTMLBOX_PLAIN | HTMLBOX_NO_FRAME | HTMLBOX_NO_SCROLLBAR, FALSE);
    box->Resize(0, 0, kLayoutWidth, 60);
    box->SetText("ab cd");
    box->clearOnFirstUse = FALSE;
    box->SetSelection(5, 5);
    for (const char* typed : {" ef gh ij kl", " mn"})
        for (const char* c = typed; *c; ++c) box->HandleKey(*c);
    const std::vector<M_WORD> shown(box->FramePixels(0),
                                    box->FramePixels(0) + size_t(box->pitch) * box->height);
    auto* again =
        new HTMLBox(nullptr, 2, HTMLBOX_PLAIN | HTMLBOX_NO_FRAME | HTMLBOX_NO_SCROLLBAR, FALSE);
    again->Resize(0, 0, kLayoutWidth, 60);
    again->SetText("ab cd ef gh ij kl mn");
    again->clearOnFirstUse = FALSE;
    again->SetSelection(20, 20);
    again->Redraw();
    EXPECT_EQ(shown,
              std::vector<M_WORD>(again->FramePixels(0),
                                  again->FramePixels(0) + size_t(again->pitch) * again->height));
    delete box;
    delete again;
}

}  // namespace
