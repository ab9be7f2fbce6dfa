// The base of a double that answers one part of what the login screens and
// character creation ask of the application (login/LoginToApp.h): every
// operation it does not answer goes on to the implementation it is given
// (PassOnTo, usually what was installed before it; with none, nothing is done
// and 0, FALSE, null or an empty text is answered), so that a fixture may
// hold doubles of several parts, or one double over the real implementation,
// in either order.
#pragma once

#include "login/LoginToApp.h"

namespace tw::doubles {

class PassOnLoginToApp : public LoginToApp {
public:
    void PassOnTo(LoginToApp* next) { next_ = next; }

    int ConnectToServer() override { return next_ ? next_->ConnectToServer() : 0; }
    void SendAcctLogin(char* account, char* password, M_BYTE loginKey) override {
        if (next_) next_->SendAcctLogin(account, password, loginKey);
    }
    void SendPlayChar(char* name, char* password, int slot) override {
        if (next_) next_->SendPlayChar(name, password, slot);
    }
    void ShowCredits() override {
        if (next_) next_->ShowCredits();
    }
    void SetInWorld(BOOL on) override {
        if (next_) next_->SetInWorld(on);
    }
    BOOL IsInWorld() override { return next_ ? next_->IsInWorld() : FALSE; }
    void ResetWorldState() override {
        if (next_) next_->ResetWorldState();
    }
    void SaveDesktop() override {
        if (next_) next_->SaveDesktop();
    }
    void ClearMessageStore() override {
        if (next_) next_->ClearMessageStore();
    }
    void ClearBackBuffer() override {
        if (next_) next_->ClearBackBuffer();
    }
    void UseSlotHues(int slot) override {
        if (next_) next_->UseSlotHues(slot);
    }
    void SetChosenShard(int id) override {
        if (next_) next_->SetChosenShard(id);
    }
    void SetPlayedCharacter(const char* name, const char* password) override {
        if (next_) next_->SetPlayedCharacter(name, password);
    }
    const char* VersionText() override { return next_ ? next_->VersionText() : ""; }
    int IsBadName(const char* name) override { return next_ ? next_->IsBadName(name) : 0; }
    BOOL SendCreateChar(const CharCreateRecord& info) override {
        return next_ ? next_->SendCreateChar(info) : FALSE;
    }

private:
    LoginToApp* next_ = nullptr;
};

}  // namespace tw::doubles
