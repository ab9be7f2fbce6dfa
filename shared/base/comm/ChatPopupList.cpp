// The chat window's drop-down lists: a list box of texts in a frame with a
// scroll bar, sized for its texts within the window.
#include <algorithm>

#include "comm/ChatGump.h"
#include "config/Config.h"
#include "gumps/MouseManager.h"
#include "resources/GumpArt.h"

// Builds four edge pieces, a scroll bar and a list-mode text box (a 2048-line limit, box id 0),
// then adds each text with the building flag raised so AddLine does not redraw per line, and
// restores the flag's earlier value. widest_ takes each newly added line's single-line width minus
// the box's 4-pixel margin, and is 0 for empty texts. The list is placed in the owner before Fit,
// because Fit clamps to the parent's size.
ChatPopupList::ChatPopupList(CGump* owner, const std::vector<std::vector<M_WORD>>& texts,
                             int background)
    : ChatDialogBase(0, 0, nullptr, 1, 1, 1), count_(static_cast<int>(texts.size())) {
    name = "chat drop-down";
    for (ChatBorder*& b : borders_) b = new ChatBorder(this);
    bar_ = new ChatScrollBar(this);
    list_ = new ChatTextBox(this, FALSE, TRUE, 2048, 0, background);
    const BOOL building = g_chatBoxBuilding;
    g_chatBoxBuilding = TRUE;
    for (const std::vector<M_WORD>& text : texts) {
        list_->AddLine(text.data(), ChatColorMenuOption, ChatColorMenuOption, -1, -1, nullptr);
        widest_ = std::max(widest_, list_->GetTextWidth() - 4);
    }
    g_chatBoxBuilding = building;
    PutInGump(owner);
    Fit();
}

// Tells the owner with a null text, unless the owner is itself closing; closing is raised first so
// code reached from that call sees this list is going away.
ChatPopupList::~ChatPopupList() {
    closing = TRUE;
    ChatDialogBase* owner = ChatOwner(parent);
    if (owner && !owner->closing) owner->NotifyParent(nullptr, this);
}

// Worked width, with a widest text of 100, edge width 5 and arrow width 15: 100 + 10 + 4 + 15 =
// 129. The height shows up to kVisibleRows rows of 18, is never less than two arrows and a thumb,
// and is clamped to the parent less one edge and one arrow. Both sizes stay at least 1. The list
// then goes back to its top.
void ChatPopupList::Fit() {
    const int h = GumpArtHeight(kChatEdgeArtH), v = GumpArtWidth(kChatEdgeArtV);
    const int aw = GumpArtWidth(ChatScrollBar::kDownArt);
    const int ah = GumpArtHeight(ChatScrollBar::kDownArt);
    int w = widest_ + 2 * v + 4 + aw;
    int hgt = 2 * h + ChatTextBox::kStep * std::min(count_, kVisibleRows);
    hgt = std::max(hgt, 2 * ah + GumpArtHeight(ChatScrollBar::kThumbArt) + 2 * h);
    if (parent) {
        w = std::min(w, parent->width);
        hgt = std::min(hgt, parent->height - h - ah);
    }
    w = std::max(w, 1);
    hgt = std::max(hgt, 1);
    width = w;
    height = hgt;
    pitch = FramePitch(w);
    borders_[0]->Resize(FALSE, kChatEdgeArtH, 0, 0, w);
    borders_[1]->Resize(FALSE, kChatEdgeArtH, 0, hgt - h, w);
    borders_[2]->Resize(TRUE, kChatEdgeArtV, 0, h, std::max(hgt - 2 * h, 1));
    borders_[3]->Resize(TRUE, kChatEdgeArtV, w - v, h, std::max(hgt - 2 * h, 1));
    bar_->Place(v, h, std::max(hgt - 2 * h, 1));
    list_->Resize(v + bar_->width, h, std::max(w - 2 * v - bar_->width, 1),
                  std::max(hgt - 2 * h, 1));
    list_->SetScrollPos(0);
}

// Only visible children answer, so a point between the parts falls through to what lies under the
// list.
BOOL ChatPopupList::HitTest(int px, int py) {
    for (CGump* c = firstChild; c; c = c->next)
        if (c->visible && c->HitTest(px - c->x, py - c->y)) return TRUE;
    return FALSE;
}

// A right release closes the list; the capture is released before the delete so the mouse does not
// stay bound to a freed gump.
void ChatPopupList::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    delete this;
}

// The list's scroll reports move the bar's thumb, and the bar's thumb and arrows scroll the list.
void ChatPopupList::OnScrollTo(int position, int range, int) {
    bar_->SetPosition(position, range);
}

void ChatPopupList::OnScrollBarMoved(int position, int range, CGump*) {
    list_->ScrollToFraction(position, range);
}

void ChatPopupList::OnScrollBarStep(int direction, CGump*) {
    list_->ScrollLine(direction);
}
