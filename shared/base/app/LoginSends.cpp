// The application's login requests (account login, play, create).
#include "app/App.h"
#include "config/Config.h"
#include "login/LoginRoad.h"
#include "login/LoginScreens.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"

// The account and password are stored first, and the packet is built from the stored copies in
// login::g_road rather than from the arguments.
BOOL CApp::SendAcctLogin(char* account, char* password, unsigned char flag) {
    login::RememberAccount(account, password);
    login::OpenWaiting("Verifying Account... ");
    PDSTRUCT packet;
    PacketManager::BuildAcctLogin(&packet, login::g_road.account, login::g_road.password, flag);
    return WriteToOpenGame(&packet, "CApp::SendAcctLogin");
}

BOOL CApp::SendPlayChar(char* name, char* password, int slot) {
    login::OpenWaiting("Entering Veldoria...");
    PDSTRUCT packet;
    // Without a game socket the local address goes as 0; a null name or password is sent as an
    // empty string.
    const M_DWORD local = g_pGameSocket ? g_pGameSocket->GetLocalAddress() : 0;
    PacketManager::BuildPlayChar(&packet, name ? name : "", password ? password : "",
                                 static_cast<M_DWORD>(slot), local);
    const BOOL sent = WriteToOpenGame(&packet, "CApp::SendPlayChar");
    // Resizing is allowed once the play request has been tried, whether or not the write
    // succeeded.
    AllowWindowResize = TRUE;
    return sent;
}

BOOL CApp::SendCreateChar() {
    login::OpenWaiting("Creating character... ");
    PDSTRUCT packet;
    const M_DWORD local = g_pGameSocket ? g_pGameSocket->GetLocalAddress() : 0;
    // The request is built from the character being created, held in createChar.
    PacketManager::BuildCreateChar(&packet, createChar, local);
    return WriteToOpenGame(&packet, "CApp::SendCreateChar");
}
