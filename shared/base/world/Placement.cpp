// Moving objects between the void, the world, containers and equipment, and
// what each move changes in the object manager's lists and the open gumps.
// Every move passes through the void; each placing operation requires it.
// Each holder keeps how many levels it holds (CContainerObj::HeldLevels) as
// objects join and leave it, so that no check walks down a tree.
#include <vector>

#include "resources/GumpArt.h"
#include "world/Mobile.h"
#include "world/ObjectGumps.h"
#include "world/ObjectManager.h"
#include "world/ViewLight.h"
#include "world/ViewPlayArea.h"
#include "world/WorldInternal.h"
#include "world/WorldRequests.h"

namespace {

using WorldList = IntrusiveList<CObj, &CObj::worldNext, &CObj::worldPrev>;
using LightList = IntrusiveList<CObj, &CObj::lightNext, &CObj::lightPrev>;
using RoofList = IntrusiveList<CObj, &CObj::roofNext, &CObj::roofPrev>;
using AnimatedList = IntrusiveList<CObj, &CObj::nextAnimated, &CObj::prevAnimated>;

BOOL GivesLight(CObj* object) {
    return (object->GetTileFlags() & TILE_LIGHT) || IsLightGraphic(object->objectType);
}

void JoinLightList(CObj* object) {
    if (object->inLightList || !GivesLight(object)) return;
    LightList::PushFront(CObjectManager::lightList, CObjectManager::lightTail, object);
    object->inLightList = 1;
    ViewLight::Get().InvalidateObjectLight(object);
}

// The vendor whose shop gumps show a container's objects: the mobile that
// holds the container, or null.
CMobile* VendorOf(CContainerObj* container) {
    CContainerObj* holder = container->containedBy;
    return holder ? holder->AsWearer() : nullptr;
}

// The levels an object holds (CContainerObj::HeldLevels); 0 for one that
// holds nothing.
int LevelsOf(CObj* object) {
    return object->IsContainer() ? static_cast<CContainerObj*>(object)->HeldLevels() : 0;
}

using LevelCount = CContainerObj::LevelCount;

// The place of a number of levels among a holder's counts: the entries
// before it hold as many levels or fewer.  Sought from the top, where a
// change comes mostly.
size_t SeekLevels(const std::vector<LevelCount>& counts, int levels) {
    const LevelCount* c = counts.data();
    size_t at = counts.size();
    while (at > 0 && c[at - 1].levels > levels) --at;
    return at;
}

// The holder's levels from its counts.
void Relevel(CContainerObj* holder) {
    const std::vector<LevelCount>& counts = holder->levelCounts;
    holder->heldLevels = holder->heldObjects == 0 ? 0
                         : counts.empty()         ? 1
                                                  : counts.back().levels + 1;
}

// Counts delta objects that hold levels among what the holder holds.
void CountLevels(CContainerObj* holder, int levels, int delta) {
    if (levels == 0) return;
    std::vector<LevelCount>& counts = holder->levelCounts;
    const size_t at = SeekLevels(counts, levels);
    if (at > 0 && counts[at - 1].levels == levels) {
        if ((counts[at - 1].count += delta) <= 0) counts.erase(counts.begin() + (at - 1));
    } else if (delta > 0) {
        counts.insert(counts.begin() + at, LevelCount{levels, delta});
    }
}

// One object the holder holds went from holding was levels to now.  Along
// a chain the only object of its count moves past no other: its entry
// changes in place.
void MoveLevels(CContainerObj* holder, int was, int now) {
    std::vector<LevelCount>& counts = holder->levelCounts;
    if (was > 0 && now > 0) {
        LevelCount* c = counts.data();
        const size_t at = SeekLevels(counts, was);
        if (at > 0 && c[at - 1].levels == was && c[at - 1].count == 1 &&
            (at == 1 || c[at - 2].levels < now) && (at == counts.size() || c[at].levels > now)) {
            c[at - 1].levels = now;
            return;
        }
    }
    CountLevels(holder, now, 1);
    CountLevels(holder, was, -1);
}

// The object joined (delta 1) or left (delta -1) what the holder holds:
// the holder, and each holder above while the levels it holds change, take
// the change.  The walk goes up, never down: it stops where the levels stay
// or at the top, at most the nesting limit of holders away.
void NoteHeld(CContainerObj* holder, CObj* object, int delta) {
    int was = holder->heldLevels;
    holder->heldObjects += delta;
    CountLevels(holder, LevelsOf(object), delta);
    Relevel(holder);
    for (CContainerObj* at = holder;;) {
        ++g_nestingVisits;
        const int now = at->heldLevels;
        CContainerObj* above = at->containedBy;
        if (now == was || !above) return;
        const int aboveWas = above->heldLevels;
        MoveLevels(above, was, now);
        Relevel(above);
        was = aboveWas;
        at = above;
    }
}

// Links object into the contents before the child before, or after all
// children when before is null.
void LinkContents(CContainerObj* container, CObj* object, CObj* before) {
    CObj* after = before ? before->worldPrev : container->lastChild;
    object->worldPrev = after;
    object->worldNext = before;
    (before ? before->worldPrev : container->lastChild) = object;
    (after ? after->worldNext : container->firstChild) = object;
    ++container->childCount;
    NoteHeld(container, object, 1);
}

// The first child that meets test, or null when none does.  In contents that
// keep the order test belongs to, the children that meet it are the last
// ones: the boundary is sought from both ends at once, so that an object
// that goes first or last (contents sent in their order or against it)
// costs a step or two, and any other as many as it lies from the nearer
// end.  Other contents are walked from the first child.
template <typename Test>
CObj* FirstMeeting(CContainerObj* container, bool ordered, Test test) {
    if (!ordered) {
        for (CObj* child = container->firstChild; child; child = child->worldNext)
            if (test(child)) return child;
        return nullptr;
    }
    CObj* front = container->firstChild;
    CObj* back = container->lastChild;
    if (!back || !test(back)) return nullptr;
    // Every child before front fails the test, back and every child after
    // it meet it; front before back fails, so back has a child before it.
    for (;;) {
        if (test(front)) return front;
        if (!test(back->worldPrev)) return back;
        front = front->worldNext;
        back = back->worldPrev;
    }
}

// Links object into the contents before the first child that meets test
// (after all children when none does), test being the order's.
template <typename Test>
void InsertSorted(CContainerObj* container, CObj* object, ContentsOrder order, Test test) {
    // Empty contents keep every order.
    if (!container->firstChild) container->contentsOrder = order;
    const bool ordered = container->contentsOrder == order;
    LinkContents(container, object, FirstMeeting(container, ordered, test));
    // A mobile's place changes with its steps, without a new insert.
    if (!ordered || object->IsMobile()) container->contentsOrder = ContentsOrder::Unordered;
}

void TellContainerGump(CContainerObj* container, CObj* object) {
    if (CGump* g = container->containerGump) ObjectGumps::Get().AddToGump(g, object);
}

// The checks every contents move makes before it links: a dynamic object in
// the void, and a place that MayContain allows.
bool MayEnter(CObj* object, CContainerObj* container, const char* signature) {
    WORLD_ASSERT(object->inVoid, signature);
    return CObj::MayContain(container, object);
}

void EnterContents(CObj* object, CContainerObj* container, Coords where) {
    auto* dynamic = static_cast<CDynamicObj*>(object);
    dynamic->containedBy = container;
    object->locX = where.x;
    object->locY = where.y;
    object->z = where.z;
    object->inVoid = 0;
}

}  // namespace

