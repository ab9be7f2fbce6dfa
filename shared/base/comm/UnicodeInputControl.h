// CUnicodeInputControlGump: the one-line (optionally wrapping) 16-bit text
// or number field, drawn in the current Unicode font.  It serves alone
// wherever a gump needs a Unicode field and as the row of the Unicode edit
// list (UnicodeEditList.h).
//
// As the 8-bit field (gumps/InputControlGump.h) it is a child linked by its
// creator with PutInGump(owner), tells its owner of clicks, keys and
// changes through the owner's virtual operations (HandleChildEvent,
// HandleButton, OnActivate, OnAccept, OnCancel, SelectEntry, OpenListBox),
// and keeps its picture in frame 0, which Redraw repaints.  The keyboard
// focus is the gump manager's active gump.  Main thread only.
#pragma once

#include "TWTypes.h"
#include "gumps/Gump.h"

class CUnicodeInputControlGump : public CGump {
public:
    enum Kind { TEXT = 0, NUMBER = 1, LIST = 2 };
    // The text buffer in units, terminator included.
    static constexpr int TEXT_UNITS = 186;
    static constexpr int MAX_TEXT = TEXT_UNITS - 1;
    static constexpr int kPlainHue = 902;
    static constexpr int KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_LINEFEED = 10, KEY_ENTER = 13,
                         KEY_ESCAPE = 27;
    static constexpr int KEY_END = 0xE023, KEY_HOME = 0xE024, KEY_LEFT = 0xE025, KEY_UP = 0xE026,
                         KEY_RIGHT = 0xE027, KEY_DOWN = 0xE028, KEY_DELETE = 0xE02E;

    // The sized field; with background set, art is drawn as a three-piece
    // bar (the art, art + 1 across, art + 2).  The creator sets the arts.
    CUnicodeInputControlGump(int x, int y, CGump* owner, int width, int height, int kind,
                             int maximum, M_WORD unused, int hue, BOOL editable, BOOL centred,
                             BOOL background);
    // The field as large as its art (one row taller), or width wide (then
    // drawn as a bar) when width is not 0; readOnlyArt is its background
    // while read-only.
    struct SizedFromArt {};
    CUnicodeInputControlGump(SizedFromArt, int x, int y, int unused, int art, int readOnlyArt,
                             int kind, int maximum, M_WORD unusedWord, int hue, BOOL editable,
                             BOOL centred, int width);
    ~CUnicodeInputControlGump() override = default;

    // Text and value.  SetText cuts to the maximum and puts the cursor and
    // the scroll at the start.
    void SetText(const M_WORD* newText);
    const M_WORD* Text() const { return text; }
    int TextLength() const;

    void Redraw();
    BOOL Focused() const { return g_focusGump == this; }

    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void Tick() override;
    int HandleKey(int code) override;
    void Deactivate() override;
    BOOL IsUnicodeInputControl() override { return TRUE; }

    M_BYTE kind;
    int maximum;
    M_WORD text[TEXT_UNITS] = {};
    M_DWORD value = 0;
    int cursor;
    int firstShown = 0;
    M_WORD hue;
    BOOL editable;
    BOOL readOnly = FALSE;
    BOOL masked = FALSE;
    BOOL lettersAndDigitsOnly = FALSE;
    BOOL fitWidth = FALSE;
    BOOL wrap = FALSE;
    BOOL centred;
    BOOL background;
    BOOL clear = FALSE;
    int art = 0, readOnlyArt = 0, pressedArt = 0, focusArt = 0, emptyArt = 0;
    int leftMargin = 3, topMargin = 2;
    BOOL pressed = FALSE;
    int clickState = 0;
    M_DWORD firstClickTime = 0;

private:
    void Init();
    // The characters drawn: the text, '*' per character when masked, the
    // value's digits for a number.
    void Shown(M_WORD* out) const;
    int ShownLength() const;
    void KeepCursorVisible();
    BOOL Erase(BOOL forward);
    BOOL Type(int code);
};
