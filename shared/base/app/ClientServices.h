// What the gump framework asks of the modules above it (gumps/GumpHooks.h:
// the dialogs it opens by kind, the application and the front end), and
// the one call that installs every module's services at once.
#pragma once

class GumpFactory;
class GumpSession;

// The gump factory and session; InstallApp installs them.
GumpFactory& ApplicationGumpFactory();
GumpSession& ApplicationGumpSession();

// Every library's installation, bottom up, as main makes them in its
// start-up order (but the platform's, whose sound and window the tests
// replace at the seam): InstallNet, InstallGumps, InstallView, InstallLogin,
// InstallDialogs, InstallComm and InstallApp, each of them its services and
// its message handlers.  Tests, benches and fuzz targets call it; a
// recording double installed after it takes the place of one.
void InstallClientServices();
