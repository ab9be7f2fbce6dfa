// One board message, shown for reading or written as a post.
#include <algorithm>
#include <cstring>

#include "FrameBuf.h"
#include "TWReport.h"
#include "comm/BBGump.h"
#include "comm/MailGumps.h"
#include "gumps/ArtColumn.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "login/LoginState.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/BlitTarget.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "world/Obj.h"

namespace {

constexpr int kBBMsgLabelFont = 6, kBBMsgLabelHue = 0, kBBMsgCaretHue = 8;
constexpr int kBBMsgPostMark = 2179, kBBMsgHeaderArt = 2091, kBBMsgRuleArt = 2101;
constexpr int kBBMsgThumbArt = 2088, kBBMsgUpArt = 2084, kBBMsgDownArt = 2085;
constexpr int kBBMsgArrowX = 249, kBBMsgUpArrowY = 56, kBBMsgThumbX = 256, kBBMsgThumbTop = 72;
constexpr int kBBMsgReplyArt = 2180, kBBMsgRemoveArt = 2181, kBBMsgPostArt = 2182;
constexpr int kBBMsgStartHeight = 300;
// Header rows for Author, Time and Subject, in that order: DrawBackground draws label i at row i,
// and the post's subject field sits two pixels above the third row.
constexpr int kBBMsgHeaderRows[3] = {44, 62, 80};
constexpr int kBBMsgSubjectMax = 127;
constexpr int kBBMsgBackspace = 8, kBBMsgEnter = 13;
// HandleKey sends every code at or above 0xE000 to MoveCursor; these are the ones it acts on, and
// any other such code changes nothing.
constexpr int kBBMsgPageUp = 0xE021, kBBMsgPageDown = 0xE022, kBBMsgEnd = 0xE023,
              kBBMsgHome = 0xE024, kBBMsgLeft = 0xE025, kBBMsgUp = 0xE026, kBBMsgRight = 0xE027,
              kBBMsgDown = 0xE028;

// GetStringSize returns three values for "Aq"; only the third is kept, and callers add it to a
// row's top y to get the y they pass to the text drawing calls.
int BBMsgBaseline(int font) {
    int w = 0, h = 0, d = 0;
    FontManager::GetStringSize(font, "Aq", &w, &h, &d);
    return d;
}

// FALSE both when there is no game socket and when the write fails; Post relies on this to keep an
// unsent post open.
BOOL SendBoardMessage(PDSTRUCT* packet) {
    return g_pGameSocket && g_pGameSocket->Write(packet);
}

// Where a line longer than a written line breaks: after its last blank at
// index 2 or later that keeps the line within kMaxLineChars (the blank
// stays on the line), else after kMaxLineChars characters.
size_t PostLineBreak(const std::string& line) {
    // The scan runs from index 79 down to 2. Example: an 85-character line with blanks at 10 and
    // 78 returns 79, so 79 characters stay (blank included) and 6 move on. With no blank at index
    // 2 or later the break is at exactly 80.
    for (size_t i = CBBMsgGump::kMaxLineChars - 1; i >= 2; --i)
        if (i < line.size() && line[i] == ' ') return i + 1;
    return CBBMsgGump::kMaxLineChars;
}

}  // namespace

// For a post, object is the board, whose serial is kept for Post; for a message being read, it is
// the message, which Build, Reply and Remove read back through owner.
CBBMsgGump::CBBMsgGump(CDynamicObj* object, M_DWORD replyToIn, const char* authorIn,
                       const char* subjectIn, const char* timeIn, M_WORD body, M_WORD hue,
                       M_BYTE count, const M_WORD* itemsIn, BOOL postIn)
    : CGump(100, 60, nullptr, object, 1, GumpArtWidth(kBackgroundArt), kBBMsgStartHeight),
      replyTo(replyToIn),
      post(postIn),
      author(authorIn ? authorIn : ""),
      subject(subjectIn ? subjectIn : ""),
      time(timeIn ? timeIn : ""),
      bodyGraphic(body),
      bodyHue(hue),
      itemCount(std::min<M_BYTE>(count, kMaxItems)) {
    name = "bboard msg gump";
    if (post && object) boardSerial_ = object->GetSerial();
    // itemCount is already capped at kMaxItems, so copying 2 * itemCount words never passes the
    // 50-word items array; a count of 30 copies 50 words.
    if (itemsIn) std::copy_n(itemsIn, 2 * itemCount, items);
    // Room below the text is left for the resize grip and 50 pixels of buttons; Resize recomputes
    // it with the same formula.
    textArea.bottom = height - GumpArtHeight(kResizeArt) - 50;
    // Build must come before openedSubject_ is taken, because Subject() reads the field that Build
    // creates.
    Build();
    // As the field holds it: a long reply subject is cut to the field.
    openedSubject_ = Subject();
}

