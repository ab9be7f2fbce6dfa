// The gump itself: its life (the two constructors, the frame table and the
// destructor that closes the children and forgets the gump), its links into
// a list, raising and minimizing, moving, the active gump, the handle that
// outlives a gump, and the pixel-row and rectangle helpers gumps share.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "FrameBuf.h"
#include "TWReport.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpObjects.h"
#include "gumps/GumpsToApp.h"
#include "gumps/GumpsToComm.h"
#include "gumps/InputWindow.h"
#include "gumps/MinimizedPositions.h"
#include "gumps/MouseManager.h"
#include "gumps/WindowCaps.h"
#include "resources/SpanHandlers.h"
#include "world/Obj.h"

// The framework's globals that the rest of the client reads: the active
// gump and the head of the top-level list (the teardown flag is the world
// model's, world/Obj.h).
CGump* g_focusGump = nullptr;
CGump* g_gumpList = nullptr;

namespace {

// The count behind every gump's pixel stamp: a stamp is never reused.
M_DWORD g_pixelStamps = 0;

}  // namespace

// CGump's life: the two constructors, the frame table and its pixel blocks,
// and the destructor that closes the children and forgets the gump.
CGump::CGump() {
    if (g_globalList) g_globalList->Register(this);
}

CGump::CGump(int xIn, int yIn, CGump* parentIn, CObj* ownerIn, int frameCountIn, int widthIn,
             int heightIn)
    : frameCount(std::max(frameCountIn, 0)),
      pitch(FramePitch(widthIn)),
      width(widthIn),
      height(heightIn),
      x(xIn),
      y(yIn),
      owner(ownerIn),
      restoreX(xIn),
      restoreY(yIn),
      iconX(xIn),
      iconY(yIn) {
    // The parent is not linked here: the caller links with PutInGump.
    (void)parentIn;
    if (frameCount > 0) frames = new GumpFrame[frameCount]();
    if (ObjectIsPlayer(owner)) artId = 0;
    if (g_globalList) g_globalList->Register(this);
}

CGump::~CGump() {
    ReleaseMinimizedPosition(this);

    // Walks that hold this gump step past it, and every kept pointer to it is
    // cleared, before anything is freed.
    GumpHandle::GumpClosing(this);
    CGumpManager::ForgetGump(this);

    // The children close first; a child may close its siblings while it does.
    const BOOL savedTeardown = g_gumpTeardown;
    g_gumpTeardown = TRUE;
    GumpHandle child(firstChild, GumpHandle::OnClose::StepNext);
    while (CGump* c = child.get()) {
        child.set(c->next);
        delete c;
    }
    g_gumpTeardown = savedTeardown;
    // A handle taken on the gump while it closed moves on too.
    GumpHandle::GumpClosing(this);

    // Unlink.
    if (parent) {
        if (parent->firstChild == this) parent->firstChild = next;
        if (parent->lastChild == this) parent->lastChild = prev;
    } else {
        if (g_gumpList == this) g_gumpList = next;
        if (CGumpManager::tail == this) CGumpManager::tail = prev;
    }
    if (next) next->prev = prev;
    if (prev) prev->next = next;
    next = prev = nullptr;

    FreeFrames();
    validation = 0;
    if (g_globalList) g_globalList->Unregister(this);
}

void CGump::FreeFrames() {
    if (frames) {
        for (int i = 0; i < frameCount; ++i) std::free(frames[i].block);
        delete[] frames;
    }
    frames = nullptr;
    frameCount = 0;
}

M_WORD* CGump::NewFrameBlock(int index, int blockWidth, int blockHeight) {
    if (!frames || index < 0 || index >= frameCount || blockWidth <= 0 || blockHeight <= 0 ||
        blockWidth > 0xFFFF || blockHeight > 0xFFFF) {
        TWReport::error("CGump::NewFrameBlock: no frame %d of %d for a %d x %d block.\n", index,
                        frameCount, blockWidth, blockHeight);
        return nullptr;
    }
    std::free(frames[index].block);
    frames[index].block = nullptr;
    const size_t pixels = static_cast<size_t>(FramePitch(blockWidth)) * blockHeight;
    // calloc, not a zeroing new: a large block comes in fresh pages that the
    // system has zeroed already, and calloc does not write them again (a
    // screen-sized block would otherwise cost its every page at start-up).
    auto* block = static_cast<M_WORD*>(std::calloc(2 + pixels, sizeof(M_WORD)));
    if (block == nullptr) throw std::bad_alloc();
    block[0] = static_cast<M_WORD>(blockWidth);
    block[1] = static_cast<M_WORD>(blockHeight);
    frames[index].block = block;
    pixelStamp = ++g_pixelStamps;
    return block + 2;
}

