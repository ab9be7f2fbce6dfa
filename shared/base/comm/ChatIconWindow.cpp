// The chat windows' minimized icon, their mouse and their input box.
#include "comm/ChatIconWindow.h"

#include <algorithm>

#include "Clock.h"
#include "comm/ChatParts.h"
#include "comm/MailGumps.h"
#include "gumps/ClickTiming.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "resources/BlitTarget.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"

ChatIconWindow::ChatIconWindow(int xIn, int yIn, int w, int h)
    : ChatDialogBase(xIn, yIn, nullptr, 2, w, h) {
    int iconWidth = 0, iconHeight = 0;
    GetGumpArtSize(kIconArt, &iconWidth, &iconHeight);
    // Without icon art no icon frame is made; the minimized size still never drops below 1 x 1.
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
    // The frame is cleared to 0 first because 0 is the transparent pixel for both drawing and hit
    // testing, and a relit icon must not keep pixels of the old one.
    std::fill_n(pixels, static_cast<size_t>(FramePitch(w)) * h, M_WORD{0});
    DrawGumpArt(CopySpanTransparent, art, 0, 0, BlitTarget(pixels, FramePitch(w), w, h));
}

void ChatIconWindow::LightIcon() {
    // The lit icon is drawn once per minimized stay; restoring clears the flag.
    if (!minimized || iconLit_) return;
    iconLit_ = TRUE;
    DrawIcon(kLitIconArt);
}

CGump* ChatIconWindow::GetGumpAt(int px, int py, CGump* excluded, int flag) {
    if (!HitTest(px, py)) return nullptr;
    // A minimized window takes every hit on its icon itself, so its hidden parts never receive the
    // mouse.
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
        // On the icon only non-zero pixels count, so clicks on its transparent parts fall through.
        return icon[static_cast<size_t>(py) * FramePitch(w) + px] != 0;
    }
    // Open, the window is hit only over a visible part; the gaps between parts miss it.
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
        // The first press on the icon records its time (state 1); a further press while state 1
        // lasts makes state 2, which the release turns into a restore.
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
    // A first click not followed within the double-click time is forgotten.
    if (clickState_ == 1 && !WithinDoubleClick(firstClick_)) clickState_ = 0;
}

void ChatIconWindow::HandleLButtonUp(int, int) {
    dragging_ = FALSE;
    MouseManager::SetCapture(nullptr);
    // State 2 is reset on every release, but only a minimized window is restored, with its icon
    // unlit for the next minimize.
    if (clickState_ == 2) {
        clickState_ = 0;
        if (minimized) {
            Restore(this);
            iconLit_ = FALSE;
            DrawIcon(kIconArt);
        }
    }
}

void ChatIconWindow::CloseByPlayer() {
    const M_WORD* typed = input_ ? input_->GetText() : nullptr;
    // With nothing typed the window closes at once; otherwise the player is asked before the text
    // is discarded.
    if (!typed || !typed[0]) {
        delete this;
        return;
    }
    // The question is drawn inside the window, cut at its edges: a window
    // made smaller than the question can be read in grows to hold it, and
    // stays on the screen.
    if (width < kDiscardQuestionLeastWidth || height < kDiscardQuestionLeastHeight) {
        // FALSE resizes the window itself, not the pane split.
        Resize(std::max(width, kDiscardQuestionLeastWidth),
               std::max(height, kDiscardQuestionLeastHeight), FALSE);
        KeepOnScreen();
    }
    AskBeforeDiscarding(this);
}

int ChatIconWindow::HandleKey(int code) {
    return input_->HandleKey(code);
}

void ChatIconWindow::KillFocus() {
    input_->KillFocus();
}

void ChatIconWindow::Activate() {
    CGumpManager::SetActiveGump(this);
    // Making this the active gump and showing the input's caret is what puts the keys into the
    // chat's input.
    input_->ShowCaret();
}