CBBMsgGump::~CBBMsgGump() = default;

// For a post, the live text of its subject field; for a message being read, the subject it was
// built with.
const char* CBBMsgGump::Subject() const {
    return subjectControl ? subjectControl->text : subject.c_str();
}

// The line height is at least 1, so the divisions in ShownLineCount and HandleLButtonDown never
// divide by zero.
int CBBMsgGump::LineStep() const {
    int w = 0, h = 0, d = 0;
    FontManager::GetStringSize(4, "Aq", &w, &h, &d);
    return std::max(h, 1);
}

// Counts whole rows only: with top 120, bottom 226 and a step of 15 it is 7. It is at least 1, so
// KeepCursorShown always has a window to scroll.
int CBBMsgGump::ShownLineCount() const {
    return std::max((textArea.bottom - textArea.top) / LineStep(), 1);
}

void CBBMsgGump::Build() {
    const int foot = height - 24;
    // The scroll bar stands where the journal's does on the same parchment,
    // whose strip carries the track between the arrows.
    const int grip = GumpArtHeight(kResizeArt);
    // The track's length follows the gump's height; Resize lengthens maxY by the same amount the
    // height changes.
    thumb = new CThumbGump(kBBMsgThumbX, kBBMsgThumbTop, TRUE, height - grip - 56, this,
                           kBBMsgThumbArt);
    thumb->PutInGump(this);
    (new CButtonGump(kBBMsgArrowX, kBBMsgUpArrowY, this, CButtonGump::PUSH, CButtonGump::UP,
                     &CGump::BBMsgScrollUp, kBBMsgUpArt, kBBMsgUpArt, 0))
        ->PutInGump(this);
    (new CButtonGump(kBBMsgArrowX, height - grip - 52, this, CButtonGump::PUSH, CButtonGump::UP,
                     &CGump::BBMsgScrollDown, kBBMsgDownArt, kBBMsgDownArt, 0))
        ->PutInGump(this);
    (new CButtonGump((width - GumpArtWidth(kResizeArt)) / 2, height - GumpArtHeight(kResizeArt) - 4,
                     this, CButtonGump::PUSH, CButtonGump::UP, &CGump::ResizeBBMsgGump, kResizeArt,
                     kResizeOverArt, 0))
        ->PutInGump(this);
    if (post) {
        (new CButtonGump(37, foot - GumpArtHeight(kBBMsgPostArt), this, CButtonGump::PUSH,
                         CButtonGump::UP, &CGump::BBPost, kBBMsgPostArt, kBBMsgPostArt, 0))
            ->PutInGump(this);
        // The field starts 4 pixels past the "Subject:" label, the same gap DrawBackground leaves
        // before the other header values.
        const int labelWidth = FontManager::GetStringWidth(kBBMsgLabelFont, 255, "Subject:");
        const int left = textArea.left + labelWidth + 4;
        subjectControl = new CInputControlGump(
            left, kBBMsgHeaderRows[2] - 2, this, textArea.right - left, LineStep() + 4,
            CInputControlGump::TEXT, kBBMsgSubjectMax, kTextFont, kTextHue, TRUE, FALSE, 0);
        subjectControl->SetText(subject.c_str());
        subjectControl->RedrawText();
        subjectControl->PutInGump(this);
        // Typing first goes to the subject; the body takes focus only when the player clicks
        // inside the text area.
        CGumpManager::SetActiveGump(subjectControl);
    } else {
        (new CButtonGump(37, foot - GumpArtHeight(kBBMsgReplyArt), this, CButtonGump::PUSH,
                         CButtonGump::UP, &CGump::BBReply, kBBMsgReplyArt, kBBMsgReplyArt, 0))
            ->PutInGump(this);
        // A read message's owner is its message object; when the object goes, the framework clears
        // owner and this yields null.
        CDynamicObj* message =
            owner && owner->IsDynamic() ? static_cast<CDynamicObj*>(owner) : nullptr;
        CGump* line = message ? message->gump : nullptr;
        // Remove is offered only when the message's summary line shows no replies (expand -1) and
        // the author matches the current character's name. With no line to check, there is no
        // button.
        const BOOL noReplies =
            line && line->IsBBLineGump() && static_cast<CBBLineGump*>(line)->expand == -1;
        const char* player = GetCurrentCharacterName();
        if (noReplies && player && author == player) {
            removeButton = new CButtonGump(235, foot - GumpArtHeight(kBBMsgRemoveArt), this,
                                           CButtonGump::PUSH, CButtonGump::UP, &CGump::BBRemove,
                                           kBBMsgRemoveArt, kBBMsgRemoveArt, 0);
            removeButton->PutInGump(this);
        }
    }
    DrawBackground();
}

