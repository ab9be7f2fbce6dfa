// The game dialogs' fixture as the platform's program runs it: every
// module's services (app/AppDialogFixture.h) and the platform's own hooks
// (its key names and its present).
#pragma once

#include "Platform.h"
#include "PlatformServices.h"
#include "Service.h"
#include "shared/base/app/AppDialogFixture.h"

namespace tw::test {

class PlatformDialogTest : public AppDialogTest {
private:
    tw::ScopedService<PlatformHooks> platformHooks_{&X11PlatformHooks()};
};

}  // namespace tw::test
