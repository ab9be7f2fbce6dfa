// CDynamicObj: objects the server names by serial, the master list that
// holds them, and the serial index behind CObjectManager::FindObject.
#include <cstring>
#include <unordered_map>

#include "world/Mobile.h"
#include "world/MultiManager.h"
#include "world/ObjectGumps.h"
#include "world/ObjectManager.h"
#include "world/ObjectRef.h"
#include "world/ViewPlayArea.h"
#include "world/WorldInternal.h"

namespace {

using MasterList = IntrusiveList<CDynamicObj, &CDynamicObj::masterNext, &CDynamicObj::masterPrev>;

// The master list answers "the first object from the head with this
// serial"; the index keeps that object per serial and how many objects
// share the serial (the server names objects uniquely, but nothing in the
// messages forces it).
struct IndexEntry {
    CDynamicObj* first;
    int count;
};
// Never destroyed: the windows still open at exit, which the gump manager
// closes from atexit, release the objects they show after the function
// statics made since start-up are gone.
std::unordered_map<M_DWORD, IndexEntry>& Index() {
    static auto* index = new std::unordered_map<M_DWORD, IndexEntry>();
    return *index;
}

// The first object of the master list with this serial.
CDynamicObj* ScanFrom(CDynamicObj* from, M_DWORD serial) {
    for (CDynamicObj* o = from; o; o = o->masterNext)
        if (o->GetSerial() == serial) return o;
    return nullptr;
}

}  // namespace

namespace world_index {

// Called with the object already linked into the master list.
void Insert(CDynamicObj* object) {
    IndexEntry& entry = Index()[object->GetSerial()];
    if (entry.count == 0 || CObjectManager::masterDynamicObjectList == object)
        entry.first = object;
    else
        entry.first = ScanFrom(CObjectManager::masterDynamicObjectList, object->GetSerial());
    ++entry.count;
}

// Called while the object is still linked.
void Erase(CDynamicObj* object) {
    auto it = Index().find(object->GetSerial());
    if (it == Index().end()) return;
    if (--it->second.count <= 0) {
        Index().erase(it);
        return;
    }
    if (it->second.first == object)
        it->second.first = ScanFrom(object->masterNext, object->GetSerial());
}

CDynamicObj* Find(M_DWORD serial) {
    auto it = Index().find(serial);
    return it == Index().end() ? nullptr : it->second.first;
}

void Clear() {
    Index().clear();
}

}  // namespace world_index

CDynamicObj::CDynamicObj() {
    if (!inNewDynamicObj) LinkMaster();
}

CDynamicObj::CDynamicObj(M_DWORD serial, int graphic, int increment) : serial_(serial) {
    objectType = static_cast<M_WORD>(graphic & 0x3FFF);
    this->increment = static_cast<M_BYTE>(increment);
    LinkMaster();
}

int CObjectManager::releaseDepth = 0;

namespace {
// The cause of the repeat scope of a release outside any message.
const int kReleaseCause = 0;
}  // namespace

ReleaseScope::ReleaseScope(CDynamicObj* object) {
    if (CObjectManager::releaseDepth == 0 && !TWReport::RepeatScope::Innermost())
        repeats_.emplace(&kReleaseCause, 0);
    ++CObjectManager::releaseDepth;
    object->BeginGoing();
}

ReleaseScope::~ReleaseScope() {
    --CObjectManager::releaseDepth;
}

void CDynamicObj::BeginGoing() {
    if (going_) return;
    going_ = TRUE;
    UnlinkMaster();
}

BOOL CDynamicObj::RefusesSecondRelease(const char* who) {
    if (!going_) return FALSE;
    TWReport::warning("%s: 0x%08X is being released already; not released again.\n", who, serial_);
    return TRUE;
}

BOOL CDynamicObj::ReleaseFromWindow() {
    if (going_ || CObjectManager::IsReleasing()) return FALSE;
    // The object's own clean-up closes the windows that show it, also when
    // the caller is a window tearing down its children.
    const BOOL savedTeardown = g_gumpTeardown;
    g_gumpTeardown = FALSE;
    Release();
    g_gumpTeardown = savedTeardown;
    return TRUE;
}

