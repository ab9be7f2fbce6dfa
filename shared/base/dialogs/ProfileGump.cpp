/*
 * Shows a character's profile as a scrollable, resizable window with a title and two texts. The
 * window can be minimized to a small piece of art, and it carries a thumb, a minimize button and,
 * when linked, a resize button. Redraw runs Layout, which paints frame 0 and adjusts scroll_ until
 * the caret and the scroll limit agree. On the player's own profile a click starts editing. Keys
 * then change the edited buffer in place, and the destructor or SendWhatWasWritten sends that text
 * when it differs from text2Received_. HandleCharacterProfile parses the server's message and
 * opens one window per serial.
 */
#include "dialogs/ProfileGump.h"

#include <algorithm>
#include <vector>

#include "TWReport.h"
#include "config/Config.h"
#include "dialogs/DialogLinks.h"
#include "gumps/ArtColumn.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/UnicodeFont.h"
#include "strings/UnicodeString.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

// Layout and the glyph check switch to this font only for their own work and then put back the
// previous one.
constexpr int kProfileGumpFont = 1;
constexpr int kProfileGumpTitleColour = 2144;
constexpr int kProfileGumpThumbArt = 31, kProfileGumpMinimizeArt = 2093,
              kProfileGumpResizeArt = 2094, kProfileGumpResizeHover = 2095;
constexpr int kProfileGumpDivider1 = 92, kProfileGumpDivider2 = 95;
// Typed characters arrive as their own codes; navigation keys use codes from 0xE000 up, so
// HandleKey matches them before taking a code as a character.
constexpr int kProfileGumpKeyBackspace = 8, kProfileGumpKeyTab = 9, kProfileGumpKeyEnter = 13,
              kProfileGumpKeyEscape = 27;
constexpr int kProfileGumpKeyEnd = 0xE023, kProfileGumpKeyHome = 0xE024,
              kProfileGumpKeyLeft = 0xE025, kProfileGumpKeyUp = 0xE026,
              kProfileGumpKeyRight = 0xE027, kProfileGumpKeyDown = 0xE028,
              kProfileGumpKeyDelete = 0xE02E;
// The caret is this one-unit string, drawn at the wrapped position of the caret index.
const M_WORD kProfileGumpCaretText[] = {'_', 0};

// Copies at most 1023 units and the terminator.
void ProfileGumpCopyText(M_WORD* to, const M_WORD* from) {
    int n = 0;
    // A null source copies nothing, so the target becomes an empty string.
    for (; from && from[n] && n < CProfileGump::kTextSize - 1; ++n) to[n] = from[n];
    to[n] = 0;
}

// Only the height of the wrapped block is returned, measured in the current font, so callers run
// inside Redraw's font switch.
int ProfileGumpTextHeight(const M_WORD* text, int wrap) {
    int w = 0, h = 0, baseline = 0;
    UnicodeCalcInfo(text, wrap, &w, &h, &baseline);
    return h;
}

// A divider across the window: left, middle pieces (middleDrop rows lower)
// while they fit, right.
void ProfileGumpDrawDivider(const BlitTarget& target, int art, int y, int middleDrop, int width) {
    // The right piece ends 45 pixels short of the window edge; for example, width 300 with a
    // 20-pixel right piece puts it at x 235.
    const int right = width - 45 - GumpArtWidth(art + 2);
    DrawGumpArt(CopySpanTransparent, art, 40, y, target);
    const int step = GumpArtWidth(art + 1);
    // A zero-width middle piece would never advance x, so the tiling is skipped.
    if (step > 0)
        for (int x = 40 + GumpArtWidth(art); x < right; x += step)
            DrawGumpArt(CopySpanTransparent, art + 1, x, y + middleDrop, target);
    // Drawn last so it covers the part of any middle piece that ran past `right`.
    DrawGumpArt(CopySpanTransparent, art + 2, right, y, target);
}

}  // namespace

