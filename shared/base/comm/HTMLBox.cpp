// The HTMLBox gump: frame art, text area, scroll bar, mouse and keys, and
// the editing of the first run's text.
#include "comm/HTMLBox.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "DebugHooks.h"
#include "Platform.h"
#include "Service.h"
#include "comm/ChatParts.h"
#include "config/Config.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "login/DescriptionBox.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "resources/UnicodeFont.h"
#include "strings/UnicodeString.h"

namespace {

// The art whose width is reserved at the right of the box for the scroll bar, both by Resize and
// by Redraw when it draws the frame.
constexpr int kScrollArt = 252;
// The command number sent to the message service together with an internal link's href.
constexpr int kPageCommand = 1;
// Tab inserts this many spaces when it is not handed to the owner.
constexpr int kTabSpaces = 4;
// Returned by Text when there is no run, and used by SetText in place of a null pointer, so
// callers always get a terminated string.
constexpr M_WORD kBoxEmpty[1] = {0};

// The codes HandleKey acts on by name; any other code from 0 to 0xFFFF is tried as a typed
// character.
struct BoxKey {
    enum : int {
        kBackspace = 8,
        kTab = 9,
        kEnter = 13,
        kEscape = 27,
        kEnd = 0xE023,
        kHome = 0xE024,
        kLeft = 0xE025,
        kUp = 0xE026,
        kRight = 0xE027,
        kDown = 0xE028,
        kInsert = 0xE02D,
        kDelete = 0xE02E,
    };
};

// An unclipped target over the whole of frame 0. Redraw clips it to the text area, and InvertRect
// clips it to the rectangle asked for.
BlitTarget BoxFrameTarget(const CGump& gump) {
    return BlitTarget(gump.FramePixels(0), FramePitch(gump.FrameWidth(0)), gump.FrameWidth(0),
                      gump.FrameHeight(0));
}

}  // namespace

// The box starts at 1 x 1 with no document, and with caret and selection at -1 (none) until a
// click, Focus or SetSelection sets them.
HTMLBox::HTMLBox(CGump* owner, int id, M_DWORD flags, BOOL tabToOwner)
    : ChatDialogBase(0, 0, nullptr, 1, 1, 1), id_(id), tabToOwner_(tabToOwner), flags_(flags) {
    name = "HTMLBox";
    // The nine frame pieces are consecutive art numbers in reading order. Indices 0, 2, 6 and 8
    // are the corners, 1, 3, 5 and 7 the edges, and 4 the middle. DrawFrameArt draws rows (0,1,2),
    // (3,4,5) and (6,7,8), and Resize takes the insets from 3's width and 1's height.
    const int firstArt = (flags & (HTMLBOX_SINGLE_LINE | HTMLBOX_SECOND_ART)) ? 3000 : 3500;
    for (int i = 0; i < 9; ++i) art_[i] = firstArt + i;
    NewSizedFrame(0, 1, 1);
    // Only a box without HTMLBOX_NO_SCROLLBAR owns a scroll bar; every later use checks scrollBar_
    // for null.
    if (!(flags & HTMLBOX_NO_SCROLLBAR)) scrollBar_ = new ChatScrollBar(this);
    PutInGump(owner);
}

HTMLBox::~HTMLBox() {
    closing = TRUE;
    ClearHTMLDocument(document_);
    document_ = nullptr;
}

const M_WORD* HTMLBox::Text() const {
    return document_ && document_->RunCount() > 0 ? document_->runs[0].Text() : kBoxEmpty;
}

int HTMLBox::TextLength() const {
    return document_ && document_->RunCount() > 0 ? document_->runs[0].Length() : 0;
}

void HTMLBox::SetSelection(int start, int end) {
    selStart_ = start;
    selEnd_ = end;
    ClampSelection();
}

// Keeps both ends within -1..n, where -1 means no caret. For example, after the text shrinks to 4
// characters, a selection of 2..9 becomes 2..4.
void HTMLBox::ClampSelection() {
    const int n = TextLength();
    if (selStart_ > n) selStart_ = n;
    if (selEnd_ > n) selEnd_ = n;
    if (selStart_ < -1) selStart_ = -1;
    if (selEnd_ < -1) selEnd_ = -1;
}

