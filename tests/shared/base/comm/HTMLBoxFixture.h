// The fixture of the HTML text box's tests: the gump fixture over
// communication's services with a tiny synthetic 1-bit Unicode font (every
// printable character a 3 x 4 block, '.' a single pixel, a space 4 wide),
// no frame art and no visited links.
#pragma once

#include <cstdint>
#include <map>

#include "CommTestSupport.h"
#include "comm/HTMLBox.h"
#include "gumps/GumpManager.h"
#include "resources/UnicodeFont.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/FontFormats.h"

namespace tw::test {

// The test file derives HTMLBoxTest from it, with the real services its
// program runs.
class HTMLBoxFixture : public CommGumpTest {
protected:
    static constexpr int kGlyphTop = 2;  // the blocks' first row below the line top

    static datafiles::UniGlyph TinyBlock(int w, int h, int yOffset) {
        datafiles::UniGlyph g;
        g.yOffset = static_cast<std::int8_t>(yOffset);
        g.width = w;
        g.height = h;
        g.ink.assign(size_t(w) * h, true);
        return g;
    }

    // Advances: 4 for a block, 2 for '.', 4 for a space (set by the fixture).
    static std::map<M_WORD, datafiles::UniGlyph> TinyGlyphs() {
        std::map<M_WORD, datafiles::UniGlyph> glyphs;
        for (int c = 33; c < 127; ++c) glyphs[static_cast<M_WORD>(c)] = TinyBlock(3, 4, kGlyphTop);
        glyphs['.'] = TinyBlock(1, 1, kGlyphTop + 3);
        return glyphs;
    }

    void SetUp() override {
        CommGumpTest::SetUp();
        // No frame art (one unrelated picture keeps the art files whole).
        InstallGumpArt({{9999, datafiles::Image(1, 1, 1)}});
        const auto font = datafiles::EncodeUnicodeFont(TinyGlyphs());
        for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
            datafiles::WriteBytes(name, font);
        ResetUnicodeFontsForTests();
        UnicodeSetSpaceWidth(4);
        VisitedLinks.Reset();
    }
    void TearDown() override {
        while (CGump* head = g_gumpList) delete head;
        ResetUnicodeFontsForTests();
        VisitedLinks.Reset();
        CommGumpTest::TearDown();
    }
};

}  // namespace tw::test