CProfileGump* CProfileGump::Create(const M_WORD* title, const M_WORD* text1, const M_WORD* text2,
                                   BOOL editable, M_DWORD serial) {
    // Both the window art and the minimized art are checked before allocating, so a missing one
    // never leaves a half-built window.
    for (int art : {kArt, kMinimizedArt})
        if (GetGumpArtSize(art, nullptr, nullptr) <= 0) {
            TWReport::warning("CProfileGump::CProfileGump: gump art %d is missing; not opened.\n",
                              art);
            return nullptr;
        }
    return new CProfileGump(title, text1, text2, editable, serial);
}

CProfileGump::CProfileGump(const M_WORD* title, const M_WORD* text1, const M_WORD* text2,
                           BOOL editable, M_DWORD serial)
    : CGump(kX, kY, nullptr, nullptr, 2, 0, 0), editable_(editable), serial_(serial) {
    name = "profile gump";
    ProfileGumpCopyText(title_, title);
    ProfileGumpCopyText(text1_, text1);
    // The received copies hold what the server sent, so SendUpdate can tell whether the text
    // changed.
    ProfileGumpCopyText(text1Received_, text1);
    ProfileGumpCopyText(text2_, text2);
    ProfileGumpCopyText(text2Received_, text2);
    // The editable profile edits its second text. The other pointer is never typed into, because
    // editing starts only when editable_ is set.
    edited_ = editable_ ? text2_ : text1_;
    caret_ = UnicodeStrlen(edited_);
    width = GumpArtWidth(kArt);
    height = kHeight;
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    GetGumpArtSize(kMinimizedArt, &minimizedWidth, &minimizedHeight);
    // The minimized art is drawn into frame 1 once; frame 0 is repainted by each layout.
    if (M_WORD* small = NewFrameBlock(1, minimizedWidth, minimizedHeight))
        DrawGumpArt(CopySpanTransparent, kMinimizedArt, 0, 0,
                    BlitTarget(small, FramePitch(minimizedWidth), minimizedWidth, minimizedHeight));
    const int grip = GumpArtHeight(kProfileGumpResizeArt);
    thumb_ = new CThumbGump(256, 72, TRUE, height - grip - 56, this, kProfileGumpThumbArt);
    thumb_->PutInGump(this);
    (new CButtonGump(137, 0, this, CButtonGump::PUSH, CButtonGump::UP, &CGump::Minimize,
                     kProfileGumpMinimizeArt, kProfileGumpMinimizeArt, 0))
        ->PutInGump(this);
    // Without a linked resize callback the window gets no resize button.
    if (GumpCallback resize = dialog_links::ProfileResizeCallback()) {
        auto* button =
            new CButtonGump(137, height - grip - 3, this, CButtonGump::PUSH, CButtonGump::UP,
                            resize, kProfileGumpResizeArt, kProfileGumpResizeArt, 0);
        button->hoverArt = kProfileGumpResizeHover;
        button->PutInGump(this);
    }
    Redraw();
}

CProfileGump::~CProfileGump() {
    // Closing in any way, including a right-click delete, sends the edited text if it still
    // differs from what the server has.
    SendUpdate();
}

void CProfileGump::SendWhatWasWritten() {
    SendUpdate();
}

void CProfileGump::SendUpdate() {
    // Nothing is sent without a game socket, for a profile that is not editable, or when the text
    // matches the last one sent or received.
    if (!g_pGameSocket || !editable_ || UnicodeStrcmp(text2_, text2Received_) == 0) return;
    PDSTRUCT packet;
    PacketManager::BuildProfileUpdate(&packet, serial_, 1, text2_,
                                      static_cast<size_t>(UnicodeStrlen(text2_)));
    // The received copy is updated only after a successful write, so a failed send is tried again
    // on the next call.
    if (WriteToOpenGame(&packet, "CProfileGump::SendUpdate"))
        ProfileGumpCopyText(text2Received_, text2_);
}