const M_WORD* CGump::ShownPixels(int index) const {
    if (!frames || index < 0 || index >= frameCount || !frames[index].block) return nullptr;
    return frames[index].block + 2;
}

M_WORD* CGump::FramePixels(int index) const {
    const M_WORD* pixels = ShownPixels(index);
    if (pixels) pixelStamp = ++g_pixelStamps;
    return const_cast<M_WORD*>(pixels);
}

int CGump::FrameWidth(int index) const {
    return ShownPixels(index) ? frames[index].block[0] : 0;
}

int CGump::FrameHeight(int index) const {
    return ShownPixels(index) ? frames[index].block[1] : 0;
}

int CGump::GetTooltipId(int, int) {
    return tooltipId == NO_TOOLTIP_ID ? artId : tooltipId;
}

void CGump::HandleMouseMoveAway() {
    MouseManager::SetCursorType(0);
}

// Linking a gump into a list: its parent's children or the top-level list.
namespace {

// The modal gump at the head of the top-level list, when another top-level
// gump would go in front of it: that one goes just behind it instead.
CGump* ModalInFront(const CGump* gump) {
    CGump* modal = CGumpManager::modalGump;
    if (gump->parent || !modal || modal == gump || modal->parent || g_gumpList != modal)
        return nullptr;
    return modal;
}

// Whether the gump is already in a list.
bool isLinked(const CGump* gump) {
    if (gump->next || gump->prev) return true;
    // Alone in its list, it is that list's head: no walk, so that opening n
    // windows costs n.
    if (gump->parent) return gump->parent->firstChild == gump;
    return g_gumpList == gump;
}

}  // namespace

BOOL CGump::PutInGump(CGump* newParent, BOOL) {
    if (isLinked(this)) {
        // Linking twice would join two lists into a loop.
        TWReport::error("CGump::PutInGump: gump '%s' is already linked; not linked again.\n", name);
        return FALSE;
    }
    parent = newParent;
    prev = nullptr;
    if (CGump* modal = ModalInFront(this)) {
        // Behind the box that holds the mouse, which stays in sight.
        prev = modal;
        next = modal->next;
        modal->next = this;
        if (next)
            next->prev = this;
        else
            CGumpManager::tail = this;
    } else {
        CGump*& head = parent ? parent->firstChild : g_gumpList;
        CGump*& last = parent ? parent->lastChild : CGumpManager::tail;
        next = head;
        if (next) next->prev = this;
        head = this;
        if (!last) last = this;
    }
    // A window a server opens counts against the cap of its kind, which
    // may close the oldest of them here.
    if (!parent) window_caps::Linked(this);
    return TRUE;
}

// Raising a gump to the front of its list, and the minimize buttons.
namespace {

// Takes the gump out of its list and links it again at the head, or just
// behind the modal gump at the head of the top-level list.
void moveToHead(CGump* gump) {
    CGump*& head = gump->parent ? gump->parent->firstChild : g_gumpList;
    CGump*& last = gump->parent ? gump->parent->lastChild : CGumpManager::tail;
    CGump* modal = ModalInFront(gump);
    if (modal && gump->prev == modal) return;
    if (last == gump) last = gump->prev;
    if (gump->next) gump->next->prev = gump->prev;
    if (gump->prev) gump->prev->next = gump->next;
    if (modal) {
        gump->prev = modal;
        gump->next = modal->next;
        modal->next = gump;
        if (gump->next)
            gump->next->prev = gump;
        else
            last = gump;
        return;
    }
    gump->prev = nullptr;
    gump->next = head;
    if (head) head->prev = gump;
    head = gump;
    if (!last) last = gump;
}

}  // namespace

