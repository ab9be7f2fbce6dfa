// The spellbook and the spell icons: the index and spell pages by the
// spells held, the circle tabs, casting from the book and from an icon
// (sub-types 39 and 86), the drag that pulls an icon out, and spell
// numbers outside the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Clock.h"
#include "WrittenTestSupport.h"
#include "dialogs/SpellBook.h"
#include "dialogs/SpellIconGump.h"
#include "gumps/GumpManager.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

using tw::test::Msg;
namespace written = tw::datafiles::written;

constexpr M_DWORD kTestSpellbook = 0x40000600;

class SpellBookTest : public tw::test::WrittenTest {
protected:
    // A spellbook holding the spells given (spell numbers), opened as the
    // open-container message for gump 0xFFFF opens it.
    CSpellBookGump* OpenBook(const std::vector<int>& spells) {
        CContainerObj* book = Container(kTestSpellbook, written::kSpellbook);
        M_DWORD serial = kTestSpellbook + 1;
        for (int spell : spells) PutIn(book, serial++, written::kSpell, spell + 1);
        return Reopen();
    }
    CSpellBookGump* Reopen() {
        Dispatch(Msg(0x24).u32(kTestSpellbook).u16(0xFFFF));
        EXPECT_TRUE(g_gumpList && g_gumpList->IsSpellBookGump());
        return static_cast<CSpellBookGump*>(g_gumpList);
    }
    // The text commands sent: "<type>:<text>".
    std::vector<std::string> TextCommands() {
        std::vector<std::string> commands;
        for (const auto& p : Sent())
            if (p[0] == 0x12)
                commands.push_back(std::to_string(p[3]) + ":" +
                                   std::string(reinterpret_cast<const char*>(&p[4])));
        return commands;
    }
    // The index position k of the book's object holding the spell.
    static int PositionOf(CSpellBookGump* book, int spell) {
        for (int k = 0; k < book->spellCount; ++k)
            if (book->GetSpellAt(k) == spell) return k;
        return -1;
    }
    void Click(CGump* gump, int gx, int gy) {
        int sx = 0, sy = 0;
        OnScreen(gump, gx, gy, &sx, &sy);
        SingleClick(sx, sy);
    }
};

TEST_F(SpellBookTest, PagesTabsAndCornersFollowTheSpellsHeld) {
    CSpellBookGump* book = OpenBook({40, 0, 9});
    EXPECT_EQ(book->spellCount, 3);
    EXPECT_EQ(book->pageCount, 11);
    EXPECT_EQ(book->currentSpread, 1);

    struct Case {
        int tabCircle;
        int spread;
    } tabs[] = {{4, 3}, {5, 5}, {1, 1}, {8, 7}};
    const int tabX[] = {58, 93, 130, 164, 227, 260, 297, 332};
    for (const Case& c : tabs) {
        Click(book, tabX[c.tabCircle - 1] + 5, 180);
        EXPECT_EQ(book->currentSpread, c.spread) << "tab " << c.tabCircle;
    }

    // A double click on the next-page corner: the last spread, 11, shows the
    // third spell alone and no next-page corner.
    int sx = 0, sy = 0;
    OnScreen(book, 325, 12, &sx, &sy);
    DoubleClick(sx, sy);
    EXPECT_EQ(book->currentSpread, 11);
    const M_WORD* pixels = book->FramePixels(0);
    const int pitch = FramePitch(book->FrameWidth(0));
    const M_WORD cornerInk = pixels[8 * pitch + 321];
    book->currentSpread = 9;
    book->RedrawFrame();
    EXPECT_NE(pixels[8 * pitch + 321], cornerInk) << "spread 9 has the corner, 11 not";

    // An index entry turns to its spell's spread.
    book->currentSpread = 5;
    book->RedrawFrame();
    Click(book, 240, 50);  // the first sixth-circle entry on the right page
    const int k = PositionOf(book, 40);
    EXPECT_EQ(book->currentSpread, (k + 9) % 2 ? k + 9 : k + 8);
}

