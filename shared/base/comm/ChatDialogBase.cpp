// The base of the Unicode windows: mouse input handed up to the owner, the
// defaults of the report operations, and the copy of an icon frame.
#include "comm/ChatDialogBase.h"

#include <algorithm>

#include "gumps/GumpDraw.h"
#include "gumps/GumpManager.h"
#include "resources/GraphicManager.h"

ChatDialogBase::ChatDialogBase(int xIn, int yIn, CGump* parentIn, int frameCountIn, int widthIn,
                               int heightIn)
    : CGump(xIn, yIn, parentIn, nullptr, frameCountIn, widthIn, heightIn) {
    name = "chat dialog";
}

ChatDialogBase::~ChatDialogBase() {
    // ChatDialog's destructor reads its owner's closing flag and skips reporting to an owner that
    // has reached this point.
    closing = TRUE;
}

ChatDialogBase* ChatDialogBase::ChatOwner(CGump* gump) {
    // The static_cast relies on IsChatControl being true only for ChatDialogBase gumps. A null or
    // any other gump gives null, so callers skip their report.
    if (!gump || !gump->IsChatControl()) return nullptr;
    return static_cast<ChatDialogBase*>(gump);
}

void ChatDialogBase::KeepOnScreen() {
    const int screenW = GraphicManager::getGameplayWindowPixelWidth();
    const int screenH = GraphicManager::getGameplayWindowPixelHeight();
    // The min is taken first, then the max. On an 800-pixel screen a 300-wide window at x=650
    // moves to 500, and one wider than the screen stays at 0.
    x = std::max(0, std::min(x, screenW - width));
    y = std::max(0, std::min(y, screenH - height));
}

namespace {

// The point from the part's coordinates into its parent's.
void ToParentCoords(CGump* part, int* x, int* y) {
    // The point goes through screen coordinates, so part->parent must be non-null; every caller
    // checks this first.
    CGump::GumpToScreenCoords(part, x, y);
    CGump::ScreenToGumpCoords(part->parent, x, y);
}

}  // namespace

void ChatDialogBase::HandleLButtonDown(int px, int py) {
    // Mouse input is re-expressed in the parent's coordinates, so the parent handles it as if it
    // landed on itself.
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
    // The part passes itself as the source, and the value climbs owner by owner until a parent is
    // not a chat control.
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
    // Zero or negative sizes are raised to 1 so that a frame block always exists; the pitch is
    // recomputed from the clamped width.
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
    // The copied rectangle is the overlap of the gump on screen, the dirty rectangle, the target
    // bounds and the frame's own size. For example, screen.left -10 with dirty.left 0 gives r.left
    // 0 and starts at source column 10.
    RECT r{std::max({screen.left, dirty.left, 0}), std::max({screen.top, dirty.top, 0}),
           std::min({screen.right, dirty.right, target.width, screen.left + blockWidth}),
           std::min({screen.bottom, dirty.bottom, target.height, screen.top + FrameHeight(frame)})};
    if (r.right <= r.left || r.bottom <= r.top) return;
    // Source rows advance by FramePitch(blockWidth), not by the visible width, because frame rows
    // are stored at pitch.
    CopyPixelRows(r.bottom - r.top, r.right - r.left, target.pixels + target.Index(r.left, r.top),
                  pixels + static_cast<long>(r.top - screen.top) * FramePitch(blockWidth) +
                      (r.left - screen.left),
                  target.width, FramePitch(blockWidth));
}
