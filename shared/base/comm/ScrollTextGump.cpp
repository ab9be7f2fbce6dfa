// The scrolling text popup of the popup help.
#include "comm/ScrollTextGump.h"

#include "config/Config.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "resources/GumpArt.h"

// Updated on every drag event and read when a sticky popup opens.
int CScrollTextGump::savedX = 0;
int CScrollTextGump::savedY = 0;

CScrollTextGump::CScrollTextGump(int xIn, int yIn, int w, int h, const M_WORD* text)
    : ChatDialogBase(xIn, yIn, nullptr, 1, w, h) {
    name = "scroll text gump";
    width = w;
    height = h;
    pitch = FramePitch(w);
    // The chat-box building flag is set while the box changes and restored to its earlier value
    // before the single Redraw; SetText and the scroll handlers do the same.
    const BOOL building = g_chatBoxBuilding;
    g_chatBoxBuilding = TRUE;
    box_ = new ChatTextBox(this, TRUE, FALSE, 1, 0, ChatColorTextBackground);
    box_->alternativeFont = TRUE;
    bar_ = new ChatScrollBar(this);
    top_ = new ChatBorder(this);
    bottom_ = new ChatBorder(this);
    left_ = new ChatBorder(this);
    right_ = new ChatBorder(this);
    box_->AddLine(text, PopupHelpTextColor, 0, -1, -1, nullptr);

    // The horizontal borders span the full width at top and foot, and the vertical ones fill
    // between them. The bar sits just inside the left border, with the text to its right. len
    // keeps each length at least 1: with h 3 and bh 2, h - 2*bh is -1, so 1 is used.
    const int bh = GumpArtHeight(kBorderH), bw = GumpArtWidth(kBorderV);
    const int s = GumpArtWidth(ChatScrollBar::kDownArt);
    auto len = [](int n) { return n > 1 ? n : 1; };
    top_->Resize(FALSE, kBorderH, 0, 0, len(w));
    bottom_->Resize(FALSE, kBorderH, 0, h - bh, len(w));
    left_->Resize(TRUE, kBorderV, 0, bh, len(h - 2 * bh));
    right_->Resize(TRUE, kBorderV, w - bw, bh, len(h - 2 * bh));
    bar_->Place(bw, bh, len(h - 2 * bh));
    box_->Resize(bw + s, bh, len(w - 2 * bw - s), len(h - 2 * bh));
    box_->SetScrollPos(0);
    PutInGump(nullptr);
    dragging_ = FALSE;
    g_chatBoxBuilding = building;
    box_->Redraw();
    if (PopupHelpSticky) {
        RECT moved{0, 0, 0, 0};
        // Moves by the difference from the opening place to the saved one.
        MoveBy(savedX - x, savedY - y, TRUE, moved, TRUE);
    }
}

CScrollTextGump::~CScrollTextGump() {
    closing = TRUE;
    // The manager's handle is cleared only while it still names this popup, so a popup that
    // replaced it stays known.
    if (CGumpManager::popupHelpGump.get() == this) CGumpManager::popupHelpGump.set(nullptr);
}

void CScrollTextGump::SetText(const M_WORD* text) {
    box_->Clear();
    const BOOL building = g_chatBoxBuilding;
    g_chatBoxBuilding = TRUE;
    box_->AddLine(text, PopupHelpTextColor, 0, -1, -1, nullptr);
    g_chatBoxBuilding = building;
    box_->Redraw();
}

void CScrollTextGump::DrawContents(const RECT& dirty) {
    // No frame of its own: the parts draw everything.
    CGump::DrawContents(dirty);
}

// A point hits the popup only where a visible child is hit, tested in that child's own
// coordinates.
BOOL CScrollTextGump::HitTest(int px, int py) {
    for (CGump* c = firstChild; c; c = c->next)
        if (c->visible && c->HitTest(px - c->x, py - c->y)) return TRUE;
    return FALSE;
}

void CScrollTextGump::HandleLButtonDown(int px, int py) {
    dragging_ = TRUE;
    grabX = px;
    grabY = py;
}

void CScrollTextGump::HandleLButtonUp(int, int) {
    dragging_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CScrollTextGump::HandleMouseDrag(int px, int py) {
    if (dragging_) {
        DragMove(px, py);
    }
    // The saved place follows x and y on every drag event, even when no drag is under way.
    savedX = x;
    savedY = y;
}

void CScrollTextGump::OnScrollTo(int position, int range, int) {
    // The box scrolled, so the bar follows; OnScrollBarMoved does the reverse.
    bar_->SetPosition(position, range);
}

void CScrollTextGump::OnScrollBarMoved(int position, int range, CGump*) {
    const BOOL building = g_chatBoxBuilding;
    g_chatBoxBuilding = TRUE;
    box_->ScrollToFraction(position, range);
    g_chatBoxBuilding = building;
    box_->Redraw();
}

void CScrollTextGump::OnScrollBarStep(int direction, CGump*) {
    const BOOL building = g_chatBoxBuilding;
    g_chatBoxBuilding = TRUE;
    box_->ScrollLine(direction);
    g_chatBoxBuilding = building;
    box_->Redraw();
}
