#include "app/ClientServices.h"

#include "app/AppServices.h"
#include "app/Desktop.h"
#include "comm/CommServices.h"
#include "dialogs/DialogLinks.h"
#include "dialogs/DialogServices.h"
#include "gumps/Weather.h"
#include "login/CharCreation.h"
#include "login/FrontEnd.h"
#include "login/PlayAreaWarnings.h"
#include "net/PacketManager.h"
#include "view/ViewServices.h"

void InstallClientServices() {
    InstallGumpServices();
    InstallCommServices();
    InstallPlayArea();
    InstallPlayAreaWarnings();
    InstallWeather();
    InstallLoginScreens();
    InstallAppFrontEnd();
    InstallCharacterCreation();
    InstallDesktop();
    InstallDialogServices();
    InstallDialogDropTargets();
    InstallCommDialogs();
}