BOOL CObj::MayContain(CContainerObj* container, CObj* object) {
    if (!container || !object->IsDynamic()) {
        TWReport::warning("CObj::ToContainer: no container, or a map static; not placed.\n");
        return FALSE;
    }
    const M_DWORD serial = static_cast<CDynamicObj*>(object)->GetSerial();
    // An object that lies in the container already takes no more room.
    const bool inside =
        static_cast<CDynamicObj*>(object)->containedBy == container && !object->IsEquipped();
    if (!inside && container->childCount >= CObjectManager::contentsLimit) {
        TWReport::warning(
            "CObj::ToContainer: 0x%08X in 0x%08X: a container holds at most %d objects; not "
            "placed.\n",
            serial, container->GetSerial(), CObjectManager::contentsLimit);
        return FALSE;
    }
    // A cycle would hang every walk up the holders and release the
    // container with its contents.
    switch (CheckNesting(object, container)) {
        case NestCheck::Cycle:
            TWReport::warning(
                "CObj::ToContainer: an object cannot go into itself or into what it holds; not "
                "placed.\n");
            return FALSE;
        case NestCheck::TooDeep:
            TWReport::warning(
                "CObj::ToContainer: 0x%08X in 0x%08X would nest more than %d deep; not placed.\n",
                serial, container->GetSerial(), CObjectManager::nestingLimit);
            return FALSE;
        case NestCheck::Fits:
            break;
    }
    // A held player would be released with its holder.
    if (object == pPlayerObject) {
        TWReport::warning("CObj::ToContainer: the player stays out of containers.\n");
        return FALSE;
    }
    return TRUE;
}

