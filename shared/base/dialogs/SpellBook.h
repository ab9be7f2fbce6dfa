// The spellbook: an open book whose first eight pages index the spells it
// holds by circle, followed by one page per spell; a double click casts, a
// drag pulls the spell's icon out (SpellIconGump.h).  The spells are the
// objects inside the spellbook container, each an object whose amount is
// its spell number + 1.  Also the spell table the macros read.
//
// The server adds and removes spells while the book is open, and the
// contents are kept sorted by spell, so a new spell shifts the position of
// every spell after it.  The book follows its contents before it is next
// drawn, keeping on view the spell the player turned to (an index entry's,
// or the left page's of a spread turned to), and every click acts on what
// the frame shows (each page's and index row's spell and object, noted as
// they are drawn), never on a position among the contents.
#pragma once

#include <vector>

#include "dialogs/BookGump.h"

constexpr int SPELL_TABLE_SIZE = 64;

struct SpellTableRow {
    const char* name;      // the name, then the words of power in parentheses
    const char* runes;     // rune letters
    const char* reagents;  // one code character per reagent
};
extern const SpellTableRow SpellTable[SPELL_TABLE_SIZE];

// A spell number names a spell only within 0-63.
inline bool IsSpellNumber(int spell) {
    return spell >= 0 && spell < SPELL_TABLE_SIZE;
}
// The table row of a spell, null for a number outside the table.
const SpellTableRow* GetSpellRow(int spell);
// Circle s / 8 + 1 of a spell (0 for no spell), its name ("Bad Circle"
// outside 1-8), and a reagent code's name ("Bad reagent" for an unknown code).
int GetSpellCircle(int spell);
const char* GetCircleName(int circle);
const char* GetReagentName(char code);

// The spell last cast from a spellbook or a spell icon (0-63), -1 for none.
extern int LastSpellCast;

// The table text of spell s (0-63): its name followed by its words of power
// in parentheses; null for a spell outside the table.
inline const char* GetSpellTableName(int spell) {
    const SpellTableRow* row = GetSpellRow(spell);
    return row ? row->name : nullptr;
}

class CSpellBookGump : public CBookGump {
public:
    static constexpr int kBookArt = 2220, kMinimizedArt = 2234;
    static constexpr int kPrevCornerArt = 2235, kNextCornerArt = 2236;
    static constexpr int kFirstTabArt = 2225, kFirstIconArt = 2240, kRuleArt = 2101;
    static constexpr int kIndexPages = 8;
    // Text-command sub-type of a cast from the book.
    static constexpr int kCastCommand = 39;

    CSpellBookGump(int x, int y, CDynamicObj* book);
    // The open and the minimized book's art exist (the book needs both).
    static BOOL ArtPresent();
    ~CSpellBookGump() override;

    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    int HandleKey(int) override { return 0; }
    BOOL IsSpellBookGump() override { return TRUE; }
    WindowKind CapKind() override { return WindowKind::SpellBook; }

    // Draws its pages as the contents stand; what it draws is what the
    // clicks act on until the next redraw.
    void RedrawFrame() override;
    // Follows the contents (a spell came or went since the last redraw)
    // and draws its pages again.
    BOOL RedrawContents() override {
        Refresh();
        return TRUE;
    }
    // The world model's news: a spell entered the book or left it.  The
    // pages follow before the book is next drawn or turned.
    void AddToGump(CObj* object) override;
    void ObjectLeft(const RECT& area) override;
    void DrawContents(const RECT& dirty) override;
    void NextPage() override;
    void PrevPage() override;
    void HandleClick(int x, int y) override;
    void HandleDoubleClick(int x, int y) override;

    // The spell of the book's k-th object, -1 when there is none or its
    // amount names no spell.
    int GetSpellAt(int k);
    // The position among the book's objects of the object whose index entry
    // is drawn under a point, -1 when none (or it has left the book).
    int GetIndexEntryAt(int x, int y);
    // Sends the cast, minimizes the book and marks the spell.
    void CastSpell(int spell);

    // A spell as the frame shows it: its object's serial and its number
    // (0 and -1: nothing shown).
    struct ShownSpell {
        M_DWORD serial = 0;
        int spell = -1;
    };
    // What is drawn under a gump point: a spell page's icon or an index
    // entry; nothing elsewhere.
    ShownSpell ShownAt(int x, int y);

    M_WORD spellCount = 0;
    M_WORD indexPageCount = kIndexPages;
    int grabbedSpell = -1;

private:
    int CountSpells();
    CObj* ObjectAt(int k);
    int PositionOf(M_DWORD serial);
    // The spell shown, while its object is still in the book holding it;
    // -1 otherwise.
    int StillHeld(const ShownSpell& shown);
    // A redraw that first turns to the spread of the spell kept on view
    // when the contents changed; FollowContents does it only then.
    void Refresh();
    void FollowContents();
    // The spread that shows the book's object at a position.
    static M_WORD SpreadOf(int position);
    // Turns to a spread (after following the contents), which then keeps
    // its left page's spell on view.
    void TurnTo(int spread);
    void DrawIndexPage(int circle, int left, const struct BlitTarget& frame);
    void DrawSpellPage(int spell, BOOL right, const struct BlitTarget& frame);
    // Which icon the point is on: 0 left, 1 right, -1 none.
    int IconAt(int x, int y);
    // The index entry under a point, or null.
    const ShownSpell* IndexEntryAt(int x, int y);

    // As drawn last: the spell spread's left and right page, the index
    // spread's left and right column by rows.
    ShownSpell shownPage_[2];
    std::vector<ShownSpell> shownRows_[2];
    // A spell came or went since the last redraw.
    BOOL contentsChanged_ = FALSE;
    // The spell object the spread stays with (0: none chosen yet).
    M_DWORD anchor_ = 0;
};