void CGump::BringToFront(CGump* gump, int flag) {
    if (!gump || !TW_VALIDATE_OBJECT(gump)) return;
    if (gump->IsCharCreationGump() || gump->IsPinned()) return;
    if (flag == 0 && g_focusGump && g_focusGump->parent != gump &&
        g_focusGump->Window() != gump->Window())
        CGumpManager::DeactivateGump();
    if (!gump->prev) {
        // Already in front; a shop still raises its bill.
        BringToFront(gump->GetBillGump(), flag);
        return;
    }
    moveToHead(gump);
    if (!gump->IsBarkGump()) {
        // Speech stays above the gump that spoke: its speech gumps are raised
        // in turn, the back-most first.  Each moves to the head, so the walk
        // goes on from the gump before the one just raised.
        CGump* g = CGumpManager::tail;
        while (g && g != gump) {
            CGump* before = g->prev;
            if (g->IsBarkGump() && g->ownerGump.get() == gump) BringToFront(g, 0);
            g = before;
        }
    }
    // A shop raises its bill with it.
    BringToFront(gump->GetBillGump(), flag);
}

CGump* CGump::Window() {
    CGump* gump = this;
    while (gump->parent) gump = gump->parent;
    return gump;
}

BOOL CGump::Shown() {
    for (CGump* gump = this; gump; gump = gump->parent) {
        if (!gump->visible || (gump->minimized && !gump->ControlsShownMinimized())) return FALSE;
        const CGump* holder = gump->parent;
        if (holder && gump->page != 0 && gump->page != holder->page) return FALSE;
    }
    return TRUE;
}