void CProfileGump::Redraw() {
    // The font is switched for the measuring and drawing done by every pass, then restored.
    const int previous = UnicodeGetCurrentFont();
    UnicodeSetCurrentFont(kProfileGumpFont);
    // Each pass may only raise the scroll (to show the caret) or lower it
    // (to the new maximum); a few passes settle it.
    for (int pass = 0; pass < 8 && !Layout(); ++pass) {
    }
    UnicodeSetCurrentFont(previous);
}

BOOL CProfileGump::Layout() {
    M_WORD* pixels = FramePixels(0);
    // Without frame memory there is nothing to lay out, so TRUE ends Redraw's loop.
    if (!pixels) return TRUE;
    std::fill_n(pixels, static_cast<size_t>(pitch) * height, 0);
    DrawArtColumn(kArt, 2, frames[0].block, GumpArtHeight(kProfileGumpMinimizeArt),
                  GumpArtHeight(kProfileGumpResizeArt));
    const BlitTarget frame(pixels, pitch, width, height);
    const RECT box{90, 60, width - 70, height - 70};
    const BlitTarget texts = frame.Clipped(RECT{40, box.top, width, box.bottom});
    // The content's origin moves up by the scroll, so everything below it is drawn scroll_ pixels
    // higher.
    const int y0 = 30 - scroll_;
    UnicodeDrawStringBuf(frame.Clipped(box), width - 160, title_, 90, y0 + 26,
                         kProfileGumpTitleColour, FALSE);
    const int titleHeight = ProfileGumpTextHeight(title_, width - 160);
    const int y1 = y0 + titleHeight;
    // The divider stands where a title of one line puts it: the lines of a
    // longer title push the texts down, not the divider into the title.
    const int dividerY = y1 - std::max(0, titleHeight - UNICODE_LINE_HEIGHT);
    ProfileGumpDrawDivider(frame.Clipped(RECT{40, 0, width, height}), kProfileGumpDivider1,
                           dividerY, 0, width);
    const int wrap = width - 90;
    // Draws the caret at its wrapped position inside the text starting at top, and returns the
    // bottom of the caret's line.
    auto caretAt = [&](const M_WORD* text, int top, int colour) {
        int cx = 0, cy = 0;
        UnicodeGetStringWrapEndXY(caret_, text, wrap, &cx, &cy);
        UnicodeDrawString(texts, kProfileGumpCaretText, 40 + cx, top + cy, colour);
        return top + cy + UNICODE_LINE_HEIGHT;
    };
    UnicodeDrawStringBuf(texts, wrap, text2_, 40, y1 + 44, ProfileColor2, FALSE);
    int bottom = y1 + 44 + ProfileGumpTextHeight(text2_, wrap);
    if (editing_ && edited_ == text2_) {
        const int caretBottom = caretAt(text2_, y1 + 44, ProfileColor2);
        // For example, a caret line ending at 250 with the box ending at 230 raises scroll_ by 20.
        // The pass then stops, and Redraw repeats it with the new scroll.
        if (caretBottom > box.bottom) {
            scroll_ += caretBottom - box.bottom;
            return FALSE;
        }
    }
    // The second divider and text appear only when the first text is not empty.
    if (text1_[0]) {
        const int y2 = bottom;
        ProfileGumpDrawDivider(frame.Clipped(RECT{40, 0, width, height}), kProfileGumpDivider2, y2,
                               9, width);
        UnicodeDrawStringBuf(texts, wrap, text1_, 40, y2 + 26, ProfileColor1, FALSE);
        bottom = y2 + 26 + ProfileGumpTextHeight(text1_, wrap);
        if (editing_ && edited_ == text1_) {
            const int caretBottom = caretAt(text1_, y2 + 26, ProfileColor2);
            if (caretBottom > box.bottom) {
                scroll_ += caretBottom - box.bottom;
                return FALSE;
            }
        }
    }
    // Adding back scroll_ and the 30-pixel start gives the content height independent of the
    // current scroll.
    const int content = bottom + scroll_ - 30;
    // For example, content 400 in a 300-high window gives a limit of 210.
    maxScroll_ = std::max(0, content + 110 - height);
    // A scroll past the limit, after the text shrank or the window grew, is pulled back and the
    // layout run again.
    if (scroll_ > maxScroll_) {
        scroll_ = maxScroll_;
        return FALSE;
    }
    return TRUE;
}

