// The board and its summary lines.
#include "comm/BBGump.h"

#include <algorithm>
#include <cstdio>

#include "Clock.h"
#include "FrameBuf.h"
#include "Lifetime.h"
#include "TWReport.h"
#include "gumps/ButtonGump.h"
#include "gumps/DialogCallbackList.h"
#include "gumps/MouseManager.h"
#include "login/LoginState.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/BlitTarget.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/Player.h"

// The board's one outstanding message request: whether one waits, the parent serial its answer
// replies to, and the time in ms it was sent. RequestMessage sets them, and the end of a world
// clears them.
BOOL g_bbReadPending = FALSE;
M_DWORD g_bbReplyTo = 0;
M_DWORD g_bbRequestTime = 0;

void ResetBoardState() {
    g_bbReadPending = FALSE;
    g_bbReplyTo = 0;
    g_bbRequestTime = 0;
}
// A board message asked for in the last world is never answered.
[[maybe_unused]] static const bool kForgetsBoardRequest =
    tw::OnLifetimeEnd(tw::Lifetime::World, &ResetBoardState);

namespace {

constexpr int kBoardNameFont = 2, kBoardLineFont = 9, kBoardHue = 902;
constexpr int kBoardThumbArt = 2088;

// The worn items a post shows, in this layer order.
constexpr int kBoardPostLayers[] = {5,  4,  3,  24, 13, 17, 8, 9, 14, 15, 19, 7, 23,
                                    22, 12, 10, 11, 16, 18, 6, 1, 2,  21, 25, 20};

}  // namespace

// ---- The board ----------------------------------------------------------------

CBBGump* CBBGump::Create(CDynamicObj* board, const char* name) {
    // The art size is checked before any gump is built: with missing art Create returns null, and
    // callers must allow for that.
    int w = 0, h = 0;
    GetGumpArtSize(kBoardArt, &w, &h);
    if (w <= 0 || h <= 0) {
        TWReport::warning("CBBGump::CBBGump: gump art %d is missing; the board is not opened.\n",
                          kBoardArt);
        return nullptr;
    }
    return new CBBGump(board, name, w, h);
}

CBBGump::CBBGump(CDynamicObj* board, const char* boardName, int w, int h)
    : CGump((g_displayWidth - w) / 2, (g_displayHeight - h) / 2, nullptr, board, 1, w, h) {
    name = "bboard gump";
    // The destructor unlinks the container and forgets its contents only while containerGump still
    // points at this board.
    if (board && board->IsContainer())
        TakeObjectLink(static_cast<CContainerObj*>(board)->containerGump);
    if (M_WORD* pixels = NewFrameBlock(0, width, height)) {
        const BlitTarget frame(pixels, FramePitch(width), width, height);
        DrawGumpArt(CopySpanTransparent, kBoardArt, 0, 0, frame);
        const char* text = boardName ? boardName : "";
        int tw = 0, th = 0, baseline = 0;
        FontManager::GetStringSize(kBoardNameFont, text, &tw, &th, &baseline);
        // The name is centered on x = 240 and, through its baseline, on y = 47; text 100 wide
        // starts at x = 190.
        FontManager::DrawString(240 - tw / 2, 47 + baseline - th / 2, kBoardNameFont, kBoardHue,
                                text, frame);
    }
    thumb = new CThumbGump(356, 162, TRUE, 316, this, kBoardThumbArt);
    thumb->SetValue(0, 1);
    thumb->PutInGump(this);
    const struct {
        int left, top, right, bottom;
        GumpCallback callback;
    } buttons[] = {{21, 171, 92, 250, &CGump::BBNewPost},
                   {356, 144, 374, 156, &CGump::BBScrollListUp},
                   {356, 320, 374, 334, &CGump::BBScrollList}};
    for (const auto& b : buttons)
        (new CButtonGump(b.left, b.top, b.right, b.bottom, this, CButtonGump::PUSH, CButtonGump::UP,
                         b.callback, 0))
            ->PutInGump(this);
}

CBBGump::~CBBGump() {
    closing = TRUE;
    // The lines go first, each while its message object still exists to
    // forget it; then the board lets go of the messages it holds.
    for (CBBLineGump* line : lines_) delete line;
    lines_.clear();
    // top_ is cleared so that nothing keeps a pointer to a deleted line.
    top_ = nullptr;
    // A board whose object is going away has been unlinked already.
    CDynamicObj* board = Board();
    if (board && board->IsContainer()) {
        auto* container = static_cast<CContainerObj*>(board);
        if (container->containerGump == this) {
            container->containerGump = nullptr;
            container->ForgetContents();
        }
    }
}

