// The input field's life, mouse and keys: construction, the click that
// takes the keyboard and places the caret, the double click, and editing.
#include "gumps/InputControlGump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Clock.h"
#include "gumps/ClickTiming.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"

// The single field that waits for a mobile pick; MobileTargetPicked clears it, and so does that
// field's destructor.
CInputControlGump* CInputControlGump::pendingTargetField = nullptr;

namespace {

// ASCII ranges only, so what Accepts lets through does not depend on the locale.
bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
bool isLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// How far back a caret that left the shown part to the left scrolls.
constexpr int kScrollBack = 8;

}  // namespace

// The owner and tiled-width arguments are ignored, and the gump starts without a parent;
// clearBackground makes Paint leave the background clear.
CInputControlGump::CInputControlGump(int xIn, int yIn, CGump*, int widthIn, int heightIn,
                                     int modeIn, int maxIn, int fontIn, int hueIn, BOOL editableIn,
                                     BOOL centredIn, int)
    : CGump(xIn, yIn, nullptr, nullptr, 1, widthIn, heightIn),
      editable(editableIn),
      centred(centredIn),
      clearBackground(TRUE),
      mode(static_cast<M_BYTE>(modeIn)),
      font(static_cast<M_WORD>(fontIn)),
      hue(static_cast<M_WORD>(hueIn)) {
    Init(modeIn, maxIn);
}

CInputControlGump::CInputControlGump(int xIn, int yIn, int widthIn, int heightIn, CGump*, int artIn,
                                     int alternativeArtIn, int modeIn, int maxIn, int fontIn,
                                     int hueIn, BOOL editableIn, BOOL centredIn, int)
    : CGump(xIn, yIn, nullptr, nullptr, 1, widthIn, heightIn),
      editable(editableIn),
      centred(centredIn),
      mode(static_cast<M_BYTE>(modeIn)),
      art(artIn),
      alternativeArt(alternativeArtIn),
      font(static_cast<M_WORD>(fontIn)),
      hue(static_cast<M_WORD>(hueIn)) {
    Init(modeIn, maxIn);
}

// The width is the tiled width when that is non-zero, otherwise the art's width; the height is the
// art's height plus one.
CInputControlGump::CInputControlGump(SizedFromArt, int xIn, int yIn, CGump*, int artIn,
                                     int alternativeArtIn, int modeIn, int maxIn, int fontIn,
                                     int hueIn, BOOL editableIn, BOOL centredIn, int tiledWidth)
    : CGump(xIn, yIn, nullptr, nullptr, 1, tiledWidth ? tiledWidth : GumpArtWidth(artIn),
            GumpArtHeight(artIn) + 1),
      editable(editableIn),
      centred(centredIn),
      tiledBar(tiledWidth != 0),
      mode(static_cast<M_BYTE>(modeIn)),
      art(artIn),
      alternativeArt(alternativeArtIn),
      font(static_cast<M_WORD>(fontIn)),
      hue(static_cast<M_WORD>(hueIn)) {
    Init(modeIn, maxIn);
}

// Every constructor runs this last, after the members are set, because RedrawText reads them.
void CInputControlGump::Init(int modeIn, int maxIn) {
    name = "InputControl gump";
    // The text buffer holds MAX_TEXT characters; a larger maximum would let
    // typing run past it.
    max = modeIn == NUMBER ? std::max(0, maxIn) : std::clamp(maxIn, 0, static_cast<int>(MAX_TEXT));
    // A number field shows at least "0", so its caret starts after that one digit.
    caret = modeIn == NUMBER ? 1 : 0;
    NewFrameBlock(0, width, height);
    // Inside a constructor this call reaches CInputControlGump::RedrawText even when the field is
    // a CInputLineGump.
    RedrawText();
}

CInputControlGump::~CInputControlGump() {
    // Clears the pending pick so that MobileTargetPicked never writes into a destroyed field.
    if (pendingTargetField == this) pendingTargetField = nullptr;
    // Every FieldLink that still points at this field becomes null.
    FieldLink::FieldClosing(this);
    // The base destructor forgets the gump everywhere, the active gump
    // included, and frees the bitmap.
}

BOOL CInputControlGump::HitTest(int px, int py) {
    // The point is in the field's own coordinates and is tested against the bitmap's size.
    return px >= 0 && py >= 0 && px < FrameWidth(0) && py < FrameHeight(0);
}

void CInputControlGump::SetText(const char* newText) {
    // The maximum bounds what the player types; what the owner writes (a
    // style's name, a title, a line read from a file) is kept whole, or the
    // field would show, and its owner read back, a text it never wrote.
    snprintf(text, sizeof text, "%s", newText ? newText : "");
    // The caret returns to the same starting places as in Init; value is left untouched.
    caret = mode == NUMBER ? 1 : 0;
    scroll = 0;
}