// Without a frame the text area is the whole box; with one it is inset on all sides. For example,
// with a box 200 wide, a left edge 10 wide and a bar 15 wide, the text spans 10..175 and the bar
// is placed at x 185, flush with the right edge and running the full height.
void HTMLBox::Resize(int x, int y, int w, int h) {
    this->x = x;
    this->y = y;
    NewSizedFrame(0, w, h);
    textArea_ = RECT{0, 0, width, height};
    const int barWidth = scrollBar_ ? GumpArtWidth(kScrollArt) : 0;
    int insetX = 0, insetY = 0;
    if (!(flags_ & HTMLBOX_NO_FRAME)) {
        insetX = GumpArtWidth(art_[3]);
        insetY = GumpArtHeight(art_[1]);
        textArea_ = RECT{insetX, insetY, width - insetX, height - insetY};
    }
    if (scrollBar_) {
        textArea_.right -= barWidth;
        scrollBar_->Place(textArea_.right + insetX, textArea_.top - insetY, height);
    }
    // A box smaller than its insets gets an empty text area rather than an inverted one.
    if (textArea_.right < textArea_.left) textArea_.right = textArea_.left;
    if (textArea_.bottom < textArea_.top) textArea_.bottom = textArea_.top;
    Redraw();
}

// The new document is built before the old one is cleared. SetScroll then calls Redraw, which
// replaces the provisional range of 100 with one computed from the content.
void HTMLBox::SetText(const M_WORD* text) {
    auto* next = new HTMLDocument(text ? text : kBoxEmpty, flags_);
    ClearHTMLDocument(document_);
    document_ = next;
    ClampSelection();
    scrollRange_ = 100;
    SetScroll(0);
}

// Each byte is widened as unsigned, so bytes above 127 become 128–255 rather than negative values;
// a null text gives an empty box.
void HTMLBox::SetText(const char* text) {
    std::vector<M_WORD> wide;
    for (const char* p = text; p && *p; ++p) wide.push_back(static_cast<M_BYTE>(*p));
    wide.push_back(0);
    SetText(wide.data());
}

void HTMLBox::SetEditedText(const M_WORD* edited, const M_WORD* after) {
    // A stand-in first run gives the markup's own runs their places; the
    // edited text then takes its place whole.  What the player sees of the
    // edited text stays as it was: the caret, the selection and the scroll
    // offset are those of before (the stand-in's one character would
    // otherwise have drawn the caret back to index 1).
    const int start = selStart_, end = selEnd_, offset = scrollOffset_;
    HTMLText markup{'x'};
    if (after) markup.insert(markup.end(), after, after + UnicodeStrlen(after));
    markup.push_back(0);
    auto* next = new HTMLDocument(markup.data(), flags_);
    ClearHTMLDocument(document_);
    document_ = next;
    HTMLText text;
    if (edited) text.assign(edited, edited + UnicodeStrlen(edited));
    text.push_back(0);
    selStart_ = start;
    selEnd_ = end;
    // ReplaceText clamps the restored selection to the length of the edited text.
    ReplaceText(std::move(text));
    // The new content height decides the range, which the offset is kept
    // within.
    scrollOffset_ = std::max(offset, 0);
    Redraw();
}

// Clamps to 0..range; for example, with a range of 120, an offset of 200 becomes 120. Redraw may
// lower it further if the content has shrunk.
void HTMLBox::SetScroll(int offset) {
    scrollOffset_ = std::clamp(offset, 0, std::max(scrollRange_, 0));
    if (scrollBar_) scrollBar_->SetPosition(scrollOffset_, scrollRange_);
    Redraw();
}