CDynamicObj* CBBGump::Board() const {
    return owner && owner->IsDynamic() ? static_cast<CDynamicObj*>(owner) : nullptr;
}

BOOL CBBGump::HitTest(int px, int py) {
    const M_WORD* pixels = FramePixels(0);
    if (!pixels || px < 0 || py < 0 || px >= width || py >= height) return FALSE;
    // Only non-zero pixels hit, so clicks on the art's transparent parts fall through to what lies
    // beneath.
    return pixels[static_cast<long>(py) * FramePitch(width) + px] != 0;
}

void CBBGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    held_ = TRUE;
    pressX_ = px;
    pressY_ = py;
}

void CBBGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CBBGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    // Capture is released before the board deletes itself; nothing may touch a member after the
    // delete.
    delete this;
}

void CBBGump::HandleMouseDrag(int px, int py) {
    if (!held_) return;
    DragMove(px, py, pressX_, pressY_);
}

CBBLineGump* CBBGump::FindLine(M_DWORD serial) const {
    // Serial 0 means "no parent" and never matches a line.
    if (!serial) return nullptr;
    for (CBBLineGump* line : lines_)
        if (line->messageSerial == serial) return line;
    return nullptr;
}

BOOL CBBGump::IsShown(const CBBLineGump* line) const {
    // Threads are shallow; the depth bound keeps a looped tree finite.
    for (int depth = 0; line && depth < 64; ++depth) {
        if (!line->parentSerial) return TRUE;
        const CBBLineGump* parent = FindLine(line->parentSerial);
        // A reply is shown only when every ancestor is listed and expanded (expand 1). A parent
        // that is not listed hides it.
        if (!parent || parent->expand != 1) return FALSE;
        line = parent;
    }
    return FALSE;
}

std::vector<CBBLineGump*> CBBGump::ShownLines() const {
    std::vector<CBBLineGump*> shown;
    for (CBBLineGump* line : lines_)
        if (IsShown(line)) shown.push_back(line);
    return shown;
}

// Layout keeps top_ among the shown lines, or falls back to the first one. It then places each
// shown line relative to it: with the top at index 3, index 5 goes 2 rows below kListTop. A line
// is visible only when it fits wholly inside the list.
void CBBGump::Layout() {
    const std::vector<CBBLineGump*> shown = ShownLines();
    auto topAt = std::find(shown.begin(), shown.end(), top_);
    if (topAt == shown.end()) {
        top_ = shown.empty() ? nullptr : shown.front();
        topAt = shown.begin();
    }
    const int topIndex = static_cast<int>(topAt - shown.begin());
    for (CBBLineGump* line : lines_) line->visible = FALSE;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        CBBLineGump* line = shown[i];
        line->y = kListTop + (i - topIndex) * kLineHeight;
        line->visible = line->y >= kListTop && line->y + kLineHeight <= kListBottom;
    }
    UpdateThumb();
}

void CBBGump::UpdateThumb() {
    if (!thumb) return;
    const std::vector<CBBLineGump*> shown = ShownLines();
    const auto at = std::find(shown.begin(), shown.end(), top_);
    const int index = at == shown.end() ? 0 : static_cast<int>(at - shown.begin());
    // The thumb gets the top line's index over one less than the shown count, never 0. With 5
    // shown and the third on top, that is SetValue(2, 4).
    const int range = shown.size() <= 1 ? 1 : static_cast<int>(shown.size()) - 1;
    thumb->SetValue(index, range);
}

