// The base of a double that answers one part of what the network core asks of
// the application (net/NetToApp.h): every operation it does not answer goes
// on to the implementation it is given (PassOnTo, usually what was installed
// before it; with none, nothing is done and 0, FALSE, null or an empty text
// is answered), so that a fixture may hold doubles of several parts, or one
// double over the real implementation, in either order.
#pragma once

#include "net/NetToApp.h"

namespace tw::doubles {

// Derived doubles override only the operations they answer; every override here passes the same
// arguments on unchanged and adds nothing of its own, so a chain of such doubles ends at whatever
// the last one was given.
class PassOnNetToApp : public NetToApp {
public:
    // Replaces the link rather than adding to it, and takes no ownership: the object given must
    // outlive this one or be unlinked with PassOnTo(nullptr) first. Linking a double to itself
    // would make every call recurse without end.
    void PassOnTo(NetToApp* next) { next_ = next; }

    // With nothing to pass on to, the code under test sees no connection.
    BOOL IsConnected() override { return next_ ? next_->IsConnected() : FALSE; }
    void SetConnected(BOOL on) override {
        if (next_) next_->SetConnected(on);
    }
    // Address 0 and port 0 are answered when unlinked, so nothing usable comes back as a server to
    // reach.
    M_DWORD GetChosenAddress() override { return next_ ? next_->GetChosenAddress() : 0; }
    M_WORD GetChosenPort() override { return next_ ? next_->GetChosenPort() : 0; }
    void ChooseServer(int backup) override {
        if (next_) next_->ChooseServer(backup);
    }
    void SendAcctLogin(char* account, char* password, unsigned char flag) override {
        if (next_) next_->SendAcctLogin(account, password, flag);
    }
    // FALSE with no link, the same answer RecordingConnection gives when it says the login screens
    // are not up.
    BOOL ReturnToLoginScreens(const char* text) override {
        return next_ ? next_->ReturnToLoginScreens(text) : FALSE;
    }
    // Unlinked, no gump is made and null comes back, so a caller must not use the result without
    // checking it.
    CWaitingGump* OpenWaitingGump(const void* text, CGump* parent, int withButton,
                                  int logoutOnClose, int wideText) override {
        return next_ ? next_->OpenWaitingGump(text, parent, withButton, logoutOnClose, wideText)
                     : nullptr;
    }
    // The gump pointer is only passed along, never read here.
    BOOL IsGumpOpen(const void* gump) override { return next_ ? next_->IsGumpOpen(gump) : FALSE; }
    void BeginWait() override {
        if (next_) next_->BeginWait();
    }
    void EndWait() override {
        if (next_) next_->EndWait();
    }
    void SetCursorType(int kind) override {
        if (next_) next_->SetCursorType(kind);
    }
    void SetMode(CInputWindow* line, int mode) override {
        if (next_) next_->SetMode(line, mode);
    }
    void UpdatePrompt(CInputWindow* line) override {
        if (next_) next_->UpdatePrompt(line);
    }
    // All ten arguments go on in their declared order; the three flags and the account choice are
    // not looked at here.
    void OpenHelpMailGump(int flagA, const M_WORD* recipient, const M_WORD* recipientName,
                          int useAccount, int flagB, const M_WORD* subject, int flagC,
                          const M_WORD* body, const M_WORD* windowArgument,
                          const M_WORD* senderId) override {
        if (next_)
            next_->OpenHelpMailGump(flagA, recipient, recipientName, useAccount, flagB, subject,
                                    flagC, body, windowArgument, senderId);
    }
    void ShowServicePage(const M_WORD* html) override {
        if (next_) next_->ShowServicePage(html);
    }
    void ReceiveMailAddresses(const M_WORD* lines) override {
        if (next_) next_->ReceiveMailAddresses(lines);
    }
    void ReceiveMailList(const M_WORD* list) override {
        if (next_) next_->ReceiveMailList(list);
    }
    void ReceiveMailBody(const M_WORD* body) override {
        if (next_) next_->ReceiveMailBody(body);
    }
    void ShowServiceText(const M_WORD* text) override {
        if (next_) next_->ShowServiceText(text);
    }
    void OfferGameMasterChat(const M_WORD* request) override {
        if (next_) next_->OfferGameMasterChat(request);
    }
    void ShowGameMasterLine(const M_WORD* text) override {
        if (next_) next_->ShowGameMasterLine(text);
    }
    void ResetWorldState() override {
        if (next_) next_->ResetWorldState();
    }
    void ClearBackBuffer() override {
        if (next_) next_->ClearBackBuffer();
    }
    // Takes no argument, unlike the BOOL form in LoginToApp; the two interfaces are separate and a
    // double of one does not answer the other.
    void SetInWorld() override {
        if (next_) next_->SetInWorld();
    }
    void SetWarMode(int mode) override {
        if (next_) next_->SetWarMode(mode);
    }
    void ApplyWarMode(int mode) override {
        if (next_) next_->ApplyWarMode(mode);
    }
    // The three modes go on in the order given.
    void SetFightModes(int first, int second, int third) override {
        if (next_) next_->SetFightModes(first, second, third);
    }
    // The empty literal has static storage, so the pointer stays valid and is never null even with
    // nothing linked.
    const char* GetVersionText() override { return next_ ? next_->GetVersionText() : ""; }
    void SetWindowTitle(const char* title) override {
        if (next_) next_->SetWindowTitle(title);
    }
    // Same as above: an unlinked double names no character and no shard, but callers still get a
    // readable empty text.
    const char* GetCurrentCharacterName() override {
        return next_ ? next_->GetCurrentCharacterName() : "";
    }
    const char* GetCurrentShardName() override { return next_ ? next_->GetCurrentShardName() : ""; }
    void SetGameClock(int hour, int minute, int step) override {
        if (next_) next_->SetGameClock(hour, minute, step);
    }
    void BeginServerTarget() override {
        if (next_) next_->BeginServerTarget();
    }
    void EndTarget() override {
        if (next_) next_->EndTarget();
    }
    void OpenGump(CObj* object, int id, int flag) override {
        if (next_) next_->OpenGump(object, id, flag);
    }
    // The four launches differ only in whether source and target are objects or Coords; Coords are
    // passed by value, objects by pointer, unchanged.
    void LaunchMissileObjToObj(int graphic, CObj* source, CObj* target, int speed,
                               int fixedDirection, int arrival) override {
        if (next_)
            next_->LaunchMissileObjToObj(graphic, source, target, speed, fixedDirection, arrival);
    }
    void LaunchMissileObjToPos(int graphic, CObj* source, Coords target, int speed,
                               int fixedDirection, int arrival) override {
        if (next_)
            next_->LaunchMissileObjToPos(graphic, source, target, speed, fixedDirection, arrival);
    }
    void LaunchMissilePosToObj(int graphic, Coords source, CObj* target, int speed,
                               int fixedDirection, int arrival) override {
        if (next_)
            next_->LaunchMissilePosToObj(graphic, source, target, speed, fixedDirection, arrival);
    }
    void LaunchMissilePosToPos(int graphic, Coords source, Coords target, int speed,
                               int fixedDirection, int arrival) override {
        if (next_)
            next_->LaunchMissilePosToPos(graphic, source, target, speed, fixedDirection, arrival);
    }
    void CloseFlaggedGumps() override {
        if (next_) next_->CloseFlaggedGumps();
    }
    void CloseDeathMenuGumps(BOOL everything) override {
        if (next_) next_->CloseDeathMenuGumps(everything);
    }
    void CloseDragGump() override {
        if (next_) next_->CloseDragGump();
    }
    // Carries the same signature as WorldToGumps::AddSystemMessage, but each interface keeps its
    // own link.
    void AddSystemMessage(int hue, int font, const char* text) override {
        if (next_) next_->AddSystemMessage(hue, font, text);
    }
    void CloseLoginGumps() override {
        if (next_) next_->CloseLoginGumps();
    }

private:
    // Starts null, so a new double is inert until PassOnTo is called; it is not owned and is never
    // deleted here.
    NetToApp* next_ = nullptr;
};

}  // namespace tw::doubles