// Paints the parchment, marks, rule and header into frame 0, then copies the pixels into
// background_. RedrawFrame restores that copy before each text pass, so the header is drawn once
// per size.
void CBBMsgGump::DrawBackground() {
    M_WORD* pixels = NewFrameBlock(0, width, height);
    if (!pixels) return;
    M_WORD* block = frames[0].block;
    DrawArtColumn(kBackgroundArt, 2, block, 0, 0);
    const BlitTarget frame(pixels, FramePitch(width), width, height);
    if (post) DrawGumpArt(CopySpanTransparent, kBBMsgPostMark, 97, 12, frame);
    DrawGumpArt(CopySpanTransparent, kBBMsgHeaderArt, 30, 34, frame);
    DrawGumpArt(CopySpanTransparent, kBBMsgHeaderArt, 30, 98, frame);
    DrawArtRow(textArea.left, 110, kBBMsgRuleArt, block,
               RECT{textArea.left, 0, textArea.right + 1, height});
    const char* labels[3] = {"Author:", "Time:", "Subject:"};
    const std::string* values[3] = {&author, &time, &subject};
    const int d6 = BBMsgBaseline(kBBMsgLabelFont), d9 = BBMsgBaseline(kTextFont);
    // Values are clipped to the strip above the text area and inside its columns, so a long author
    // or time cannot run into the body.
    const BlitTarget header =
        frame.Clipped(RECT{textArea.left, 0, textArea.right + 1, textArea.top});
    for (int i = 0; i < 3; ++i) {
        FontManager::DrawString(textArea.left, kBBMsgHeaderRows[i] + d6, kBBMsgLabelFont,
                                kBBMsgLabelHue, labels[i], frame);
        // In a post the subject's value is drawn by the input field itself, so only its label is
        // painted here.
        if (i == 2 && post) continue;
        const int valueX =
            textArea.left + FontManager::GetStringWidth(kBBMsgLabelFont, 255, labels[i]) + 4;
        FontManager::DrawStringBufEllips(valueX, kBBMsgHeaderRows[i] + d9, kTextFont, kTextHue,
                                         values[i]->c_str(), header);
    }
    background_.assign(pixels, pixels + static_cast<size_t>(FramePitch(width)) * height);
}

void CBBMsgGump::SetText(const char* line) {
    // Lines beyond the 80th are dropped without notice; a null line becomes an empty one.
    if (static_cast<int>(lines_.size()) >= kMaxLines) return;
    lines_.emplace_back(line ? line : "");
}

void CBBMsgGump::RedrawFrame() {
    M_WORD* pixels = FramePixels(0);
    // With no frame or no background copy (NewFrameBlock failed), nothing is drawn.
    if (!pixels || background_.empty()) return;
    std::copy(background_.begin(), background_.end(), pixels);
    const BlitTarget frame(pixels, FramePitch(width), width, height);
    const BlitTarget text =
        frame.Clipped(RECT{textArea.left, textArea.top, textArea.right + 1, textArea.bottom + 1});
    const int step = LineStep(), d = BBMsgBaseline(kTextFont);
    const BOOL active = g_focusGump == this;
    const int count = static_cast<int>(lines_.size());
    // Rows continue one past the last line so that a caret on the empty row after the text is
    // drawn, then the loop breaks. Example: 3 lines from scrollLine 0 draw rows 0 to 2, a caret on
    // row 3 if cursorLine is 3, then stop.
    for (int i = scrollLine, y = textArea.top; y + step <= textArea.bottom; ++i, y += step) {
        if (i < count)
            FontManager::DrawStringBufEllips(textArea.left, y + d, kTextFont, kTextHue,
                                             lines_[i].c_str(), text);
        // The caret shows only while the body has focus; while the subject field has it, none is
        // drawn.
        if (active && post && i == cursorLine) {
            const int cx =
                i < count ? FontManager::GetStringWidth(kTextFont, cursorColumn, lines_[i].c_str())
                          : 0;
            FontManager::DrawString(textArea.left + cx, y + d + 4, kTextFont, kBBMsgCaretHue, "_",
                                    text);
        }
        if (i >= count) break;
    }
    UpdateThumb();
}

