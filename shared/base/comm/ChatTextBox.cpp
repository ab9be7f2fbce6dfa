// The text box of the Unicode windows: its lines, their measuring, the
// scroll position, drawing bottom-anchored, the caret editing of an input
// line and the clickable lines of a list.
//
// The scroll range is the height of all lines minus the box's height
// (negative while the text is shorter); the position equals the range while
// the newest line sits at the bottom edge, which is where new text keeps
// the view.
#include <algorithm>
#include <climits>
#include <cstring>

#include "comm/ChatParts.h"
#include "config/Config.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "resources/GumpArt.h"
#include "resources/UnicodeFont.h"
#include "strings/UnicodeString.h"

// While TRUE, Redraw returns at once. Callers save the old value and put it back, so raising it
// inside another build does not lower it early.
BOOL g_chatBoxBuilding = FALSE;

M_WORD ChatPixel(int colour) {
    const auto p = static_cast<M_WORD>(colour & 0x7FFF);
    // Masks to 15 bits. For 5-6-5, blue stays and red and green move up one bit, leaving green's
    // low bit 0: 0x7FFF becomes 0x001F | 0xFFC0 = 0xFFDF.
    return Display565 ? static_cast<M_WORD>((p & 0x1F) | ((p & 0x7FE0) << 1)) : p;
}

std::vector<M_WORD> ChatCopy(const M_WORD* text) {
    const int n = text ? UnicodeStrlen(text) : 0;
    // A null text yields just the terminator.
    std::vector<M_WORD> copy(text, text + n);
    copy.push_back(0);
    return copy;
}

void ChatAppend(std::vector<M_WORD>& to, const M_WORD* text) {
    // The old terminator is removed before appending and one is added back; an empty vector simply
    // gains the text and a terminator.
    if (!to.empty()) to.pop_back();
    for (; text && *text; ++text) to.push_back(*text);
    to.push_back(0);
}

std::vector<M_WORD> Widen(const char* text) {
    std::vector<M_WORD> wide;
    // Each byte goes through M_BYTE so bytes from 0x80 become units 0x80..0xFF rather than
    // sign-extended values.
    for (; text && *text; ++text) wide.push_back(static_cast<M_BYTE>(*text));
    wide.push_back(0);
    return wide;
}

// Saves the current font, space width and draw option before changing them, and the destructor
// restores all three, so code that measures or draws inside a scope leaves the global font state
// as it found it.
ChatFontScope::ChatFontScope(BOOL alternative)
    : font_(UnicodeGetCurrentFont()),
      space_(UnicodeGetSpaceWidth()),
      option_(UnicodeGetDrawOption()) {
    UnicodeSetCurrentFont(alternative ? PopupHelpTextFont : ChatFontNumber);
    UnicodeSetSpaceWidth(6);
    UnicodeSetDrawOption(0);
}

ChatFontScope::~ChatFontScope() {
    UnicodeSetCurrentFont(font_);
    UnicodeSetSpaceWidth(space_);
    UnicodeSetDrawOption(option_);
}

namespace {

constexpr M_WORD kCaretText[2] = {'_', 0};
constexpr int kCaretColour = 0x7FFF;

// The language is zeroed, then at most three characters are copied, so it always ends in a 0.
// height is left alone; callers measure it.
void AssignLine(ChatLine& line, const M_WORD* text, int colour, int second, int first, int last,
                const char* language) {
    const int n = text ? UnicodeStrlen(text) : 0;
    line.text.assign(text, text + n);
    line.text.push_back(0);
    line.colour = colour;
    line.secondColour = second;
    line.first = first;
    line.last = last;
    std::memset(line.language, 0, sizeof line.language);
    if (language) strncpy(line.language, language, 3);
}

}  // namespace

ChatTextBox::ChatTextBox(CGump* parentGump, BOOL wrap, BOOL listMode, int lineLimit, int boxId,
                         int background)
    : ChatDialogBase(0, 0, nullptr, 1, 1, 1),
      boxId_(boxId),
      wrap_(wrap),
      listMode_(listMode),
      limit_(std::max(lineLimit, 1)),
      background_(background) {
    name = "chat text box";
    NewSizedFrame(0, 1, 1);
    PutInGump(parentGump);
}

