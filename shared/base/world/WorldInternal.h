// Helpers shared by the sources of the world model; not for other modules.
#pragma once

#include <optional>

#include "MemoryManager.h"
#include "TWReport.h"
#include "TWTypes.h"
#include "strings/AssertFail.h"

// The client's internal assertion: ends the program with the expression and
// the function's signature.  The preconditions it guards are the callers'
// to keep; input from the network is checked before it reaches one.
#define WORLD_ASSERT(expr, signature)                                  \
    do {                                                               \
        if (!(expr)) AssertFail(#expr, __FILE__, __LINE__, signature); \
    } while (0)

// The pointer check of an object with a guard word; logs what the caller
// gives when it fails.
template <typename T>
bool WorldPointerOk(const T* p) {
    return MemoryManager::validateRawPointer(
        p, MemoryManager::isValidPointer(p) ? p->validation : 0, __FILE__, __LINE__);
}

// Doubly linked lists whose links live in the objects: head and tail, or a
// head alone.  Next and Prev name the link members.
template <typename T, T* T::*Next, T* T::*Prev>
struct IntrusiveList {
    static void PushFront(T*& head, T*& tail, T* item) {
        item->*Prev = nullptr;
        item->*Next = head;
        if (head) head->*Prev = item;
        head = item;
        if (!tail) tail = item;
    }
    static void PushFront(T*& head, T* item) {
        item->*Prev = nullptr;
        item->*Next = head;
        if (head) head->*Prev = item;
        head = item;
    }
    static void Remove(T*& head, T*& tail, T* item) {
        if (item->*Prev)
            (item->*Prev)->*Next = item->*Next;
        else if (head == item)
            head = item->*Next;
        if (item->*Next)
            (item->*Next)->*Prev = item->*Prev;
        else if (tail == item)
            tail = item->*Prev;
        item->*Next = nullptr;
        item->*Prev = nullptr;
    }
    static void Remove(T*& head, T* item) {
        if (item->*Prev)
            (item->*Prev)->*Next = item->*Next;
        else if (head == item)
            head = item->*Next;
        if (item->*Next) (item->*Next)->*Prev = item->*Prev;
        item->*Next = nullptr;
        item->*Prev = nullptr;
    }
};

// The serial index of the object manager (DynamicObj.cpp).
class CDynamicObj;
namespace world_index {
void Insert(CDynamicObj* object);
void Erase(CDynamicObj* object);
CDynamicObj* Find(M_DWORD serial);
void Clear();
}  // namespace world_index

// Held for the whole release of a dynamic object (in its Release and in
// each of its destructors): CObjectManager::IsReleasing answers TRUE
// meanwhile.  It starts the object's going (CDynamicObj::BeginGoing) and,
// as the object may be freed before the scope ends, touches only the count
// when it ends.
//
// A release that no server message started (the world's end at the close
// or the logout, a frame's release of what went out of range, a window
// closed) is a repeat scope of its own (TWReport::RepeatScope), as a
// message is: what it releases was nested by a server, and a line it logs
// for each container (there may be tens of thousands) is written once per
// tenfold.
class ReleaseScope {
public:
    explicit ReleaseScope(CDynamicObj* object);
    ~ReleaseScope();
    ReleaseScope(const ReleaseScope&) = delete;
    ReleaseScope& operator=(const ReleaseScope&) = delete;

private:
    std::optional<TWReport::RepeatScope> repeats_;
};

// The link to the first thing a holder holds: the head of its contents,
// else a mobile's first worn layer; null when it holds nothing
// (Containers.cpp).
class CContainerObj;
class CObj;
CObj** FirstHeld(CContainerObj* holder);

// Draw-list helpers: take an item out only when it is listed.
template <typename T>
void LeaveDrawList(T* item) {
    if (item->inList) item->RemoveFromDrawList();
}

// Set while a pool builds a block: the constructors then leave the new
// elements alone (the pool sets them up when it hands them out).
extern BOOL inNewStaticObj;
extern BOOL inNewDynamicObj;
extern BOOL inNewTerrain;
extern BOOL inNewTexTerr;
// The pools' free lists take back released objects (Pools.cpp).
void ReturnStaticObj(class CObj* object);
void ReturnDynamicObj(class CDynamicObj* object);
// Test support: every block freed, the counts cleared.
void ResetPools();