void CBBGump::AddMessage(CDynamicObj* message, CDynamicObj* parent, const char* poster,
                         const char* subject, const char* time) {
    // Null or already listed messages are ignored, so a message sent twice gets one line.
    if (!message || FindLine(message->GetSerial())) return;
    if (static_cast<int>(lines_.size()) >= kMaxMessages) {
        TWReport::warning("CBBGump::AddMessage: the board lists %d messages; no more are.\n",
                          kMaxMessages);
        return;
    }
    // messageCount rises here and falls in RemoveMessage, so it stays equal to the lines listed.
    ++messageCount;
    const M_DWORD parentSerial = parent ? parent->GetSerial() : 0;
    // A reply is indented by kReplyIndent and narrowed by the same amount, so its right edge stays
    // put. The +1 treats kListRight as inclusive.
    const int left = kListLeft + (parentSerial ? kReplyIndent : 0);
    const int lineWidth =
        parentSerial ? kListRight - kListLeft - kReplyIndent + 1 : kListRight - kListLeft + 1;
    auto* line =
        new CBBLineGump(this, message, parentSerial, left, lineWidth, poster, subject, time);
    line->PutInGump(this);
    if (!top_) top_ = line;

    CBBLineGump* parentLine = FindLine(parentSerial);
    if (parentSerial && parentLine) {
        // A parent without replies (expand −1, no box) gets its first one. It turns collapsed, and
        // its open message gumps drop their remove button.
        if (parentLine->expand == -1) {
            parentLine->SetExpand(0);
            for (CGump* g = g_gumpList; g; g = g->next)
                if (g->IsBBMsgGump() && g->owner == parentLine->Message())
                    static_cast<CBBMsgGump*>(g)->DropRemoveButton();
        }
        // The reply goes after the parent and the run of lines right after it that answer the same
        // parent, so those replies keep their order of arrival.
        auto at = std::find(lines_.begin(), lines_.end(), parentLine) + 1;
        while (at != lines_.end() && (*at)->parentSerial == parentSerial) ++at;
        lines_.insert(at, line);
    } else {
        // A top-level message, or a reply whose parent is not listed yet, goes at the end; the
        // move below pulls such replies in later.
        lines_.push_back(line);
    }
    // Replies that came before this message follow it now instead of
    // waiting, unreachable, at the end of the list.
    std::vector<CBBLineGump*> early;
    for (CBBLineGump* l : lines_)
        if (l->parentSerial == line->messageSerial) early.push_back(l);
    if (!early.empty()) {
        for (CBBLineGump* l : early) lines_.erase(std::find(lines_.begin(), lines_.end(), l));
        auto at = std::find(lines_.begin(), lines_.end(), line) + 1;
        lines_.insert(at, early.begin(), early.end());
        // The message that now has replies gets a collapsed box, so the moved replies stay hidden
        // until it is expanded.
        line->SetExpand(0);
    }
    Layout();
}

void CBBGump::RemoveMessage(CGump* gump) {
    // While the board is being destroyed, its destructor deletes the lines itself; removing them
    // here as well would change lines_ while that loop runs over it.
    if (closing) return;
    auto at = std::find(lines_.begin(), lines_.end(), gump);
    if (at == lines_.end()) return;
    CBBLineGump* line = *at;
    if (line->parentSerial) {
        const bool others = std::any_of(lines_.begin(), lines_.end(), [line](CBBLineGump* l) {
            return l != line && l->parentSerial == line->parentSerial;
        });
        CBBLineGump* parent = FindLine(line->parentSerial);
        // Once its last reply goes, the parent loses its expand box (−1).
        if (!others && parent) parent->SetExpand(-1);
    }
    // The top moves to the next shown line, else to the previous one, else to null, and Layout
    // then picks the first shown line.
    if (top_ == line) {
        const std::vector<CBBLineGump*> shown = ShownLines();
        auto it = std::find(shown.begin(), shown.end(), line);
        if (it != shown.end() && it + 1 != shown.end())
            top_ = *(it + 1);
        else if (it != shown.end() && it != shown.begin())
            top_ = *(it - 1);
        else
            top_ = nullptr;
    }
    lines_.erase(at);
    // The line is erased from lines_ before the delete; its destructor clears the message's link
    // to it.
    delete line;
    --messageCount;
    Layout();
}

void CBBGump::ScrollUp() {
    const std::vector<CBBLineGump*> shown = ShownLines();
    auto it = std::find(shown.begin(), shown.end(), top_);
    if (it == shown.end() || it == shown.begin()) return;
    top_ = *(it - 1);
    Layout();
}

void CBBGump::ScrollDown() {
    const std::vector<CBBLineGump*> shown = ShownLines();
    auto it = std::find(shown.begin(), shown.end(), top_);
    if (it == shown.end() || it + 1 == shown.end()) return;
    top_ = *(it + 1);
    Layout();
}

