// The view's fixture (view/ViewTestSupport.h) as the application's program
// runs it: every module's services, as the program installs them, with the
// view's and the application's own over them.
#pragma once

#include "app/AppServices.h"
#include "app/ClientServices.h"
#include "view/ViewServices.h"

namespace tw::test {

inline void InstallClientServicesUnderTheView() {
    InstallClientServices();
    InstallView();
    InstallApp();
}

}  // namespace tw::test
