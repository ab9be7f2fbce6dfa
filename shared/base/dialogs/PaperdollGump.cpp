// The paperdoll's life and buttons, its mouse handling, and the status
// button's callback.
#include "dialogs/PaperdollGump.h"

#include <cstdio>
#include <cstring>

#include "TWReport.h"
#include "dialogs/DialogLinks.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "view/DragGump.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

// The minimize area of the own paperdoll (inclusive corners).
constexpr RECT kMinimizeArea = {223, 258, 245, 280};
constexpr int kStatusRequest = 4;
constexpr M_DWORD kItemSerialBit = 0x40000000;
// An item that may be used by a dead player.
constexpr int kUsableWhenDead = 51;
constexpr int kTextHue = 995;
constexpr int kTextFont = 3;
// Highest layer a pick-up takes from the hovered layer.
constexpr int kLastPickableLayer = 65299;

using Button = DialogButtonCallbacks::Paperdoll;

struct ButtonPlace {
    int x, y;
    int art;  // normal; pressed and hover follow
    Button callback;
};
// The own paperdoll's buttons served above the dialogs; the war-mode button
// is placed apart (its art follows war and peace).
constexpr ButtonPlace kLinkedButtons[] = {
    {185, 151, 2015, Button::Skills},
    {185, 179, 2018, Button::Chat},
    {185, 44, 2031, Button::Help},
};
constexpr int kWarX = 185, kWarY = 205, kPeaceArt = 2021, kWarArt = 2024;

BOOL DollPlayerIsDead() {
    return pPlayerObject && pPlayerObject->dead;
}

CButtonGump* AddArtButton(CGump* owner, int x, int y, GumpCallback callback, int art) {
    auto* button =
        new CButtonGump(x, y, owner, CButtonGump::PUSH, CButtonGump::UP, callback, art, art + 1, 0);
    button->hoverArt = art + 2;
    button->PutInGump(owner);
    return button;
}

}  // namespace

CPaperdollGump* CPaperdollGump::Create(int x, int y, CGump* parent, CObj* object, const char* title,
                                       int warMode) {
    if (!object || !object->IsMobile()) {
        TWReport::warning("CPaperdollGump: the object is not a mobile; no paperdoll is opened.\n");
        return nullptr;
    }
    for (int art : {BackgroundArt(object), kMinimizedArt}) {
        if (GetGumpArtSize(art, nullptr, nullptr) > 0) continue;
        TWReport::warning("CPaperdollGump: gump art %d is missing; no paperdoll is opened.\n", art);
        return nullptr;
    }
    return new CPaperdollGump(x, y, parent, static_cast<CDynamicObj*>(object), 1, 0, 0, title,
                              static_cast<M_BYTE>(warMode));
}

CPaperdollGump::CPaperdollGump(int xIn, int yIn, CGump* parentIn, CDynamicObj* mobile, int, int,
                               int, const char* title, M_BYTE warMode)
    : CGump(xIn, yIn, parentIn, mobile, 2, 0, 0) {
    name = "paperdoll gump";
    artId = -1;
    // The server's title is cut to its field.
    if (title) snprintf(title_, sizeof title_, "%s", title);
    own_ = mobile && mobile == static_cast<CDynamicObj*>(pPlayerObject);
    // Sized by the background it draws: another mobile's may differ from
    // the player's.
    GetGumpArtSize(BackgroundArt(mobile), &width, &height);
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    GetGumpArtSize(kMinimizedArt, &minimizedWidth, &minimizedHeight);
    if (M_WORD* pixels = NewFrameBlock(1, minimizedWidth, minimizedHeight))
        DrawGumpArt(
            CopySpanTransparent, kMinimizedArt, 0, 0,
            BlitTarget(pixels, FramePitch(minimizedWidth), minimizedWidth, minimizedHeight));
    // The mobile owns the paperdoll: it closes with the mobile.
    if (CMobile* wearer = Mobile()) {
        nextOwned = wearer->ownedGumps;
        wearer->ownedGumps = this;
    }
    AddButtons(warMode != 0);
    // The player's own paperdoll that a restored desktop asked for goes
    // where it was; another mobile's never takes the player's place.  A
    // minimized one takes the place first, as the one a double click
    // restores, then its icon slot.
    PendingPlacement placement;
    if (own_ && PendingPlacements::Take(DSK_PAPERDOLL, &placement)) {
        x = placement.x;
        y = placement.y;
        if (placement.minimized) CGump::Minimize(this);
    }
}

