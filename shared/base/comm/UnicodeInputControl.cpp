// The Unicode field's life, mouse, keys and picture.
#include "comm/UnicodeInputControl.h"

#include <algorithm>
#include <cstdio>

#include "Clock.h"
#include "gumps/ClickTiming.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "resources/GumpArt.h"
#include "resources/ResourceSettings.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"

namespace {

// How far back a cursor that left the shown part to the left scrolls.
constexpr int kUnicodeFieldScrollBack = 8;
// The mark drawn at the cursor position, in the field's hue, after the shown text.
const M_WORD kUnicodeCaret[] = {'_', 0};

bool UFieldIsDigit(int c) {
    return c >= '0' && c <= '9';
}

bool UFieldIsLetterOrDigit(int c) {
    return UFieldIsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Colour 30 of hue entry hue - 1, in the screen's pixel format; white for a
// number that names no hue.
M_WORD UFieldFieldColour(int hue) {
    // Hue numbers are one-based here. Hue 0, a negative hue, or a hue whose table HueColours does
    // not return all fall back to white. The 565 conversion is applied to both outcomes.
    const M_WORD* colours = hue >= 1 ? HueColours(hue - 1) : nullptr;
    const M_WORD colour = colours ? colours[30] : 0x7FFF;
    return resource_settings::Display565() ? To565(colour) : colour;
}

// Zero counts as one digit, to match the "0" that Shown writes. For example, 305 becomes 30 with n
// 2, then 3 with n 3, and stops.
int UFieldDigitCount(M_DWORD value) {
    int n = 1;
    while (value >= 10) value /= 10, ++n;
    return n;
}

}  // namespace

// The owner argument is not stored: the gump is built unlinked with one frame, and its creator
// links it with PutInGump.
CUnicodeInputControlGump::CUnicodeInputControlGump(int xIn, int yIn, CGump*, int widthIn,
                                                   int heightIn, int kindIn, int maximumIn, M_WORD,
                                                   int hueIn, BOOL editableIn, BOOL centredIn,
                                                   BOOL backgroundIn)
    : CGump(xIn, yIn, nullptr, nullptr, 1, widthIn, heightIn),
      kind(static_cast<M_BYTE>(kindIn)),
      maximum(maximumIn),
      hue(static_cast<M_WORD>(hueIn)),
      editable(editableIn),
      centred(centredIn),
      background(backgroundIn) {
    name = "InputControl gump";
    Init();
}

// A width of 0 takes the art's width and leaves background off. A non-zero width turns background
// on, so the art is drawn as a stretched bar.
CUnicodeInputControlGump::CUnicodeInputControlGump(SizedFromArt, int xIn, int yIn, int, int artIn,
                                                   int readOnlyArtIn, int kindIn, int maximumIn,
                                                   M_WORD, int hueIn, BOOL editableIn,
                                                   BOOL centredIn, int widthIn)
    : CGump(xIn, yIn, nullptr, nullptr, 1, widthIn ? widthIn : GumpArtWidth(artIn),
            GumpArtHeight(artIn) + 1),
      kind(static_cast<M_BYTE>(kindIn)),
      maximum(maximumIn),
      hue(static_cast<M_WORD>(hueIn)),
      editable(editableIn),
      centred(centredIn),
      background(widthIn != 0),
      art(artIn),
      readOnlyArt(readOnlyArtIn) {
    name = "UnicodeInputControl gump";
    Init();
}

// For a NUMBER field, maximum is the largest value allowed, not a unit count, so it is left
// unclamped. Its cursor starts at 1, just after the single digit "0". The frame block must exist
// before Redraw, which does nothing without frame 0.
void CUnicodeInputControlGump::Init() {
    // The buffer holds MAX_TEXT units; a larger maximum would let typing
    // run past it.
    if (kind != NUMBER) maximum = std::clamp(maximum, 0, MAX_TEXT);
    cursor = kind == NUMBER ? 1 : 0;
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    Redraw();
}

// A NUMBER field's maximum is a value bound, so text copying is bounded by the buffer instead. A
// null newText leaves the text empty. The value is untouched, and nothing is redrawn.
void CUnicodeInputControlGump::SetText(const M_WORD* newText) {
    const int limit = kind == NUMBER ? MAX_TEXT : maximum;
    int n = 0;
    for (; newText && n < limit && newText[n]; ++n) text[n] = newText[n];
    text[n] = 0;
    cursor = kind == NUMBER ? 1 : 0;
    firstShown = 0;
}

// Stops at MAX_TEXT so the scan never runs past the buffer.
int CUnicodeInputControlGump::TextLength() const {
    int n = 0;
    while (n < MAX_TEXT && text[n]) ++n;
    return n;
}

// out must hold at least TEXT_UNITS units for text; a 32-bit value needs at most 10 digits plus
// the terminator. Callers pass TEXT_UNITS + 16.
void CUnicodeInputControlGump::Shown(M_WORD* out) const {
    if (kind == NUMBER) {
        char digits[16];
        snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(value));
        int i = 0;
        for (; digits[i]; ++i) out[i] = static_cast<M_WORD>(digits[i]);
        out[i] = 0;
        return;
    }
    const int n = TextLength();
    for (int i = 0; i < n; ++i) out[i] = masked ? '*' : text[i];
    out[n] = 0;
}