// Each row draws its left piece at x 0, tiles the middle piece clipped short of the right piece,
// and draws the right piece flush with w. Middle rows step by the smallest height of the three
// middle pieces, and the bottom row sits at height minus the top row's height.
void HTMLBox::DrawFrameArt(const BlitTarget& t, int w) {
    int tlW = 0, tlH = 0, topW = 0, topH = 0, trW = 0, trH = 0;
    GetGumpArtSize(art_[0], &tlW, &tlH);
    GetGumpArtSize(art_[1], &topW, &topH);
    GetGumpArtSize(art_[2], &trW, &trH);
    auto row = [&](int left, int middle, int rightArt, int y) {
        DrawGumpArt(CopySpan, left, 0, y, t);
        const int mw = GumpArtWidth(middle);
        // mw > 0 stops a zero-width middle piece from looping forever. For example, with w 100,
        // edges 10 wide and a middle piece 16 wide, tiles start at 10, 26, 42, 58 and 74, the last
        // ending at 90.
        for (int x = GumpArtWidth(left); mw > 0 && x < w - GumpArtWidth(rightArt); x += mw)
            DrawGumpArt(CopySpan, middle, x, y,
                        t.Clipped(RECT{0, 0, w - GumpArtWidth(rightArt), height}));
        DrawGumpArt(CopySpan, rightArt, w - GumpArtWidth(rightArt), y, t);
    };
    row(art_[0], art_[1], art_[2], 0);
    const int step =
        std::min({GumpArtHeight(art_[3]), GumpArtHeight(art_[4]), GumpArtHeight(art_[5])});
    // A middle piece of height 0 would never get down the box; and no box
    // is taller than this many rows.
    int rows = 0;
    for (int y = topH; step > 0 && y < height - topH && rows < HTMLBOX_MAX_ROWS; y += step, ++rows)
        row(art_[3], art_[4], art_[5], y);
    row(art_[6], art_[7], art_[8], height - topH);
}

// Clears the whole frame to 0 (transparent), draws the frame, lays the document out into the text
// area, and then derives the scroll range from the content height.
void HTMLBox::Redraw() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const BlitTarget whole = BoxFrameTarget(*this);
    std::fill(pixels, pixels + static_cast<long>(FramePitch(FrameWidth(0))) * FrameHeight(0),
              M_WORD{0});
    if (!(flags_ & HTMLBOX_NO_FRAME))
        DrawFrameArt(whole, scrollBar_ ? width - GumpArtWidth(kScrollArt) : width);
    int content = 0;
    if (document_) {
        const BlitTarget area = whole.Clipped(textArea_);
        // A read-only box draws neither caret nor selection.
        int sel0 = Editable() ? selStart_ : -1, sel1 = Editable() ? selEnd_ : -1;
        // The caret shows where typing goes: only the box that has the keys
        // draws it (a selection stays marked).
        if (sel0 == sel1 && g_focusGump != this) sel0 = sel1 = -1;
        content = LayoutHTMLDocument(*document_, area, scrollOffset_, sel0, sel1,
                                     (flags_ & HTMLBOX_NO_FRAME) != 0);
    }
    // The range is how far the content overflows the area, and never less than 1. For example,
    // content 400 high in an area 180 high gives 220; content shorter than the area gives 1.
    scrollRange_ = std::max(content - (textArea_.bottom - textArea_.top), 1);
    if (scrollOffset_ > scrollRange_) scrollOffset_ = scrollRange_;
    if (scrollBar_) scrollBar_->SetPosition(scrollOffset_, scrollRange_);
    // Inversion comes last so that it covers the text and the selection too.
    if (inverted) InvertRect(textArea_);
}

void HTMLBox::InvertRect(const RECT& rect) {
    const BlitTarget t = BoxFrameTarget(*this).Clipped(rect);
    if (t.Empty()) return;
    // Inverts only the colour bits: 15 of them, or all 16 on a 565 display. A result of 0 is
    // stored as 1 because 0 is the transparent pixel; 15-bit white, 0x7FFF, becomes 1.
    const M_WORD mask = Display565 ? 0xFFFF : 0x7FFF;
    for (long y = t.clip.top; y < t.clip.bottom; ++y)
        for (long x = t.clip.left; x < t.clip.right; ++x) {
            M_WORD* p = t.At(x, y);
            const M_WORD v = static_cast<M_WORD>(~*p & mask);
            *p = v ? v : 1;
        }
}

BOOL HTMLBox::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

bool HTMLBox::InTextArea(int px, int py) const {
    return px >= textArea_.left && px < textArea_.right && py >= textArea_.top &&
           py < textArea_.bottom;
}

// Only run 0's text is replaced, and the document is told through TextChanged. Without a run,
// nothing happens.
void HTMLBox::ReplaceText(HTMLText text) {
    if (!document_ || document_->RunCount() == 0) return;
    document_->runs[0].text = std::move(text);
    document_->TextChanged();
    ClampSelection();
}

// Wipes the initial text once, on the first click, drag or Focus of an editable box, and leaves
// the caret at 0.
void HTMLBox::ClearOnFirstUse() {
    if (!clearOnFirstUse) return;
    clearOnFirstUse = FALSE;
    ReplaceText(HTMLText{0});
    selStart_ = selEnd_ = 0;
}