int ChatTextBox::Measure(const M_WORD* text) const {
    ChatFontScope font(alternativeFont);
    int w = 0, h = 0;
    // Wraps at the width less a 2-pixel margin on each side, the same width Redraw wraps at. An
    // empty or short text still takes one 18-pixel step.
    if (wrap_)
        UnicodeCalcInfo(text, std::max(width - 4, 1), &w, &h, nullptr);
    else
        UnicodeCalcInfoLine(text, &w, &h, nullptr);
    return std::max(h, kStep);
}

void ChatTextBox::Report() {
    // Passes position, range and this box's id, so an owner with several boxes can tell which one
    // scrolled.
    if (ChatDialogBase* owner = ChatOwner(parent)) owner->OnScrollTo(position_, range_, boxId_);
}

void ChatTextBox::AddLine(const M_WORD* text, int colour, int second, int first, int last,
                          const char* language) {
    ChatLine line;
    // When the box is full, the oldest line is dropped first; range and position shrink by its
    // height, with the position not going below 0.
    if (static_cast<int>(lines_.size()) >= limit_) {
        // A full box never refuses a line: the oldest makes room.
        const int freed = lines_.front().height;
        lines_.pop_front();
        range_ -= freed;
        position_ = std::max(position_ - freed, 0);
    }
    AssignLine(line, text ? text : kChatEmpty, colour, second, first, last, language);
    line.height = Measure(line.Text());
    // The view follows new text only if it was at the bottom: with a box 90 high and five lines of
    // 18, range and position are 0, and a sixth line makes both 18. A view scrolled up keeps its
    // position while the range grows.
    const BOOL atBottom = position_ == range_;
    const int h = line.height;
    lines_.push_back(std::move(line));
    if (atBottom) position_ += h;
    range_ += h;
    Report();
    Redraw();
}

void ChatTextBox::EditedLast() {
    if (lines_.empty()) return;
    ChatLine& last = lines_.back();
    // Re-measures the newest line after its text changed; the range changes by the difference, and
    // a view at the bottom stays there.
    const int h = Measure(last.Text());
    const BOOL atBottom = position_ == range_;
    range_ += h - last.height;
    last.height = h;
    if (atBottom) position_ = range_;
    Report();
    Redraw();
}

void ChatTextBox::SetLast(const M_WORD* text, BOOL append) {
    // An empty box first gets an empty line in the input colour to edit.
    if (lines_.empty()) AddLine(kChatEmpty, ChatColorInput, ChatColorInput, -1, -1, nullptr);
    ChatLine& last = lines_.back();
    if (!append) last.text.assign(1, 0);
    int n = text ? UnicodeStrlen(text) : 0;
    // A trailing '$' is not kept; it submits the line after the text is set.
    const BOOL submit = n > 0 && text[n - 1] == '$';
    if (submit) --n;
    // Inserts before the terminator, so the line stays terminated.
    last.text.insert(last.text.end() - 1, text, text + n);
    // The caret moves to the end only while it is shown; a hidden caret stays at -1.
    if (caret_ >= 0) caret_ = last.Length();
    if (submit) {
        EditedLast();
        Submit();
        return;
    }
    EditedLast();
}

void ChatTextBox::AppendToLast(const M_WORD* text) {
    SetLast(text, TRUE);
}

void ChatTextBox::SetLastText(const M_WORD* text) {
    SetLast(text, FALSE);
}

void ChatTextBox::RemoveLine(const M_WORD* text) {
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
        // Only the first line equal to text is removed, and the position is clamped back into
        // 0..range, or to 0 while the text is shorter than the box.
        if (UnicodeStrcmp(it->Text(), text) != 0) continue;
        const int h = it->height;
        lines_.erase(it);
        range_ -= h;
        position_ = std::clamp(position_, 0, std::max(range_, 0));
        Report();
        Redraw();
        return;
    }
}

void ChatTextBox::SetOrAddLine(const M_WORD* text, int colour, int second, int first, int last,
                               const char* language) {
    // An equal line keeps its place and height and takes the new colours, range and language; the
    // text is the same, so nothing is re-measured.
    for (ChatLine& line : lines_) {
        if (UnicodeStrcmp(line.Text(), text) != 0) continue;
        AssignLine(line, text, colour, second, first, last, language);
        Redraw();
        return;
    }
    AddLine(text, colour, second, first, last, language);
}