int CUnicodeInputControlGump::ShownLength() const {
    return kind == NUMBER ? UFieldDigitCount(value) : TextLength();
}

// Coordinates are local to the field.
BOOL CUnicodeInputControlGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

// ---- Picture ---------------------------------------------------------------

void CUnicodeInputControlGump::Redraw() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const BlitTarget whole(pixels, pitch, width, height);
    // The frame is cleared before the art, so transparent art shows no leftover picture.
    std::fill_n(pixels, static_cast<size_t>(pitch) * height, 0);
    if (!clear) {
        // Art is chosen by priority: pressed, then focused, then empty text, then read-only, and
        // otherwise the plain art. A choice whose art is 0 falls through to the next.
        int shownArt = art;
        if (pressed && pressedArt)
            shownArt = pressedArt;
        else if (Focused() && focusArt)
            shownArt = focusArt;
        else if (text[0] == 0 && emptyArt)
            shownArt = emptyArt;
        else if (readOnly && readOnlyArt)
            shownArt = readOnlyArt;
        if (shownArt > 0) {
            if (background)
                DrawTiledBar(shownArt, pixels - 2);
            else
                DrawGumpArt(CopySpanTransparent, shownArt, 0, 0, whole);
        }
    }

    const BlitTarget area =
        whole.Clipped(RECT{leftMargin, topMargin, width - leftMargin, height - topMargin});
    M_WORD shown[TEXT_UNITS + 16];
    Shown(shown);
    int length = 0;
    while (shown[length]) ++length;
    // Both positions are clamped because the text may have become shorter since they were set. The
    // cursor is never placed before the first shown character.
    const int from = std::clamp(firstShown, 0, length);
    const int at = std::clamp(cursor, from, length);
    const M_WORD colour = UFieldFieldColour(hue);
    int textX = leftMargin;
    // Centring measures the whole shown string, not the part from firstShown.
    if (centred) textX = std::max(leftMargin, (width - UnicodeGetStringWidth(shown)) / 2);
    // Masked and NUMBER fields always draw on one line, even with wrap set.
    if (wrap && kind != NUMBER && !masked)
        UnicodeDrawStringBuf(area, width - 2 * leftMargin, shown + from, textX, topMargin, colour,
                             FALSE);
    else
        UnicodeDrawString(area, shown + from, textX, topMargin, colour);
    if (!Focused() || readOnly) return;
    int cx = 0, cy = 0;
    // The caret offset covers only the characters from firstShown up to the cursor. A wrapping
    // field also gets the line's y.
    if (wrap && kind != NUMBER && !masked)
        UnicodeGetStringWrapEndXY(at - from, shown + from, width - 2 * leftMargin, &cx, &cy);
    else
        cx = UnicodeGetStringWidthN(at - from, shown + from);
    UnicodeDrawString(whole, kUnicodeCaret, textX + cx, topMargin + cy, colour);
}

// ---- Mouse -------------------------------------------------------------------

