// The game dialogs' fixture (dialogs/DialogTestSupport.h) as communication's
// program runs it: communication's services over the dialogs'.
#pragma once

#include "comm/CommServices.h"
#include "shared/base/dialogs/DialogTestSupport.h"

namespace tw::test {

class CommDialogTest : public DialogTest {
protected:
    void InstallServices() override {
        DialogTest::InstallServices();
        InstallComm();
    }
};

}  // namespace tw::test