BOOL CObj::MayWear(CMobile* mobile, int layer, CObj* object) {
    // Layers come from the server.
    if (!mobile || layer < 0 || layer >= CMobile::LAYERS || !object->IsDynamic()) {
        TWReport::warning("CObj::ToEquipped: layer %d is not a layer of a mobile; ignored.\n",
                          layer);
        return FALSE;
    }
    const M_DWORD serial = static_cast<CDynamicObj*>(object)->GetSerial();
    switch (CheckNesting(object, mobile)) {
        case NestCheck::Cycle:
            TWReport::warning("CObj::ToEquipped: an object cannot be worn by what it holds.\n");
            return FALSE;
        case NestCheck::TooDeep:
            // What the item holds comes with it.
            TWReport::warning(
                "CObj::ToEquipped: 0x%08X on 0x%08X would nest more than %d deep; not worn.\n",
                serial, mobile->GetSerial(), CObjectManager::nestingLimit);
            return FALSE;
        case NestCheck::Fits:
            break;
    }
    // A worn player would be released with its wearer.
    if (object == pPlayerObject) {
        TWReport::warning("CObj::ToEquipped: the player cannot be worn.\n");
        return FALSE;
    }
    return TRUE;
}

void CObj::ToWorld(Coords where) {
    WORLD_ASSERT(inVoid, "void CObj::ToWorld(class Coords)");
    WorldList::PushFront(CObjectManager::worldList, CObjectManager::worldTail, this);
    locX = where.x;
    locY = where.y;
    z = where.z;
    inVoid = 0;
    AddToDrawList();
    if (CObjectManager::ItemTile(objectType).flags & TILE_ANIMATED)
        AnimatedList::PushFront(CObjectManager::animatedItemList, this);
    if (GetTileFlags() & TILE_ROOF)
        RoofList::PushFront(CObjectManager::roofList, CObjectManager::roofTail, this);
    JoinLightList(this);
    if (CPlayer* player = pPlayerObject; this == player) {
        if (player->personalLight != 0) {
            ViewLight::Get().AddPersonalLight(player->personalLight);
            ViewPlayArea::Get().InvalidateScreen();
        }
    }
    // The radar shows what lies in the world.
    ObjectGumps::Get().RenderRadar();
}

void CObj::ToContainer(CContainerObj* container, Coords where) {
    if (container && container->objectType == VENDOR_STOCK_CONTAINER)
        return ToContainerSortX(container, where);
    if (container && container->objectType == Y_SORTED_CONTAINER)
        return ToContainerSortY(container, where);
    if (container && container->SortsByAmount()) return ToContainerSortQty(container, where);
    if (!MayEnter(this, container, "void CObj::ToContainer(class CContainerObj *, class Coords)"))
        return;
    LinkContents(container, this, container->firstChild);
    container->contentsOrder = ContentsOrder::Unordered;
    EnterContents(this, container, where);

    if (CGump* g = container->containerGump) {
        ObjectGumps& gumps = ObjectGumps::Get();
        if (!gumps.RebuildSortedView(g)) {
            gumps.AddToGump(g, this);
            if (gumps.IsBulletinBoard(g))
                SendBulletinBoardRequest(4, container->GetSerial(),
                                         static_cast<CDynamicObj*>(this)->GetSerial());
        }
    }
    // A corpse's look depends on what it holds.
    if (container->IsCorpse() && !container->inVoid && !container->containedBy) {
        if (container->inList) container->RemoveFromDrawList();
        container->AddToDrawList();
    }
}