// Takes the keys from whichever gump holds them. It redraws in either case so that the caret
// appears.
void HTMLBox::TakeKeyboard() {
    if (g_focusGump != this) {
        CGumpManager::DeactivateGump();
        CGumpManager::SetActiveGump(this);
    }
    Redraw();
}

void HTMLBox::KillFocus() {
    Redraw();
}

void HTMLBox::Focus() {
    if (Editable()) ClearOnFirstUse();
    // The caret goes to 0 whatever it was; ClampSelection only matters when there is no document.
    selStart_ = selEnd_ = 0;
    ClampSelection();
    TakeKeyboard();
}

// Refused when the box is read-only, has no caret or has no run. The limits are checked against
// the length before the insert, so a single-line box holding 100 characters still accepts one
// more, while one holding 101 refuses.
void HTMLBox::InsertText(const M_WORD* text) {
    if (!Editable() || !document_ || document_->RunCount() == 0 || selStart_ < 0 || !text) return;
    const int n = TextLength();
    if ((flags_ & HTMLBOX_SINGLE_LINE) && n > HTMLBOX_SINGLE_LINE_LIMIT) return;
    if (n > HTMLBOX_TEXT_LIMIT) return;
    const int at = std::min(selStart_, n);
    const int added = UnicodeStrlen(text);
    const HTMLText& old = document_->runs[0].text;
    HTMLText next(old.begin(), old.begin() + at);
    next.insert(next.end(), text, text + added);
    next.insert(next.end(), old.begin() + at, old.end());
    ReplaceText(std::move(next));
    // The caret lands after the inserted text; for example, inserting "ab" at caret 5 leaves it at
    // 7. An end of -1 is counted as 0.
    selStart_ = at + added;
    selEnd_ = std::max(selEnd_, 0) + added;
    ClampSelection();
    Redraw();
    // Redraw runs first so that the scroll range is current when the caret is scrolled into view.
    ScrollCaretIntoView();
}

void HTMLBox::InsertChar(M_WORD c) {
    const M_WORD text[2] = {c, 0};
    InsertText(text);
}

// Does nothing for an empty selection or one with an end out of range. Either order of ends works:
// a start of 7 and an end of 3 removes characters 3..6 and leaves the caret at 3.
void HTMLBox::DeleteSelection() {
    const int n = TextLength();
    if (selStart_ == selEnd_ || selStart_ < 0 || selEnd_ < 0 || selStart_ > n || selEnd_ > n)
        return;
    const int lo = std::min(selStart_, selEnd_), hi = std::max(selStart_, selEnd_);
    HTMLText next = document_->runs[0].text;
    next.erase(next.begin() + lo, next.begin() + hi);
    selStart_ = selEnd_ = lo;
    ReplaceText(std::move(next));
    Redraw();
    ScrollCaretIntoView();
}

// Removes the character after the caret. Backspace moves the caret back one before calling it.
void HTMLBox::DeleteAtCaret() {
    const int n = TextLength();
    if (selStart_ < 0 || selStart_ >= n) return;
    HTMLText next = document_->runs[0].text;
    next.erase(next.begin() + selStart_);
    ReplaceText(std::move(next));
    selEnd_ = selStart_;
    Redraw();
    ScrollCaretIntoView();
}

// d is the caret's top relative to the upper margin. A negative d scrolls up by that much, and a
// positive d scrolls only as far as the line's bottom overruns the lower margin. For example, with
// an area 180 high, no margins and a caret at y 170, the box scrolls down 8.
void HTMLBox::ScrollCaretIntoView() {
    if (!document_ || selStart_ < 0) return;
    int cx = 0, cy = 0;
    GetCaretPosition(*document_, selStart_, &cx, &cy, textArea_, scrollOffset_);
    long d = static_cast<long>(cy) - (textArea_.top + document_->marginTop);
    if (d > 0)
        d = std::max<long>(
            d + HTML_LINE_HEIGHT -
                (textArea_.bottom - textArea_.top - document_->marginTop - document_->marginBottom),
            0);
    if (d == 0) return;
    scrollOffset_ =
        static_cast<int>(std::clamp<long>(scrollOffset_ + d, 0, std::max(scrollRange_, 0)));
    if (scrollBar_) scrollBar_->SetPosition(scrollOffset_, scrollRange_);
    Redraw();
}

