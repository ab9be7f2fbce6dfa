// The small platform functions the rest of the client calls: the present of
// a finished frame, the main loop's scheduler, and hooks with fixed results
// that keep callers platform-neutral.
//
// The functions whose work needs the window system or the layers above the
// game code (the cursor, the gumps) reach it through PlatformHooks, which the
// platform layer implements and main installs at start-up; tests install
// the platform's own or a double.  It also carries the window's side of the
// software cursor and the window system's key names.
#pragma once

#include "ProcessFlags.h"
#include "Service.h"
#include "TWTypes.h"

class PlatformHooks {
public:
    static constexpr const char* kServiceName = "PlatformHooks";
    // The installed implementation.
    static PlatformHooks& Get() { return tw::Service<PlatformHooks>::Get(); }
    virtual ~PlatformHooks() = default;
    virtual void AllocateMainBitmap() = 0;
    virtual void PresentBackBuffer() = 0;
    virtual void ResizeMainWindow(int width, int height) = 0;
    virtual int OpenWebBrowser() = 0;

    // ---- The window's side of the software cursor -------------------------
    // The cursor code (in the world view) saves what lies under the cursor on
    // the window, puts the cursor over it and restores it when the cursor
    // moves.  Every operation is called with the X11 mutex held (X11Lock.h).
    // Pixels are 16-bit values at the window's depth, rows `width` pixels
    // apart.
    //
    // Copies the window's rectangle into pixels; FALSE when there is no
    // window or the window system refused (the pixels are then undefined).
    virtual BOOL ReadWindow(int x, int y, int width, int height, M_WORD* pixels) = 0;
    // Puts the pixels on the window's rectangle.
    virtual void WriteWindow(int x, int y, int width, int height, const M_WORD* pixels) = 0;
    // The pointer's position in the window; FALSE without a window.
    virtual BOOL QueryPointer(int* x, int* y) = 0;

    // ---- Key names ---------------------------------------------------------
    // The window system's names of keysyms ("F1", "a", "Prior"), as
    // "macros.txt" writes its keys.  The keysym of a name, 0 when the window
    // system knows none; the name of a keysym, null when it has none.
    virtual M_DWORD KeySymFromName(const char* name) = 0;
    virtual const char* KeySymName(M_DWORD keysym) = 0;
};

// Clamps the view offset so that a 640x480 view fits the display size.
void ClampViewOffset();

// Shows the finished frame: draws the software cursor into the back buffer,
// copies the ring buffer to the window so that the pixel at the view offset
// lands at the top-left corner, and restores the pixels under the cursor.
void PresentBackBuffer();
// The presents made so far: a frame that shows only what changed since its
// own last present learns from it whether another came in between (main
// thread only).
extern M_DWORD g_presentCount;

// One decision of the main loop's scheduler, given the next-tick deadline,
// the clock and the frame period (all on the GetTimeMs scale).
struct TickPlan {
    int ticks = 0;                // 0, 1 or 2 calls of the frame tick
    bool firstSkipsDraw = false;  // with two, the first draws nothing
    M_DWORD deadline = 0;         // the deadline after this iteration
};
TickPlan PlanTicks(M_DWORD deadline, M_DWORD now, M_DWORD period, BOOL frameSkipping);

// Hooks with fixed results.
void GetMainWindowPos(int* x, int* y);
void ResizeMainWindow(int unused1, int unused2, int width, int height);
int OpenWebBrowser();
void PlatformNoOp();
void PlayIntroAnimation();
void SetWindowTitle(const char* title);
void DisplayModeHookA();
void DisplayModeHookB();
void MacroPlatformHook();
