// The one factory of the game dialogs' gumps that the gump framework opens
// by kind without building them (gumps/GumpsToApp.h: the status, paperdoll,
// shop, amount, options, radar, container and pointer windows) and of the
// skill group labels it loads at start-up, each made by the dialog that
// owns it.
//
// DialogGumps<Rest> answers those operations of GumpsToApp and leaves every
// other one to Rest, an implementation of GumpsToApp from which it derives.
// The application's implementation is DialogGumps over its own answers to
// the rest (app/GumpServices.cpp); a program that runs the dialogs without
// the application puts it over whatever answers the rest there, so that
// both open the dialogs through this code.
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
#include "gumps/GumpsToApp.h"
#include "world/Obj.h"

template <class Rest>
class DialogGumps : public Rest {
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
