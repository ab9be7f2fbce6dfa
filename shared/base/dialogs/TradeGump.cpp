/*
 * Builds and runs the secure trade window. Create checks that the window art exists; the private
 * constructor then renders the frame, opens the two container sides as children and adds two
 * accept boxes. A click on the own box and a right click send secure-trade packets that name the
 * trade by the own container's serial, while SetAcceptStates, driven by the server's update, is
 * what sets both boxes. The destructor unlinks the partner mobile, deletes the side gumps and then
 * releases the containers it opened on. Two free functions walk the top-level gump list to find a
 * window by its partner mobile or by either container serial.
 */
#include "dialogs/TradeGump.h"

#include <algorithm>
#include <cstdio>

#include "TWReport.h"
#include "dialogs/ContainerGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "gumps/ToggleControlGump.h"
#include "login/LoginState.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

constexpr int kTradeGumpOwnX = 46, kTradeGumpOwnY = 88, kTradeGumpPartnerX = 192,
              kTradeGumpPartnerY = 71;
constexpr int kTradeGumpBoxOff = 2151, kTradeGumpBoxOn = 2153, kTradeGumpBoxHoverOff = 2152,
              kTradeGumpBoxHoverOn = 2154;
constexpr int kTradeGumpOwnBoxX = 52, kTradeGumpOwnBoxY = 29, kTradeGumpPartnerBoxX = 266,
              kTradeGumpPartnerBoxY = 160;
constexpr int kTradeGumpFont = 1, kTradeGumpHue = 902;

}  // namespace

CTradeGump* CTradeGump::Create(CMobile* partner, M_DWORD ownContainer, M_DWORD partnerContainer,
                               const char* name) {
    // A size of 0 or less means the art is missing. Checking here keeps the constructor from
    // running without it, so callers get null instead of a blank window.
    if (GetGumpArtSize(kArt, nullptr, nullptr) <= 0) {
        TWReport::warning("CTradeGump::CTradeGump: gump art %d is missing; no trade opened.\n",
                          kArt);
        return nullptr;
    }
    return new CTradeGump(partner, ownContainer, partnerContainer, name);
}

CTradeGump::CTradeGump(CMobile* partner, M_DWORD ownContainer, M_DWORD partnerContainer,
                       const char* name)
    : CGump(0, 0, nullptr, partner, 1, 0, 0),
      ownSerial_(ownContainer),
      partnerSerial_(partnerContainer) {
    this->name = "trade gump";
    if (partner) {
        // The partner keeps a back pointer to this window; the destructor clears it only while it
        // still points here.
        partner->tradeGump = this;
        partnerMobile_ = partner->GetSerial();
    }
    // snprintf cuts a long name to 30 characters and always ends it with a terminator; a null name
    // leaves partnerName empty.
    if (name) snprintf(partnerName, sizeof partnerName, "%s", name);
    GetGumpArtSize(kArt, &width, &height);
    pitch = FramePitch(width);
    // A null block is tolerated: the sides and boxes are still built, and only the drawing of the
    // art and the names is skipped.
    M_WORD* pixels = NewFrameBlock(0, width, height);
    // Either side may fail to open (unknown serial, not a container, or a mobile); the window
    // still opens, and SideGump returns null for that side.
    OpenSide(ownContainer, kTradeGumpOwnX, kTradeGumpOwnY, TRUE);
    OpenSide(partnerContainer, kTradeGumpPartnerX, kTradeGumpPartnerY, FALSE);
    ownBox_ = new CToggleControlGump(kTradeGumpOwnBoxX, kTradeGumpOwnBoxY, this, kTradeGumpBoxOff,
                                     kTradeGumpBoxOn, kTradeGumpFont, kTradeGumpHue, "", 0,
                                     kTradeGumpBoxOff, kTradeGumpBoxOn);
    partnerBox_ = new CToggleControlGump(kTradeGumpPartnerBoxX, kTradeGumpPartnerBoxY, this,
                                         kTradeGumpBoxOff, kTradeGumpBoxOn, kTradeGumpFont,
                                         kTradeGumpHue, "", 0, kTradeGumpBoxOff, kTradeGumpBoxOn);
    for (CToggleControlGump* box : {ownBox_, partnerBox_}) {
        box->hoverArtOff = kTradeGumpBoxHoverOff;
        box->hoverArtOn = kTradeGumpBoxHoverOn;
        box->PutInGump(this);
    }
    partnerBox_->fixed = TRUE;
    if (!pixels) return;
    const BlitTarget frame(pixels, pitch, width, height);
    DrawGumpArt(CopySpanTransparent, kArt, 0, 0, frame);
    int w = 0, h = 0, baseline = 0;
    // Only the baseline of this measurement is used, to set the player's name at baseline + 40.
    FontManager::GetStringSize(kTradeGumpFont, "Aq", &w, &h, &baseline);
    const char* player = GetCurrentCharacterName();
    FontManager::DrawString(84, baseline + 40, kTradeGumpFont, kTradeGumpHue, player ? player : "",
                            frame);
    // The name is measured again for its width, so that it ends at x 260; a name 50 pixels wide
    // starts at 210.
    FontManager::GetStringSize(kTradeGumpFont, partnerName, &w, &h, &baseline);
    FontManager::DrawString(260 - w, baseline + 170, kTradeGumpFont, kTradeGumpHue, partnerName,
                            frame);
}

