// What the modules around the login screens ask of them: the names of the
// character in play and of its shard, and the hold on entering the world
// while the front end is on screen.  The screens (login/FrontEnd.h) answer;
// the network core, below them, reaches the names through the application
// (net/NetToApp.h for a help mail, net/WorldMessageApp.h for the window
// title).
#pragma once

#include "TWTypes.h"

// The name of the character in play as the character list holds it (empty
// when its slot has none), and the current shard's name (empty when none is
// set).
const char* GetCurrentCharacterName();
const char* GetCurrentShardName();

// Entering the world waits while the front end is still on screen: the
// login-complete message hands the rest of its work to the front end, which
// runs it when the player presses the control that it gave the work to, or
// when the world's arrival closes the front end.  While the main menu is
// open and a message box is up, gives the box's button the completion
// (CGump::DeferredCompleteLogin) and returns TRUE; FALSE when nothing holds
// it back and the caller runs it now.
BOOL HoldLoginCompletion(void (*complete)());
