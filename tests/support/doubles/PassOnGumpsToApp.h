// The base of a double that answers one part of what the gump framework asks
// of the application (gumps/GumpsToApp.h): every operation it does not answer
// goes on to the implementation it is given (PassOnTo, usually what was
// installed before it; with none, nothing is done and 0, FALSE, null or an
// empty text is answered), so that a fixture may hold doubles of several
// parts, or one double over the real implementation, in either order.
#pragma once

#include <string>

#include "gumps/GumpsToApp.h"

namespace tw::doubles {

class PassOnGumpsToApp : public GumpsToApp {
public:
    void PassOnTo(GumpsToApp* next) { next_ = next; }

    CGump* CreateTextGump(int x, int y) override {
        return next_ ? next_->CreateTextGump(x, y) : nullptr;
    }
    CGump* CreateStatusGump(CObj* object, int flag) override {
        return next_ ? next_->CreateStatusGump(object, flag) : nullptr;
    }
    CGump* CreatePaperdollGump(int x, int y, CGump* parent, CObj* object, int frames, int width,
                               int height, const char* name, int flag) override {
        return next_ ? next_->CreatePaperdollGump(x, y, parent, object, frames, width, height, name,
                                                  flag)
                     : nullptr;
    }
    CGump* CreateShopGump(int x, int y, CObj* object) override {
        return next_ ? next_->CreateShopGump(x, y, object) : nullptr;
    }
    CGump* CreateStackGump(int x, int y, CObj* object) override {
        return next_ ? next_->CreateStackGump(x, y, object) : nullptr;
    }
    CGump* CreateOptionsGump() override { return next_ ? next_->CreateOptionsGump() : nullptr; }
    CGump* CreateRadarGump(int x, int y, int id) override {
        return next_ ? next_->CreateRadarGump(x, y, id) : nullptr;
    }
    CGump* CreateContainerGump(int x, int y, CGump* parent, CObj* object, int frames, int width,
                               int height, int gumpId) override {
        return next_
                   ? next_->CreateContainerGump(x, y, parent, object, frames, width, height, gumpId)
                   : nullptr;
    }
    CGump* CreatePointGump(int x, int y, BOOL show) override {
        return next_ ? next_->CreatePointGump(x, y, show) : nullptr;
    }
    CGump* CreateGMChatGump(int x, int y, int width, int height) override {
        return next_ ? next_->CreateGMChatGump(x, y, width, height) : nullptr;
    }
    CGump* CreateHTMLGump(int x, int y, int width, int height) override {
        return next_ ? next_->CreateHTMLGump(x, y, width, height) : nullptr;
    }
    CGump* CreateMailGump(int x, int y, int width, int height) override {
        return next_ ? next_->CreateMailGump(x, y, width, height) : nullptr;
    }
    std::string AccountPageAddress() override {
        return next_ ? next_->AccountPageAddress() : std::string();
    }
    void LoadSkillGroups() override {
        if (next_) next_->LoadSkillGroups();
    }
    BOOL IsInWorld() override { return next_ ? next_->IsInWorld() : FALSE; }
    BOOL PlayerAtWar() override { return next_ ? next_->PlayerAtWar() : FALSE; }
    void UpdateInputPrompt() override {
        if (next_) next_->UpdateInputPrompt();
    }
    void LogoutFromWorld() override {
        if (next_) next_->LogoutFromWorld();
    }
    void ForgetGump(CGump* gump) override {
        if (next_) next_->ForgetGump(gump);
    }
    BOOL IsTargeting() override { return next_ ? next_->IsTargeting() : FALSE; }
    void SetTargetCursor(int kind, void (*callback)(CDrawItem* picked)) override {
        if (next_) next_->SetTargetCursor(kind, callback);
    }
    void EndTarget() override {
        if (next_) next_->EndTarget();
    }

private:
    GumpsToApp* next_ = nullptr;
};

}  // namespace tw::doubles
