// What the gump framework asks of the world view above it.
//
// The frame's back buffer is the view's ring and the world under the gumps
// is the view's picture, so the screen's invalidation, the scroll reset, the
// mobiles' animation step before a present and help on hover (the view knows
// what is drawn where) are the view's; so is the software cursor, whose
// pictures come from static art and which is drawn on the window (cursor
// thread) and in the presented frame (main thread, inside the present), and
// the map cell under the pointer; and the effect steps of a sequence, whose
// effect gumps the view draws.  The view implements it (ViewForGumps,
// view/ViewServices.h) and main installs it at start-up; tests install
// recording doubles.  The static functions of MouseManager of the cursor's
// names reach the installed one.
#pragma once

#include "Service.h"
#include "TWTypes.h"

class GumpsToView {
public:
    static constexpr const char* kServiceName = "GumpsToView";
    // The installed implementation.
    static GumpsToView& Get() { return tw::Service<GumpsToView>::Get(); }
    virtual ~GumpsToView() = default;

    // ---- The screen (main thread) -------------------------------------------
    // Marks the whole screen dirty (the world is painted anew next frame).
    virtual void InvalidateScreen() = 0;
    // Resets the view's scroll state and invalidates the whole screen.
    virtual void ResetScroll() = 0;
    // The per-frame step of the mobiles' animations, run before a present.
    virtual void StepMobileAnimations() = 0;
    // Help on hover: asks the server for help on the object under the
    // pointer once it has rested there.
    virtual void UpdateHelpHovering() = 0;

    // ---- The software cursor (MouseManager's functions of these names) -------
    virtual void LoadCursorArt() = 0;
    virtual void FreeCursorArt() = 0;
    virtual void EnableCursor(BOOL on) = 0;
    virtual void GetCursorSize(int* width, int* height) = 0;
    virtual void MoveCursor(BOOL takeDisplayLock) = 0;
    virtual void DrawCursor() = 0;
    virtual void EraseCursor() = 0;
    // Called with the X11 mutex held, before a frame that shows only what
    // changed: follows the pointer now, so that the present's DrawCursor
    // draws the cursor where this answers (the screen rectangle it will
    // cover; empty without a cursor) and does not ask the pointer again.
    virtual RECT TakeCursorForFrame() { return RECT{0, 0, 0, 0}; }
    virtual void GetTileUnderPoint(int x, int y, int* cellX, int* cellY) = 0;

    // ---- Effect sequences (Sequence.h) ----------------------------------------
    // Makes the effect gump of an effect step (kinds 0-6 and 9-15) as the
    // step of sequence `id`; FALSE when the step's object is gone or the
    // record is malformed (the step is then skipped).
    virtual BOOL PlayEffect(M_DWORD id, int kind, const M_BYTE* bytes, int length) = 0;
};
