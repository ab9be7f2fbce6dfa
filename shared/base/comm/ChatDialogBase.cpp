// The base of the Unicode windows: mouse input handed up to the owner, the
// defaults of the report operations, and the copy of an icon frame; and
// the minimized icon, the mouse and the input box that the chat window and
// the game-master help chat share.
#include "comm/ChatDialogBase.h"

#include <algorithm>

#include "Clock.h"
#include "comm/ChatParts.h"
#include "gumps/ClickTiming.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"

ChatDialogBase::ChatDialogBase(int xIn, int yIn, CGump* parentIn, int frameCountIn, int widthIn,
                               int heightIn)
    : CGump(xIn, yIn, parentIn, nullptr, frameCountIn, widthIn, heightIn) {
    name = "chat dialog";
}

ChatDialogBase::~ChatDialogBase() {
    closing = TRUE;
}

ChatDialogBase* ChatDialogBase::ChatOwner(CGump* gump) {
    if (!gump || !gump->IsChatControl()) return nullptr;
    return static_cast<ChatDialogBase*>(gump);
}

namespace {

// The point from the part's coordinates into its parent's.
void ToParentCoords(CGump* part, int* x, int* y) {
    CGump::GumpToScreenCoords(part, x, y);
    CGump::ScreenToGumpCoords(part->parent, x, y);
}

}  // namespace

void ChatDialogBase::HandleLButtonDown(int px, int py) {
    if (!parent) return;
    ToParentCoords(this, &px, &py);
    parent->HandleLButtonDown(px, py);
}

void ChatDialogBase::HandleLButtonUp(int px, int py) {
    if (!parent) return;
    ToParentCoords(this, &px, &py);
    parent->HandleLButtonUp(px, py);
}

void ChatDialogBase::HandleRButtonUp(int px, int py) {
    if (!parent) return;
    ToParentCoords(this, &px, &py);
    parent->HandleRButtonUp(px, py);
}

void ChatDialogBase::HandleMouseDrag(int px, int py) {
    if (!parent) return;
    ToParentCoords(this, &px, &py);
    parent->HandleMouseDrag(px, py);
}

void ChatDialogBase::Tick() {
    if (parent) parent->Tick();
}

void ChatDialogBase::Deactivate() {
    if (IsChatDialog()) KillFocus();
}

void ChatDialogBase::NotifyParent(const void* value, CGump*) {
    if (ChatDialogBase* owner = ChatOwner(parent)) owner->NotifyParent(value, this);
}

void ChatDialogBase::OnScrollTo(int, int, int) {}

BOOL ChatDialogBase::HandleEnter(const M_WORD*, CGump*) {
    return TRUE;
}

void ChatDialogBase::OnScrollBarMoved(int, int, CGump*) {}
void ChatDialogBase::OnScrollBarStep(int, CGump*) {}
void ChatDialogBase::OnDialogCancel(CGump*) {}
void ChatDialogBase::OnDialogAccept(CGump*, const M_WORD*, const M_WORD*) {}

void ChatDialogBase::NewSizedFrame(int index, int w, int h) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    pitch = FramePitch(width);
    NewFrameBlock(index, width, height);
}

void ChatDialogBase::DrawFrameOnScreen(int frame, const RECT& dirty) {
    GumpDrawTarget& target = CGumpManager::drawTarget;
    const M_WORD* pixels = FramePixels(frame);
    if (!visible || !target.active() || !pixels) return;
    const RECT screen = ScreenRect();
    const int blockWidth = FrameWidth(frame);
    RECT r{std::max({screen.left, dirty.left, 0}), std::max({screen.top, dirty.top, 0}),
           std::min({screen.right, dirty.right, target.width, screen.left + blockWidth}),
           std::min({screen.bottom, dirty.bottom, target.height, screen.top + FrameHeight(frame)})};
    if (r.right <= r.left || r.bottom <= r.top) return;
    CopyPixelRows(r.bottom - r.top, r.right - r.left, target.pixels + target.Index(r.left, r.top),
                  pixels + static_cast<long>(r.top - screen.top) * FramePitch(blockWidth) +
                      (r.left - screen.left),
                  target.width, FramePitch(blockWidth));
}

// ---- The chat windows' icon, mouse and input ----

ChatIconWindow::ChatIconWindow(int xIn, int yIn, int w, int h)
    : ChatDialogBase(xIn, yIn, nullptr, 2, w, h) {
    int iconWidth = 0, iconHeight = 0;
    GetGumpArtSize(kIconArt, &iconWidth, &iconHeight);
    if (iconWidth > 0 && iconHeight > 0) {
        NewFrameBlock(1, iconWidth, iconHeight);
        DrawIcon(kIconArt);
    }
    minimizedWidth = std::max(iconWidth, 1);
    minimizedHeight = std::max(iconHeight, 1);
}

void ChatIconWindow::DrawIcon(int art) {
    M_WORD* pixels = FramePixels(1);
    if (!pixels) return;
    const int w = FrameWidth(1), h = FrameHeight(1);
    std::fill_n(pixels, static_cast<size_t>(FramePitch(w)) * h, M_WORD{0});
    DrawGumpArt(CopySpanTransparent, art, 0, 0, BlitTarget(pixels, FramePitch(w), w, h));
}

void ChatIconWindow::LightIcon() {
    if (!minimized || iconLit_) return;
    iconLit_ = TRUE;
    DrawIcon(kLitIconArt);
}

CGump* ChatIconWindow::GetGumpAt(int px, int py, CGump* excluded, int flag) {
    if (!HitTest(px, py)) return nullptr;
    if (minimized) return this;
    return CGump::GetGumpAt(px, py, excluded, flag);
}

void ChatIconWindow::DrawContents(const RECT& dirty) {
    if (minimized) {
        DrawFrameOnScreen(1, dirty);
        return;
    }
    CGump::DrawContents(dirty);
}

BOOL ChatIconWindow::HitTest(int px, int py) {
    if (minimized) {
        const M_WORD* icon = FramePixels(1);
        const int w = FrameWidth(1);
        if (!icon || px < 0 || py < 0 || px >= w || py >= FrameHeight(1)) return FALSE;
        return icon[static_cast<size_t>(py) * FramePitch(w) + px] != 0;
    }
    for (CGump* c = firstChild; c; c = c->next)
        if (c->visible && c->HitTest(px - c->x, py - c->y)) return TRUE;
    return FALSE;
}

void ChatIconWindow::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    dragging_ = TRUE;
    grabX = px;
    grabY = py;
    if (minimized) {
        if (clickState_ == 0) {
            clickState_ = 1;
            firstClick_ = GetTimeMs();
        } else {
            clickState_ = 2;
        }
    }
}

void ChatIconWindow::HandleMouseDrag(int px, int py) {
    if (!dragging_) return;
    DragMove(px, py);
}

void ChatIconWindow::Tick() {
    if (clickState_ == 1 && !WithinDoubleClick(firstClick_)) clickState_ = 0;
}

void ChatIconWindow::HandleLButtonUp(int, int) {
    dragging_ = FALSE;
    MouseManager::SetCapture(nullptr);
    if (clickState_ == 2) {
        clickState_ = 0;
        if (minimized) {
            Restore(this);
            iconLit_ = FALSE;
            DrawIcon(kIconArt);
        }
    }
}

int ChatIconWindow::HandleKey(int code) {
    return input_->HandleKey(code);
}

void ChatIconWindow::KillFocus() {
    input_->KillFocus();
}

void ChatIconWindow::Activate() {
    CGumpManager::SetActiveGump(this);
    input_->ShowCaret();
}