void CTradeGump::OpenSide(M_DWORD serial, int sx, int sy, BOOL own) {
    CDynamicObj* object = CObjectManager::FindObject(serial);
    // A mobile holds its things as a wearer: it is never a trade's box.
    if (!object || !object->IsContainer() || object->IsMobile()) return;
    (own ? ownContainer_ : partnerContainer_).set(object);
    CContainerGump* side = CContainerGump::Create(sx, sy, this, object, kContainerArt);
    if (!side) return;
    // The side took the container's link: a window of the container that
    // was open closed, the trade shows it now.
    side->ownerTrade = this;
    side->tradeOwnSide = own;
    side->PutInGump(this);
}

CContainerGump* CTradeGump::SideGump(BOOL own) const {
    // Only direct children are walked, and the first container gump whose side flag matches is
    // returned.
    for (CGump* c = firstChild; c; c = c->next)
        if (c->IsContainerGump() && static_cast<CContainerGump*>(c)->tradeOwnSide == own)
            return static_cast<CContainerGump*>(c);
    return nullptr;
}

CTradeGump::~CTradeGump() {
    // The partner's link goes first: nothing the closing does may come back
    // to this window through it.
    if (CDynamicObj* partner = CObjectManager::FindObject(partnerMobile_);
        partner && partner->IsMobile() && static_cast<CMobile*>(partner)->tradeGump == this)
        static_cast<CMobile*>(partner)->tradeGump = nullptr;
    // The container gumps go, then the trade containers themselves: they
    // only ever lived for the trade.  A mobile is never one, and while an
    // object's release closes this window they stay (ReleaseFromWindow).
    while (CContainerGump* side = SideGump(TRUE)) delete side;
    while (CContainerGump* side = SideGump(FALSE)) delete side;
    // Only a container that OpenSide accepted is held here; a side that never opened leaves its
    // ObjectRef empty, and nothing is released for it.
    for (ObjectRef* box : {&ownContainer_, &partnerContainer_})
        if (CDynamicObj* object = box->get()) object->ReleaseFromWindow();
}

void CTradeGump::Send(M_BYTE action, M_DWORD value1) {
    PDSTRUCT packet;
    // Every packet names the trade by the own container's serial, even when that container is
    // gone; the last field is always 0 here.
    PacketManager::BuildSecureTrade(&packet, action, ownSerial_, value1, 0);
    WriteToOpenGame(&packet, "CTradeGump");
}

void CTradeGump::SetAcceptStates(BOOL own, BOOL partner) {
    if (ownBox_) ownBox_->SetState(own ? 1 : 0);
    if (partnerBox_) partnerBox_->SetState(partner ? 1 : 0);
}

void CTradeGump::HandleButton(CGump* child) {
    // Only the own box acts; clicks on the partner box and on any other child are ignored.
    if (child != ownBox_ || !ownBox_) return;
    // Nothing is sent unless both sides opened, the own container is still held and a game socket
    // exists.
    if (!SideGump(TRUE) || !SideGump(FALSE) || !ownContainer_ || !g_pGameSocket) return;
    // A state of 1 sends 1 and then sets the box back to 0; a state of 0 sends 0 and sets it back
    // to 1.
    const BOOL flipped = ownBox_->State() != 0;
    Send(kUpdate, flipped ? 1 : 0);
    // The box keeps its look until the server's update sets both.
    ownBox_->SetState(flipped ? 0 : 1);
}

void CTradeGump::DrawContents(const RECT& dirty) {
    // Frame 0 is the only block this window builds, so it is selected before the base draw.
    currentFrame = 0;
    CGump::DrawContents(dirty);
}

BOOL CTradeGump::HitTest(int px, int py) {
    if (px < 0 || py < 0 || px >= width || py >= height) return FALSE;
    // Inside the rectangle, only pixels that GumpArtHitTest reports as part of the art count as
    // hits.
    return GumpArtHitTest(kArt, px, py) != 0;
}

void CTradeGump::HandleLButtonDown(int px, int py) {
    // The press point is kept so that HandleMouseDrag can move the window by the distance dragged
    // from it.
    BringToFront(this, 0);
    held_ = TRUE;
    pressX_ = px;
    pressY_ = py;
}

void CTradeGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CTradeGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    // The server closes the window.  The serial names the trade also when
    // the server deleted the container: the window could not be dismissed
    // otherwise.  Every right click asks again.
    SendCancel();
}

void CTradeGump::AnswerClose() {
    // cancelSent_ prevents a second cancel after an earlier one; the window itself is not closed
    // here.
    if (!cancelSent_) SendCancel();
}

void CTradeGump::SendCancel() {
    // The flag is set before sending and never cleared, so AnswerClose stays silent after any
    // cancel, while right clicks still send each time.
    cancelSent_ = TRUE;
    Send(kCancel, 0);
}

void CTradeGump::HandleMouseDrag(int px, int py) {
    // A drag after release does nothing, because button up clears held_.
    if (!held_) return;
    DragMove(px, py, pressX_, pressY_);
}

CTradeGump* FindPartnerTradeGump(M_DWORD partnerSerial) {
    // Only the top-level list is searched, and the first match wins; a serial of 0 matches a
    // window opened without a partner mobile.
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->IsTradeGump() && static_cast<CTradeGump*>(g)->PartnerMobileSerial() == partnerSerial)
            return static_cast<CTradeGump*>(g);
    return nullptr;
}

CTradeGump* FindTradeGump(M_DWORD containerSerial) {
    for (CGump* g = g_gumpList; g; g = g->next) {
        if (!g->IsTradeGump()) continue;
        auto* trade = static_cast<CTradeGump*>(g);
        // A match on either the own or the partner container serial returns the window, even when
        // that container object is no longer known.
        if (trade->GetTradeSerial() == containerSerial || trade->PartnerSerial() == containerSerial)
            return trade;
    }
    return nullptr;
}
