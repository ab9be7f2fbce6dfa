/*
 * Builds the book, spellbook and board fixture on top of StatusDialogTest. SetUp installs the
 * written, parchment and mail art, writes a fonts.mul whose font 4 is fixed-width and whose other
 * fonts are readable, restarts the font manager so it reads that file, makes the ink hues and
 * clears the last spell. The helpers make objects in the void or in containers, drive clicks
 * through the mouse events and the test clock, and read back what was sent or drawn.
 */
#include "WrittenTestSupport.h"

#include <optional>

#include "Clock.h"
#include "dialogs/BookGump.h"
#include "dialogs/SpellBook.h"
#include "net/PacketManager.h"
#include "resources/DHDCache.h"
#include "resources/FontManager.h"
#include "resources/HueManager.h"
#include "support/datafiles/MailArt.h"
#include "world/Obj.h"

namespace tw::test {

void WrittenTest::SetUp() {
    StatusDialogTest::SetUp();
    CDHDCache::reset();
    std::vector<std::pair<int, datafiles::Image>> art = datafiles::written::WrittenGumpArt();
    for (auto& piece : datafiles::written::ParchmentArt()) art.push_back(piece);
    // A post's discard question is a framed window with OK and Cancel.
    for (auto& piece : datafiles::mail::MailFrameArt()) art.push_back(piece);
    for (auto& piece : datafiles::mail::MailButtonArt()) art.push_back(piece);
    InstallGumpArt(art);
    // Ten font slots; 0 and 5 stay empty optionals, and slot 4 is the page font whose glyphs are
    // all kGlyphWidth x kGlyphHeight.
    std::vector<std::optional<datafiles::BitmapFont>> fonts(10);
    for (int font : {1, 2, 3, 6, 7, 8, 9})
        fonts[font] = datafiles::TextFont(datafiles::Rgb555(128, 128, 128));
    fonts[4] = datafiles::written::FixedWidthFont(kGlyphWidth, kGlyphHeight,
                                                  datafiles::Rgb555(128, 128, 128));
    datafiles::WriteBytes("fonts.mul", datafiles::EncodeFonts(fonts));
    // The reset and startup come after the file is written, so the manager reads this fixture's
    // fonts.
    FontManager::reset();
    FontManager::startup();
    // Each hue is made one entry below its number, e.g. 18 at entry 17, 648 at 647 and 8 at 7.
    for (int hue : {18, 648, 8})
        HueManager::MakeHue(hue - 1, datafiles::Rgb555(20, 20, 60), datafiles::Rgb555(60, 60, 200),
                            "ink");
    LastSpellCast = -1;
}

void WrittenTest::TearDown() {
    // Cleared at both ends, so a spell cast in one test is not seen as the last one in the next.
    LastSpellCast = -1;
    StatusDialogTest::TearDown();
    // The fonts are this fixture's own; the tests after it start without.
    FontManager::reset();
}

CDynamicObj* WrittenTest::Item(M_DWORD serial, M_WORD graphic) {
    return new CItemObj(serial, graphic, 0, TRUE);
}

CContainerObj* WrittenTest::Container(M_DWORD serial, M_WORD graphic) {
    return new CContainerObj(serial, graphic, 0, TRUE);
}

CDynamicObj* WrittenTest::PutIn(CContainerObj* container, M_DWORD serial, M_WORD graphic,
                                int amount) {
    CDynamicObj* item = Item(serial, graphic);
    // The amount is cut to 16 bits, so a value above 65535 wraps.
    item->amount = static_cast<M_WORD>(amount);
    item->ToContainer(container, Coords(10, 10, 0));
    return item;
}

std::vector<int> WrittenTest::SentIds() {
    std::vector<int> ids;
    // An empty message is recorded as -1, so the list still has one entry per message.
    for (const auto& packet : Sent()) ids.push_back(packet.empty() ? -1 : packet[0]);
    return ids;
}

void WrittenTest::DoubleClick(int x, int y, int gap) {
    MoveMouse(x, y);
    Press(x, y);
    Release(x, y);
    // The clock moves by the gap between the two clicks, and the frame lets the mouse manager see
    // it before the second press.
    SetNow(GetTimeMs() + gap);
    Frame();
    Press(x, y);
    Release(x, y);
    // The further 400 ms and a frame let any single click still waiting pass before the caller
    // checks.
    SetNow(GetTimeMs() + 400);
    Frame();
}

void WrittenTest::SingleClick(int x, int y) {
    MoveMouse(x, y);
    Press(x, y);
    Release(x, y);
    // 300 ms and a frame take the click past the double-click wait, so it counts as a single
    // click.
    SetNow(GetTimeMs() + 300);
    Frame();
}

void WrittenTest::OnScreen(CGump* gump, int gx, int gy, int* sx, int* sy) {
    *sx = gx;
    *sy = gy;
    CGump::GumpToScreenCoords(gump, sx, sy);
}

Image16 WrittenTest::Composed(CGump* gump) {
    Image16 image = FrameOf(gump, 0);
    // The walk goes from lastChild back by prev, so the child earliest in the list is drawn last
    // and wins where children overlap.
    for (CGump* c = gump->lastChild; c; c = c->prev) {
        const M_WORD* pixels = c->FramePixels(0);
        if (!c->visible || !pixels) continue;
        // Rows are FramePitch(w) apart, which can be wider than w, so rows are indexed by the
        // pitch and not by the width.
        const int w = c->FrameWidth(0), h = c->FrameHeight(0), pitch = FramePitch(w);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int px = c->x + x, py = c->y + y;
                const M_WORD p = pixels[static_cast<long>(y) * pitch + x];
                // Pixel 0 lets the parent through, and child pixels outside the parent's frame are
                // dropped.
                if (p && px >= 0 && py >= 0 && px < image.width && py < image.height)
                    image.pixels[static_cast<size_t>(py) * image.width + px] = p;
            }
    }
    return image;
}

std::string PageText(const CBookGump* book, int page) {
    // Pages are counted from 1: page 1 is pages[0].
    const CBookPage& p = book->pages[page - 1];
    std::string text;
    for (int i = 0; i < p.lineCount; ++i) {
        // The lines are joined by '|', e.g. "ab" and "cd" give "ab|cd"; a page without lines gives
        // "".
        if (i) text += '|';
        text += p.lines[i];
    }
    return text;
}

}  // namespace tw::test