TEST_F(SpellBookTest, ADoubleClickCastsMinimizesAndMarksTheSpell) {
    CSpellBookGump* book = OpenBook({40, 2});
    book->currentSpread = 5;
    book->RedrawFrame();
    int sx = 0, sy = 0;
    OnScreen(book, 240, 50, &sx, &sy);
    DoubleClick(sx, sy);
    EXPECT_EQ(TextCommands(),
              (std::vector<std::string>{"39:41 " + std::to_string(kTestSpellbook)}));
    EXPECT_TRUE(book->minimized);
    EXPECT_EQ(LastSpellCast, 40);

    // Reopened, the book shows the spread of that spell's circle pair.
    delete book;
    book = Reopen();
    EXPECT_EQ(book->currentSpread, 5) << "circles 5 and 6";

    // A double click on the minimized book restores it and casts nothing.
    CGump::Minimize(book);
    OnScreen(book, 5, 5, &sx, &sy);
    DoubleClick(sx, sy);
    EXPECT_FALSE(book->minimized);
    EXPECT_TRUE(TextCommands().empty());
}

TEST_F(SpellBookTest, DraggingAnIconOutStartsAtFivePixels) {
    CSpellBookGump* book = OpenBook({3});
    book->currentSpread = 9;
    book->RedrawFrame();
    int sx = 0, sy = 0;
    OnScreen(book, 70, 50, &sx, &sy);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        MoveMouse(sx, sy);
        Press(sx, sy);
        MoveMouse(sx + 4, sy);
        Frame();
        MoveMouse(sx + 4, sy + 4);
        Frame();
        EXPECT_EQ(CSpellIconGump::Find(3) != nullptr, pass == 1) << "4 pixels start nothing";
        MoveMouse(sx + 5, sy);
        Frame();
        CSpellIconGump* icon = CSpellIconGump::Find(3);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(g_gumpList, icon) << "raised";
        MoveMouse(sx + 60, sy + 30);
        Frame();
        Release(sx + 60, sy + 30);
        SetNow(GetTimeMs() + 400);
        Frame();
        EXPECT_EQ(icon->x + icon->width / 2, sx + 60) << "the icon follows centred";
        EXPECT_EQ(icon->y + icon->height / 2, sy + 30);
    }
    int icons = 0;
    for (CGump* g = g_gumpList; g; g = g->next) icons += g->IsSpellIconGump() ? 1 : 0;
    EXPECT_EQ(icons, 1) << "the second drag moved the same icon";
    EXPECT_TRUE(TextCommands().empty());
}

TEST_F(SpellBookTest, SpellIconClicksCastOnlyAsADoubleClick) {
    struct Case {
        const char* name;
        int gap;   // ms between the two presses
        int hold;  // ms the first press is held
        bool casts;
    } cases[] = {
        {"two presses within 250 ms", 100, 0, true},
        {"two presses 300 ms apart", 300, 0, false},
        {"one press held past 250 ms", 0, 300, false},
    };
    auto* icon = new CSpellIconGump(200, 200, 0);
    icon->PutInGump(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveMouse(210, 210);
        Press(210, 210);
        SetNow(GetTimeMs() + c.hold);
        Frame();
        Release(210, 210);
        if (c.gap) {
            SetNow(GetTimeMs() + c.gap);
            Frame();
            Press(210, 210);
            Release(210, 210);
        }
        SetNow(GetTimeMs() + 400);
        Frame();
        EXPECT_EQ(TextCommands(),
                  c.casts ? std::vector<std::string>{"86:1"} : std::vector<std::string>{});
        EXPECT_EQ(LastSpellCast, c.casts ? 0 : -1);
        LastSpellCast = -1;
    }
}

TEST_F(SpellBookTest, AmountsOutsideTheTableAreNoSpell) {
    CSpellBookGump* book = OpenBook({64, -1, 5});  // amounts 65, 0 and 6
    EXPECT_EQ(book->pageCount, 11) << "every object has its page";
    std::vector<int> spells;
    for (int k = 0; k < 3; ++k) spells.push_back(book->GetSpellAt(k));
    EXPECT_EQ(std::count(spells.begin(), spells.end(), -1), 2);
    EXPECT_EQ(book->GetSpellAt(3), -1);
    for (int spread : {9, 11}) {
        book->currentSpread = static_cast<M_WORD>(spread);
        book->RedrawFrame();
    }
    for (int k = 0; k < 3; ++k) book->CastSpell(book->GetSpellAt(k));
    EXPECT_EQ(TextCommands().size(), 1u) << "only spell 5 is cast";
    EXPECT_EQ(GetSpellRow(64), nullptr);
    EXPECT_STREQ(GetCircleName(9), "Bad Circle");
    EXPECT_STREQ(GetReagentName('9'), "Bad reagent");
    EXPECT_STREQ(GetSpellTableName(63), "Water Elemental (Kal Vas Xen Aqua)");
}