void HTMLBox::MoveCaretTo(int index) {
    selStart_ = selEnd_ = index;
    ClampSelection();
    Redraw();
    ScrollCaretIntoView();
}

// Hit-tests the point one line above or below the caret's top-left. On a miss the selection
// collapses at its start.
void HTMLBox::MoveCaretVertically(int dy) {
    if (!document_ || selStart_ < 0) return;
    int cx = 0, cy = 0;
    GetCaretPosition(*document_, selStart_, &cx, &cy, textArea_, scrollOffset_);
    const int hit = HitTestText(*document_, cx, cy + dy, textArea_, scrollOffset_);
    if (hit >= 0 && hit <= TextLength())
        selStart_ = selEnd_ = hit;
    else
        selEnd_ = selStart_;
    Redraw();
    ScrollCaretIntoView();
}

// Returns 1 when the key is used and 0 to let others have it. The named keys are always consumed,
// even in a read-only box, and Escape also drops the caret there.
int HTMLBox::HandleKey(int code) {
    const bool readOnly = !Editable();
    const bool single = flags_ & HTMLBOX_SINGLE_LINE;
    switch (code) {
        case BoxKey::kBackspace:
            if (readOnly) return 1;
            if (selStart_ != selEnd_) {
                DeleteSelection();
            } else if (selStart_ > 0) {
                selStart_ = selEnd_ = selStart_ - 1;
                DeleteAtCaret();
            }
            return 1;
        case BoxKey::kTab:
            if (readOnly) return 1;
            // With tabToOwner_, Tab activates the parent instead of inserting spaces.
            if (tabToOwner_) {
                if (parent) parent->OnActivate();
                return 1;
            }
            DeleteSelection();
            for (int i = 0; i < kTabSpaces; ++i) InsertChar(' ');
            return 1;
        case BoxKey::kEnter:
            if (readOnly || single) return 1;
            DeleteSelection();
            InsertChar('\n');
            return 1;
        case BoxKey::kEscape:
            CGumpManager::DeactivateGump();
            selStart_ = selEnd_ = -1;
            Redraw();
            return 1;
        case BoxKey::kEnd:
            if (!readOnly && selStart_ >= 0) MoveCaretTo(TextLength());
            return 1;
        case BoxKey::kHome:
            if (!readOnly && selStart_ >= 0) MoveCaretTo(0);
            return 1;
        case BoxKey::kLeft:
            if (readOnly) return 1;
            MoveCaretTo(selStart_ > 0 ? selStart_ - 1 : selStart_);
            return 1;
        case BoxKey::kRight:
            if (readOnly) return 1;
            MoveCaretTo(selStart_ >= 0 && selStart_ < TextLength() ? selStart_ + 1 : selStart_);
            return 1;
        case BoxKey::kUp:
        case BoxKey::kDown:
            if (readOnly || single) return 1;
            MoveCaretVertically(code == BoxKey::kUp ? -HTML_LINE_HEIGHT : HTML_LINE_HEIGHT);
            return 1;
        case BoxKey::kInsert:
            return 1;
        case BoxKey::kDelete:
            if (readOnly) return 1;
            if (selStart_ != selEnd_)
                DeleteSelection();
            else
                DeleteAtCaret();
            return 1;
        default:
            break;
    }
    // Any other code is typed only in an editable box and only when run 0's font, in its style,
    // has a glyph for it. The style is set just for that check and then restored.
    if (code < 0 || code > 0xFFFF || readOnly) return 0;
    if (!document_ || document_->RunCount() == 0) return 0;
    UnicodeSetStyle(document_->runs[0].style);
    const BOOL printable = UnicodeGetGlyphInfo(static_cast<M_WORD>(code));
    UnicodeRestoreStyle();
    if (!printable) return 0;
    // A typed character replaces the selection.
    DeleteSelection();
    InsertChar(static_cast<M_WORD>(code));
    return 1;
}

// Converts to the owner's coordinates by adding the box position, and passes the click on only to
// a chat dialog.
void HTMLBox::PassToOwner(bool down, int px, int py) {
    ChatDialogBase* owner = ChatOwner(parent);
    if (!owner || !owner->IsChatDialog()) return;
    if (down)
        owner->HandleLButtonDown(px + x, py + y);
    else
        owner->HandleLButtonUp(px + x, py + y);
}