void CProfileGump::DrawContents(const RECT& dirty) {
    currentFrame = minimized ? 1 : 0;
    if (!minimized) {
        CGump::DrawContents(dirty);
        return;
    }
    // While minimized, the visible children are hidden for the draw so only the small art shows.
    // Exactly those children are made visible again afterwards.
    std::vector<CGump*> hidden;
    for (CGump* c = firstChild; c; c = c->next)
        if (c->visible) {
            c->visible = FALSE;
            hidden.push_back(c);
        }
    CGump::DrawContents(dirty);
    for (CGump* c : hidden) c->visible = TRUE;
}

BOOL CProfileGump::HitTest(int px, int py) {
    // The whole drawn rectangle counts, so clicks on transparent pixels still land on the window.
    return px >= 0 && py >= 0 && px < DrawWidth() && py < DrawHeight();
}

void CProfileGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    click_.Press(px, py);
}

void CProfileGump::HandleLButtonUp(int, int) {
    click_.held = FALSE;
    click_.dragging = FALSE;
    // State 2 only resets the state and restores a minimized window. Any other release on an
    // editable, restored window that is not yet editing starts editing.
    if (click_.state == 2) {
        click_.state = 0;
        if (minimized) Restore(this);
    } else if (!minimized && editable_ && !editing_) {
        // The current active gump is deactivated before this one takes its place.
        CGumpManager::DeactivateGump();
        CGumpManager::SetActiveGump(this);
        editing_ = TRUE;
        Redraw();
    }
    MouseManager::SetCapture(nullptr);
}

void CProfileGump::HandleRButtonUp(int, int) {
    // Capture is released before the delete, because the object is gone afterwards; the destructor
    // sends any change.
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CProfileGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    DragMove(px, py, click_.pressX, click_.pressY);
}

void CProfileGump::Tick() {
    click_.Expired();
}

void CProfileGump::HandleScroll(int position, int range, CGump*) {
    // A position is scaled from the thumb's range to 0..maxScroll_. For example, 50 of 100 with a
    // limit of 210 gives 105. The 64-bit product cannot overflow, and an empty range is ignored.
    if (range <= 0) return;
    const int offset = static_cast<int>(static_cast<long long>(position) * maxScroll_ / range);
    // An unchanged offset skips the relayout.
    if (offset == scroll_) return;
    scroll_ = offset;
    Redraw();
}

void CProfileGump::Resize(int newWidth, int newHeight, int) {
    const int dx = newWidth - width, dy = newHeight - height;
    for (CGump* c = firstChild; c; c = c->next) {
        // The thumb moves with the right edge, its horizontal limits with it, and its lower limit
        // grows with the height.
        if (c == thumb_) {
            thumb_->x += dx;
            thumb_->minX += dx;
            thumb_->maxX += dx;
            thumb_->maxY += dy;
            continue;
        }
        // Other children in the right half follow the right edge, and those in the lower half
        // follow the bottom edge.
        if (c->x > width / 2) c->x += dx;
        if (c->y > height / 2) c->y += dy;
    }
    width = newWidth;
    height = newHeight;
    pitch = FramePitch(width);
    // Frame 0 is reallocated at the new size before the layout repaints it.
    NewFrameBlock(0, width, height);
    Redraw();
}

void CProfileGump::Deactivate() {
    // Leaving editing redraws so the caret disappears.
    if (!editing_) return;
    editing_ = FALSE;
    Redraw();
}