// The server hands spells in (0x25) and takes them away (0x1D) while the
// book is open; the contents stay sorted, so the positions after the spell
// shift.  The book follows its contents at the next frame, keeping the left
// page's spell in view, and a click acts on the spell the frame shows: also
// when it comes between the message and that frame, and only while the
// spell is in the book (the same spell sent again under its serial into
// another box is not the book's).
TEST_F(SpellBookTest, AnOpenBookFollowsItsSpellsAndActsOnTheSpellItShows) {
    constexpr M_DWORD kArriving = kTestSpellbook + 50;
    enum Point { kLeftIcon, kRightIcon, kFirstLeftEntry, kNextCorner };
    struct Case {
        const char* name;
        int spread;           // on view before the message
        int arriving;         // spell handed in, -1 none
        int leaving;          // spell taken away, -1 none
        bool drawn;           // a frame between the message and the click
        Point at;             // double-clicked there (the corner: clicked once)
        std::string cast;     // the text sent, empty for none
        int spreadAfter;      // on view after the click
        bool resent = false;  // the spell taken away comes back into another box
    } const cases[] = {
        {"a spell before the pages: the right page now shows the left one's", 11, 1, -1, true,
         kRightIcon, "6", -1},
        {"a spell before the pages goes: the spread turns with the left page", 11, -1, 0, true,
         kRightIcon, "6", -1},
        {"before the frame a click casts the index row as drawn", 3, 16, -1, false, kFirstLeftEntry,
         "18", 3},
        {"before the frame a spell shown but gone casts nothing", 11, -1, 17, false, kRightIcon, "",
         11},
        {"the next page turns from the spread on view", 11, -1, 0, false, kNextCorner, "", 11},
        {"before the frame a spell shown but gone into another box casts nothing", 11, -1, 17,
         false, kRightIcon, "", 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSpellBookGump* book = OpenBook({0, 3, 5, 17, 29, 40});
        book->currentSpread = static_cast<M_WORD>(c.spread);
        book->RedrawFrame();
        auto* container = static_cast<CContainerObj*>(CObjectManager::FindObject(kTestSpellbook));
        if (c.arriving >= 0)
            Dispatch(Msg(0x25)
                         .u32(kArriving)
                         .u16(written::kSpell)
                         .u8(0)
                         .u16(static_cast<unsigned>(c.arriving + 1))
                         .u16(10)
                         .u16(10)
                         .u32(kTestSpellbook)
                         .u16(0));
        if (c.leaving >= 0) {
            M_DWORD serial = 0;
            for (CObj* o = container->firstChild; o; o = o->worldNext)
                if (o->amount == c.leaving + 1) serial = static_cast<CDynamicObj*>(o)->GetSerial();
            Dispatch(Msg(0x1D).u32(serial));
            constexpr M_DWORD kOtherBox = kTestSpellbook + 90;
            if (c.resent && !CObjectManager::FindObject(kOtherBox))
                Container(kOtherBox, written::kSpellbook);
            if (c.resent)
                Dispatch(Msg(0x25)
                             .u32(serial)
                             .u16(written::kSpell)
                             .u8(0)
                             .u16(static_cast<unsigned>(c.leaving + 1))
                             .u16(10)
                             .u16(10)
                             .u32(kOtherBox)
                             .u16(0));
        }
        if (c.drawn) {
            book->DrawContents(RECT{0, 0, 640, 480});
            // What it shows is the book as it now holds its spells.
            const tw::test::Image16 shown = FrameOf(book, 0);
            book->RedrawFrame();
            EXPECT_EQ(FrameOf(book, 0).pixels, shown.pixels) << "the pages follow the spells";
        }
        const int gx[] = {70, 233, 70, 325};
        const int gy[] = {50, 50, 50, 12};
        int sx = 0, sy = 0;
        OnScreen(book, gx[c.at], gy[c.at], &sx, &sy);
        if (c.at == kNextCorner)
            Click(book, gx[c.at], gy[c.at]);
        else
            DoubleClick(sx, sy);
        const std::vector<std::string> sent = TextCommands();
        const std::vector<std::string> expected =
            c.cast.empty()
                ? std::vector<std::string>{}
                : std::vector<std::string>{"39:" + c.cast + " " + std::to_string(kTestSpellbook)};
        EXPECT_EQ(sent, expected);
        if (c.spreadAfter >= 0) {
            EXPECT_EQ(book->currentSpread, c.spreadAfter);
        }
        delete book;
        for (CObj* o = container->firstChild; o; o = container->firstChild) o->Release();
        container->Release();
        LastSpellCast = -1;
    }
}

// Turned to a spell by its index entry, the book stays with that spell as
// spells come in one frame after another, on whichever page it falls.
TEST_F(SpellBookTest, TheBookStaysWithTheSpellTurnedToAsSpellsComeIn) {
    CSpellBookGump* book = OpenBook({0, 3, 5, 17, 29, 40});
    Click(book, 130 + 5, 180);  // the tab of circle 3
    ASSERT_EQ(book->currentSpread, 3);
    Click(book, 70, 50);  // its first entry: spell 17
    ASSERT_EQ(book->currentSpread, 11);
    struct Step {
        int arriving;
        int spread;
    } const steps[] = {{1, 13}, {2, 13}};  // 17 | 29, then 5 | 17
    M_DWORD serial = kTestSpellbook + 50;
    for (const Step& step : steps) {
        Dispatch(Msg(0x25)
                     .u32(serial++)
                     .u16(written::kSpell)
                     .u8(0)
                     .u16(static_cast<unsigned>(step.arriving + 1))
                     .u16(10)
                     .u16(10)
                     .u32(kTestSpellbook)
                     .u16(0));
        book->DrawContents(RECT{0, 0, 640, 480});
        EXPECT_EQ(book->currentSpread, step.spread) << "spell " << step.arriving << " came";
    }
    int sx = 0, sy = 0;
    OnScreen(book, 233, 50, &sx, &sy);
    DoubleClick(sx, sy);
    EXPECT_EQ(TextCommands(),
              (std::vector<std::string>{"39:18 " + std::to_string(kTestSpellbook)}));
}

// A drag out of a spell's page pulls the icon of the spell drawn there, also
// when the contents moved since.
TEST_F(SpellBookTest, ADragPullsTheIconOfTheSpellShown) {
    CSpellBookGump* book = OpenBook({0, 3, 5, 17, 29});
    book->currentSpread = 11;  // 5 | 17
    book->RedrawFrame();
    auto* container = static_cast<CContainerObj*>(CObjectManager::FindObject(kTestSpellbook));
    M_DWORD first = static_cast<CDynamicObj*>(container->firstChild)->GetSerial();
    Dispatch(Msg(0x1D).u32(first));
    int sx = 0, sy = 0;
    OnScreen(book, 233, 50, &sx, &sy);
    MoveMouse(sx, sy);
    Press(sx, sy);
    MoveMouse(sx + 10, sy);
    Frame();
    Release(sx + 10, sy);
    EXPECT_NE(CSpellIconGump::Find(17), nullptr);
    EXPECT_EQ(CSpellIconGump::Find(29), nullptr);
}

TEST_F(SpellBookTest, TheSpellSpreadLooksAsDrawn) {
    CSpellBookGump* book = OpenBook({17, 23});
    LastSpellCast = 17;
    book->currentSpread = 9;
    book->RedrawFrame();
    EXPECT_TRUE(MatchesGolden(FrameOf(book, 0), "shared/base/dialogs/golden/spellbook_spells.png"));
    book->currentSpread = 3;
    book->RedrawFrame();
    EXPECT_TRUE(MatchesGolden(FrameOf(book, 0), "shared/base/dialogs/golden/spellbook_index.png"));
}

}  // namespace