void CUnicodeInputControlGump::HandleLButtonDown(int px, int py) {
    // The parent's HandleChildEvent may delete this field, as the edit list can, so the handle is
    // checked before any member is touched again.
    GumpHandle self(this);
    if (parent) {
        BringToFront(parent, 0);
        parent->HandleChildEvent(this);
        if (!self) return;
    }
    if (editable && !readOnly) {
        // Focus moves here by deactivating the current active gump first.
        CGumpManager::DeactivateGump();
        CGumpManager::SetActiveGump(this);
        M_WORD shown[TEXT_UNITS + 16];
        Shown(shown);
        const int length = ShownLength();
        firstShown = std::clamp(firstShown, 0, length);
        // In a NUMBER field the cursor always sits after the last digit. A text field maps the
        // click, one pixel in, to the character under it.
        if (kind == NUMBER)
            cursor = length;
        else if (wrap && !masked)
            cursor = firstShown + UnicodeFitStringToRect(shown + firstShown, width - 6, px - 1, py);
        else
            cursor = firstShown + UnicodeCountCharsInWidth(shown + firstShown, px - 1);
        cursor = std::clamp(cursor, 0, length);
        Redraw();
    } else if (kind == LIST && readOnly && parent) {
        parent->OpenListBox(this);
        if (!self) return;
    }
    pressed = TRUE;
    // A second press within the double-click time of the first sets clickState 2. The release that
    // follows then calls the parent's SelectEntry.
    if (clickState == 1 && WithinDoubleClick(firstClickTime)) {
        clickState = 2;
    } else {
        clickState = 1;
        firstClickTime = GetTimeMs();
    }
}

void CUnicodeInputControlGump::HandleLButtonUp(int, int) {
    pressed = FALSE;
    MouseManager::SetCapture(nullptr);
    if (clickState == 2) {
        clickState = 0;
        if (parent) parent->SelectEntry(this);
    }
}

void CUnicodeInputControlGump::HandleRButtonUp(int px, int py) {
    MouseManager::SetCapture(nullptr);
    // The coordinates are converted into the parent's by adding this field's position.
    if (parent) parent->HandleRButtonUp(px + x, py + y);
}

void CUnicodeInputControlGump::Tick() {
    // Expires a lone click, so a late second press starts a new pair.
    if (clickState == 1 && !WithinDoubleClick(firstClickTime)) clickState = 0;
}

void CUnicodeInputControlGump::Deactivate() {
    Redraw();
}

// ---- Keys --------------------------------------------------------------------

void CUnicodeInputControlGump::KeepCursorVisible() {
    // The text is measured from firstShown in width - 12. If the cursor lies beyond what fits, the
    // leading characters are dropped one by one until their widths cover the overflow. For
    // example, with 10 characters fitting and the cursor at 12, enough characters are dropped to
    // cover the width of characters 10 and 11. At least one character always stays shown.
    M_WORD shown[TEXT_UNITS + 16];
    Shown(shown);
    const int length = ShownLength();
    firstShown = std::clamp(firstShown, 0, length);
    const int fits = UnicodeCountCharsInWidth(shown + firstShown, width - 12);
    if (firstShown + fits >= cursor) return;
    int excess = UnicodeGetStringWidthN(cursor - (firstShown + fits), shown + firstShown + fits);
    while (excess > 0 && firstShown < length - 1) {
        excess -= UnicodeGetCharWidth(shown[firstShown]);
        ++firstShown;
    }
}

BOOL CUnicodeInputControlGump::Erase(BOOL forward) {
    // For a NUMBER field, both keys drop the last digit, so 305 becomes 30. The cursor never goes
    // below 1.
    if (kind == NUMBER) {
        if (value == 0) return FALSE;
        value /= 10;
        if (cursor > 1) --cursor;
    } else {
        const int length = TextLength();
        cursor = std::clamp(cursor, 0, length);
        // Forward delete is a backspace from one place further right. The copy moves the
        // terminator too.
        if (forward) {
            if (cursor >= length) return FALSE;
            ++cursor;
        }
        if (cursor == 0) return FALSE;
        std::copy(text + cursor, text + length + 1, text + cursor - 1);
        --cursor;
    }
    // A cursor that moves left of the shown part scrolls back by up to kUnicodeFieldScrollBack
    // characters at once.
    if (cursor < firstShown) firstShown = std::max(0, firstShown - kUnicodeFieldScrollBack);
    return TRUE;
}