int CProfileGump::HandleKey(int code) {
    // Returning 0 leaves the key for others; 1 means it was used.
    if (!editing_) return 0;
    const int length = UnicodeStrlen(edited_);
    // Removes the unit at the caret by shifting the tail and its terminator left; at the end of
    // the text there is nothing to remove.
    auto erase = [&] {
        if (caret_ >= length) return;
        std::copy(edited_ + caret_ + 1, edited_ + length + 1, edited_ + caret_);
    };
    switch (code) {
        case kProfileGumpKeyTab:
            return 1;
        case kProfileGumpKeyEscape:
            CGumpManager::DeactivateGump();
            return 1;
        case kProfileGumpKeyBackspace:
            // Backspace moves left, then erases. For example, "abc" with the caret at 2 becomes
            // "ac" with the caret at 1.
            if (caret_ == 0) return 1;
            --caret_;
            erase();
            break;
        case kProfileGumpKeyHome:
        case kProfileGumpKeyUp:
            caret_ = 0;
            break;
        case kProfileGumpKeyLeft:
            if (caret_ > 0) --caret_;
            break;
        case kProfileGumpKeyRight:
            if (caret_ < length) ++caret_;
            break;
        case kProfileGumpKeyEnd:
        case kProfileGumpKeyDown:
            caret_ = length;
            break;
        case kProfileGumpKeyDelete:
            erase();
            break;
        default: {
            if (code < 0 || code > 0xFFFF) return 0;
            const M_WORD c = static_cast<M_WORD>(code);
            const int previous = UnicodeGetCurrentFont();
            UnicodeSetCurrentFont(kProfileGumpFont);
            // Enter is stored as a unit even though it has no glyph; other codes are taken only if
            // the profile font can draw them.
            const BOOL drawable = code == kProfileGumpKeyEnter || UnicodeGetGlyphInfo(c);
            UnicodeSetCurrentFont(previous);
            if (!drawable) return 0;
            // At the typing limit the key is used up without inserting anything. The limit keeps
            // the buffer well under kTextSize.
            if (length >= kMaxTyped) return 1;
            // Shifts the tail and its terminator right by one. For example, "ac" with the caret at
            // 1 and 'b' typed becomes "abc" with the caret at 2.
            std::copy_backward(edited_ + caret_, edited_ + length + 1, edited_ + length + 2);
            edited_[caret_++] = c;
            break;
        }
    }
    // Every handled key lays out again, which can scroll to keep the caret inside the box.
    Redraw();
    return 1;
}

// ---- The server's profile ---------------------------------------------------------------

void HandleCharacterProfile(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    // Without a whole serial the message is dropped.
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    std::vector<M_WORD> title, text1, text2;
    // The title: bytes to a 0 or the message's end, widened.
    while (r.remaining() > 0) {
        const M_BYTE c = r.u8();
        if (!c) break;
        // Units past the limit are still read and thrown away, so the texts always begin after the
        // title's terminator.
        if (title.size() < CProfileGump::kTextSize - 1) title.push_back(c);
    }
    // An odd byte left at the end is never read.
    for (std::vector<M_WORD>* text : {&text1, &text2})
        while (r.remaining() >= 2) {
            const M_WORD unit = r.u16be();
            if (!unit) break;
            if (text->size() < CProfileGump::kTextSize - 1) text->push_back(unit);
        }
    // The terminators make each data() a zero-terminated string, even when a field is empty.
    for (std::vector<M_WORD>* text : {&title, &text1, &text2}) text->push_back(0);
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->IsProfileGump() && static_cast<CProfileGump*>(g)->Serial() == serial) return;
    const BOOL own = pPlayerObject && pPlayerObject->GetSerial() == serial;
    // When Create fails for missing art, nothing is shown.
    if (CProfileGump* gump =
            CProfileGump::Create(title.data(), text1.data(), text2.data(), own, serial))
        gump->PutInGump(nullptr);
}
