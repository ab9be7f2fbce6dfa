// The status gump's mouse: clicks on the dialogs' shared timing, answering
// a target cursor with the gump's mobile, dragging (a group moves as one, a
// lone bar looks for a bar to dock to), restoring and using by a double
// click, and closing by the right button.
#include <cstdlib>
#include <vector>

#include "Clock.h"
#include "Platform.h"
#include "dialogs/StatusGump.h"
#include "gumps/ClickTiming.h"
#include "gumps/GumpHandle.h"
#include "gumps/MouseManager.h"
#include "resources/GraphicManager.h"
#include "view/MapGump.h"
#include "view/PlayAreaState.h"
#include "world/Mobile.h"

namespace {

constexpr int kTargetCursor = 19;
// A move of this many pixels on either axis while the button is held starts
// a drag at once.
constexpr int kDragThreshold = 5;

}  // namespace

std::vector<CStatusGump*> CStatusGump::GroupMembers() {
    if (!groupHead) return {this};
    std::vector<CStatusGump*> members;
    for (CStatusGump* m = groupHead; m; m = m->nextMember) members.push_back(m);
    return members;
}

void CStatusGump::HandleLButtonDown(int px, int py) {
    held = TRUE;
    pressX = px;
    pressY = py;
    GumpHandle self(this);
    // A bar stands for its mobile: a target cursor answered through it goes
    // the way a click on the mobile in the world goes, so that a harmful act
    // on an innocent asks first here too; answering at once would make the
    // bar a way round that question.
    if (playarea::Targeting())
        if (CMobile* mobile = Mobile()) CMapGump::AnswerTargetWith(mobile);
    if (!self) return;
    for (CStatusGump* m : GroupMembers()) BringToFront(m, 1);
    if (clickState == 0) {
        clickState = 1;
        pressTime = GetTimeMs();
    } else {
        clickState = 2;
    }
}

void CStatusGump::Tick() {
    if (clickState != 1 || WithinDoubleClick(pressTime)) return;
    // A single click does nothing more; a held button becomes a drag.
    clickState = 0;
    if (held) dragging = TRUE;
}

void CStatusGump::StartPointerDrag() {
    held = TRUE;
    dragging = TRUE;
    clickState = 0;
    pressX = grabX;
    pressY = grabY;
}

void CStatusGump::HandleMouseDrag(int px, int py) {
    if (!held) return;
    if (clickState == 1 &&
        (std::abs(px - pressX) >= kDragThreshold || std::abs(py - pressY) >= kDragThreshold)) {
        clickState = 0;
        dragging = TRUE;
    }
    if (!dragging) return;
    const int dx = px - pressX, dy = py - pressY;
    if (dx == 0 && dy == 0) return;
    MoveWithGroup(dx, dy);
    if (!groupHead && minimized) SeekDock();
}

void CStatusGump::MoveWithGroup(int dx, int dy) {
    RECT moved{0, 0, 0, 0};
    const int oldX = x, oldY = y;
    // The dragged gump stays on the screen; the others keep their places
    // beside it.
    MoveBy(dx, dy, TRUE, moved, TRUE);
    if (!groupHead) return;
    const int ax = x - oldX, ay = y - oldY;
    for (CStatusGump* m = groupHead; m; m = m->nextMember)
        if (m != this) m->MoveBy(ax, ay, TRUE, moved, FALSE);
}

void CStatusGump::SeekDock() {
    dockPartner = nullptr;
    dockSide = DOCK_NONE;
    for (CStatusGump* g = NextStatusGump(nullptr); g; g = NextStatusGump(g)) {
        if (g == this || !g->minimized) continue;
        const int side = DockSideTo(g);
        if (side == DOCK_NONE) continue;
        dockPartner = g;
        dockSide = side;
        int nx = x, ny = y;
        DockedPlace(g, side, &nx, &ny);
        RECT moved{0, 0, 0, 0};
        MoveBy(nx - x, ny - y, TRUE, moved, FALSE);
        return;
    }
}

void CStatusGump::HandleLButtonUp(int, int) {
    if (CStatusGump* partner = dockPartner) {
        dockPartner = nullptr;
        DockTo(partner, dockSide);
        dockSide = DOCK_NONE;
    }
    MouseManager::SetCapture(nullptr);
    held = FALSE;
    if (dragging) {
        dragging = FALSE;
        clickState = 0;
        return;
    }
    if (clickState == 2) {
        clickState = 0;
        DoubleClick();
    }
}

void CStatusGump::DoubleClick() {
    if (minimized) {
        if (!isPlayer) {
            // Another mobile's bar acts as a double click on the mobile in
            // the world, and stays a bar.
            if (CMobile* mobile = Mobile())
                if (CMapGump* map = GraphicManager::pMapGump) map->UseObject(mobile);
            return;
        }
        CGump::Restore(this);
    }
    LeaveGroup();
}

void CStatusGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    // Each member leaves the group as it closes; the list was taken first.
    for (CStatusGump* m : GroupMembers())
        if (m != this) delete m;
    delete this;
}

void CStatusGump::HandleMouseMove(int, int) {
    if (playarea::Targeting())
        MouseManager::SetCursorType(kTargetCursor);
    else
        PlatformNoOp();
}
