// The container gump's life (opening, closing, sounds), its mouse handling
// and the drop of a held item into it.
#include "dialogs/ContainerGump.h"

#include <algorithm>

#include "Random.h"
#include "SoundManager.h"
#include "TWReport.h"
#include "dialogs/DialogLinks.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpObjects.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

// The minimize button of art 60 (inclusive corners).
constexpr RECT kMinimizeButton = {103, 161, 123, 180};
// The layer the player wears the container on whose gump walking closes.
constexpr int kWornContainerLayer = 29;
constexpr M_WORD kNoPlace = 0xFFFF;
constexpr int kTallPictureTop = 20;

struct ArtSounds {
    int arts[9];
    int opening;
    int closing;
};
constexpr ArtSounds kSounds[] = {
    {{60, 61}, 72, 88},
    {{63, 65}, 79, 88},
    {{62, 72, 77, 81}, 47, 46},
    {{66, 67, 68, 73, 74, 75, 76, 78, 79}, 45, 44},
};

void PlayArtSound(int art, bool opening) {
    for (const ArtSounds& s : kSounds)
        for (int a : s.arts)
            if (a != 0 && a == art) {
                SoundManager::Get().PlaySound(opening ? s.opening : s.closing, 0, 0);
                return;
            }
}

BOOL PlayerIsDead() {
    return pPlayerObject && pPlayerObject->dead;
}

}  // namespace

CContainerGump* CContainerGump::Create(int x, int y, CGump* parent, CDynamicObj* container,
                                       int backgroundArt) {
    int width = 0, height = 0;
    GetGumpArtSize(backgroundArt, &width, &height);
    if (width <= 0 || height <= 0) {
        TWReport::warning("CContainerGump: gump art %d is missing; the container is not opened.\n",
                          backgroundArt);
        return nullptr;
    }
    if (backgroundArt == kMinimizableArt && GetGumpArtSize(kMinimizedArt, nullptr, nullptr) <= 0) {
        TWReport::warning("CContainerGump: gump art %d is missing; the container is not opened.\n",
                          kMinimizedArt);
        return nullptr;
    }
    const int frames = backgroundArt == kMinimizableArt ? 2 : 1;
    return new CContainerGump(x, y, parent, container, frames, width, height, backgroundArt);
}

CContainerGump::CContainerGump(int xIn, int yIn, CGump* parentIn, CDynamicObj* container,
                               int frameCountIn, int widthIn, int heightIn, int backgroundArt)
    : CGump(xIn, yIn, parentIn, container, std::max(frameCountIn, 1), widthIn,
            heightIn + (backgroundArt == kTallPictureArt ? kTallPictureTop : 0)),
      backgroundArt_(backgroundArt) {
    name = "container gump";
    artId = -1;
    if (backgroundArt == kTallPictureArt) topOffset_ = kTallPictureTop;
    if (container && container->IsContainer())
        TakeObjectLink(static_cast<CContainerObj*>(container)->containerGump);
    NewFrameBlock(0, width, height);
    if (backgroundArt == kMinimizableArt && frameCount > 1) {
        int w = 0, h = 0;
        GetGumpArtSize(kMinimizedArt, &w, &h);
        if (M_WORD* pixels = NewFrameBlock(1, w, h))
            DrawGumpArt(CopySpanTransparent, kMinimizedArt, 0, 0,
                        BlitTarget(pixels, FramePitch(w), w, h));
        minimizedWidth = w;
        minimizedHeight = h;
        auto* minimize = new CButtonGump(kMinimizeButton.left, kMinimizeButton.top,
                                         kMinimizeButton.right, kMinimizeButton.bottom, this,
                                         CButtonGump::PUSH, CButtonGump::UP, &CGump::Minimize, 0);
        minimize->PutInGump(this);
    }
    AddContents(RECT{0, 0, width, height});
    if (CPlayer* player = pPlayerObject; player && container && container->containedBy == player &&
                                         player->equippedItem[kWornContainerLayer] == container)
        CGumpManager::wornContainerGump = this;
    PlayArtSound(backgroundArt_, true);
}

CContainerGump::~CContainerGump() {
    closing_ = TRUE;
    // The texts over the items shown here (their names) go with the window.
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* g = walk.get()) {
        walk.set(g->next);
        if (g->IsBarkGump() && g->ownerGump.get() == this) delete g;
    }
    // The contents are forgotten (the server sends them again on the next
    // opening), a corpse's kept; the object manager releases them, and the
    // closing flag keeps this gump from repainting meanwhile.  The
    // container's link to this window goes first, so that nothing their
    // release does reaches it.  A window that closes because an object is
    // being released forgets nothing (ForgetContents).
    CDynamicObj* container = Container();
    if (container && container->IsContainer()) {
        auto* holder = static_cast<CContainerObj*>(container);
        // A window another took the container's link from leaves the
        // contents to that one, which shows them now.
        if (holder->containerGump == this) {
            holder->containerGump = nullptr;
            if (!container->IsCorpse()) holder->ForgetContents();
        }
    }
    // The container object stays: it is the object manager's, also when the
    // player wears it (the base destructor clears the gump links).
    if (CGumpManager::wornContainerGump == this) CGumpManager::wornContainerGump = nullptr;
    PlayArtSound(backgroundArt_, false);
}