void ChatTextBox::Clear() {
    if (lines_.empty()) return;
    // Subtracting every height leaves the range at minus the box's height, its empty value.
    for (const ChatLine& line : lines_) range_ -= line.height;
    lines_.clear();
    position_ = 0;
    Report();
    Redraw();
}

void ChatTextBox::Resize(int px, int py, int w, int h) {
    x = px;
    y = py;
    // All lines are re-measured, since the wrap width follows the new width, and the range is
    // rebuilt from minus the new height. The view jumps to the newest line.
    NewSizedFrame(0, w, h);
    range_ = -height;
    for (ChatLine& line : lines_) {
        line.height = Measure(line.Text());
        range_ += line.height;
    }
    position_ = range_;
    if (ChatDialogBase* owner = ChatOwner(parent)) owner->OnScrollTo(range_, range_, boxId_);
    Redraw();
}

void ChatTextBox::ScrollLine(int down) {
    // Moves one 18-pixel step within 0..range, or 0 when the text is shorter than the box: with a
    // range of 10 and position 0, a step down gives 10. A move that changes nothing neither
    // reports nor redraws.
    const int moved = std::clamp(position_ + (down ? kStep : -kStep), 0, std::max(range_, 0));
    if (moved == position_) return;
    position_ = moved;
    Report();
    Redraw();
}

void ChatTextBox::ScrollToFraction(int position, int range) {
    // Maps a thumb position onto this box's range: 50 of 100 with a range of 360 gives 180. A
    // range under 1 on either side leaves the position unchanged. Unlike the other scroll calls,
    // it does not Report.
    if (range_ >= 1 && range >= 1) {
        // position and range come from a thumb; the product needs 64 bits.
        const long long p = static_cast<long long>(std::clamp(position, 0, range)) * range_ / range;
        position_ = static_cast<int>(p);
    }
    Redraw();
}

void ChatTextBox::SetScrollPos(int position) {
    // Taken as given, without clamping, and reported.
    position_ = position;
    Report();
    Redraw();
}

void ChatTextBox::ShowCaret() {
    // The caret goes to the end of the newest line, or 0 on an empty box.
    caret_ = lines_.empty() ? 0 : lines_.back().Length();
    Redraw();
}

void ChatTextBox::KillFocus() {
    // -1 hides the caret; HandleKey still treats -1 as the end of the line.
    caret_ = -1;
    Redraw();
}

const M_WORD* ChatTextBox::GetText() const {
    // The newest line, which in an input box is the one being typed.
    return lines_.empty() ? kChatEmpty : lines_.back().Text();
}

int ChatTextBox::GetLastHeight() const {
    return lines_.empty() ? 0 : lines_.back().height;
}

int ChatTextBox::GetTextWidth() const {
    // Single-line width of the newest line plus the 4-pixel margin, or 0 when that line is empty.
    if (lines_.empty() || lines_.back().Length() == 0) return 0;
    ChatFontScope font(alternativeFont);
    int w = 0;
    UnicodeCalcInfoLine(lines_.back().Text(), &w, nullptr, nullptr);
    return w + 4;
}

// Uses the pointer's current position, not a passed point. The newest line's bottom edge is at
// height + range - position: a box 90 high with range and position 18 puts the newest line at
// 72..89. The walk goes up from the newest line and stops once a line's top is at or above 0. The
// sums are done in 64 bits.
const ChatLine* ChatTextBox::GetLineAt(int* top) const {
    int px = 0, py = 0;
    MouseManager::GetMousePos(&px, &py);
    ScreenToGumpCoords(const_cast<ChatTextBox*>(this), &px, &py);
    if (px < 0 || py < 0 || px >= width || py >= height) return nullptr;
    long long lineY = static_cast<long long>(height) + range_ - position_;
    for (auto it = lines_.rbegin(); it != lines_.rend() && lineY > 0; ++it) {
        lineY -= it->height;
        if (py >= lineY && py < lineY + it->height) {
            if (top) *top = static_cast<int>(lineY);
            return &*it;
        }
    }
    return nullptr;
}

