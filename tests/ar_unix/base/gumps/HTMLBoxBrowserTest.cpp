// The HTML text box's links with a tiny synthetic 1-bit font (every
// printable character a 3 x 4 block, '.' a single pixel): anchors, the
// visited ring, and an outside link that the platform's hooks answer with a
// message box, there being no browser to start.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "PlatformServices.h"
#include "Service.h"
#include "comm/HTMLBox.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "resources/UnicodeFont.h"
#include "shared/base/app/AppGumpFixture.h"
#include "shared/base/comm/HTMLBoxFixture.h"
#include "support/WideText.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/FontFormats.h"

namespace {

using tw::datafiles::UniGlyph;
using tw::test::Narrow;
using tw::test::Wide;

// Every module's services with the view's cursor, and the platform's
// hooks, which answer an outside link.
class HTMLBoxTest : public tw::test::HTMLBoxFixture {
protected:
    void InstallServices() override { tw::test::InstallClientServicesWithViewCursor(); }

private:
    tw::ScopedService<PlatformHooks> platformHooks_{&X11PlatformHooks()};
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
