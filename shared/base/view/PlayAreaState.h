// What the play-area gump and the path walker share inside the view.
#pragma once

#include "TWTypes.h"

class CObj;
class ViewApp;

namespace playarea {

// The application's target cursor, or null while none is installed.
ViewApp* Session();
// A target cursor is up and waits for a pick.
bool Targeting();
// The walking module has steps it has not heard back about, or waits for
// the server to set the player's position again.
bool WalkBusy();
// The criminal-warning switch: set at start, cleared for good once a
// mobile's state value above 99 was read.
bool CriminalWarning();
// The path walker: drops the route it keeps (a new path was handed over,
// or the nodes were freed).
void ForgetRoute();
// The mobiles other than the player, and the corpses, whose screen rectangle
// lies in the gameplay window; at most max of them.
int MobilesOnScreen(CObj** out, int max);
int CorpsesOnScreen(CObj** out, int max);
// An object that goes stops being the object under the pointer; called from
// destructors, so only the serial is read.
void ForgetPointerObject(const CObj* object);
// Reading a mobile's state value above 99 turns the criminal warning off.
void ClearCriminalWarning();
// Test support: no route, the warning switch set, nothing highlighted.
void reset();

}  // namespace playarea