// Moving a gump with its children and the speech gumps it owns.
namespace {

RECT shifted(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Keeps a top-level gump on the screen after a move by (dx, dy).
void clampToScreen(CGump* gump, int dx, int dy) {
    const int screenWidth = g_displayWidth;
    const int screenHeight = g_displayHeight;
    const int w = gump->DrawWidth();
    const int h = gump->DrawHeight();
    int left = 0, right = 0, top = 0, bottom = 0;
    if (gump->IsStatusGump() && gump->GetBarBorders(&left, &right, &top, &bottom)) {
        // The status bar's borders, taken before the move, keep the bar in.
        if (right + dx > screenWidth - 51) gump->x -= (right + dx) - (screenWidth - 51);
        if (left + dx < 50 - w) gump->x += 50 - (left + dx) - w;
        if (bottom + dy > screenHeight - 51) gump->y -= (bottom + dy) - (screenHeight - 51);
        if (top + dy < 50 - h) gump->y += 50 - (top + dy) - h;
        return;
    }
    // At least min(size, 50) pixels stay on the screen on each axis.
    const int w50 = std::min(w, 50);
    const int h50 = std::min(h, 50);
    gump->x = std::clamp(gump->x, w50 - w, std::max(w50 - w, screenWidth - w50));
    gump->y = std::clamp(gump->y, h50 - h, std::max(h50 - h, screenHeight - h50));
}

}  // namespace

void CGump::MoveBy(int dx, int dy, BOOL top, RECT& rect, BOOL clamp) {
    int moveX = dx, moveY = dy;
    if (top) {
        const int oldX = x, oldY = y;
        UnionRect(rect, ScreenRect());
        x += dx;
        y += dy;
        if (clamp) clampToScreen(this, dx, dy);
        moveX = x - oldX;
        moveY = y - oldY;
    } else {
        // Carried along: the parent has moved already, so the old place is
        // the new one less the parent's displacement.
        UnionRect(rect, shifted(ScreenRect(), -dx, -dy));
    }

    for (CGump* c = firstChild; c; c = c->next) c->MoveBy(moveX, moveY, FALSE, rect, clamp);

    if (moveX || moveY) {
        for (CGump* g = g_gumpList; g; g = g->next) {
            if (g == this || !g->IsBarkGump() || g->ownerGump.get() != this) continue;
            UnionRect(rect, g->ScreenRect());
            g->x += moveX;
            g->y += moveY;
            UnionRect(rect, g->ScreenRect());
        }
    }

    UnionRect(rect, ScreenRect());
    // Only the real screen is ever repainted.
    rect.left = std::clamp(rect.left, 0, g_displayWidth);
    rect.right = std::clamp(rect.right, 0, g_displayWidth);
    rect.top = std::clamp(rect.top, 0, g_displayHeight);
    rect.bottom = std::clamp(rect.bottom, 0, g_displayHeight);
}

// The active gump: the one that receives the keys.
namespace {

GumpsToApp* session() {
    return tw::Service<GumpsToApp>::IsInstalled() ? &GumpsToApp::Get() : nullptr;
}

}  // namespace

void CGumpManager::SetActiveGump(CGump* gump) {
    if (gump == g_focusGump) return;
    DeactivateGump();
    g_focusGump = gump;
    if (GumpsToApp* s = session()) s->UpdateInputPrompt();
}

CGump* CGumpManager::KeyboardGump() {
    if (g_focusGump && !g_focusGump->Shown()) DeactivateGump();
    return g_focusGump;
}

BOOL CGumpManager::TypeKey(int code) {
    CGump* gump = KeyboardGump();
    window_caps::TypedInto(gump);
    if (!gump) return FALSE;
    gump->HandleKey(code);
    return TRUE;
}

BOOL CGumpManager::PlayerIsTyping() {
    if (KeyboardGump()) return TRUE;
    return g_inputWindow && tw::Service<GumpsToComm>::IsInstalled() &&
           g_inputWindow->HoldsTypedText();
}

void CGumpManager::DeactivateGump() {
    CGump* gump = g_focusGump;
    if (!gump) return;
    g_focusGump = nullptr;
    // A gump that closes its children does not commit their input.
    if (!g_gumpTeardown) gump->Deactivate();
    GumpsToApp* s = session();
    if (s && s->IsInWorld()) s->UpdateInputPrompt();
}

GumpHandle::GumpHandle(CGump* gump, OnClose onClose) : onClose_(onClose) {
    Attach(gump);
}

GumpHandle::~GumpHandle() {
    Detach();
}

void GumpHandle::set(CGump* gump) {
    if (gump == gump_) return;
    Detach();
    Attach(gump);
}

void GumpHandle::Attach(CGump* gump) {
    gump_ = gump;
    if (!gump) return;
    nextOnGump_ = gump->handlesOnGump;
    previousOnGump_ = nullptr;
    if (nextOnGump_) nextOnGump_->previousOnGump_ = this;
    gump->handlesOnGump = this;
}

void GumpHandle::Detach() {
    if (!gump_) return;
    if (previousOnGump_)
        previousOnGump_->nextOnGump_ = nextOnGump_;
    else
        gump_->handlesOnGump = nextOnGump_;
    if (nextOnGump_) nextOnGump_->previousOnGump_ = previousOnGump_;
    previousOnGump_ = nextOnGump_ = nullptr;
    gump_ = nullptr;
}

void GumpHandle::GumpClosing(CGump* gump) {
    // Each handle leaves the gump's list as it moves on.
    while (GumpHandle* h = gump->handlesOnGump) {
        switch (h->onClose_) {
            case OnClose::Forget:
                h->set(nullptr);
                break;
            case OnClose::StepNext:
                h->set(gump->next);
                break;
            case OnClose::StepPrevious:
                h->set(gump->prev);
                break;
        }
    }
}

// The transparent copy of pixel rows that gumps use to put one bitmap into
// another.
void CopyPixelRows(int rows, int count, M_WORD* destination, const M_WORD* source,
                   int destinationPitch, int sourcePitch) {
    if (rows <= 0 || count <= 0) return;
    // Four rows a step, then the rows that are left over.
    int row = 0;
    for (; row + 4 <= rows; row += 4) {
        for (int k = 0; k < 4; ++k)
            CopySpanTransparent(destination + static_cast<long>(row + k) * destinationPitch,
                                source + static_cast<long>(row + k) * sourcePitch, count);
    }
    for (; row < rows; ++row)
        CopySpanTransparent(destination + static_cast<long>(row) * destinationPitch,
                            source + static_cast<long>(row) * sourcePitch, count);
}

// Rectangle helpers.
BOOL RectsIntersect(const RECT& a, const RECT& b) {
    return a.right > b.left && a.left < b.right && a.bottom > b.top && a.top < b.bottom;
}

void IntersectRect(const RECT& a, const RECT& b, RECT* out) {
    // Each edge of a that lies inside b is kept, else b's edge is taken: the
    // intersection whenever the two meet (callers test that first).
    out->left = (b.left <= a.left && a.left < b.right) ? a.left : b.left;
    out->top = (b.top <= a.top && a.top < b.bottom) ? a.top : b.top;
    out->right = (b.left < a.right && a.right <= b.right) ? a.right : b.right;
    out->bottom = (b.top < a.bottom && a.bottom <= b.bottom) ? a.bottom : b.bottom;
}

BOOL RectIsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void UnionRect(RECT& r, const RECT& add) {
    if (RectIsEmpty(add)) return;
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) {
        r = add;
        return;
    }
    r.left = std::min(r.left, add.left);
    r.top = std::min(r.top, add.top);
    r.right = std::max(r.right, add.right);
    r.bottom = std::max(r.bottom, add.bottom);
}