int CInputControlGump::TextLength() const {
    // strnlen stops at MAX_TEXT, so the length never exceeds what Type and Erase assume.
    return static_cast<int>(strnlen(text, MAX_TEXT));
}

// The buffer must hold TEXT_SIZE bytes; the result is either that buffer or text itself.
const char* CInputControlGump::Shown(char* buffer) const {
    if (mode == NUMBER) {
        snprintf(buffer, TEXT_SIZE, "%d", value);
        return buffer;
    }
    if (masked) {
        const int n = TextLength();
        // n is at most MAX_TEXT, so the terminator at buffer[n] stays inside TEXT_SIZE.
        std::fill_n(buffer, n, '*');
        buffer[n] = 0;
        return buffer;
    }
    return text;
}

int CInputControlGump::ShownLength() const {
    char buffer[TEXT_SIZE];
    return static_cast<int>(strlen(Shown(buffer)));
}

// ---- Links kept by the lists ---------------------------------------------------

FieldLink* FieldLink::firstLink_ = nullptr;

// A new link is pushed at the head of the list of live links.
FieldLink::FieldLink() : nextLink_(firstLink_) {
    if (firstLink_) firstLink_->prevLink_ = this;
    firstLink_ = this;
}

// Unlinking needs no search, and when the link is the head, the head moves to the next link.
FieldLink::~FieldLink() {
    if (prevLink_)
        prevLink_->nextLink_ = nextLink_;
    else
        firstLink_ = nextLink_;
    if (nextLink_) nextLink_->prevLink_ = prevLink_;
}

// Several links may hold the same field; the walk clears all of them.
void FieldLink::FieldClosing(const CInputControlGump* field) {
    for (FieldLink* link = firstLink_; link; link = link->nextLink_)
        if (link->field_ == field) link->field_ = nullptr;
}

// ---- Mouse ------------------------------------------------------------------

void CInputControlGump::HandleLButtonDown(int px, int py) {
    // The handle is checked after each call into the owner, because the owner may close the field
    // there.
    GumpHandle self(this);
    if (parent) {
        BringToFront(parent, 0);
        parent->HandleChildEvent(this);
        if (!self) return;
    }
    // Only editable, non-read-only fields take the keyboard, and the previous active gump is
    // deactivated first.
    if (editable && !readOnly) {
        CGumpManager::DeactivateGump();
        CGumpManager::SetActiveGump(this);
        char buffer[TEXT_SIZE];
        const char* shown = Shown(buffer);
        const int length = static_cast<int>(strlen(shown));
        // The caret is placed under the pointer counting from the scroll position, with the x
        // moved one pixel left; a number field always gets its caret at the end.
        scroll = std::clamp(scroll, 0, length);
        if (mode == NUMBER)
            caret = length;
        else if (wrap)
            caret =
                scroll + FontManager::FitStringToRect(font, shown + scroll, width - 6, px - 1, py);
        else
            caret = scroll + FontManager::CountCharsInWidth(font, shown + scroll, px - 1);
        RedrawText();
    } else if (mode == LIST && !readOnly && parent) {
        parent->OpenListBox(this);
        if (!self) return;
    }
    pressed = TRUE;
    pressX = px;
    pressY = py;
    // clickState is 1 after a first press and 2 after a second press inside the double-click time;
    // Tick sets it back to 0 once that time lapses.
    if (clickState != 1) {
        clickState = 1;
        firstClickTime = GetTimeMs();
    } else {
        clickState = 2;
    }
}

void CInputControlGump::HandleLButtonUp(int, int) {
    pressed = FALSE;
    MouseManager::SetCapture(nullptr);
    // The double-click time ran out while the button was held, so this release does nothing more.
    if (longPress) {
        longPress = 0;
        clickState = 0;
        return;
    }
    // A release after a second press is a double click.
    if (clickState == 2) {
        clickState = 0;
        SelectMobileTarget();
    }
}

void CInputControlGump::HandleRButtonUp(int px, int py) {
    MouseManager::SetCapture(nullptr);
    // The right-button release is passed to the owner with the field's coordinates unchanged.
    if (parent) parent->HandleRButtonUp(px, py);
}

void CInputControlGump::HandleMouseMove(int, int) {
    // Only the first move after the pointer enters changes state, and the field redraws only when
    // hover changes its look.
    if (hovered) return;
    hovered = TRUE;
    if (RedrawsOnHover()) RedrawText();
}