void CObj::ToContainerSortX(CContainerObj* container, Coords where) {
    if (!MayEnter(this, container,
                  "void CObj::ToContainerSortX(class CContainerObj *, class Coords)"))
        return;
    InsertSorted(container, this, ContentsOrder::ByX,
                 [&](CObj* child) { return child->locX >= where.x; });
    EnterContents(this, container, where);
    TellContainerGump(container, this);
    if (CMobile* vendor = VendorOf(container))
        ObjectGumps::Get().RemoveFromShopGumps(vendor, static_cast<CDynamicObj*>(this)->GetSerial(),
                                               FALSE);
}

void CObj::ToContainerSortY(CContainerObj* container, Coords where) {
    if (!MayEnter(this, container,
                  "void CObj::ToContainerSortY(class CContainerObj *, class Coords)"))
        return;
    InsertSorted(container, this, ContentsOrder::ByY,
                 [&](CObj* child) { return child->locY <= where.y; });
    EnterContents(this, container, where);
    TellContainerGump(container, this);
}

void CObj::ToContainerSortQty(CContainerObj* container, Coords where) {
    if (!MayEnter(this, container,
                  "void CObj::ToContainerSortQty(class CContainerObj *, class Coords)"))
        return;
    const M_WORD newAmount = amount;
    InsertSorted(container, this, ContentsOrder::ByAmount,
                 [&](CObj* child) { return child->amount >= newAmount; });
    EnterContents(this, container, where);
    TellContainerGump(container, this);
    if (CGump* g = container->containerGump) ObjectGumps::Get().RebuildSortedView(g);
}

void CObj::ToEquipped(CMobile* mobile, int layer) {
    WORLD_ASSERT(inVoid, "void CObj::ToEquipped(class CMobile *, int)");
    if (!MayWear(mobile, layer, this)) return;
    // Two items sent for one layer: the earlier one leaves it, or it would
    // stay equipped in a slot that no longer names it.
    if (CObj* worn = mobile->equippedItem[layer]; worn && worn != this && !worn->inVoid) {
        TWReport::notice("CObj::ToEquipped: layer %d was taken; the earlier item leaves it.\n",
                         layer);
        worn->ToVoid();
    }
    auto* self = static_cast<CDynamicObj*>(this);
    self->eqPos = static_cast<M_BYTE>(layer);
    mobile->equippedItem[layer] = this;
    self->containedBy = mobile;
    worldNext = worldPrev = nullptr;
    inVoid = 0;
    NoteHeld(mobile, this, 1);
    if (layer != 0) {
        JoinLightList(this);
        ObjectGumps::Get().InvalidatePaperdolls(mobile);
    }
}

BOOL CDynamicObj::IsWornOn(CMobile* mobile, int layer) {
    return mobile && !inVoid && containedBy == mobile && eqPos == layer && IsEquipped();
}

void CDynamicObj::WornAgain() {
    CMobile* wearer = containedBy ? containedBy->AsWearer() : nullptr;
    if (inVoid || !wearer || !IsEquipped()) {
        TWReport::warning("CDynamicObj::WornAgain: 0x%08X is not worn; nothing done.\n",
                          GetSerial());
        return;
    }
    // What ToVoid and ToEquipped would redraw: the wearer, the light the
    // item gives in its new look, the wearer's paperdolls.
    wearer->Invalidate();
    LeaveSpecialLists();
    if (eqPos != 0) JoinLightList(this);
    ObjectGumps::Get().InvalidatePaperdolls(wearer);
}

