// What the gump framework asks of the application (gumps/GumpsToApp.h): the
// making of each gump handed on to the dialog that owns it; the session and
// the input fields' target cursor answered from CApp's static state.
#include "app/ClientServices.h"

#include "Service.h"
#include "TWReport.h"
#include "app/App.h"
#include "comm/GMChatGump.h"
#include "comm/HTMLGump.h"
#include "comm/MailGumps.h"
#include "comm/TextGump.h"
#include "dialogs/ContainerGump.h"
#include "dialogs/OptionsGump.h"
#include "dialogs/PaperdollGump.h"
#include "dialogs/PointGump.h"
#include "dialogs/RadarGump.h"
#include "dialogs/ShopGump.h"
#include "dialogs/SkillGroups.h"
#include "dialogs/StackGump.h"
#include "dialogs/StatusGump.h"
#include "gumps/DeathMenuGump.h"
#include "gumps/GumpsToApp.h"
#include "gumps/InputWindow.h"
#include "login/FrontEnd.h"
#include "resources/GraphicManager.h"
#include "view/MapGump.h"
#include "world/Obj.h"

namespace {

class AppGumps final : public GumpsToApp {
public:
    CGump* CreateTextGump(int x, int y) override { return new CTextGump(x, y); }
    CGump* CreateStatusGump(CObj* object, int minimized) override {
        return MakeStatusGump(object, minimized);
    }
    CGump* CreatePaperdollGump(int x, int y, CGump* parent, CObj* object, int, int, int,
                               const char* title, int warMode) override {
        return CPaperdollGump::Create(x, y, parent, object, title, warMode);
    }
    // The caller links the shop; its bill goes on screen behind it.
    CGump* CreateShopGump(int x, int y, CObj* vendor) override {
        CShopGump* shop = CShopGump::CreateBuy(x, y, vendor);
        if (shop && shop->GetBillGump()) shop->GetBillGump()->PutInGump(nullptr);
        return shop;
    }
    CGump* CreateStackGump(int x, int y, CObj* object) override {
        return CStackGump::Create(x, y, object);
    }
    CGump* CreateOptionsGump() override { return OptionsGump::Create(); }
    CGump* CreateRadarGump(int x, int y, int id) override { return CRadarGump::Create(x, y, id); }
    CGump* CreateContainerGump(int x, int y, CGump* parent, CObj* object, int, int, int,
                               int gumpId) override {
        if (!object || !object->IsDynamic()) return nullptr;
        return CContainerGump::Create(x, y, parent, static_cast<CDynamicObj*>(object), gumpId);
    }
    CGump* CreatePointGump(int x, int y, BOOL show) override { return new PointGump(x, y, show); }
    CGump* CreateGMChatGump(int x, int y, int width, int height) override {
        return GMChatGump::Open(x, y, width, height);
    }
    CGump* CreateHTMLGump(int x, int y, int width, int height) override {
        return new HTMLGump(x, y, width, height);
    }
    CGump* CreateMailGump(int x, int y, int w, int h) override { return MakeMailGump(x, y, w, h); }
    std::string AccountPageAddress() override { return HTMLGump::kAccountPage; }
    void LoadSkillGroups() override { ::LoadSkillGroups(); }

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

}  // namespace

GumpsToApp& ApplicationForGumps() {
    static AppGumps gumps;
    return gumps;
}