void ChatTextBox::Redraw() {
    M_WORD* pixels = FramePixels(0);
    if (g_chatBoxBuilding || !pixels) return;
    const BlitTarget whole(pixels, pitch, width, height);
    // A negative background tiles that art id. Art with no width switches the box to a plain fill
    // of colour 0 for good, by overwriting background_.
    if (background_ < 0) {
        int artWidth = 0;
        GetGumpArtSize(-background_, &artWidth, nullptr);
        if (artWidth <= 0)
            background_ = 0;
        else
            DrawTiledArtPixels(-background_, pixels, width, height, pitch);
    }
    if (background_ >= 0) {
        const M_WORD fill = ChatPixel(background_);
        for (int row = 0; row < height; ++row)
            std::fill_n(pixels + static_cast<long>(row) * pitch, width, fill);
    }

    ChatFontScope font(alternativeFont);
    // Text is clipped to 2 pixels inside the left and right edges, and each line is drawn from x =
    // 2.
    const BlitTarget text = whole.Clipped(RECT{2, 0, width - 2, height});
    const int wrapWidth = std::max(width - 4, 1);
    long long lineY = static_cast<long long>(height) + range_ - position_;
    // Lines are laid out from the newest upward, only those crossing the box are drawn, and the
    // loop ends once a line's top has passed the top edge.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        lineY -= it->height;
        if (lineY < height && lineY + it->height > 0) {
            const int at = static_cast<int>(lineY);
            const int colour = ChatPixel(it->colour), second = ChatPixel(it->secondColour);
            if (wrap_)
                UnicodeDrawStringBufSelected(text, wrapWidth, it->Text(), 2, at, colour, second,
                                             it->first, it->last);
            else
                UnicodeDrawStringSelected(text, it->Text(), 2, at, colour, second, it->first,
                                          it->last);
        }
        if (lineY < 0) break;
    }

    if (caret_ >= 0 && !lines_.empty()) {
        const ChatLine& last = lines_.back();
        // The caret is drawn only while the newest line is in view. Its x is the width of the
        // caret's characters, or the wrapped end position, plus the margin and 2 pixels.
        const long long top = static_cast<long long>(height) + range_ - position_ - last.height;
        if (top < height && top + last.height > 0) {
            int cx = 0, cy = 0;
            if (wrap_)
                UnicodeGetStringWrapEndXY(caret_, last.Text(), wrapWidth, &cx, &cy);
            else
                cx = UnicodeGetStringWidthN(std::min(caret_, last.Length()), last.Text());
            UnicodeDrawString(text, kCaretText, 2 + cx + 2, static_cast<int>(top) + cy,
                              ChatPixel(kCaretColour));
        }
    }

    // The list line under the pointer is shown by inverting its pixels between the margins. The
    // mask keeps the unused top bit clear when pixels are 15-bit.
    if (listMode_ && hoverY_ >= 0) {
        int top = 0;
        if (const ChatLine* line = GetLineAt(&top)) {
            const M_WORD mask = Display565 ? 0xFFFF : 0x7FFF;
            const int from = std::max(top, 0), to = std::min(top + line->height, height);
            for (int row = from; row < to; ++row) {
                M_WORD* p = pixels + static_cast<long>(row) * pitch;
                for (int col = 2; col < width - 2; ++col)
                    p[col] = static_cast<M_WORD>(~p[col] & mask);
            }
        }
    }
}

void ChatTextBox::Submit() {
    ChatDialogBase* owner = ChatOwner(parent);
    // The text is copied, because the owner's handling may change or remove the box's lines.
    const std::vector<M_WORD> text(GetText(), GetText() + UnicodeStrlen(GetText()) + 1);
    // The owner may close the window, and this box with it.
    GumpHandle self(this);
    // With no owner the line counts as taken. A FALSE from the owner, or a box deleted while the
    // owner handled it, adds nothing more.
    const BOOL taken = owner ? owner->HandleEnter(text.data(), this) : TRUE;
    if (!self.get() || !taken) return;
    // The sent line stays as history, and a new empty line in its colours becomes the input, with
    // the caret at its start.
    const ChatLine previous = lines_.empty() ? ChatLine{} : lines_.back();
    caret_ = 0;
    AddLine(kChatEmpty, previous.colour, previous.secondColour, previous.first, previous.last,
            nullptr);
}

