// Click timing for every window: whether a second press comes within the
// double-click time, and the click rule most windows share.
//
// The rule: a left press moves the click state from 0 to 1 (noting the
// time) or from 1 to 2; the window's Tick turns a state 1 older than the
// double-click time into a single click, or into the start of a drag while
// the button is still held; a release in state 2 is a double click; a move
// of 5 pixels or more on either axis while the button is held starts the
// drag at once.  Each window decides what a click, a double click and a drag
// do; this keeps only the state.  A window whose own counting differs (it
// counts only while minimized, or keeps a state 2 through a further press)
// keeps its own state and asks WithinDoubleClick alone.
#pragma once

#include <cstdlib>

#include "Clock.h"
#include "TWTypes.h"

// TRUE while `now` lies within the double-click time of `since`.  The clock
// wraps: the difference is taken unsigned.
inline BOOL WithinDoubleClick(M_DWORD since, M_DWORD now) {
    return now - since <= static_cast<M_DWORD>(GetDoubleClickTime());
}

inline BOOL WithinDoubleClick(M_DWORD since) {
    return WithinDoubleClick(since, GetTimeMs());
}

struct ClickTiming {
    // Pixels the pointer must move on either axis, button held, to drag.
    static constexpr int kDragDistance = 5;

    int state = 0;  // 0 none, 1 one click pending, 2 second click seen
    M_DWORD pressTime = 0;
    int pressX = 0;
    int pressY = 0;
    BOOL held = FALSE;
    BOOL dragging = FALSE;

    void Press(int x, int y) {
        held = TRUE;
        if (state == 1) {
            state = 2;
        } else {
            state = 1;
            pressTime = GetTimeMs();
        }
        pressX = x;
        pressY = y;
    }

    // TRUE once, when a pending click has waited longer than the
    // double-click time; the state is then back at 0.
    BOOL Expired() {
        if (state != 1 || WithinDoubleClick(pressTime)) return FALSE;
        state = 0;
        return TRUE;
    }

    // The pointer lies far enough from the press point to start a drag.
    BOOL MovedFrom(int x, int y) const {
        return std::abs(x - pressX) >= kDragDistance || std::abs(y - pressY) >= kDragDistance;
    }

    void Clear() {
        held = FALSE;
        dragging = FALSE;
        state = 0;
    }
};
