// The spellbook: an open book whose first eight pages index the spells it
// holds by circle, followed by one page per spell; a double click casts, a
// drag pulls the spell's icon out (SpellIconGump.h).  The spells are the
// objects inside the spellbook container, each an object whose amount is
// its spell number + 1.  Also the spell table the macros read.
#pragma once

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

    void RedrawFrame() override;
    // Draws its pages again.
    BOOL RedrawContents() override {
        RedrawFrame();
        return TRUE;
    }
    void NextPage() override;
    void PrevPage() override;
    void HandleClick(int x, int y) override;
    void HandleDoubleClick(int x, int y) override;

    // The spell of the book's k-th object, -1 when there is none or its
    // amount names no spell.
    int GetSpellAt(int k);
    // The position of the index entry under a point, -1 when none.
    int GetIndexEntryAt(int x, int y);
    // Sends the cast, minimizes the book and marks the spell.
    void CastSpell(int spell);

    M_WORD spellCount = 0;
    M_WORD indexPageCount = kIndexPages;
    int grabbedSpell = -1;

private:
    int CountSpells();
    void DrawIndexPage(int circle, int left, const struct BlitTarget& frame);
    void DrawSpellPage(int spell, BOOL right, const struct BlitTarget& frame);
    // Which icon the point is on: 0 left, 1 right, -1 none.
    int IconAt(int x, int y);
};