void CInputControlGump::HandleMouseMoveAway() {
    if (!hovered) return;
    hovered = FALSE;
    if (RedrawsOnHover()) RedrawText();
}

void CInputControlGump::Tick() {
    // When the double-click time has passed, the click is forgotten; if the button is still down,
    // the release is marked to be ignored.
    if (clickState == 1 && !WithinDoubleClick(firstClickTime)) {
        clickState = 0;
        if (pressed) longPress = 1;
    }
}

void CInputControlGump::Deactivate() {
    // The art of a field being edited gives way to its resting art.
    if (artId == kEditingArt) artId = kRestingArt;
    RedrawText();
}

// ---- Keys ---------------------------------------------------------------------

void CInputControlGump::KeepCaretVisible() {
    // A fit-width field never outgrows its line, and a wrapping field keeps
    // its whole text inside its rows: scrolling them would only hide the
    // start of the text.
    if (fitWidth || wrap) return;
    // Only the scroll moves forward here; going back is done by kScrollBack in Erase and in
    // KEY_LEFT.
    char buffer[TEXT_SIZE];
    const char* shown = Shown(buffer);
    const int length = static_cast<int>(strlen(shown));
    scroll = std::clamp(scroll, 0, length);
    // Counts the characters from the scroll position that fit in the width less 12.
    const int fits = FontManager::CountCharsInWidth(font, shown + scroll, width - 12);
    // The caret is already inside the shown part.
    if (scroll + fits > caret) return;
    // excess is the width of the characters between the end of the shown part and the caret.
    // Leading characters are dropped until their widths cover it: with an excess of 14 and leading
    // widths 6, 6 and 6, the scroll moves by 3.
    int excess = FontManager::GetStringWidth(font, caret - (scroll + fits), shown + scroll + fits);
    // The loop stops one before the end, so at least one character stays shown.
    while (excess > 0 && scroll < length - 1) {
        excess -= FontManager::GetCharWidth(font, static_cast<unsigned char>(shown[scroll]));
        ++scroll;
    }
}

BOOL CInputControlGump::Erase(BOOL forward) {
    // A number loses its last digit (490 becomes 49), whichever direction is asked; its caret
    // never goes below 1, and a value of 0 is left as it is.
    if (mode == NUMBER) {
        if (value == 0) return FALSE;
        value /= 10;
        if (caret > 1) --caret;
    } else {
        const int length = TextLength();
        if (length == 0) return FALSE;
        caret = std::clamp(caret, 0, length);
        // Delete steps the caret over the character and then removes it as Backspace would: "abc"
        // with the caret at 1 becomes "ac", and the caret stays at 1.
        if (forward) {
            if (caret >= length) return FALSE;
            ++caret;
        }
        if (caret > 0) {
            // Moves the tail, terminator included, one byte left.
            memmove(text + caret - 1, text + caret, static_cast<size_t>(length - caret + 1));
            --caret;
        }
    }
    // A caret left of the scroll position scrolls back by kScrollBack characters, never below 0.
    if (caret < scroll) scroll = std::max(0, scroll - kScrollBack);
    return TRUE;
}

BOOL CInputControlGump::Accepts(int code) const {
    // Only codes 32 to 255 that the font can draw get through, so control keys and the navigation
    // codes are refused.
    if (code < 32 || code > 255 || !FontManager::HasGlyph(font, code)) return FALSE;
    if (alphanumericOnly && !isDigit(code) && !isLetter(code)) return FALSE;
    // Name characters are letters, digits, space, apostrophe, hyphen and period.
    if (nameCharsOnly && !isDigit(code) && !isLetter(code) && code != ' ' && code != '\'' &&
        code != '-' && code != '.')
        return FALSE;
    return TRUE;
}

BOOL CInputControlGump::Type(int code) {
    if (mode == NUMBER) {
        if (!isDigit(code)) return FALSE;
        // The sum is computed in long long so that value * 10 cannot overflow before it is
        // compared with max; with max 500, 49 then '9' gives 499, while 50 then '1' gives 501 and
        // is refused.
        const long long next = static_cast<long long>(value) * 10 + (code - '0');
        if (next > max) return FALSE;
        value = static_cast<int>(next);
        ++caret;
        return TRUE;
    }
    if (!Accepts(code)) return FALSE;
    const int length = TextLength();
    // Init keeps max at or below MAX_TEXT, so the buffer still has room for the new character and
    // the terminator.
    if (length >= max) return FALSE;
    // The old caret and scroll are kept so that a refusal below can restore them.
    const int oldCaret = std::clamp(caret, 0, length), oldScroll = scroll;
    // Opens a gap at the caret by moving the tail, terminator included, one byte right.
    memmove(text + oldCaret + 1, text + oldCaret, static_cast<size_t>(length - oldCaret + 1));
    text[oldCaret] = static_cast<char>(code);
    caret = oldCaret + 1;
    KeepCaretVisible();

    // The text with the caret mark must still fit the field; otherwise the
    // character goes again and everything is as before.
    if (!Fits(text)) {
        // Closes the gap again, putting the text back as it was.
        memmove(text + oldCaret, text + oldCaret + 1, static_cast<size_t>(length - oldCaret + 1));
        caret = oldCaret;
        scroll = oldScroll;
        return FALSE;
    }
    return TRUE;
}

