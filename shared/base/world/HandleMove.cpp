// The object manager's side of the server messages that place objects: in
// the world (HandleMove) and in containers (HandleAddToContainer), with the
// hue word of the protocol.

#include "Clock.h"
#include "world/Mobile.h"
#include "world/MultiManager.h"
#include "world/ObjectManager.h"
#include "world/PathManager.h"
#include "world/SeamPlaces.h"
#include "world/TextManagerService.h"
#include "world/ViewPlayArea.h"
#include "world/WorldInternal.h"

namespace {

constexpr M_DWORD kItemBit = 0x40000000;

// A new object of the class its serial and tile choose.
CDynamicObj* MakeObject(M_DWORD serial, int graphic, int increment) {
    if (!(serial & kItemBit)) return new CMobile(serial, graphic, increment);
    const int tile = (graphic & 0x3FFF) + increment;
    if (graphic == CORPSE_OBJ) return new CCorpse(serial, CORPSE_OBJ);
    if (CObjectManager::IsItemObjTile(tile)) return new CItemObj(serial, graphic, increment, TRUE);
    if (CObjectManager::IsContainerTile(tile))
        return new CContainerObj(serial, graphic, increment, TRUE);
    return NewDynamicObj(serial, graphic, increment);
}

void FollowIfFar(CMobile* mobile) {
    CPlayer* player = pPlayerObject;
    if (!player || !player->following || mobile->GetSerial() != player->followedSerial) return;
    if (CObjectManager::IsInRange(mobile, 3)) return;
    int x = 0;
    int y = 0;
    int z = 0;
    mobile->GetTargetCell(&x, &y, &z);
    PathManager::FreeNodes();
    // The followed mobile blocks its own cell: a cell next to it will do.
    PathNode* goal = PathManager::FindPath(player->locX, player->locY, player->z, x, y, z, 100, 1);
    if (goal) {
        ViewPlayArea::Get().RelinkPathBackPointers();
        g_pathWalk.node = goal;
        g_pathWalk.facing = player->direction;
        g_pathWalk.active = TRUE;
    } else {
        TextManagerService::Get().AddSystemMessage(0, 3, "Can't get there (follow)");
        player->following = FALSE;
    }
}

}  // namespace

M_WORD NormalizeHue(M_WORD hue) {
    const M_WORD number = hue & 0x3FFF;
    if (number == 0) return hue & 0x8000;
    if (number > 2999) return static_cast<M_WORD>((hue & 0xC000) | 1);
    return hue;
}

void CObjectManager::HandleMove(M_DWORD serial, int graphic, int increment, int amount, int x,
                                int y, int z, int direction, int hue, int statusFlags) {
    // Near the world's seams the server's place is kept on the player's side.
    const SeamPlace at = ViewPlaceOf(x, y);
    x = at.x;
    y = at.y;
    int multiNumber = -1;
    if (graphic >= 16384) {
        multiNumber = graphic - 16384;
        graphic = 1;
    }

    CDynamicObj* obj = FindObject(serial);
    const BOOL isNew = obj == nullptr;
    if (obj && !obj->IsMobile()) {
        // A multi sent as a plain object from now on gives up its parts
        // before it is placed again.
        if (multiNumber < 0) obj->DropMulti();
        if (!obj->multi && !obj->inVoid) obj->ToVoid();
    }

    if (isNew) {
        if (!RoomForObject()) return;
        obj = MakeObject(serial, graphic, increment);
        if (obj->IsMobile()) {
            auto* mobile = static_cast<CMobile*>(obj);
            mobile->slideX = mobile->slideY = 0;
            mobile->direction = static_cast<M_BYTE>(direction & 127);
            mobile->running = (direction & 0x80) ? TRUE : FALSE;
            mobile->hue = NormalizeHue(static_cast<M_WORD>(hue));
            mobile->creationZ = static_cast<short>(z);
            // Drawn at the height of what it stands on from its first frame,
            // not at 0 until it first rests or steps.
            mobile->locX = static_cast<short>(x);
            mobile->locY = static_cast<short>(y);
            mobile->z = static_cast<short>(z);
            mobile->CalcDrawZ();
            mobile->ToWorld(
                Coords(static_cast<short>(x), static_cast<short>(y), static_cast<short>(z)));
            mobile->ApplyStatusFlags(statusFlags);
            return;
        }
    }
    if (!WorldPointerOk(obj)) {
        TWReport::error(
            "CObjectManager::HandleMove: either pointer 'pObj' is not valid, or the data it points "
            "to is not valid. the program may crash!\n");
        return;
    }

    if (obj->IsMobile()) {
        auto* mobile = static_cast<CMobile*>(obj);
        mobile->lastActivity = g_frameTime;
        const MobileStep step = {static_cast<short>(x),          static_cast<short>(y),
                                 static_cast<short>(z),          static_cast<M_WORD>(graphic),
                                 static_cast<M_BYTE>(direction), static_cast<M_BYTE>(statusFlags)};
        if (mobile->queueCount < CMobile::MAX_STEPS) {
            if (mobile->resting) {
                mobile->resting = FALSE;
                if (mobile->inList) {
                    mobile->RemoveFromDrawList();
                    mobile->AddToDrawList();
                }
            }
            mobile->QueueStep(step);
        } else {
            // Too far behind: the mobile jumps to the newest position.
            const BOOL listed = mobile->inList;
            if (listed) mobile->RemoveFromDrawList();
            mobile->stepFramesLeft = 1;
            mobile->locX = step.x;
            mobile->locY = step.y;
            mobile->z = step.z;
            mobile->objectType = static_cast<M_WORD>(graphic & 0x3FFF);
            mobile->direction = static_cast<M_BYTE>(direction & 127);
            mobile->hue = NormalizeHue(static_cast<M_WORD>(hue));
            mobile->queueCount = 0;
            mobile->ApplyStatusFlags(statusFlags);
            if (listed) mobile->AddToDrawList();
        }
        FollowIfFar(mobile);
        return;
    }

    obj->increment = static_cast<M_BYTE>(increment);
    obj->direction = static_cast<M_BYTE>(direction);
    obj->amount = static_cast<M_WORD>(amount);
    obj->statusFlags = static_cast<M_BYTE>(statusFlags);
    obj->hue = NormalizeHue(static_cast<M_WORD>(hue));
    if (multiNumber < 0) {
        obj->objectType = static_cast<M_WORD>(graphic & 0x3FFF);
        obj->ToWorld(Coords(static_cast<short>(x), static_cast<short>(y), static_cast<short>(z)));
    } else {
        SetObjectMulti(obj, x, y, z, multiNumber);
    }
    if (isNew) RestoreOverheadText(obj);
}

