// What the client does when the X server reports an error nobody asked
// for, or the connection to it is lost.
//
// Xlib's own handlers end the process on the spot (status 1): a window
// destroyed by another program made the cursor thread's next pointer query
// fail and the client end without leaving the world or saving its desktop.
// Here both end the client as its window's close request does: the
// handler, which runs inside Xlib on whichever thread made the call (the
// X11 mutex held), only notes the failure (NoteWindowSystemFailure,
// InputEvents.h) and wakes the main loop, whose next pass takes it as a
// close request.  The code that expects an error (an image read from the
// window, the shared memory's attachment) sets its own handler for the
// call and puts this one back.  A lost connection leaves the display
// unusable: the client makes no more calls on it and goes on to its end.
#pragma once

#include <X11/Xlib.h>

// Puts the handlers in place for every connection; before the first.
void InstallXErrorHandlers();
// Lets the client go on when display's connection is lost; each connection
// the client opens asks for it.
void GoOnWhenTheConnectionIsLost(Display* display);
// The same for a connection the client holds only so that the server does
// not reset between the connections it opens: its loss is its own (a
// server that resets may hang it up), met when the client lets it go, and
// ends nothing.  CloseHeldConnection lets it go.
void HoldConnection(Display* display);
void CloseHeldConnection(Display* display);
// Whether display's connection was lost.  No call may be made on it then,
// from any thread: Xlib would wait for ever for a reply that cannot come.
// Asked under the X11 mutex, which the handler that notes the loss holds.
bool XConnectionLost(const Display* display);
// Test support: forgets the errors and lost connections noted so far, so
// that the next error is taken as the first.
void ForgetXFailuresForTests();