BOOL CInputControlGump::Fits(const char* candidate) const {
    // The text with the caret mark must fit the field: a wrapping field by
    // height, a fit-width field by width.
    if (!wrap && !fitWidth) return TRUE;
    // The two extra bytes hold the caret mark and the terminator after a full-length candidate.
    char withCaret[TEXT_SIZE + 2];
    snprintf(withCaret, sizeof withCaret, "%s_", candidate);
    int w = 0, h = 0, b = 0;
    if (wrap) {
        // A wrapping field lays the text out at its width less 6, and the height must stay
        // strictly below the field's.
        FontManager::CalcInfoWrap(font, withCaret, width - 6, &w, &h, &b, 0);
        return h < height;
    }
    FontManager::GetStringSize(font, withCaret, &w, &h, &b);
    // A fit-width field needs the text to be strictly narrower than its width less 6.
    return w < width - 6;
}

BOOL CInputControlGump::TakesNoMore() const {
    // The smallest next value is value * 10, so a number is full once that passes max; with max 99
    // and value 10, 100 > 99.
    if (mode == NUMBER) return static_cast<long long>(value) * 10 > max;
    const int length = TextLength();
    if (length >= std::min(max, static_cast<int>(MAX_TEXT))) return TRUE;
    if (!wrap && !fitWidth) return FALSE;
    // Full by its size once the widest letter it takes would not fit at the
    // caret: every letter it refuses then finds the caret red already.
    int widest = 0, widestWidth = -1;
    // Looks for the widest character the field accepts; with equal widths, the first code is kept.
    for (int code = 32; code <= 255; ++code) {
        if (!Accepts(code)) continue;
        const int w = FontManager::GetCharWidth(font, code);
        if (w > widestWidth) {
            widest = code;
            widestWidth = w;
        }
    }
    // When the field accepts no character at all, it is never full by size.
    if (widestWidth < 0) return FALSE;
    const int at = std::clamp(caret, 0, length);
    // Has room for the text, the one inserted character and the terminator.
    char candidate[TEXT_SIZE + 1];
    memcpy(candidate, text, static_cast<size_t>(at));
    candidate[at] = static_cast<char>(widest);
    // Copies the tail after the caret, terminator included.
    memcpy(candidate + at + 1, text + at, static_cast<size_t>(length - at + 1));
    return !Fits(candidate);
}

int CInputControlGump::HandleKey(int code) {
    // A read-only field swallows every key without changing anything.
    if (readOnly) return 1;
    GumpHandle self(this);
    switch (code) {
        // Tab, Enter and Escape go to the owner and return without a redraw or HandleButton.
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
            return 1;
        case KEY_HOME:
            // Home, Left and Right move the caret only in text mode.
            if (mode == TEXT && caret > 0) {
                caret = scroll = 0;
                RedrawText();
            }
            return 1;
        case KEY_END: {
            // End uses the shown length, so in number mode the caret goes after the last digit.
            const int length = ShownLength();
            if (caret < length) caret = length;
            KeepCaretVisible();
            RedrawText();
            return 1;
        }
        case KEY_LEFT:
            if (mode == TEXT && caret > 0) {
                --caret;
                // A caret that moves left of the scroll position scrolls back by kScrollBack.
                if (caret < scroll) scroll = std::max(0, scroll - kScrollBack);
                RedrawText();
            }
            return 1;
        case KEY_RIGHT:
            if (mode == TEXT && caret < TextLength()) {
                ++caret;
                KeepCaretVisible();
                RedrawText();
            }
            return 1;
        case KEY_BACKSPACE:
        case KEY_DELETE:
            // When nothing was erased or typed, there is no redraw and no notice to the owner.
            if (!Erase(code == KEY_DELETE)) return 1;
            break;
        default:
            if (!Type(code)) return 1;
            break;
    }
    // Only edits reach this point: the field is repainted, then the owner is told through
    // HandleButton.
    RedrawText();
    if (parent) parent->HandleButton(this);
    return 1;
}
