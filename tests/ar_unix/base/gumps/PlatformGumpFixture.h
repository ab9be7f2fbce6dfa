// The gump fixtures as the platform's program runs them: the application's
// (every module's services and the view's cursor, app/AppGumpFixture.h) with
// the platform's own hooks, which present to the window of whatever frame
// buffer a test sets.
#pragma once

#include "Platform.h"
#include "PlatformServices.h"
#include "Service.h"
#include "shared/base/app/AppGumpFixture.h"

namespace tw::test {

class PlatformGumpTest : public AppGumpTest {
private:
    tw::ScopedService<PlatformHooks> platformHooks_{&X11PlatformHooks()};
};

class PlatformCommTest : public AppCommTest {
private:
    tw::ScopedService<PlatformHooks> platformHooks_{&X11PlatformHooks()};
};

}  // namespace tw::test