void CObj::LeaveSpecialLists() {
    if (prevAnimated || CObjectManager::animatedItemList == this)
        AnimatedList::Remove(CObjectManager::animatedItemList, this);
    if (inLightList) {
        LightList::Remove(CObjectManager::lightList, CObjectManager::lightTail, this);
        inLightList = 0;
        ViewLight::Get().InvalidateObjectLight(this);
    }
    if (roofPrev || CObjectManager::roofList == this)
        RoofList::Remove(CObjectManager::roofList, CObjectManager::roofTail, this);
}

void CObj::UnlinkPlace() {
    WorldList::Remove(CObjectManager::worldList, CObjectManager::worldTail, this);
}

void CObj::ToVoid() {
    WORLD_ASSERT(!inVoid, "void CObj::ToVoid()");
    if (inList) RemoveFromDrawList();
    LeaveSpecialLists();
    UnlinkPlace();
    inVoid = 1;
}

void CDynamicObj::ToVoid() {
    WORLD_ASSERT(!inVoid, "void CDynamicObj::ToVoid()");
    CContainerObj* holder = containedBy;
    const BOOL quiet = g_gumpTeardown;

    if (holder) {
        if (holder->IsMobile()) holder->Invalidate();
    } else if (inList) {
        RemoveFromDrawList();
    }
    LeaveSpecialLists();

    CMobile* vendor = nullptr;
    if (holder) {
        if (holder->IsCorpse()) holder->Invalidate();
        CMobile* wearer = holder->AsWearer();
        if (wearer && eqPos < CMobile::LAYERS && wearer->equippedItem[eqPos] == this) {
            wearer->equippedItem[eqPos] = nullptr;
            if (!quiet) ObjectGumps::Get().InvalidatePaperdolls(wearer);
        } else {
            if (holder->firstChild == this) holder->firstChild = worldNext;
            if (holder->lastChild == this) holder->lastChild = worldPrev;
            if (worldPrev) worldPrev->worldNext = worldNext;
            if (worldNext) worldNext->worldPrev = worldPrev;
            if (holder->childCount > 0) --holder->childCount;
        }
        NoteHeld(holder, this, -1);
        containedBy = nullptr;
        if (holder->objectType == VENDOR_STOCK_CONTAINER && !quiet) vendor = VendorOf(holder);
    } else {
        if (this == pPlayerObject && personalLight != 0) {
            ViewLight::Get().AddPersonalLight(-personalLight);
            ViewPlayArea::Get().InvalidateScreen();
        }
        UnlinkPlace();
        if (!quiet) ObjectGumps::Get().RenderRadar();
    }
    worldNext = worldPrev = nullptr;
    inVoid = 1;

    if (quiet) return;
    if (holder) {
        RECT area = {locX, locY, locX, locY};
        if (objectType >= FIRST_GUMP_ART_OBJ && objectType <= LAST_GUMP_ART_OBJ) {
            int width = 0;
            int height = 0;
            GetGumpArtSize(objectType - GUMP_ART_OBJ_BASE, &width, &height);
            // A missing gump art leaves an empty rectangle.
            area.right = locX + width;
            area.bottom = locY + height;
        } else {
            SkipImage art = CObj::GetArt();
            // A stack drawn twice covers its second copy, 5 pixels on.
            const int doubled = IsDrawnDoubled() ? 5 : 0;
            area.right = locX + art.Width() + doubled;
            area.bottom = locY + art.Height() + doubled;
        }
        ObjectGumps::Get().AddContents(holder, area);
    }
    // The first of the vendor's shop gumps that takes removals drops it.
    if (vendor) ObjectGumps::Get().RemoveFromShopGumps(vendor, GetSerial(), TRUE);
    if (CGump* own = gump) {
        gump = nullptr;
        ObjectGumps::Get().CloseObjectGump(own);
    }
    ObjectGumps::Get().DeleteGump(gump2);
    gump2 = nullptr;
    ObjectGumps::Get().DeleteGump(gump3);
    gump3 = nullptr;
}
