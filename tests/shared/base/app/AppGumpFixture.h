// The gump fixtures of the libraries below as the application's program runs
// them: every module's real services, as the program installs them
// (InstallClientServices), with the view's software cursor, under the
// fixtures' doubles; communication's fixture with the application's speech
// throttle and hues, and the status dialogs' with the application's own
// dialogs, name check, target cursor and side of the world's messages.
#pragma once

#include <memory>

#include "AppTestSupport.h"
#include "Service.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "app/ClientServices.h"
#include "app/SmallMessages.h"
#include "shared/base/comm/CommTestSupport.h"
#include "shared/base/dialogs/StatusTestSupport.h"
#include "shared/base/login/LoginGumpFixture.h"

namespace tw::test {

// Every module's services with the view's cursor, for a fixture built on the
// gump fixture.
inline void InstallClientServicesWithViewCursor() {
    InstallClientServices();
    UseViewCursor();
}

class AppGumpTest : public LoginGumpTest {
protected:
    void InstallServices() override { InstallClientServicesWithViewCursor(); }
};

class AppCommTest : public CommTest {
protected:
    AppCommTest() { ResetApplicationAfterEachTest(); }
    void InstallServices() override { InstallClientServicesWithViewCursor(); }
    AppSpeech& SpeechService() override { return ApplicationSpeech(); }
};

class AppStatusDialogTest : public StatusDialogTest {
protected:
    AppStatusDialogTest() { ResetApplicationAfterEachTest(); }
    void InstallServices() override { InstallClientServicesWithViewCursor(); }
    // The real dialogs, as the program makes them.
    void InstallApplication() override {
        tw::Service<GumpsToApp>::Install(&ApplicationForGumps());
        installedNames_ = std::make_unique<tw::ScopedService<LoginToApp>>(&ApplicationLogin());
        installedCursor_ = std::make_unique<tw::ScopedService<ViewApp>>(&targetCursor_);
        installedWorldApp_ = std::make_unique<tw::ScopedService<AppForWorldMessages>>(&worldApp_);
    }
    void UninstallApplication() override {
        installedWorldApp_.reset();
        installedCursor_.reset();
        installedNames_.reset();
    }
    void RegisterHandlers() override {
        StatusDialogTest::RegisterHandlers();
        RegisterSmallMessageHandlers();
    }

private:
    AppViewRequests targetCursor_;
    AppWorldMessages worldApp_;
    std::unique_ptr<tw::ScopedService<LoginToApp>> installedNames_;
    std::unique_ptr<tw::ScopedService<ViewApp>> installedCursor_;
    std::unique_ptr<tw::ScopedService<AppForWorldMessages>> installedWorldApp_;
};

}  // namespace tw::test
