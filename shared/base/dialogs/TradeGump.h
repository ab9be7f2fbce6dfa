// CTradeGump: the secure trade window between the player and another
// mobile.  It holds two container gumps (the player's offer on the left,
// which alone takes drops and gives items, and the partner's), each with an
// accept box under it.  The server's message 0x6F opens, updates and
// closes it (TradeMessages: HandleSecureTrade); the window answers with the
// client's 0x6F.  The own box does not change on a click: the server's
// update sets both boxes.
//
// The window holds the serials of the partner and of the two trade
// containers, which name the trade in the messages: the server may delete
// any of them while the window is open, and the window still answers to
// the trade's serial.  The containers it lets go are those it opened on.  It owns its two
// containers only as far as it lets them go when it closes (never a mobile, and nothing while an
// object's release closes it); a second open never takes over an open trade (HandleSecureTrade).
#pragma once

#include "TWTypes.h"
#include "gumps/Gump.h"
#include "world/ObjectRef.h"

class CContainerGump;
class CMobile;
class CToggleControlGump;

class CTradeGump : public CGump {
public:
    static constexpr int kArt = 2150;
    static constexpr int kContainerArt = 82;
    // Secure-trade actions.
    static constexpr M_BYTE kOpen = 0, kCancel = 1, kUpdate = 2;

    // The window for a partner mobile and the two trade containers (either
    // may be unknown); null, with a log line, when the art is missing.  Not
    // yet linked.
    static CTradeGump* Create(CMobile* partner, M_DWORD ownContainer, M_DWORD partnerContainer,
                              const char* partnerName);
    ~CTradeGump() override;

    // The own container's serial, which names the trade in the messages.
    M_DWORD GetTradeSerial() override { return ownSerial_; }
    M_DWORD PartnerSerial() const { return partnerSerial_; }
    // The partner mobile's serial; 0 when the window opened without a known
    // partner mobile (it holds no partner's link then).
    M_DWORD PartnerMobileSerial() const { return partnerMobile_; }
    // The server's update: both boxes take their states and redraw.
    void SetAcceptStates(BOOL own, BOOL partner);
    CToggleControlGump* OwnBox() const { return ownBox_; }
    CToggleControlGump* PartnerBox() const { return partnerBox_; }
    // The two sides' container gumps (children), or null.
    CContainerGump* SideGump(BOOL own) const;

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleButton(CGump* child) override;
    BOOL IsDisposable() override { return FALSE; }
    BOOL IsTradeGump() override { return TRUE; }
    WindowKind CapKind() override { return WindowKind::Trade; }
    // The right click's cancel, unless a cancel was sent already; the window
    // stays for its closer.
    void AnswerClose() override;

    char partnerName[31] = {};

private:
    CTradeGump(CMobile* partner, M_DWORD ownContainer, M_DWORD partnerContainer,
               const char* partnerName);
    void OpenSide(M_DWORD serial, int x, int y, BOOL own);
    void Send(M_BYTE action, M_DWORD value1);
    void SendCancel();

    M_DWORD ownSerial_;
    M_DWORD partnerSerial_;
    // The two boxes the window opened on, which alone it lets go when it
    // closes: a serial would find another object the server gave it.
    ObjectRef ownContainer_;
    ObjectRef partnerContainer_;
    M_DWORD partnerMobile_ = 0;
    CToggleControlGump* ownBox_ = nullptr;
    CToggleControlGump* partnerBox_ = nullptr;
    BOOL held_ = FALSE;
    int pressX_ = 0, pressY_ = 0;
    BOOL cancelSent_ = FALSE;
};

// The trade window one of whose two containers has that serial (whether
// the container is known or not), or null.
CTradeGump* FindTradeGump(M_DWORD containerSerial);
// The trade window with that partner mobile, or null.
CTradeGump* FindPartnerTradeGump(M_DWORD partnerSerial);
