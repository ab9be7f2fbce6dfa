// A spell's icon pulled out of the spellbook: a small free-standing window
// whose double click casts the spell.  It lives until it is right-clicked
// and does not need the spellbook to stay open.
#pragma once

#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"

class CSpellIconGump : public CGump {
public:
    static constexpr int kFirstIconArt = 2240;
    // Text-command sub-type of a cast from an icon.
    static constexpr int kCastCommand = 86;

    CSpellIconGump(int x, int y, int spell);

    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int, int) override {}
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    BOOL IsDisposable() override { return FALSE; }
    BOOL ShowsItemArt() override { return FALSE; }
    BOOL IsSpellIconGump() override { return TRUE; }
    // Its desktop record: its place and its spell.
    void SaveToDesktop(DesktopWriter& writer) override;

    // Sends the cast (a number outside the spell table casts nothing).
    void CastSpell();
    // The top-level icon of a spell (the last in list order), or null.
    static CSpellIconGump* Find(int spell);

    // The press that pulled the icon out of the spellbook leaves it held.
    ClickTiming click;
    // A press held past the double-click time: its release casts nothing.
    BOOL hold = FALSE;
    int spell = 0;
};