CDynamicObj* CContainerGump::Container() const {
    return owner && owner->IsDynamic() ? static_cast<CDynamicObj*>(owner) : nullptr;
}

BOOL CContainerGump::IsPlayersOwn() {
    return ObjectIsPlayersOwn(owner);
}

CDynamicObj* CContainerGump::HoveredItem() const {
    CDynamicObj* item = hovered_.get();
    // Only an item that still lies in this container counts.
    if (!item || !owner || item->containedBy != static_cast<CObj*>(owner)) return nullptr;
    return item;
}

// ---- Drawing the frame -------------------------------------------------------

void CContainerGump::DrawContents(const RECT& dirty) {
    RepaintNoted();
    currentFrame = minimized && frameCount > 1 ? 1 : 0;
    CGump::DrawContents(dirty);
}

BOOL CContainerGump::HitTest(int px, int py) {
    RepaintNoted();
    currentFrame = minimized && frameCount > 1 ? 1 : 0;
    return CGump::HitTest(px, py);
}

// ---- Mouse ---------------------------------------------------------------------

void CContainerGump::HandleLButtonDown(int px, int py) {
    BringToFront(parent ? parent : this, 0);
    click_.Press(px, py);
    // Texts over the items (their names) are placed at the press point.
    grabX = px;
    grabY = py;
    SetHovered(minimized ? nullptr : GetChildObjectAt(px, py));
}

void CContainerGump::Tick() {
    if (!click_.Expired()) return;
    if (!click_.held) {
        SingleClick();
    } else if (HoveredItem()) {
        click_.dragging = TRUE;
        PickUp();
    }
}

void CContainerGump::SingleClick() {
    CDynamicObj* item = HoveredItem();
    if (!item) return;
    if (dialog_links::TargetCursorUp()) {
        dialog_links::AnswerTarget(item);
        return;
    }
    PDSTRUCT packet;
    PacketManager::BuildLook(&packet, item->GetSerial());
    WriteToOpenGame(&packet, "CContainerGump::SingleClick");
}

// An item taken goes to the hand, whose drag gump has the pointer from
// then on.  A drag that takes nothing (refused here, out of reach, or a
// stack that first asks how many) stays a drag until its release, which
// then clicks nothing: a look request would answer a drag.  The window
// does not move under an item meanwhile.
void CContainerGump::PickUp() {
    CDynamicObj* item = HoveredItem();
    if (!item) return;
    if (!RefusesTrade() && !CObjectManager::holdingItem && !PlayerIsDead()) {
        // The item's release may close this window (a mobile in the box of
        // a trade with it).
        GumpHandle self(this);
        CObjectManager::GetObject(item, 0);
        if (!self) return;
        if (CObjectManager::holdingItem) {
            click_.Clear();
            return;
        }
    }
    click_.held = FALSE;
    click_.dragging = TRUE;
    click_.state = 0;
}

void CContainerGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    if (!HoveredItem()) {
        // Moving the window is a drag as well: its release clicks nothing
        // (what lies under the pointer once the window stops is not what
        // was pressed).
        if (click_.state == 1 && click_.MovedFrom(px, py)) {
            click_.state = 0;
            click_.dragging = TRUE;
        }
        CGump* mover = parent ? parent : this;
        mover->DragMove(px, py, click_.pressX, click_.pressY);
        return;
    }
    if (click_.state != 1 || !click_.MovedFrom(px, py)) return;
    click_.dragging = TRUE;
    click_.state = 0;
    PickUp();
}

void CContainerGump::HandleLButtonUp(int, int) {
    click_.held = FALSE;
    if (click_.dragging) {
        click_.dragging = FALSE;
        click_.state = 0;
    } else if (click_.state == 2) {
        click_.state = 0;
        if (!dialog_links::TargetCursorUp()) {
            if (minimized) {
                Restore(this);
            } else if (CDynamicObj* item = HoveredItem(); item && !PlayerIsDead()) {
                CObjectManager::UseObject(item);
            }
        }
    } else if (click_.state == 0) {
        SingleClick();
    }
    MouseManager::SetCapture(nullptr);
}

