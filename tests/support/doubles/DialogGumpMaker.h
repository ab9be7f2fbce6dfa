// A double of what the gump framework asks of the application
// (gumps/GumpsToApp.h) for programs that link the game dialogs but not the
// application: the making of each dialog's gump is handed to the dialog that
// owns it, as the application hands it; every other operation goes on to the
// implementation it is given (PassOnTo), or answers nothing.
#pragma once

#include "dialogs/ContainerGump.h"
#include "dialogs/OptionsGump.h"
#include "dialogs/PaperdollGump.h"
#include "dialogs/PointGump.h"
#include "dialogs/RadarGump.h"
#include "dialogs/ShopGump.h"
#include "dialogs/SkillGroups.h"
#include "dialogs/StackGump.h"
#include "dialogs/StatusGump.h"
#include "support/doubles/PassOnGumpsToApp.h"
#include "world/Obj.h"

namespace tw::doubles {

class DialogGumpMaker final : public PassOnGumpsToApp {
public:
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
    void LoadSkillGroups() override { ::LoadSkillGroups(); }
};

}  // namespace tw::doubles