void CBBMsgGump::UpdateThumb() {
    if (!thumb) return;
    const int count = static_cast<int>(lines_.size());
    // The range is at least 1 even for zero or one line, so the thumb never gets an empty range.
    thumb->SetValue(scrollLine, std::max(count - 1, 1));
}

BOOL CBBMsgGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CBBMsgGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    held_ = TRUE;
    grabX = px;
    grabY = py;
    // Every press raises the gump and arms dragging. Only in a post, inside the text area, does it
    // also take focus and place the caret.
    if (!post || px < textArea.left || px > textArea.right || py < textArea.top ||
        py > textArea.bottom)
        return;
    CGumpManager::SetActiveGump(this);
    const int count = static_cast<int>(lines_.size());
    // The row is clamped to count, which lets the caret land on the empty row after the text; the
    // column is the number of characters that fit left of the click.
    cursorLine = std::min(scrollLine + (py - textArea.top) / LineStep(), count);
    cursorColumn = cursorLine < count
                       ? FontManager::CountCharsInWidth(kTextFont, lines_[cursorLine].c_str(),
                                                        px - textArea.left)
                       : 0;
    RedrawFrame();
}

void CBBMsgGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CBBMsgGump::HandleRButtonUp(int, int) {
    // Capture is released before CloseByPlayer, which may delete this gump.
    MouseManager::SetCapture(nullptr);
    CloseByPlayer();
}

BOOL CBBMsgGump::HoldsUnsentText() const {
    if (!post) return FALSE;
    if (openedSubject_ != Subject()) return TRUE;
    // Lines that are empty do not count, so a post holding only Enter presses closes without the
    // question.
    return std::any_of(lines_.begin(), lines_.end(),
                       [](const std::string& line) { return !line.empty(); });
}

void CBBMsgGump::CloseByPlayer() {
    if (HoldsUnsentText())
        AskBeforeDiscarding(this);
    else
        delete this;
}

void CBBMsgGump::HandleMouseDrag(int px, int py) {
    if (!held_) return;
    DragMove(px, py);
}

void CBBMsgGump::HandleScroll(int position, int range, CGump*) {
    const int count = static_cast<int>(lines_.size());
    if (range <= 0 || count == 0) return;
    scrollLine = static_cast<int>(static_cast<long long>(position) * count / range);
    scrollLine = std::clamp(scrollLine, 0, count - 1);
    RedrawFrame();
}

void CBBMsgGump::ScrollLines(int delta) {
    const int count = static_cast<int>(lines_.size());
    // The upper clamp is 0 when there are no lines, keeping scrollLine at 0.
    scrollLine = std::clamp(scrollLine + delta, 0, std::max(count - 1, 0));
    RedrawFrame();
}

void CBBMsgGump::Resize(int, int newHeight, int) {
    const int change = newHeight - height;
    if (change == 0 || newHeight <= 0) return;
    // Only the height changes. Children in the lower half (the buttons at the foot, the down
    // arrow, the grip) move with the bottom edge, the upper ones stay, and the thumb's track
    // stretches instead of moving.
    for (CGump* c = firstChild; c; c = c->next) {
        if (c == thumb) {
            thumb->maxY += change;
        } else if (c->y > height / 2) {
            RECT moved{0, 0, 0, 0};
            c->MoveBy(0, change, FALSE, moved, FALSE);
        }
    }
    height = newHeight;
    textArea.bottom = height - GumpArtHeight(kResizeArt) - 50;
    // The background copy depends on the height, so it is repainted before the text is redrawn.
    DrawBackground();
    RedrawFrame();
}

void CBBMsgGump::DropRemoveButton() {
    delete removeButton;
    // Clearing the pointer makes a second call delete null, which does nothing.
    removeButton = nullptr;
}

void CBBMsgGump::Reply() {
    // The board gump is found through the message's container; when the message is outside a board
    // or the board gump is not a CBBGump, Reply does nothing.
    CDynamicObj* message = owner && owner->IsDynamic() ? static_cast<CDynamicObj*>(owner) : nullptr;
    CContainerObj* board = message ? message->containedBy : nullptr;
    CGump* boardGump = board ? board->containerGump : nullptr;
    if (!boardGump || !boardGump->IsBBGump()) return;
    // Each reply adds the prefix again: replying to "RE: Sale" gives "RE: RE: Sale".
    const std::string re = "RE: " + subject;
    CBBGump::OpenPostGump(static_cast<CBBGump*>(boardGump),
                          replyTo ? replyTo : message->GetSerial(), re.c_str());
}

