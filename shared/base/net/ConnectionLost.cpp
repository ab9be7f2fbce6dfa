// What the client does when its connection fails: on the login screens, back
// to the main menu; in the world "Connection lost" and, before the login has
// completed, a new connection every 13th call.
#include <unistd.h>

#include "Lifetime.h"
#include "config/Config.h"
#include "net/ClientSock.h"
#include "net/NetToApp.h"
#include "resources/GraphicManager.h"

namespace {

// Connection state.  Starts at 0 so that the first loss reconnects at once.
int g_reconnectCountdown = 0;

// The next connection's first loss reconnects at once too.
void ForgetConnectionLoss() {
    g_reconnectCountdown = 0;
}
[[maybe_unused]] const bool kForgetsConnectionLoss =
    tw::OnLifetimeEnd(tw::Lifetime::Connection, &ForgetConnectionLoss);

}  // namespace

void HandleConnectionLost(CClientSock*, const char*) {
    NetToApp& app = NetToApp::Get();
    if (!app.IsConnected()) return;
    // On the login screens a new connection would only ask for the account
    // again and again while the player waits: they go back to the main menu.
    if (app.ReturnToLoginScreens("Connection lost")) return;
    app.ShowConnectionLost();
    if (--g_reconnectCountdown <= 0) {
        g_reconnectCountdown = 13;
        if (!g_loginComplete) {
            // The old connection may be the one whose poll called us: it is
            // retired, not deleted, until that poll ends.
            ReplaceGameSocket(new CClientSock);
            app.ChooseServer(0);
            if (g_pGameSocket->Connect(app.GetChosenAddress(), app.GetChosenPort()))
                app.SendAcctLogin(AcctID, AcctPassword, NextLoginKey);
        }
    }
    GraphicManager::UpdateScreen();
    usleep(76 * 1000);
}

namespace net_test {

void ResetConnectionState() {
    g_reconnectCountdown = 0;
    ReplaceGameSocket(nullptr);
    g_connectSeed = 0;
    g_loginComplete = FALSE;
}

}  // namespace net_test