void CBBGump::HandleScroll(int position, int range, CGump*) {
    const std::vector<CBBLineGump*> shown = ShownLines();
    if (shown.empty()) return;
    // The thumb position is scaled to an index. Position 50 of 100 with 9 lines shown gives 4;
    // position 100 would give 9, and the clamp keeps it at 8.
    long index =
        range > 0 ? static_cast<long>(position) * static_cast<long>(shown.size()) / range : 0;
    index = std::clamp<long>(index, 0, static_cast<long>(shown.size()) - 1);
    top_ = shown[index];
    Layout();
}

void CBBGump::Toggle(CBBLineGump* line, int px, int py) {
    int bw = 0, bh = 0;
    GetGumpArtSize(CBBLineGump::kBoxArt, &bw, &bh);
    // Only a point inside the box art at the line's top-left toggles, and only on a line with
    // replies (expand not −1).
    if (px < 0 || py < 0 || px >= bw || py >= bh || line->expand == -1) return;
    line->SetExpand(line->expand == 1 ? 0 : 1);
    Layout();
}

void CBBGump::RequestMessage(CBBLineGump* line) {
    CDynamicObj* board = Board();
    if (!board) return;
    const M_DWORD now = GetTimeMs();
    // Only one request waits at a time. Another within kBoardAnswerWait is dropped, and after that
    // wait one may go though nothing answered; the unsigned difference holds across a clock wrap.
    if (g_bbReadPending && now - g_bbRequestTime < kBoardAnswerWait) return;
    g_bbReadPending = TRUE;
    g_bbRequestTime = now;
    g_bbReplyTo = line->parentSerial;
    PDSTRUCT packet;
    PacketManager::BuildBboard(&packet, 3, board->GetSerial(), line->messageSerial);
    // Without a game socket nothing is sent, yet the request still counts as waiting.
    if (g_pGameSocket) g_pGameSocket->Write(&packet);
}

void CBBGump::OpenPostGump(CBBGump* board, M_DWORD replyTo, const char* subject) {
    if (!board || !board->Board()) return;
    // The items are pairs of type and hue, kMaxItems at most.
    M_WORD items[2 * CBBMsgGump::kMaxItems] = {};
    int count = 0;
    M_WORD body = 0, hue = 0;
    if (CPlayer* player = pPlayerObject) {
        body = player->objectType;
        hue = player->hue;
        // Worn items are taken in the table's layer order. Layers past CMobile::LAYERS and empty
        // slots are skipped.
        for (int layer : kBoardPostLayers) {
            if (layer >= CMobile::LAYERS) continue;
            CObj* item = player->equippedItem[layer];
            if (!item || count >= CBBMsgGump::kMaxItems) continue;
            items[2 * count] = item->objectType;
            items[2 * count + 1] = item->hue;
            ++count;
        }
    }
    auto* gump = new CBBMsgGump(board->Board(), replyTo, GetCurrentCharacterName(), subject,
                                "Date/Time", body, hue, static_cast<M_BYTE>(count), items, TRUE);
    gump->PutInGump(nullptr);
    gump->RedrawFrame();
}

// ---- A summary line --------------------------------------------------------------

CBBLineGump::CBBLineGump(CBBGump* board, CDynamicObj* message, M_DWORD parent, int xIn, int widthIn,
                         const char* poster, const char* subjectIn, const char* timeIn)
    : CGump(xIn, 0, board, message, 1, widthIn, CBBGump::kLineHeight),
      messageSerial(message ? message->GetSerial() : 0),
      parentSerial(parent),
      subject(subjectIn ? subjectIn : ""),
      board_(board) {
    name = "bboard line gump";
    // The destructor clears message->gump only while it still points at this line.
    if (message) TakeObjectLink(message->gump);
    M_WORD* pixels = NewFrameBlock(0, width, height);
    if (!pixels) return;
    const BlitTarget frame(pixels, FramePitch(width), width, height);
    DrawGumpArt(CopySpanTransparent, kIconArt, 18, 0, frame);
    const std::string text =
        std::string(poster ? poster : "") + " - " + subject + " [" + (timeIn ? timeIn : "") + "]";
    int iw = 0, ih = 0, w = 0, h = 0, baseline = 0;
    GetGumpArtSize(kIconArt, &iw, &ih);
    FontManager::GetStringSize(kBoardLineFont, "Aq", &w, &h, &baseline);
    FontManager::DrawStringBufEllips(iw + 24, (CBBGump::kLineHeight - h) / 2 + baseline,
                                     kBoardLineFont, kBoardHue, text.c_str(), frame);
}

