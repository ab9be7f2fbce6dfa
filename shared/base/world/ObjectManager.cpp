// CObjectManager: start-up, the lists, look-ups and leaving the game.
#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "Lifetime.h"
#include "MemoryManager.h"
#include "TWReport.h"
#include "resources/AnimData.h"
#include "resources/GraphicManager.h"
#include "world/Mobile.h"
#include "world/MultiManager.h"
#include "world/Obj.h"
#include "world/ObjectGumps.h"
#include "world/ObjectManager.h"
#include "world/ViewDrawLists.h"
#include "world/WorldInternal.h"

CPlayer* pPlayerObject = nullptr;

namespace {
// The player object lives for the process; what the logout marked on it
// goes with the world.
void ForgetPlayerResetState() {
    if (pPlayerObject) pPlayerObject->ClearResetState();
}
// A death is its world's: the player of the next (this character logged in
// again, or another) walks and hears speech until the server says it died.
// So is a fall the logout cut short: its corpse link would hide a corpse the
// next server gives the old corpse's serial, and its end would turn that
// corpse the way the player faced in the last world.  The other mobiles'
// links went with them.
void ForgetPlayerDeath() {
    CObjectManager::linkedPairs.clear();
    CPlayer* player = pPlayerObject;
    if (!player) return;
    player->dead = FALSE;
    player->dying = FALSE;
    if (player->animActive || player->animTableIndex >= 0) {
        player->animAction = 0;
        ViewDrawLists::Get().StopMobileAnimation(player);
    }
}
// An item in the hand at the logout is the last world's: a late refusal of
// its pick-up must not bring it back into the next.
void ForgetHeldItem() {
    CObjectManager::held = HeldObject();
    CObjectManager::holdingItem = FALSE;
}
// Every other object goes before any other reset runs, so that none meets an
// object of the ended world.
[[maybe_unused]] const bool kReleasesWorldObjects =
    tw::OnLifetimeEnd(tw::Lifetime::World, &CObjectManager::ReleaseAllObjects,
                      tw::ResetOrder::Early) &&
    tw::OnLifetimeEnd(tw::Lifetime::World, &ForgetPlayerResetState) &&
    tw::OnLifetimeEnd(tw::Lifetime::World, &ForgetPlayerDeath) &&
    tw::OnLifetimeEnd(tw::Lifetime::World, &ForgetHeldItem);
}  // namespace

CDynamicObj* CObjectManager::masterDynamicObjectList = nullptr;
CDynamicObj* CObjectManager::masterDynamicObjectTail = nullptr;
CMobile* CObjectManager::masterMobileList = nullptr;
CObj* CObjectManager::worldList = nullptr;
CObj* CObjectManager::worldTail = nullptr;
CObj* CObjectManager::lightList = nullptr;
CObj* CObjectManager::lightTail = nullptr;
CObj* CObjectManager::roofList = nullptr;
CObj* CObjectManager::roofTail = nullptr;
CObj* CObjectManager::animatedItemList = nullptr;
CObj* CObjectManager::multiCompList = nullptr;
CObj* CObjectManager::multiCompTail = nullptr;
BOOL CObjectManager::multiPartsMoved = TRUE;
long CObjectManager::multiPartsWeighed = 0;
CMultiTargetObj* CObjectManager::multiPreviewList = nullptr;
int CObjectManager::mobileCount = 0;
int CObjectManager::objectCount = 0;
int CObjectManager::objectLimit = CObjectManager::MAX_OBJECTS;
int CObjectManager::nestingLimit = CObjectManager::MAX_NESTING;
int CObjectManager::contentsLimit = CObjectManager::MAX_CONTENTS;

BOOL CObjectManager::RoomForObject() {
    if (objectCount < objectLimit) return TRUE;
    TWReport::warning("CObjectManager: the world holds %d objects; no new one is made.\n",
                      objectLimit);
    return FALSE;
}
HeldObject CObjectManager::held;
BOOL CObjectManager::holdingItem = FALSE;
CGump* CObjectManager::dragGump = nullptr;
LinkedPairs CObjectManager::linkedPairs;
std::vector<SavedOverheadText> CObjectManager::recentTexts;
M_DWORD CObjectManager::lastUsedSerial = CObjectManager::NO_LAST_USED;
int CObjectManager::lastUsedType = 0;