void CContainerGump::HandleRButtonUp(int px, int py) {
    if (parent) {
        parent->HandleRButtonUp(px + x, py + y);
        return;
    }
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CContainerGump::HandleMouseMove(int px, int py) {
    if (dialog_links::TargetCursorUp() && !minimized) MouseManager::SetCursorType(19);
    // The pressed item stays the one a drag picks up.
    if (minimized || click_.held) return;
    SetHovered(GetChildObjectAt(px, py));
}

void CContainerGump::HandleMouseMoveAway() {
    CGump::HandleMouseMoveAway();
    if (!click_.held) SetHovered(nullptr);
}

void CContainerGump::SetHovered(CDynamicObj* item) {
    CDynamicObj* old = hovered_.get();
    if (item == old) return;
    hovered_.set(item);
    RepaintItem(old);
    RepaintItem(item);
}

void CContainerGump::RepaintItem(CDynamicObj* item) {
    if (item && owner && item->containedBy == static_cast<CObj*>(owner))
        AddContents(ItemRect(item));
}

// ---- The animation of art 9 ------------------------------------------------------

void CContainerGump::UpdateState() {
    if (backgroundArt_ != kAnimatedArt) return;
    // One interval for every such gump, drawn anew at each flip.
    static int interval = 20;
    if (++animationCounter_ < interval) return;
    interval = RandomNumber(20) + 5;
    animationCounter_ = 0;
    animationPhase_ ^= 1;
    if (M_WORD* pixels = FramePixels(0))
        DrawGumpArt(CopySpanTransparent, 69 + animationPhase_, 45, 30,
                    BlitTarget(pixels, pitch, FrameWidth(0), FrameHeight(0)));
}

// ---- Dropping --------------------------------------------------------------------

void CContainerGump::DropPlace(const RECT& area, int pointerX, int pointerY, int dragWidth,
                               int dragHeight, int* outX, int* outY) {
    int dx = pointerX - dragWidth / 2;
    if (dx + dragWidth > area.right) dx = area.right - dragWidth;
    dx = std::max(dx, static_cast<int>(area.left));
    int dy = pointerY - dragHeight / 2;
    if (dy + dragHeight > area.bottom) dy = area.bottom - dragHeight;
    dy = std::max(dy, static_cast<int>(area.top));
    *outX = dx;
    *outY = dy;
}

BOOL CContainerGump::TakesStack(CDynamicObj* onto, const HeldObject& held) {
    if (!onto || onto->amount == 0 || held.amount == 0) return FALSE;
    if (!(CObjectManager::ItemTile(onto->TileIndex()).flags & TILE_STACKABLE)) return FALSE;
    if (!(held.tileFlags & TILE_STACKABLE)) return FALSE;
    return onto->objectType == held.graphic && onto->hue == held.hue;
}

void CContainerGump::SendDrop(M_DWORD target, int dropX, int dropY, int z) {
    PDSTRUCT packet;
    PacketManager::BuildDrop(&packet, CObjectManager::held.serial, static_cast<M_WORD>(dropX),
                             static_cast<M_WORD>(dropY), static_cast<M_BYTE>(z), target);
    WriteToOpenGame(&packet, "CContainerGump::HandleDrop");
}

BOOL CContainerGump::HandleDrop(int px, int py) {
    BringToFront(parent ? parent : this, 0);
    CGump* drag = CObjectManager::dragGump;
    if (drag) BringToFront(drag, 0);
    if (RefusesTrade() || !CObjectManager::holdingItem) return FALSE;
    // Nothing sent means nothing answers: the item stays in the hand.
    if (!GameConnectionOpen("CContainerGump::HandleDrop")) return FALSE;
    const int dragWidth = drag ? drag->width : 0, dragHeight = drag ? drag->height : 0;
    const HeldObject& held = CObjectManager::held;
    CDynamicObj* under = GetChildObjectAt(px, py);
    if (under && under->IsContainer()) {
        RECT area{0, 0, 0, 0};
        CGumpManager::GetContainerBounds(CGumpManager::GetContainerGumpId(under->objectType),
                                         &area);
        if (area.right - area.left < dragWidth || area.bottom - area.top < dragHeight) return FALSE;
        SendDrop(under->GetSerial(), kNoPlace, kNoPlace, 0);
        return TRUE;
    }
    if (TakesStack(under, held)) {
        SendDrop(under->GetSerial(), under->locX, under->locY, under->z);
        return TRUE;
    }
    CDynamicObj* container = Container();
    if (!container) return FALSE;
    RECT area{0, 0, 0, 0};
    CGumpManager::GetContainerBounds(backgroundArt_, &area);
    int dropX = 0, dropY = 0;
    DropPlace(area, px, py, dragWidth, dragHeight, &dropX, &dropY);
    SendDrop(container->GetSerial(), dropX, dropY, 0);
    return TRUE;
}
