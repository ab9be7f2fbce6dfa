// The HTML text box's links with a tiny synthetic 1-bit font (every
// printable character a 3 x 4 block, '.' a single pixel): anchors, the
// visited ring, and an outside link that the platform's hooks answer with a
// message box, there being no browser to start.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "PlatformGumpFixture.h"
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

constexpr int kGlyphTop = 2;  // the blocks' first row below the line top

UniGlyph TinyBlock(int w, int h, int yOffset) {
    UniGlyph g;
    g.yOffset = static_cast<std::int8_t>(yOffset);
    g.width = w;
    g.height = h;
    g.ink.assign(size_t(w) * h, true);
    return g;
}

// Advances: 4 for a block, 2 for '.', 4 for a space (set by the fixture).
std::map<M_WORD, UniGlyph> TinyGlyphs() {
    std::map<M_WORD, UniGlyph> glyphs;
    for (int c = 33; c < 127; ++c) glyphs[static_cast<M_WORD>(c)] = TinyBlock(3, 4, kGlyphTop);
    glyphs['.'] = TinyBlock(1, 1, kGlyphTop + 3);
    return glyphs;
}

class HTMLBoxTest : public tw::test::PlatformGumpTest {
protected:
    void SetUp() override {
        PlatformGumpTest::SetUp();
        // No frame art (one unrelated picture keeps the art files whole).
        tw::test::InstallGumpArt({{9999, tw::datafiles::Image(1, 1, 1)}});
        const auto font = tw::datafiles::EncodeUnicodeFont(TinyGlyphs());
        for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
            tw::datafiles::WriteBytes(name, font);
        ResetUnicodeFontsForTests();
        UnicodeSetSpaceWidth(4);
        VisitedLinks.Reset();
    }
    void TearDown() override {
        while (CGump* head = g_gumpList) delete head;
        ResetUnicodeFontsForTests();
        VisitedLinks.Reset();
        PlatformGumpTest::TearDown();
    }
};

TEST_F(HTMLBoxTest, AnchorsScrollToTheirLinkAndLinksAreVisited) {
    std::string page = "<A HREF=\"#end\">go</A> <A HREF=\"#nowhere\">no</A>";
    for (int i = 0; i < 20; ++i) page += "<BR>line";
    page += "<BR><A NAME=\"END\">e</A><BR><A HREF=\"http://isle.example/\">out</A>";
    for (int i = 0; i < 10; ++i) page += "<BR>tail";
    auto* box = new HTMLBox(nullptr, 1, HTMLBOX_NO_FRAME | HTMLBOX_NO_SCROLLBAR, FALSE);
    box->Resize(0, 0, 100, 60);
    box->SetText(Wide(page.c_str()));
    ASSERT_EQ(box->Document()->LinkCount(), 4);
    const HTMLLink& go = box->Document()->links[0];
    ASSERT_FALSE(go.rects.empty());
    EXPECT_EQ(go.rects[0].left, 0);
    EXPECT_EQ(go.rects[0].right, 8);
    EXPECT_EQ(go.rects[0].bottom, 18);
    // The named link stands 21 lines down (anchor names match case-blind).
    box->HandleLButtonUp(1, 1);
    EXPECT_EQ(box->ScrollOffset(), 21 * 18);
    // An anchor that names no link does nothing.
    box->SetScroll(0);
    box->HandleLButtonUp(14, 1);
    EXPECT_EQ(box->ScrollOffset(), 0);
    // An outside link goes to the browser, and is visited from then on.
    box->SetScroll(22 * 18);
    const HTMLLink& out = box->Document()->links[3];
    ASSERT_FALSE(out.rects.empty());
    box->HandleLButtonUp(out.rects[0].left + 1, out.rects[0].top + 1);
    EXPECT_EQ(VisitedLinks.count, 1);
    EXPECT_EQ(Narrow(VisitedLinks.slots[0].data()), "http://isle.example/");
    EXPECT_TRUE(VisitedLinks.Contains(Wide("HTTP://ISLE.EXAMPLE/")));
    EXPECT_TRUE(out.visited);
    // There is no web browser here: the player is told so.
    ASSERT_NE(CGumpManager::modalGump, nullptr);
    EXPECT_TRUE(CGumpManager::modalGump->IsWaitingGump());
    // Drawn in the visited colour now (full red), in a new document too.
    HTMLDocument again("<A HREF=\"http://isle.example/\">o</A>", 0);
    std::vector<M_WORD> pixels(20 * 20, 0);
    LayoutHTMLDocument(again, BlitTarget(pixels.data(), 20, 20), 0, -1, -1, FALSE);
    const M_WORD red = Display565 ? 0xF800 : 0x7C00;
    EXPECT_EQ(pixels[kGlyphTop * 20], red);
}

}  // namespace
