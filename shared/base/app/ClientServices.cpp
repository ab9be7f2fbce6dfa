/*
 * Gathers every module's installation into one call, so a caller sets up the whole client's
 * services without naming each module.
 */
#include "app/ClientServices.h"

#include "app/AppServices.h"
#include "comm/CommServices.h"
#include "dialogs/DialogServices.h"
#include "gumps/WorldGumps.h"
#include "login/FrontEnd.h"
#include "net/WorldMessages.h"
#include "view/ViewServices.h"

void InstallClientServices() {
    InstallNet();
    InstallGumps();
    InstallView();
    InstallLogin();
    InstallDialogs();
    InstallComm();
    InstallApp();
}