BOOL CUnicodeInputControlGump::Type(int code) {
    // Codes outside 16 bits, and characters the current font has no glyph for, are refused.
    if (code <= 0 || code > 0xFFFF || !UnicodeGetGlyphInfo(static_cast<M_WORD>(code))) return FALSE;
    if (kind == NUMBER) {
        if (!UFieldIsDigit(code)) return FALSE;
        // The value is computed in 64 bits so that multiplying by 10 cannot wrap before the
        // comparison. For example, with maximum 500 and value 50, typing 1 gives 501, which is
        // refused.
        const unsigned long long next = static_cast<unsigned long long>(value) * 10 + (code - '0');
        if (next > static_cast<unsigned long long>(std::max(maximum, 0))) return FALSE;
        value = static_cast<M_DWORD>(next);
        ++cursor;
        return TRUE;
    }
    if (lettersAndDigitsOnly && !UFieldIsLetterOrDigit(code)) return FALSE;
    const int length = TextLength();
    if (length >= maximum) return FALSE;
    const int at = std::clamp(cursor, 0, length), oldFirst = firstShown;
    // Shifts the tail and its terminator one unit right; the length check against maximum keeps
    // this inside the buffer.
    std::copy_backward(text + at, text + length + 1, text + length + 2);
    text[at] = static_cast<M_WORD>(code);
    cursor = at + 1;
    KeepCursorVisible();
    // The text with the cursor mark must still fit: a wrapping field by
    // height, a fit-to-width field by width; otherwise the character goes
    // again.
    bool fits = true;
    if (wrap || fitWidth) {
        // One unit larger than the text buffer, so the appended mark and its terminator fit at
        // length + 2.
        M_WORD withCaret[TEXT_UNITS + 1];
        std::copy(text, text + length + 2, withCaret);
        withCaret[length + 1] = '_';
        withCaret[length + 2] = 0;
        int w = 0, h = 0, b = 0;
        if (wrap) {
            UnicodeCalcInfo(withCaret, width - 6, &w, &h, &b);
            fits = h < height;
        } else {
            UnicodeCalcInfoLine(withCaret, &w, &h, &b);
            fits = w < width - 6;
        }
    }
    if (!fits) {
        // Undoes the insertion: the tail moves back over the new character, and the cursor and
        // scroll return to where they were.
        std::copy(text + at + 1, text + length + 2, text + at);
        cursor = at;
        firstShown = oldFirst;
        return FALSE;
    }
    return TRUE;
}

int CUnicodeInputControlGump::HandleKey(int code) {
    // A read-only field swallows every key.
    if (readOnly) return 1;
    switch (code) {
        case KEY_TAB:
            if (parent) parent->OnActivate();
            return 1;
        case KEY_ENTER:
        case KEY_LINEFEED:
            if (parent) parent->OnAccept();
            return 1;
        case KEY_ESCAPE:
            if (parent) parent->OnCancel();
            return 1;
        case KEY_UP:
        case KEY_DOWN:
            // Up and Down are consumed without effect.
            return 1;
        case KEY_HOME:
            // Home does nothing in a NUMBER field, whose cursor stays after its digits.
            if (kind == NUMBER || cursor <= 0) return 1;
            cursor = firstShown = 0;
            Redraw();
            return 1;
        case KEY_END:
            cursor = ShownLength();
            if (kind != NUMBER) KeepCursorVisible();
            Redraw();
            return 1;
        case KEY_LEFT:
            // Left and Right move the cursor only in TEXT fields.
            if (kind != TEXT || cursor <= 0) return 1;
            --cursor;
            if (cursor < firstShown) firstShown = std::max(0, firstShown - kUnicodeFieldScrollBack);
            Redraw();
            return 1;
        case KEY_RIGHT:
            if (kind != TEXT || cursor >= TextLength()) return 1;
            ++cursor;
            KeepCursorVisible();
            Redraw();
            return 1;
        case KEY_BACKSPACE:
        case KEY_DELETE:
            // When nothing is erased, there is no redraw and no notice to the owner.
            if (!Erase(code == KEY_DELETE)) return 1;
            break;
        default:
            if (!Type(code)) return 1;
            break;
    }
    // An edit: drawn, and the owner told last, since it may close the field.
    Redraw();
    if (parent) parent->HandleButton(this);
    return 1;
}