namespace {

void EmptyLists() {
    CObjectManager::worldList = CObjectManager::worldTail = nullptr;
    CObjectManager::lightList = CObjectManager::lightTail = nullptr;
    CObjectManager::roofList = CObjectManager::roofTail = nullptr;
    CObjectManager::animatedItemList = nullptr;
    CObjectManager::multiCompList = CObjectManager::multiCompTail = nullptr;
    CObjectManager::multiPartsMoved = TRUE;
    CObjectManager::masterMobileList = nullptr;
    CObjectManager::multiPreviewList = nullptr;
}

// Releases the head of a list until it is empty; a head that does not leave
// ends the loop (it would hold it for ever).
template <typename Head>
void ReleaseAll(Head& head, const char* what) {
    while (CObj* object = head) {
        object->Release();
        if (head == object) {
            TWReport::error("CObjectManager::ReleaseAllObjects: an object of the %s stayed.\n",
                            what);
            break;
        }
    }
}

}  // namespace

namespace {

// A table of TILE_COUNT zeroed records, to be given back with std::free.
template <class T>
T* ZeroedTable() {
    for (;;) {
        if (void* p = std::calloc(TILE_COUNT, sizeof(T))) return static_cast<T*>(p);
        // Out of memory: the program's new-handler decides, as for new.
        std::new_handler handler = std::get_new_handler();
        if (!handler) std::abort();
        handler();
    }
}

void FreeTileTables() {
    std::free(CObjectManager::itemTiles);
    std::free(CObjectManager::terrainTiles);
    CObjectManager::itemTiles = nullptr;
    CObjectManager::terrainTiles = nullptr;
}

}  // namespace

void CObjectManager::startup() {
    TWReport::print("CObjectManager::startup: begin.\n");
    EmptyLists();
    dragGump = nullptr;
    // The tables of an earlier start (always TILE_COUNT long) are cleared in
    // place: made anew, their fresh pages cost more than the reading of the
    // file.  A first start takes pages the system hands out zeroed, so only
    // the records the file fills are touched.
    if (itemTiles)
        std::fill_n(itemTiles, TILE_COUNT, ItemTileData{});
    else
        itemTiles = ZeroedTable<ItemTileData>();
    if (terrainTiles)
        std::fill_n(terrainTiles, TILE_COUNT, TerrainTileData{});
    else
        terrainTiles = ZeroedTable<TerrainTileData>();
    itemTileCount = TILE_COUNT;
    terrainTileCount = TILE_COUNT;
    LoadTileData();
    holdingItem = FALSE;
    ViewDrawLists::Get().ClearMobileAnimations();
    mobileCount = 0;
}

void CObjectManager::shutdown() {
    TWReport::print("CObjectManager::shutdown: begin.\n");
    FreeTileTables();
    itemTileCount = 0;
    terrainTileCount = 0;
}

CDynamicObj* CObjectManager::FindObject(M_DWORD serial) {
    if (pPlayerObject && pPlayerObject->GetSerial() == serial) return pPlayerObject;
    return world_index::Find(serial);
}

CObj* CObjectManager::FindObjectAt(Coords cell, int z) {
    for (CObj* o = worldList; o; o = o->worldNext)
        if (o->locX == cell.x && o->locY == cell.y && o->z <= z && z < o->z + o->GetHeight())
            return o;
    return nullptr;
}

CObj* CObjectManager::GetObjectAtCell(int x, int y, int mode) {
    if (mode == 0) {
        for (CObj* o = worldList; o; o = o->worldNext)
            if (o->locX == x && o->locY == y) return o;
        return nullptr;
    }
    // Held objects keep positions inside their holder, not cells.
    for (CDynamicObj* o = masterDynamicObjectTail; o; o = o->masterPrev)
        if (!o->inVoid && !o->containedBy && o->locX == x && o->locY == y && o->IsMovable())
            return o;
    return nullptr;
}

