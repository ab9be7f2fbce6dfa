// The saved desktop of a character slot (0 to 4; any other slot has
// none): written when the character leaves the world, read when it enters
// again.  The front end's logout saves and the login completion
// (CompleteLogin, app/SmallMessages.h) reopens the desktop of the slot
// chosen at login (login::g_road.selectedSlot).  The file's records are
// gumps/DesktopFile.h's.
#pragma once

// Writes the open windows' places to the slot's file, unless the
// save-desktop option is off or no player exists.
void SaveDesktop(int slot);
// Reopens the windows of the slot's file when it belongs to the player:
// the windows the client makes are made, the ones the server opens are
// asked for and wait in the pending placements.
void LoadDesktop(int slot);