CDynamicObj::~CDynamicObj() {
    ReleaseScope scope(this);
    // Also while gumps tear down: a reference must never outlive its object.
    ObjectRef::ObjectGoing(this);
    ClearShopFields();
    if (!g_gumpTeardown) {
        delete[] ownedBuffer;
        ownedBuffer = nullptr;
        delete multi;
        multi = nullptr;
        ForgetReferences();
    }
    // The lists are left even while gumps tear down: an object that stayed
    // linked after its destruction would be found again by the next walk.
    if (!inVoid) CDynamicObj::ToVoid();
    UnlinkMaster();
    if (!g_gumpTeardown) DeleteTextGumps();
    containedBy = nullptr;
}

void CDynamicObj::Release() {
    if (RefusesSecondRelease("CDynamicObj::Release")) return;
    ReleaseScope scope(this);
    ClearShopFields();
    delete[] ownedBuffer;
    ownedBuffer = nullptr;
    delete multi;
    multi = nullptr;
    ForgetReferences();
    if (!inVoid) ToVoid();
    UnlinkMaster();
    ReturnDynamicObj(this);
    DeleteTextGumps();
}

void CDynamicObj::ResetDynamic(M_DWORD serial) {
    containedBy = nullptr;
    masterNext = masterPrev = nullptr;
    gump = gump2 = gump3 = nullptr;
    multi = nullptr;
    statusFlags = 0;
    eqPos = 0;
    personalLight = 0;
    ownedBuffer = nullptr;
    spare = 0;
    shopPrice = 0;
    shopName = nullptr;
    serial_ = serial;
    linked_ = FALSE;
    going_ = FALSE;
    refs_ = nullptr;
    LinkMaster();
}

void CDynamicObj::SetShopName(const char* text) {
    delete[] shopName;
    shopName = nullptr;
    if (!text || !*text) return;
    const size_t n = strlen(text);
    shopName = new char[n + 1];
    memcpy(shopName, text, n + 1);
}

void CDynamicObj::ClearShopFields() {
    shopPrice = 0;
    delete[] shopName;
    shopName = nullptr;
}

void CDynamicObj::LinkMaster() {
    if (linked_) return;
    MasterList::PushFront(CObjectManager::masterDynamicObjectList,
                          CObjectManager::masterDynamicObjectTail, this);
    linked_ = TRUE;
    ++CObjectManager::objectCount;
    world_index::Insert(this);
}

void CDynamicObj::UnlinkMaster() {
    if (!linked_) return;
    world_index::Erase(this);
    if (!masterPrev)
        WORLD_ASSERT(CObjectManager::masterDynamicObjectList == this,
                     "virtual void CDynamicObj::Release()");
    MasterList::Remove(CObjectManager::masterDynamicObjectList,
                       CObjectManager::masterDynamicObjectTail, this);
    linked_ = FALSE;
    --CObjectManager::objectCount;
}

void CDynamicObj::SetSerial(M_DWORD serial) {
    if (serial == serial_) return;
    if (linked_) world_index::Erase(this);
    serial_ = serial;
    if (linked_) world_index::Insert(this);
}

void CDynamicObj::ForgetReferences() {
    // A released object may be handed out again at once: nothing may go on
    // naming it.
    ObjectRef::ObjectGoing(this);
    ObjectGumps::Get().ForgetObject(this);
    ViewPlayArea::Get().ForgetPointerObject(this);
}

BOOL CDynamicObj::IsEquipped() {
    if (!containedBy || !containedBy->IsMobile() || eqPos >= CMobile::LAYERS) return FALSE;
    return static_cast<CMobile*>(containedBy)->equippedItem[eqPos] == this;
}

BOOL CDynamicObj::IsMovable() {
    if (statusFlags & 0x20) return TRUE;
    return CObjectManager::ItemTile(TileIndex()).fieldA < 91;
}

CDynamicObj* CDynamicObj::TopLevel() {
    CDynamicObj* top = this;
    while (top->containedBy) top = top->containedBy;
    return top;
}

void CDynamicObj::EditMapPins(int command, int index, int x, int y) {
    if (IsItemObj()) static_cast<CItemObj*>(this)->EditPins(command, index, x, y);
}