// Returns 1 when the key is used and 0 when not, which leaves unknown codes and characters without
// a glyph to other handlers. An empty box first gets an input line.
int ChatTextBox::HandleKey(int code) {
    if (lines_.empty()) AddLine(kChatEmpty, ChatColorInput, ChatColorInput, -1, -1, nullptr);
    ChatLine& last = lines_.back();
    const int length = last.Length();
    const int caret = caret_ < 0 ? length : std::min(caret_, length);
    switch (code) {
        case kHome:
        case kUp:
            // Home or Up with the caret already at 0 returns without a redraw.
            if (caret_ == 0) return 1;
            caret_ = 0;
            break;
        case kEnd:
        case kDown:
            caret_ = length;
            break;
        case kLeft:
            caret_ = std::max(caret - 1, 0);
            break;
        case kRight:
            caret_ = std::min(caret + 1, length);
            break;
        case kBackspace:
            if (caret <= 0) return 1;
            // Backspace moves the caret back one and then deletes forward, through the Delete
            // case.
            caret_ = caret - 1;
            return HandleKey(kDelete);
        case kDelete:
            if (caret >= length) return 1;
            last.text.erase(last.text.begin() + caret);
            caret_ = caret;
            EditedLast();
            return 1;
        case kTab:
            return 1;
        case kEnter:
            Submit();
            return 1;
        case kEscape:
            CGumpManager::DeactivateGump();
            return 1;
        default: {
            // Only codes 1..0xFFFF can be characters, and only those with a glyph in the box's
            // font are taken.
            if (code <= 0 || code > 0xFFFF) return 0;
            const auto c = static_cast<M_WORD>(code);
            {
                ChatFontScope font(alternativeFont);
                if (!UnicodeGetGlyphInfo(c)) return 0;
            }
            // A full line swallows the key, so it adds nothing and is not passed on.
            if (length >= kMaxInput) return 1;
            last.text.insert(last.text.begin() + caret, c);
            caret_ = caret + 1;
            EditedLast();
            return 1;
        }
    }
    Redraw();
    return 1;
}

void ChatTextBox::HandleLButtonDown(int px, int py) {
    // In list mode a press does nothing, so no drag is started; the choice is made on release.
    if (!listMode_) ChatDialogBase::HandleLButtonDown(px, py);
}

void ChatTextBox::HandleLButtonUp(int px, int py) {
    if (!listMode_) {
        ChatDialogBase::HandleLButtonUp(px, py);
        return;
    }
    // The capture is released before the owner is told, because the owner may delete this box.
    MouseManager::SetCapture(nullptr);
    const ChatLine* line = GetLineAt(nullptr);
    ChatDialogBase* owner = ChatOwner(parent);
    if (!line || !owner) return;
    // The owner may close the list, and this box with it: the text goes as
    // a copy.
    const std::vector<M_WORD> text = line->text;
    owner->NotifyParent(text.data(), this);
}

void ChatTextBox::FollowPointer(int py) {
    hoverY_ = py;
    // Redrawn only when the pointer comes to another line.
    int top = 0;
    // The redraw is skipped while the pointer stays on the same line, compared by that line's top;
    // INT_MIN stands for no line.
    const int hovered = GetLineAt(&top) ? top : INT_MIN;
    if (hovered == hoveredTop_) return;
    hoveredTop_ = hovered;
    Redraw();
}

void ChatTextBox::HandleMouseMove(int, int py) {
    if (listMode_) FollowPointer(py);
}

void ChatTextBox::HandleMouseMoveAway() {
    CGump::HandleMouseMoveAway();
    // Clears the hover and redraws only if a line may be highlighted.
    if (!listMode_ || hoverY_ < 0) return;
    hoverY_ = -1;
    hoveredTop_ = INT_MIN;
    Redraw();
}

void ChatTextBox::HandleMouseDrag(int px, int py) {
    if (!listMode_) {
        ChatDialogBase::HandleMouseDrag(px, py);
        return;
    }
    // In list mode a drag moves the highlight like a plain move, so a press can slide to another
    // line before its release.
    FollowPointer(py);
}
