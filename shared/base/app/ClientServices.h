// What the gump framework asks of the application (gumps/GumpsToApp.h: the
// dialogs it opens by kind, the session, the input fields' target cursor),
// and the one call that installs every module's services at once.
#pragma once

class GumpsToApp;

// The application's side of the gump framework; InstallApp installs it.
GumpsToApp& ApplicationForGumps();

// Every library's installation, bottom up, as main makes them in its
// start-up order (but the platform's, whose sound and window the tests
// replace at the seam): InstallNet, InstallGumps, InstallView, InstallLogin,
// InstallDialogs, InstallComm and InstallApp, each of them its services and
// its message handlers.  Tests, benches and fuzz targets call it; a
// recording double installed after it takes the place of one.
void InstallClientServices();
