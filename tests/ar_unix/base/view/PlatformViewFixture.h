// The view's fixture as the platform's program runs it: every module's
// services with the view's and the application's own over them
// (app/AppViewFixture.h), and the platform's own hooks, which present to
// the window of whatever frame buffer a test sets.
#pragma once

#include "Platform.h"
#include "PlatformServices.h"
#include "Service.h"
#include "shared/base/app/AppViewFixture.h"
#include "shared/base/view/ViewTestSupport.h"

namespace tw::test {

class PlatformViewTest : public ViewTest {
protected:
    void InstallServices() override { InstallClientServicesUnderTheView(); }

private:
    tw::ScopedService<PlatformHooks> platformHooks_{&X11PlatformHooks()};
};

}  // namespace tw::test