void CBBMsgGump::Post() {
    // The board is named by its serial: its object may have gone from the
    // world (out of sight, a new login) while the post stayed open.  A post
    // that could not be written out stays with what was written.
    std::vector<const char*> text;
    // The pointers refer into lines_, which does not change until the packet has been built and
    // written.
    for (const std::string& line : lines_) text.push_back(line.c_str());
    PDSTRUCT packet;
    PacketManager::BuildBboardPost(&packet, 5, boardSerial_, replyTo, Subject(), text.data(),
                                   text.size());
    if (!SendBoardMessage(&packet)) {
        TWReport::warning("CBBMsgGump::Post: no game connection; the post stays unsent.\n");
        return;
    }
    // The gump is deleted only after a successful write, so a failed send loses nothing that was
    // written.
    delete this;
}

void CBBMsgGump::Remove() {
    CDynamicObj* message = owner && owner->IsDynamic() ? static_cast<CDynamicObj*>(owner) : nullptr;
    if (!message || !message->containedBy) return;
    PDSTRUCT packet;
    // Sends subcommand 6 with the board's and the message's serials; this gump stays open and
    // nothing local changes here.
    PacketManager::BuildBboard(&packet, 6, message->containedBy->GetSerial(), message->GetSerial());
    SendBoardMessage(&packet);
}

void CBBMsgGump::KeepCursorShown() {
    const int shown = ShownLineCount();
    if (cursorLine < scrollLine) scrollLine = cursorLine;
    // Scrolls as little as possible: with 7 rows shown, scrollLine 0 and cursorLine 9, scrollLine
    // becomes 3.
    if (cursorLine >= scrollLine + shown) scrollLine = cursorLine - shown + 1;
    scrollLine = std::max(scrollLine, 0);
}

// Types a character at the cursor.  A line past 80 characters wraps at its
// last word break onto the next line, and so on down; when that would need
// more lines than a post holds, the key is refused and nothing changes.
BOOL CBBMsgGump::Type(int code) {
    // Codes outside 32 to 255, and characters the text font has no glyph for, are refused. All
    // work is done on a copy, so a refused key leaves the post untouched.
    if (code < 32 || code > 255 || !FontManager::HasGlyph(kTextFont, code)) return FALSE;
    std::vector<std::string> edited = lines_;
    int line = cursorLine, column = cursorColumn;
    // A caret on the empty row after the text starts a new line there.
    if (line >= static_cast<int>(edited.size())) edited.emplace_back();
    edited[line].insert(static_cast<size_t>(column), 1, static_cast<char>(code));
    ++column;
    // The wrap cascades down and stops at the first line within 80. Example: typing at the end of
    // an 80-character line whose last blank is at 74 gives 81 characters, a cut at 75, and 6
    // characters moved to the next line; column 81 becomes line+1, column 6.
    for (size_t k = static_cast<size_t>(line); k < edited.size(); ++k) {
        if (edited[k].size() <= static_cast<size_t>(kMaxLineChars)) break;
        const size_t cut = PostLineBreak(edited[k]);
        const std::string rest = edited[k].substr(cut);
        edited[k].erase(cut);
        if (k + 1 == edited.size()) edited.emplace_back();
        edited[k + 1].insert(0, rest);
        // The caret follows only text split off its own line; text pushed further down leaves it
        // where it was.
        if (static_cast<int>(k) == line && column > static_cast<int>(cut)) {
            line = static_cast<int>(k) + 1;
            column -= static_cast<int>(cut);
        }
    }
    // The line limit is checked only after the whole cascade, because wrapping can add lines at
    // the end.
    if (static_cast<int>(edited.size()) > kMaxPostLines) return FALSE;
    lines_ = std::move(edited);
    cursorLine = line;
    cursorColumn = column;
    return TRUE;
}

