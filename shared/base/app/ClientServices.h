// What the gump framework asks of the modules above it (gumps/GumpHooks.h:
// the dialogs it opens by kind, the application and the front end), and
// the one call that installs every module's services at once.
#pragma once

// The gump factory and session; main installs them before the gump manager
// starts.
void InstallGumpServices();

// Installs the services of every module that code reaching past the module
// under test needs (main installs each at its own place in the start-up
// order instead): the gump services, the application's
// front end, the communication module's, the play area and its questions,
// the weather, the login screens, character creation, the saved desktop,
// the game dialogs and their drop targets, and the communication dialogs'
// barks and button callbacks.  Tests, benches and fuzz targets call it; a
// recording double installed after it takes the place of one.
void InstallClientServices();