int CPaperdollGump::BackgroundArt(const CObj* mobile) {
    return mobile && mobile == static_cast<const CObj*>(pPlayerObject) ? kOwnBackground
                                                                       : kOtherBackground;
}

void CPaperdollGump::SaveToDesktop(DesktopWriter& writer) {
    if (pPlayerObject && owner == static_cast<CObj*>(pPlayerObject))
        writer.AddPlaced(DSK_PAPERDOLL, *this);
}

CPaperdollGump::~CPaperdollGump() {
    // The texts shown over this window (the profile picture's) go with it.
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* g = walk.get()) {
        walk.set(g->next);
        if (g->IsBarkGump() && g->ownerGump.get() == this) delete g;
    }
}

CMobile* CPaperdollGump::Mobile() const {
    return owner && owner->IsMobile() ? static_cast<CMobile*>(owner) : nullptr;
}

void CPaperdollGump::AddButtons(BOOL warMode) {
    AddArtButton(this, 185, 233, &CGump::OpenOwnerStatus, 2027);
    if (!own_) return;
    warButton_ = AddArtButton(this, kWarX, kWarY, dialog_links::PaperdollCallback(Button::WarMode),
                              warMode ? kWarArt : kPeaceArt);
    AddArtButton(this, 185, 124, &CGump::OpenTextGump, 2012);
    for (const ButtonPlace& b : kLinkedButtons) {
        CButtonGump* button =
            AddArtButton(this, b.x, b.y, dialog_links::PaperdollCallback(b.callback), b.art);
        if (b.callback == Button::Chat && !dialog_links::ChatAvailable()) button->disabled = TRUE;
    }
    AddArtButton(this, 185, 71, &CGump::OpenOptions, 2006);
    AddArtButton(this, 185, 98, &CGump::QuitPrompt, 2009);
    auto* minimize = new CButtonGump(kMinimizeArea.left, kMinimizeArea.top, kMinimizeArea.right,
                                     kMinimizeArea.bottom, this, CButtonGump::PUSH, CButtonGump::UP,
                                     &CGump::Minimize, 0);
    minimize->PutInGump(this);
}

void CPaperdollGump::ShowWarMode(BOOL war) {
    for (CGump* g = g_gumpList; g; g = g->next) {
        if (!g->IsPaperdollGump()) continue;
        auto* doll = static_cast<CPaperdollGump*>(g);
        if (!doll->own_ || !doll->warButton_) continue;
        const int art = war ? kWarArt : kPeaceArt;
        doll->warButton_->artId = art;
        doll->warButton_->pressedArt = art + 1;
        doll->warButton_->hoverArt = art + 2;
    }
}

CObj* CPaperdollGump::ItemOn(int layer) const {
    CMobile* mobile = Mobile();
    if (!mobile || layer < 0 || layer >= CMobile::LAYERS) return nullptr;
    return mobile->equippedItem[layer];
}

// ---- Mouse ---------------------------------------------------------------------

void CPaperdollGump::HandleLButtonDown(int px, int py) {
    click_.Press(px, py);
    grabX = px;
    grabY = py;
    BringToFront(this, 0);
    hoveredLayer_ = GetLayerAt(px, py, FALSE);
}

void CPaperdollGump::Tick() {
    if (!click_.Expired()) return;
    if (!click_.held) {
        SingleClick(click_.pressX, click_.pressY);
    } else if (hoveredLayer_ >= 0) {
        click_.dragging = TRUE;
        PickUp();
    }
}

void CPaperdollGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    if (hoveredLayer_ < 0) {
        // Moving the window is a drag as well: its release clicks nothing
        // (a look at the backpack the press began on, say).
        if (click_.state == 1 && click_.MovedFrom(px, py)) {
            click_.state = 0;
            click_.dragging = TRUE;
        }
        DragMove(px, py, click_.pressX, click_.pressY);
        return;
    }
    if (click_.state != 1 || !click_.MovedFrom(px, py)) return;
    click_.dragging = TRUE;
    PickUp();
}

