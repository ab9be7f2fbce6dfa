// Item objects with map pins, containers and corpses.
#include <cstdint>
#include <vector>

#include "TWReport.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectGumps.h"
#include "world/ObjectManager.h"
#include "world/WorldInternal.h"

CItemObj::CItemObj(M_DWORD serial, int graphic, int increment, BOOL link)
    : CDynamicObj(serial, graphic, increment) {
    if (!link) UnlinkMaster();
}

CItemObj::~CItemObj() {
    ReleaseScope scope(this);
    if (!inVoid) CDynamicObj::ToVoid();
    if (!g_gumpTeardown) ObjectGumps::Get().DeleteGump(pinGump);
    pinGump = nullptr;
    FreePins();
}

void CItemObj::Release() {
    if (RefusesSecondRelease("CItemObj::Release")) return;
    ReleaseScope scope(this);
    delete this;
}

void CItemObj::FreePins() {
    while (MapPin* pin = pins) {
        pins = pin->next;
        delete pin;
    }
    pinCount = 0;
}

void CItemObj::EditPins(int command, int index, int x, int y) {
    const M_WORD px = static_cast<M_WORD>(x);
    const M_WORD py = static_cast<M_WORD>(y);
    // The link that points at pin number index (the tail link at index ==
    // pinCount); null for an index outside the list.
    auto linkAt = [this](int at) -> MapPin** {
        if (at < 0 || at > pinCount) return nullptr;
        MapPin** link = &pins;
        for (int i = 0; i < at && *link; ++i) link = &(*link)->next;
        return link;
    };
    switch (command) {
        case 1:
        case 2: {
            if (pinCount >= MAX_PINS) {
                TWReport::warning("CItemObj::EditPins: 0x%08X has %d pins; no more are added.\n",
                                  GetSerial(), MAX_PINS);
                return;
            }
            // An insert at the count appends; one past it is ignored.
            MapPin** link = linkAt(command == 1 ? pinCount : index);
            if (!link) return;
            *link = new MapPin{px, py, *link};
            ++pinCount;
            break;
        }
        case 3: {
            if (index < 0 || index >= pinCount) return;
            MapPin* pin = *linkAt(index);
            pin->x = px;
            pin->y = py;
            break;
        }
        case 4: {
            if (index < 0 || index >= pinCount) return;
            MapPin** link = linkAt(index);
            MapPin* pin = *link;
            *link = pin->next;
            delete pin;
            --pinCount;
            break;
        }
        case 5:
            FreePins();
            break;
        default:
            break;
    }
}

CContainerObj::CContainerObj(M_DWORD serial, int graphic, int increment, BOOL link)
    : CDynamicObj(serial, graphic, increment) {
    if (!link) UnlinkMaster();
    cellShift = 0;
}

CContainerObj::~CContainerObj() {
    ReleaseScope scope(this);
    validation = 0;
    if (!inVoid) CDynamicObj::ToVoid();

    if (!bigMobComponents ||
        reinterpret_cast<std::uintptr_t>(bigMobComponents) == MemoryManager::FREED_POINTER) {
        TWReport::message(
            "CContainerObj::~CContainerObj: bigMobComponents is NULL or 0xdddddddd \n");
        bigMobComponents = nullptr;
    } else if (!WorldPointerOk(bigMobComponents)) {
        TWReport::error(
            "CContainerObj::~CContainerObj: either pointer 'bigMobComponents' is not valid, or the "
            "data it points to is not valid. breaking out of loop.\n");
    } else {
        // The head owns the rest of the chain.
        CDrawItem* head = bigMobComponents;
        bigMobComponents = nullptr;
        head->Release();
    }

    // The gump framework checks the gump's guard word before it closes it.
    if (containerGump && !g_gumpTeardown) {
        CGump* gump = containerGump;
        containerGump = nullptr;
        ObjectGumps::Get().CloseContainerGump(gump);
    }
    containerGump = nullptr;

    ReleaseContents();
}

void CContainerObj::Release() {
    if (RefusesSecondRelease("CContainerObj::Release")) return;
    ReleaseScope scope(this);
    delete this;
}

void CContainerObj::ForgetContents() {
    if (CObjectManager::IsReleasing()) return;
    const BOOL savedTeardown = g_gumpTeardown;
    g_gumpTeardown = FALSE;
    ReleaseContents();
    g_gumpTeardown = savedTeardown;
}

CObj** FirstHeld(CContainerObj* holder) {
    if (holder->firstChild) return &holder->firstChild;
    if (CMobile* wearer = holder->AsWearer())
        for (CObj*& worn : wearer->equippedItem)
            if (worn) return &worn;
    return nullptr;
}

void CContainerObj::ReleaseContents() {
    // Deepest first: whatever is released then holds nothing, so no release
    // reaches below it, and the stack stays flat however deep a server
    // nested its containers.  The links from here down to the object in
    // hand are kept on a list of their own.  A release reaches nothing but
    // what the released object holds (ObjectManager.h), so the holders on
    // that list stay as they are while the objects below them go.
    if (!firstChild) return;
    std::vector<CObj**> path{&firstChild};
    while (!path.empty()) {
        CObj** link = path.back();
        CObj* held = *link;
        if (!held) {
            // The holder above has nothing more at this link; it is looked
            // at again for what else it holds.
            path.pop_back();
            continue;
        }
        if (!WorldPointerOk(held)) {
            TWReport::error(
                "CContainerObj::ReleaseContents: either pointer 'firstChild' is not valid, or the "
                "data it points to is not valid. breaking out of loop.\n");
            *link = nullptr;
            // The contents cut there end there.
            auto* holder = path.size() == 1 ? this : static_cast<CContainerObj*>(*path.end()[-2]);
            if (link == &holder->firstChild) {
                holder->lastChild = nullptr;
                holder->childCount = 0;
            }
            continue;
        }
        if (CObj** below =
                held->IsContainer() ? FirstHeld(static_cast<CContainerObj*>(held)) : nullptr) {
            path.push_back(below);
            continue;
        }
        held->Release();
        // An object that did not leave would hold the loop for ever.
        if (*link == held) {
            TWReport::error("CContainerObj::ReleaseContents: a released object stayed.\n");
            return;
        }
    }
}

CCorpse::CCorpse(M_DWORD serial, int theType) : CContainerObj(serial, theType, 0, TRUE) {
    WORLD_ASSERT(theType == CORPSE_OBJ, "CCorpse::CCorpse(unsigned int, int)");
}

CCorpse::~CCorpse() {
    ReleaseScope scope(this);
    if (!inVoid) CDynamicObj::ToVoid();
}

BOOL CCorpse::SetLayerSerial(int layer, M_DWORD serial) {
    if (layer < 0 || layer >= LAYERS) {
        TWReport::warning("CCorpse::SetLayerSerial: layer %d is outside 0..%d; ignored.\n", layer,
                          LAYERS - 1);
        return FALSE;
    }
    equippedSerial[layer] = serial;
    return TRUE;
}
