// The main loop: every pass pumps the window's events, updates sound, polls
// the game connection and the message service, updates sound again and,
// once the frame period has passed, runs the frame tick (PlanTicks,
// Platform.h).  A pass that runs no tick ends in a wait until the next
// tick's deadline, cut short the moment anything the loop serves may have
// work: a window event, bytes from either server, room for bytes waiting to
// be sent, or a wake from another thread.  So input is handled as it arrives
// and the ticks keep their times, and an idle client costs almost nothing.
//
// The signals that ask a process to end (SIGTERM, SIGINT, SIGHUP: a stop by
// a script or a service manager, Ctrl+C, the terminal closing) take the
// road of the window's close request: their handler only notes the signal
// and wakes the wait, and the event pump or the next event taken queues a
// close request (in the main loop or in the credits roll's own loop, which
// it also ends), so the client leaves the world as a closed window does,
// the main loop ends, the services stop in reverse order and the status is
// 0.
//
// Main thread only, but WakeMainLoop and WakeMainLoopForQueuedEvents, which
// any thread may call, and the signal handler, which runs on any thread.
#pragma once

#include "TWTypes.h"

// Puts the quit signals' handler in place; a signal that came before the
// loop runs is taken on its first pass (TakeQuitSignal, InputEvents.h).
void InstallQuitSignals();

// Runs passes until the quit flag is set; deadline is the first tick's
// deadline minus one period, on the GetTimeMs scale.
void RunMainLoop(M_DWORD deadline);

// Waits at most timeoutMs for one of the loop's inputs; TRUE when one may be
// ready (the wait was cut short), FALSE when the time ran out.  It never
// waits while events sit in Xlib's queue or bytes wait to be sent and the
// connection can take them.
BOOL WaitForLoopInput(int timeoutMs);

// Ends a wait of the main loop at once (or the next one, when none is under
// way).
void WakeMainLoop();

// Called with the X11 mutex held by a thread whose Xlib call may have read
// the main thread's events into Xlib's queue, where no wait on the
// connection sees them: wakes the main loop when the queue holds any.
void WakeMainLoopForQueuedEvents();