CObj* CObjectManager::GetObjAtScreenLoc(int x, int y) {
    CDrawItem* item = ViewDrawLists::Get().GetItemAtScreenPoint(x, y, TRUE);
    if (!item) return nullptr;
    if (!WorldPointerOk(item)) {
        TWReport::error(
            "CObjectManager::GetObjAtScreenLoc: either pointer 'pItem' is not valid, or the data "
            "it points to is not valid. setting 'pItem = 0'.\n");
        return nullptr;
    }
    return item->IsObj() ? static_cast<CObj*>(item) : nullptr;
}

void CObjectManager::AddMultiComp(CObj* object) {
    if (!WorldPointerOk(object)) {
        TWReport::error(
            "AddMultiComp: either pointer 'pObj' is not valid, or the data it points to is not "
            "valid. the program may crash!\n");
        return;
    }
    if (object->multiPrev || multiCompList == object) return;
    MultiPartsMoved();
    IntrusiveList<CObj, &CObj::multiNext, &CObj::multiPrev>::PushFront(multiCompList, multiCompTail,
                                                                       object);
}

void CObjectManager::ReleaseAllObjects() {
    if (CPlayer* player = pPlayerObject) {
        if (!player->inVoid) player->ToVoid();
        for (int layer = 0; layer < CCorpse::LAYERS; ++layer)
            if (CObj* worn = player->equippedItem[layer]) {
                worn->Release();
                player->equippedItem[layer] = nullptr;
            }
    }
    // A multi's parts go with the world list (or below), not with it.
    for (CDynamicObj* o = masterDynamicObjectList; o; o = o->masterNext)
        if (o->multi) o->multi->sharedOwner = o;
    ReleaseAll(worldList, "world list");
    // Parts out of range stand in the void and are in no world list.
    ReleaseAll(multiCompList, "multi-component list");
    // Objects the server never placed (a refused layer or container) would
    // otherwise outlive the world they came with.
    for (CDynamicObj* o = masterDynamicObjectList; o;) {
        if (o == pPlayerObject || IsHeldBy(o, pPlayerObject) || o->containedBy) {
            o = o->masterNext;
            continue;
        }
        o->Release();
        o = masterDynamicObjectList;
    }
}

void CObjectManager::reset() {
    // Every dynamic object, the player included; contents and equipment go
    // with their holders.
    while (CDynamicObj* o = masterDynamicObjectList) {
        o->Release();
        if (masterDynamicObjectList == o) break;
    }
    ReleaseAll(worldList, "world list");
    ReleaseAll(multiCompList, "multi-component list");
    while (CMultiTargetObj* part = multiPreviewList) {
        delete part;
        if (multiPreviewList == part) break;
    }
    ResetPools();
    world_index::Clear();
    EmptyLists();
    masterDynamicObjectList = masterDynamicObjectTail = nullptr;
    pPlayerObject = nullptr;
    FreeTileTables();
    itemTileCount = terrainTileCount = 0;
    mobileCount = 0;
    objectCount = 0;
    objectLimit = MAX_OBJECTS;
    nestingLimit = MAX_NESTING;
    contentsLimit = MAX_CONTENTS;
    held = HeldObject();
    holdingItem = FALSE;
    // The drag gump belongs to the gump framework, which may be gone when a
    // test resets the world without it.
    if (dragGump) ObjectGumps::Get().DeleteGump(dragGump);
    dragGump = nullptr;
    linkedPairs.clear();
    recentTexts.clear();
    lastUsedSerial = NO_LAST_USED;
    lastUsedType = 0;
    CMultiTargetObj::placementZ = 0;
}

BOOL IsContainedIn(CObj* container, CObj* object) {
    if (!container) return FALSE;
    if (container == object) return TRUE;
    if (!container->IsContainer() || !object) return FALSE;
    // Up from the object rather than down through every child container:
    // one step per level, and no call per level.
    for (CObj* o = object; o->IsDynamic();) {
        auto* held = static_cast<CDynamicObj*>(o);
        CContainerObj* holder = held->containedBy;
        if (!holder || held->IsEquipped()) return FALSE;
        if (holder == container) return TRUE;
        o = holder;
    }
    return FALSE;
}

BOOL IsHeldBy(CObj* object, CObj* holder) {
    if (!object || !holder || !object->IsDynamic()) return FALSE;
    for (CContainerObj* c = static_cast<CDynamicObj*>(object)->containedBy; c; c = c->containedBy)
        if (c == holder) return TRUE;
    return FALSE;
}

