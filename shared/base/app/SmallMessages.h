// The small server messages that set one value, forward to one module or
// answer with one client message (the held-item flag, the combatant, the
// world light level, the pointing arrow, the popup help, the server's move,
// the edit-server check, the version queries), the login-complete message
// that enters the world, and the ones the client reads and does nothing
// with.
#pragma once

#include "TWTypes.h"

class CGump;

// Set when login completes (the world is shown); the logouts and the main
// menu clear them.
extern BOOL g_worldShown;
extern int g_gumpRootState;

// Registers their handlers in the packet table.
void RegisterSmallMessageHandlers();

// Enters the world once the login is complete (message 0x55): reads
// "tw.cfg" again, loads the macros, closes every gump and reopens the saved
// desktop.
void CompleteLogin();

// The popup help window open now, or null (tests).
CGump* PopupHelpGump();
