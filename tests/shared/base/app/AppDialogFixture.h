// The game dialogs' fixture (dialogs/DialogTestSupport.h) as the
// application's program runs it: every module's services, as the program
// installs them.
#pragma once

#include "app/ClientServices.h"
#include "shared/base/dialogs/DialogTestSupport.h"

namespace tw::test {

class AppDialogTest : public DialogTest {
protected:
    void InstallServices() override { InstallClientServices(); }
};

}  // namespace tw::test