void CPaperdollGump::HandleLButtonUp(int px, int py) {
    click_.held = FALSE;
    if (click_.dragging) {
        click_.dragging = FALSE;
        click_.state = 0;
    } else if (click_.state == 2) {
        click_.state = 0;
        DoubleClick(px, py);
    }
    if (hoveredLayer_ != -1) {
        hoveredLayer_ = -1;
        rebuild_ = TRUE;
    }
    MouseManager::SetCapture(nullptr);
}

void CPaperdollGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CPaperdollGump::HandleMouseMove(int, int) {
    if (dialog_links::TargetCursorUp()) MouseManager::SetCursorType(19);
}

// A press on an item that cannot be taken ends the press: the window does
// not move under an item.
void CPaperdollGump::PickUp() {
    const int layer = hoveredLayer_;
    CObj* item = layer >= 0 && layer <= kLastPickableLayer ? ItemOn(layer) : nullptr;
    if (item && item->IsDynamic() && own_ && !DollPlayerIsDead()) {
        // The item's release closes the windows that show it and what it
        // holds; this one is looked at again after it.
        GumpHandle self(this);
        CObjectManager::GetObject(static_cast<CDynamicObj*>(item), 0);
        if (!self) return;
        // The drag gump keeps this paperdoll as the source whose ghost it
        // takes away when the item is dropped.
        if (CObjectManager::holdingItem && !CDragGump::highlightedPaperdoll)
            CDragGump::highlightedPaperdoll = this;
        rebuild_ = TRUE;
    }
    click_.Clear();
}

BOOL CPaperdollGump::OnProfilePicture(int px, int py) const {
    return GumpArtHitTest(kProfileArt, px - kProfileX, py - kProfileY) != 0;
}

void CPaperdollGump::SingleClick(int px, int py) {
    CObj* item = ItemOn(GetLayerAt(px, py, TRUE));
    if (!item || !item->IsDynamic()) {
        if (!minimized && OnProfilePicture(px, py))
            dialog_links::ShowText(nullptr, "Character Profile", kTextHue, kTextFont, this);
        return;
    }
    auto* dynamic = static_cast<CDynamicObj*>(item);
    if (dialog_links::TargetCursorUp()) {
        dialog_links::AnswerTarget(dynamic);
        return;
    }
    PDSTRUCT packet;
    PacketManager::BuildLook(&packet, dynamic->GetSerial());
    WriteToOpenGame(&packet, "CPaperdollGump::SingleClick");
}

void CPaperdollGump::DoubleClick(int px, int py) {
    if (dialog_links::TargetCursorUp()) return;
    if (minimized) {
        Restore(this);
        return;
    }
    CObj* item = ItemOn(GetLayerAt(px, py, TRUE));
    if (!item || !item->IsDynamic()) {
        CMobile* mobile = Mobile();
        if (mobile && OnProfilePicture(px, py)) {
            PDSTRUCT packet;
            PacketManager::BuildProfileRequest(&packet, mobile->GetSerial());
            WriteToOpenGame(&packet, "CPaperdollGump::DoubleClick");
        }
        return;
    }
    auto* dynamic = static_cast<CDynamicObj*>(item);
    if (!DollPlayerIsDead() || dynamic->objectType == kUsableWhenDead) {
        if (dynamic->GetSerial() & kItemSerialBit) CObjectManager::UseObject(dynamic);
        return;
    }
    if (CPlayer* player = pPlayerObject)
        player->AddOverheadText("I am dead and cannot do that.", kTextHue, kTextFont, nullptr, 0);
}

// ---- The status button ------------------------------------------------------------

void CGump::OpenOwnerStatus() {
    CObj* mobile = owner;
    if (!mobile || !mobile->IsMobile()) return;
    CGump* status = nullptr;
    for (CGump* g = g_gumpList; g && !status; g = g->next)
        if (g->IsStatusGump() && g->owner == mobile) status = g;
    const BOOL player = mobile == static_cast<CObj*>(pPlayerObject);
    if (status) {
        if (player && status->minimized) Restore(status);
        BringToFront(status, 0);
    } else if (CGump* made = dialog_links::MakeStatusGump(mobile, player ? 0 : 1)) {
        made->PutInGump(nullptr);
    }
    PDSTRUCT packet;
    PacketManager::BuildStatusRequest(&packet, kStatusRequest,
                                      static_cast<CDynamicObj*>(mobile)->GetSerial());
    WriteToOpenGame(&packet, "CGump::OpenOwnerStatus");
}