void HTMLBox::HandleLButtonDown(int px, int py) {
    if (InTextArea(px, py)) {
        if (Editable() && document_) {
            MouseManager::SetCapture(nullptr);
            ClearOnFirstUse();
            const int hit = HitTestText(*document_, px, py, textArea_, scrollOffset_);
            if (hit >= 0) selStart_ = selEnd_ = hit;
            ClampSelection();
            TakeKeyboard();
        }
        // With HTMLBOX_CLICK_TO_OWNER, a click in the text area, even in a read-only box, is
        // reported to the parent as a press of this box's id.
        if ((flags_ & HTMLBOX_CLICK_TO_OWNER) && parent) parent->HandleButtonPress(id_);
    }
    PassToOwner(true, px, py);
}

void HTMLBox::HandleMouseDrag(int px, int py) {
    if (!InTextArea(px, py) || !Editable() || !document_) return;
    ClearOnFirstUse();
    const int hit = HitTestText(*document_, px, py, textArea_, scrollOffset_);
    // A drag moves only the end of the selection, so it needs a caret placed by an earlier click.
    if (selStart_ >= 0 && hit >= 0) selEnd_ = hit;
    ClampSelection();
    TakeKeyboard();
}

void HTMLBox::HandleLButtonUp(int px, int py) {
    // Links are followed on button-up, and not in plain or no-link boxes. An anchor, found with an
    // empty href, scrolls to its top. An internal link, found as 1, is sent to the message
    // service; any other link is truncated to its low bytes and opened in the browser.
    if (document_ && !(flags_ & (HTMLBOX_PLAIN | HTMLBOX_NO_LINKS))) {
        HTMLText href;
        const int found = FindLinkAt(*document_, px, py, href);
        if (found >= 0 && !href[0]) {
            SetScroll(found);
        } else if (found >= 0) {
            selStart_ = selEnd_ = -1;
            Redraw();
            if (found == 1) {
                PacketManager::SendMessageServiceCommand(kPageCommand, href.data());
            } else {
                std::string address;
                for (const M_WORD* p = href.data(); *p; ++p)
                    address.push_back(static_cast<char>(*p & 0xFF));
                BrowserLaunchHook(address.c_str());
                OpenWebBrowser();
            }
        }
    }
    PassToOwner(false, px, py);
}

// A nonzero direction scrolls down by one line. No redraw happens when already at the edge.
void HTMLBox::OnScrollBarStep(int direction, CGump*) {
    const int next = std::clamp(scrollOffset_ + (direction ? HTML_LINE_HEIGHT : -HTML_LINE_HEIGHT),
                                0, std::max(scrollRange_, 0));
    if (next == scrollOffset_) return;
    scrollOffset_ = next;
    Redraw();
}

// Scales the bar's position to the scroll range in 64 bits; for example, position 50 of 100 with a
// range of 220 gives 110. A position of 0 goes to the top, and a negative position or a maximum of
// zero or less is ignored.
void HTMLBox::OnScrollBarMoved(int position, int maximum, CGump*) {
    if (position <= 0 || maximum <= 0) {
        if (position == 0) SetScroll(0);
        return;
    }
    const std::int64_t offset = static_cast<std::int64_t>(position) * scrollRange_ / maximum;
    SetScroll(static_cast<int>(std::clamp<std::int64_t>(offset, 0, scrollRange_)));
}

namespace {

// Builds boxes with id 0 whose Tab is not handed to the owner. Resize comes before SetText, so the
// text is first laid out in the final area.
class RealHTMLBoxMaker final : public HTMLBoxMaker {
public:
    CGump* MakeHTMLBox(CGump* owner, int flags, const M_WORD* text, int x, int y, int width,
                       int height) override {
        auto* box = new HTMLBox(owner, 0, static_cast<M_DWORD>(flags), FALSE);
        box->Resize(x, y, width, height);
        box->SetText(text);
        return box;
    }
    void DeleteHTMLBox(CGump* box) override { delete box; }
};

}  // namespace

// A single function-local maker, created on the first call and kept for the rest of the program.
HTMLBoxMaker& CommHTMLBoxMaker() {
    static RealHTMLBoxMaker maker;
    return maker;
}
