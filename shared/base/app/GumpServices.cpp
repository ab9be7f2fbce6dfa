// What the gump framework asks of the application (gumps/GumpsToApp.h): the
// making of each gump handed on to the dialog that owns it (the game
// dialogs' through their own factory, dialogs/DialogGumps.h); the session
// and the input fields' target cursor answered from CApp's static state.
#include "app/ClientServices.h"

#include <string>

#include "Service.h"
#include "TWReport.h"
#include "app/App.h"
#include "comm/GMChatGump.h"
#include "comm/HTMLGump.h"
#include "comm/MailGumps.h"
#include "comm/TextGump.h"
#include "dialogs/DialogGumps.h"
#include "gumps/DeathMenuGump.h"
#include "gumps/GumpsToApp.h"
#include "gumps/InputWindow.h"
#include "login/FrontEnd.h"
#include "resources/GraphicManager.h"
#include "view/MapGump.h"

namespace {

// What the application answers itself; the dialogs' gumps are theirs
// (AppGumps below).
class AppSide : public GumpsToApp {
public:
    CGump* CreateTextGump(int x, int y) override { return new CTextGump(x, y); }
    CGump* CreateGMChatGump(int x, int y, int width, int height) override {
        return GMChatGump::Open(x, y, width, height);
    }
    CGump* CreateHTMLGump(int x, int y, int width, int height) override {
        return new HTMLGump(x, y, width, height);
    }
    CGump* CreateMailGump(int x, int y, int w, int h) override { return MakeMailGump(x, y, w, h); }
    std::string AccountPageAddress() override { return HTMLGump::kAccountPage; }

    BOOL IsInWorld() override { return CApp::inWorld; }
    BOOL PlayerAtWar() override { return CApp::PlayerAtWar(); }
    void UpdateInputPrompt() override {
        if (g_inputWindow) CInputWindow::UpdatePrompt(g_inputWindow);
    }
    void LogoutFromWorld() override { ::LogoutFromWorld(); }
    void ForgetGump(CGump* gump) override {
        // The main gumps that the graphic manager keeps.
        if (GraphicManager::pMapGump == gump) GraphicManager::pMapGump = nullptr;
        if (GraphicManager::pMainMenuGump == gump) GraphicManager::pMainMenuGump = nullptr;
        if (GraphicManager::pDeathMenuGump == gump) GraphicManager::pDeathMenuGump = nullptr;
    }

    BOOL IsTargeting() override { return CApp::targeting; }
    void SetTargetCursor(int, void (*callback)(CDrawItem* picked)) override {
        CApp::SetTargetCursor();
        CApp::targetCallback = callback;
    }
    void EndTarget() override {
        CApp::EndTarget();
        CApp::targetCallback = nullptr;
    }
};

class AppGumps final : public DialogGumps<AppSide> {};

}  // namespace

GumpsToApp& ApplicationForGumps() {
    static AppGumps gumps;
    return gumps;
}