long g_nestingVisits = 0;

NestCheck CheckNesting(CObj* object, CContainerObj* holder) {
    const int limit = CObjectManager::nestingLimit;
    // Up from the holder: the object must not be met (a cycle would hang
    // every walk up and release the holder with the object), and the
    // holders must end within the limit; the walk stops there.
    int depth = 0;
    for (CContainerObj* c = holder; c; c = c->containedBy) {
        ++g_nestingVisits;
        if (c == object) return NestCheck::Cycle;
        if (++depth > limit) return NestCheck::TooDeep;
    }
    // What the object holds comes with it, as deep as it holds it: kept by
    // each holder, never walked down.
    const int held =
        object && object->IsContainer() ? static_cast<CContainerObj*>(object)->HeldLevels() : 0;
    return depth + held > limit ? NestCheck::TooDeep : NestCheck::Fits;
}

BOOL IsAmountArtGraphic(int graphic) {
    return graphic == 654 || graphic == 3821;
}

BOOL IsGraphicInSetB(int g) {
    return (g >= FIRST_SPELL_SCROLL && g <= LAST_SPELL_SCROLL) || (g >= 7981 && g <= 8044);
}

BOOL IsGraphicInSetC(int g) {
    static const int ranges[][2] = {{3616, 3616}, {3618, 3619}, {4379, 4385}, {4622, 4630},
                                    {4650, 4656}, {4677, 4685}, {4702, 4705}, {4719, 4722},
                                    {4728, 4731}, {7367, 7388}, {7409, 7442}, {7570, 7582}};
    for (const auto& r : ranges)
        if (g >= r[0] && g <= r[1]) return TRUE;
    return FALSE;
}

BOOL IsGraphicInSetD(int g) {
    return (g >= 6941 && g <= 6942) || (g >= 7389 && g <= 7408) || (g >= 7583 && g <= 7588) ||
           (g >= 7597 && g <= 7602);
}

BOOL IsObjectInSetC(CObj* object) {
    return object && IsGraphicInSetC(object->TileIndex());
}

BOOL IsObjectInSetD(CObj* object) {
    return object && IsGraphicInSetD(object->TileIndex());
}

BOOL IsBody80Or81(int body) {
    return body == 80 || body == 81;
}

BOOL IsLightGraphic(int g) {
    return (g >= 15874 && g <= 15883) || (g >= 14612 && g <= 14633);
}

// The per-frame step of the animated items on screen.
void animCrap::Update() {
    ++tick;
    int stepped = 0;
    CObj* obj = CObjectManager::animatedItemList;
    for (; obj && stepped < CObjectManager::MAX_ANIMATED; obj = obj->nextAnimated, ++stepped) {
        M_DWORD guard = MemoryManager::isValidPointer(obj) ? obj->validation : 0;
        if (!MemoryManager::validateRawPointer(obj, guard, "shared/base/animedit", 51)) {
            TWReport::error(
                "animCrap::Update: either pointer 'pObj' is not valid, or the data it "
                "points to is not valid. breaking out of loop.\n");
            break;
        }
        if (obj->IsCutAway()) continue;
        int offset = 0;
        if (!StepEntry(obj->objectType, &offset)) continue;
        obj->RemoveFromDrawList();
        obj->frameOffset = offset;
        obj->AddToDrawList();
    }
    static bool said = false;
    if (obj && stepped == CObjectManager::MAX_ANIMATED && !said) {
        said = true;
        TWReport::warning(
            "animCrap::Update: more than %d animated items; the oldest stand still.\n",
            CObjectManager::MAX_ANIMATED);
    }
}

// The open gump that shows where an object is held: the paperdoll of the
// mobile that wears it, or the container gump of the container it lies in.
CGump* GraphicManager::FindOwnerGump(CObj* object) {
    if (!MemoryManager::isValidPointer(object) || !object->IsDynamic()) return nullptr;
    CContainerObj* holder = static_cast<CDynamicObj*>(object)->containedBy;
    if (!holder) return nullptr;
    return ObjectGumps::Get().FindHolderGump(holder, holder->IsMobile());
}
