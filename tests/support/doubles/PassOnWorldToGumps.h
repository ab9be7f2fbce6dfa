// The base of a double that answers one part of what the world model asks of
// the gump framework (world/WorldToGumps.h): every operation it does not
// answer goes on to the implementation it is given (PassOnTo, usually what
// was installed before it; with none, nothing is done and 0, FALSE or null
// is answered), so that a fixture may hold doubles of several parts, or one
// double over the real implementation, in either order.
#pragma once

#include "world/WorldToGumps.h"

namespace tw::doubles {

class PassOnWorldToGumps : public WorldToGumps {
public:
    void PassOnTo(WorldToGumps* next) { next_ = next; }

    void DeleteGump(CGump* gump) override {
        if (next_) next_->DeleteGump(gump);
    }
    void CloseContainerGump(CGump* gump) override {
        if (next_) next_->CloseContainerGump(gump);
    }
    void DeleteOwnedGumps(CGump** chain) override {
        if (next_) next_->DeleteOwnedGumps(chain);
    }
    void CloseStatusGumps(CMobile* mobile) override {
        if (next_) next_->CloseStatusGumps(mobile);
    }
    void CloseObjectGump(CGump* gump) override {
        if (next_) next_->CloseObjectGump(gump);
    }
    void ForgetObject(CDynamicObj* object) override {
        if (next_) next_->ForgetObject(object);
    }
    BOOL RebuildSortedView(CGump* containerGump) override {
        return next_ ? next_->RebuildSortedView(containerGump) : FALSE;
    }
    void AddToGump(CGump* containerGump, CObj* object) override {
        if (next_) next_->AddToGump(containerGump, object);
    }
    BOOL IsBulletinBoard(CGump* gump) override {
        return next_ ? next_->IsBulletinBoard(gump) : FALSE;
    }
    void AddContents(CContainerObj* holder, const RECT& area) override {
        if (next_) next_->AddContents(holder, area);
    }
    void RemoveFromShopGumps(CMobile* vendor, M_DWORD serial, BOOL firstOnly) override {
        if (next_) next_->RemoveFromShopGumps(vendor, serial, firstOnly);
    }
    void InvalidatePaperdolls(CMobile* mobile) override {
        if (next_) next_->InvalidatePaperdolls(mobile);
    }
    void RenderRadar() override {
        if (next_) next_->RenderRadar();
    }
    M_DWORD GetTradeSerial(CGump* tradeGump) override {
        return next_ ? next_->GetTradeSerial(tradeGump) : 0;
    }
    CGump* FindHolderGump(CContainerObj* holder, BOOL worn) override {
        return next_ ? next_->FindHolderGump(holder, worn) : nullptr;
    }
    void BringToFront(CGump* gump) override {
        if (next_) next_->BringToFront(gump);
    }
    CGump* OpenAmountGump(CDynamicObj* stack) override {
        return next_ ? next_->OpenAmountGump(stack) : nullptr;
    }
    void CloseContainersOutOfReach() override {
        if (next_) next_->CloseContainersOutOfReach();
    }
    BOOL IsMouseNearPlayer() override { return next_ ? next_->IsMouseNearPlayer() : FALSE; }
    void ScrollMissiles(int dx, int dy) override {
        if (next_) next_->ScrollMissiles(dx, dy);
    }
    void UpdateBarkPositions() override {
        if (next_) next_->UpdateBarkPositions();
    }
    void AddSystemMessage(int hue, int font, const char* text) override {
        if (next_) next_->AddSystemMessage(hue, font, text);
    }
    BOOL IsRecordingSequence() override { return next_ ? next_->IsRecordingSequence() : FALSE; }
    void RecordAnimation(const M_BYTE* bytes, int length) override {
        if (next_) next_->RecordAnimation(bytes, length);
    }
    void StartWeather() override {
        if (next_) next_->StartWeather();
    }
    void ShutdownWeather() override {
        if (next_) next_->ShutdownWeather();
    }
    void UpdateWeather() override {
        if (next_) next_->UpdateWeather();
    }
    void ScrollWeather(int dx, int dy) override {
        if (next_) next_->ScrollWeather(dx, dy);
    }
    void StopWeather() override {
        if (next_) next_->StopWeather();
    }
    void SetWeather(int type, int count, int temperature) override {
        if (next_) next_->SetWeather(type, count, temperature);
    }

private:
    WorldToGumps* next_ = nullptr;
};

}  // namespace tw::doubles
