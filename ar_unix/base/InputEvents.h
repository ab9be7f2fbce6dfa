// The input-event queue: the window system's events as the client reads
// them.
//
// The platform's event pump (CFrameBuf::PumpEvents) turns every pending
// window event into one InputEvent at the back of the queue and calls
// nothing else; the main loop (CApp::DispatchInputEvents) and the credits
// roll take events from the front, and taking them runs the pump again when
// a run of input has taken long (PopInputEvent).  The pump and both readers
// run on the main thread, so the queue takes no lock.  It lives for the
// process and outlasts a display that is closed and opened again.
#pragma once

#include <cstddef>
#include <string>

#include "TWTypes.h"

struct InputEvent {
    enum Kind {
        kKeyPress,
        kKeyRelease,
        kButtonPress,
        kButtonRelease,
        kMotion,
        kExpose,  // part of the window needs drawing again
        kResize,  // the window manager asks for another window size
        kClose,   // the window manager asks the client to end
    };

    // Bits of state as the window system gives them: shift is bit 0,
    // control bit 2, the modifiers 1-5 bits 3-7 (which of them is the alt
    // key, g_altModNum of FrameBuf.h says).
    static constexpr unsigned int kShiftBit = 1u << 0;
    static constexpr unsigned int kControlBit = 1u << 2;

    Kind kind = kExpose;
    int x = 0;  // the pointer in the window (buttons, motion)
    int y = 0;
    int width = 0;  // the size asked for (resize)
    int height = 0;
    unsigned int button = 0;  // 1 is the left button
    unsigned int state = 0;   // the modifier bits (keys)
    M_DWORD keysym = 0;       // the key's unshifted keysym (keys)
    std::string text;         // what the key types with its modifiers (key presses)
    // A press the window system's auto-repeat made while the key is held
    // down.  A held key is one press, these repeats and one release: the
    // releases between the repeats are not queued.
    bool repeat = false;
};

void PushInputEvent(const InputEvent& event);
// Takes the oldest event; false when none waits.  The client's end is not
// held behind input that is slow to handle: every quarter of a second it
// pumps the window's events again (at the back of the queue), a quit signal
// noted since the last event becomes a close request taken first, and the
// window's close request, once it has waited kCloseWaitMs in the queue, is
// taken before the input ahead of it, which is dropped (said in the
// report).
bool PopInputEvent(InputEvent* event);
size_t PendingInputEvents();
// Drops every waiting event and a noted window-system failure (test
// support, and nothing else).
void ClearInputEvents();

// Far longer than a run of input takes that is handled as fast as it is
// typed, and short enough that the player's close request is not lost
// behind keys each of which redraws something slowly.
constexpr M_DWORD kCloseWaitMs = 2000;

// The quit signals (SIGTERM, SIGINT, SIGHUP) take the road of the window's
// close request.  Their handler notes the signal: lock-free, so that it may
// run on any thread.
void NoteQuitSignal(int number);
// So does a failure of the window system under the client that nothing
// else handles: its window destroyed by another program, the connection to
// the display lost.  what says which, in a text that lives for the
// process; only the first is kept.  Lock-free, for any thread.
void NoteWindowSystemFailure(const char* what);
// So does a mapped data file found cut short (MMF.h): the client ends with
// a line naming it and the status of a fatal data error.  name lives for
// the process.  Lock-free, for any thread, a signal handler among them.
void NoteDataFileCutShort(const char* name);
// Queues a close request ahead of the waiting input for a quit signal or a
// window-system failure noted since the last call, once per signal and
// once for the failure.  The event pump calls it (so that whatever pumps
// the window's events, the main loop or the credits roll's own loop, meets
// the signal as the window's close request), and so does PopInputEvent, so
// that a signal that comes while a long run of input is handled ends it at
// the next event.
void TakeQuitSignal();
// Whether a quit signal waits to be taken, or a window-system failure was
// ever noted.  A wait outside the main loop (for the window's first
// exposure) ends on it and leaves it to the loop, which takes it as the
// window's close request.
bool EndNoted();
