// The gump fixture (gumps/GumpTestSupport.h) as the login screens' program
// runs it: the real services of the libraries up to the login screens, the
// view's software cursor and world hooks under the fixture's doubles, and a
// double of what the login screens ask of the application, which answers
// nothing; a test that wants an answer installs its own over it.  The
// programs above extend InstallServices with their libraries' services.
#pragma once

#include "Service.h"
#include "gumps/GumpsToView.h"
#include "gumps/MouseManager.h"
#include "gumps/WorldGumps.h"
#include "login/FrontEnd.h"
#include "login/LoginToApp.h"
#include "net/WorldMessages.h"
#include "shared/base/gumps/GumpTestSupport.h"
#include "support/doubles/PassOnLoginToApp.h"
#include "view/ViewServices.h"

namespace tw::test {

// The view's software cursor, without pictures and off until a test loads
// and enables it, and the view's side of the world, whose circle of
// transparency a mobile leaving the world asks to forget it.
inline void UseViewCursor() {
    tw::Service<GumpsToView>::Install(&ViewForGumps());
    MouseManager::FreeCursorArt();
    MouseManager::EnableCursor(FALSE);
    InstallViewForWorld();
}

class LoginGumpTest : public GumpTest {
protected:
    void InstallServices() override {
        InstallNet();
        InstallGumps();
        InstallView();
        InstallLogin();
        UseViewCursor();
    }

    tw::doubles::PassOnLoginToApp application;

private:
    tw::ScopedService<LoginToApp> installedApplication_{&application};
};

}  // namespace tw::test