void CObjectManager::HandleAddToContainer(M_DWORD serial, int graphic, int increment, int amount,
                                          int x, int y, M_DWORD containerSerial, int hue) {
    auto findContainer = [containerSerial]() -> CDynamicObj* {
        CDynamicObj* found = (pPlayerObject && containerSerial == pPlayerObject->GetSerial())
                                 ? pPlayerObject
                                 : FindObject(containerSerial);
        return found && found->IsContainer() ? found : nullptr;
    };
    CDynamicObj* container = findContainer();
    if (!container) return;
    // Refused before anything is made or released, as a cycle is below.
    if (CheckNesting(nullptr, static_cast<CContainerObj*>(container)) == NestCheck::TooDeep) {
        TWReport::warning(
            "CObjectManager::HandleAddToContainer: 0x%08X in 0x%08X would nest more than %d "
            "deep; ignored.\n",
            serial, containerSerial, nestingLimit);
        return;
    }
    // A full container still takes an object anew in place of itself.
    CDynamicObj* old = FindObject(serial);
    auto* holder = static_cast<CContainerObj*>(container);
    if (holder->childCount >= contentsLimit &&
        !(old && old->containedBy == holder && !old->IsEquipped())) {
        TWReport::warning(
            "CObjectManager::HandleAddToContainer: 0x%08X in 0x%08X: a container holds at most %d "
            "objects; ignored.\n",
            serial, containerSerial, contentsLimit);
        return;
    }

    if (old) {
        // Releasing the container itself, or what holds it, would leave it
        // freed under the new object; the player is never released.
        if (old == pPlayerObject || old == container || IsHeldBy(container, old)) {
            TWReport::warning(
                "CObjectManager::HandleAddToContainer: 0x%08X cannot go into 0x%08X; ignored.\n",
                serial, containerSerial);
            return;
        }
        old->Release();
        // The release closed the old object's windows: the container is
        // looked up again rather than trusted.
        container = findContainer();
        if (!container) {
            TWReport::warning(
                "CObjectManager::HandleAddToContainer: 0x%08X went with 0x%08X; ignored.\n",
                containerSerial, serial);
            return;
        }
    }
    if (!RoomForObject()) return;
    CDynamicObj* obj = MakeObject(serial, graphic, increment);
    obj->hue = NormalizeHue(static_cast<M_WORD>(hue));
    obj->amount = static_cast<M_WORD>(amount);
    obj->ToContainer(static_cast<CContainerObj*>(container),
                     Coords(static_cast<short>(x), static_cast<short>(y), 0));
}