CBBLineGump::~CBBLineGump() {
    if (CDynamicObj* message = Message())
        if (message->gump == this) message->gump = nullptr;
}

CDynamicObj* CBBLineGump::Message() const {
    return owner && owner->IsDynamic() ? static_cast<CDynamicObj*>(owner) : nullptr;
}

void CBBLineGump::SetExpand(int state) {
    expand = state;
    DrawBox();
}

void CBBLineGump::DrawBox() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    int bw = 0, bh = 0;
    GetGumpArtSize(kBoxArt, &bw, &bh);
    const int pitchNow = FramePitch(width);
    // The box area is cleared, clipped to the line's size, before new art is drawn. A line without
    // replies (expand −1) keeps it blank.
    for (int row = 0; row < std::min(bh, height); ++row)
        std::fill_n(pixels + static_cast<long>(row) * pitchNow, std::min(bw, width), M_WORD{0});
    if (expand < 0) return;
    DrawGumpArt(CopySpanTransparent, expand == 1 ? kExpandedArt : kCollapsedArt, 0, 0,
                BlitTarget(pixels, pitchNow, width, height));
}

BOOL CBBLineGump::HitTest(int px, int py) {
    // A hidden line never takes a click.
    return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CBBLineGump::HandleLButtonDown(int px, int py) {
    BringToFront(board_, 0);
    click_.Press(px, py);
    // A press that leaves the click state at 1 marks a single click whose action waits for Tick or
    // the release.
    if (click_.state == 1) pendingClick_ = TRUE;
}

void CBBLineGump::HandleLButtonUp(int, int) {
    click_.held = FALSE;
    MouseManager::SetCapture(nullptr);
    // State 2 on release starts a message request, and the single-click action is dropped.
    if (click_.state == 2) {
        click_.state = 0;
        pendingClick_ = FALSE;
        board_->RequestMessage(this);
        return;
    }
    // A click on the left edge (up to kToggleEdge) toggles on release rather than waiting.
    if (click_.state == 1 && click_.pressX <= kToggleEdge) {
        click_.state = 0;
        pendingClick_ = FALSE;
        board_->Toggle(this, click_.pressX, click_.pressY);
        return;
    }
    // A click held past the double-click time is dropped here.
    if (click_.state == 0) pendingClick_ = FALSE;
}

void CBBLineGump::Tick() {
    if (!click_.Expired()) return;
    // Once the click time is over and the button is up, the pending click toggles. Toggle ignores
    // points outside the box art, so a click further right does nothing.
    if (!click_.held && pendingClick_) {
        pendingClick_ = FALSE;
        board_->Toggle(this, click_.pressX, click_.pressY);
    }
}

void CBBLineGump::HandleRButtonUp(int px, int py) {
    // The point is turned into board coordinates. The board then deletes itself and, with it, this
    // line, so nothing may follow the call.
    board_->HandleRButtonUp(px + x, py + y);
}

void CBBLineGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    board_->DragMove(px, py, click_.pressX, click_.pressY);
}

// ---- The buttons ----------------------------------------------------------------

void CBBGump::RunCallback(DialogCallback which) {
    switch (which) {
        case DialogCallback::BBNewPost:
            OpenPostGump(this, 0, "");
            break;
        case DialogCallback::BBScrollListUp:
            ScrollUp();
            break;
        case DialogCallback::BBScrollList:
            ScrollDown();
            break;
        default:
            break;
    }
}

void CBBMsgGump::RunCallback(DialogCallback which) {
    switch (which) {
        case DialogCallback::BBMsgScrollUp:
            ScrollLines(-1);
            break;
        case DialogCallback::BBMsgScrollDown:
            ScrollLines(1);
            break;
        case DialogCallback::BBReply:
            Reply();
            break;
        case DialogCallback::BBPost:
            Post();
            break;
        case DialogCallback::BBRemove:
            Remove();
            break;
        default:
            break;
    }
}

void CBBLineGump::RunCallback(DialogCallback which) {
    if (which == DialogCallback::BBRequestMessage) board_->RequestMessage(this);
}

// The message's object went: its line leaves the board's list (and the
// board closes it); a line outside a board simply closes.
void CBBLineGump::CloseWithOwner() {
    // A line whose parent is its board sits in that board's list; RemoveMessage also fixes the
    // parent's box and the top line.
    if (parent && parent == board_)
        board_->RemoveMessage(this);
    else
        delete this;
}