BOOL CBBMsgGump::SplitLine() {
    const int count = static_cast<int>(lines_.size());
    // On the empty row after the text, Enter appends an empty line, and the caret stays on the new
    // empty row past it.
    if (cursorLine >= count) {
        if (count + 1 > kMaxPostLines) return FALSE;
        lines_.emplace_back();
        ++cursorLine;
        cursorColumn = 0;
        return TRUE;
    }
    // Otherwise the text after the caret becomes a new line below; both cases are refused once the
    // post would exceed 79 lines.
    if (count + 1 > kMaxPostLines) return FALSE;
    std::string& current = lines_[cursorLine];
    const std::string rest = current.substr(static_cast<size_t>(cursorColumn));
    current.erase(static_cast<size_t>(cursorColumn));
    lines_.insert(lines_.begin() + cursorLine + 1, rest);
    ++cursorLine;
    cursorColumn = 0;
    return TRUE;
}

void CBBMsgGump::Backspace() {
    const int count = static_cast<int>(lines_.size());
    // Inside a line, deletes the character before the caret.
    if (cursorColumn > 0 && cursorLine < count) {
        lines_[cursorLine].erase(static_cast<size_t>(cursorColumn - 1), 1);
        --cursorColumn;
        return;
    }
    if (cursorLine == 0) return;
    // At the start of the empty row after the text, the caret only moves to the end of the last
    // line.
    if (cursorLine >= count) {
        --cursorLine;
        cursorColumn = static_cast<int>(lines_[cursorLine].size());
        return;
    }
    // The line joins the one above; past 80 characters the joined line
    // wraps onward again, the caret staying after the letter it was after.
    // A re-wrap can take more lines than the join freed (a word moved whole
    // from an early break): one that would pass the post's line limit is
    // refused, as a letter would be, or no key would be taken again.
    std::vector<std::string> edited = lines_;
    // The caret lands at the join point, the old length of the line above.
    int line = cursorLine - 1, column = static_cast<int>(edited[line].size());
    edited[line] += edited[cursorLine];
    edited.erase(edited.begin() + cursorLine);
    for (size_t k = static_cast<size_t>(line); k < edited.size(); ++k) {
        if (edited[k].size() <= static_cast<size_t>(kMaxLineChars)) break;
        const size_t cut = PostLineBreak(edited[k]);
        const std::string rest = edited[k].substr(cut);
        edited[k].erase(cut);
        if (k + 1 == edited.size()) edited.emplace_back();
        edited[k + 1].insert(0, rest);
        if (static_cast<int>(k) == line && column > static_cast<int>(cut)) {
            line = static_cast<int>(k) + 1;
            column -= static_cast<int>(cut);
        }
    }
    if (static_cast<int>(edited.size()) > kMaxPostLines) return;
    lines_ = std::move(edited);
    cursorLine = line;
    cursorColumn = column;
}

void CBBMsgGump::MoveCursor(int code) {
    const int count = static_cast<int>(lines_.size());
    // Lines past the end count as length 0, so the empty row after the text has column 0.
    auto length = [this, count](int line) {
        return line < count ? static_cast<int>(lines_[line].size()) : 0;
    };
    switch (code) {
        case kBBMsgPageUp:
            cursorLine = 0;
            break;
        case kBBMsgPageDown:
            cursorLine = std::max(count - 1, 0);
            break;
        case kBBMsgHome:
            cursorColumn = 0;
            break;
        case kBBMsgEnd:
            cursorColumn = length(cursorLine);
            break;
        case kBBMsgLeft:
            if (cursorColumn > 0) {
                --cursorColumn;
            } else if (cursorLine > 0) {
                --cursorLine;
                cursorColumn = length(cursorLine);
            }
            break;
        case kBBMsgRight:
            if (cursorColumn < length(cursorLine))
                ++cursorColumn;
            else if (cursorLine < count)
                ++cursorLine;
            break;
        case kBBMsgUp:
            if (cursorLine > 0) --cursorLine;
            break;
        case kBBMsgDown:
            if (cursorLine < count) ++cursorLine;
            break;
        default:
            return;
    }
    // Moving to a shorter line puts the caret at its end; an unhandled code returns before this
    // clamp.
    cursorColumn = std::min(cursorColumn, length(cursorLine));
}

int CBBMsgGump::HandleKey(int code) {
    // Returns 0 for a read message or when the body lacks focus. In a post every key returns 1 and
    // redraws, even when Type, SplitLine or Backspace refuses it.
    if (!post || g_focusGump != this) return 0;
    if (code == kBBMsgEnter)
        SplitLine();
    else if (code == kBBMsgBackspace)
        Backspace();
    else if (code >= 0xE000)
        MoveCursor(code);
    else
        Type(code);
    KeepCursorShown();
    RedrawFrame();
    return 1;
}
