// The per-frame movement: multi parts come and go with the player's range,
// objects beyond 18 cells are released, mobiles slide through their queued
// steps, rest, play idle animations, and the player faces its fight target.
#include <cstdlib>

#include "Clock.h"
#include "ErrorMessage.h"
#include "Random.h"
#include "resources/AnimData.h"
#include "world/Directions.h"
#include "world/Mobile.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"
#include "world/Player.h"
#include "world/WorldInternal.h"

namespace {

// Objects and multi parts farther than 18 cells from the player are taken out (parts) or released
// (objects) each frame.
constexpr int kRange = 18;
// A mobile with no step playing or queued for more than 2000 ms turns resting.
constexpr M_DWORD kRestAfterMs = 2000;
// An idle animation needs more than 15000 ms without activity, counted from a step or the last
// idle animation.
constexpr M_DWORD kIdleAfterMs = 15000;

// The first object from start that the holder does not hold: what a walk
// may go on with once the holder is released (its contents go with it).
CDynamicObj* FirstNotHeldBy(CDynamicObj* start, CObj* holder) {
    // Returns null when every later object is held by holder, which ends the caller's walk.
    CDynamicObj* o = start;
    while (o && IsHeldBy(o, holder)) o = o->masterNext;
    return o;
}

// Bodies that keep moving while they rest: some creatures always, and
// humans with a light source in the hand (layer 2).
bool AnimatesWhileResting(CMobile* mobile) {
    const int body = mobile->objectType;
    // Bodies 13, 15, 16 and 574 always animate; other bodies below 400 never do; 400 and up only
    // with a light-flagged tile on layer 2.
    if (body == 13 || body == 15 || body == 16 || body == 574) return true;
    if (body < 400) return false;
    CObj* held = mobile->equippedItem[2];
    return held && (CObjectManager::ItemTile(held->TileIndex()).flags & TILE_LIGHT);
}

void MoveMobile(CMobile* m) {
    const M_DWORD now = g_frameTime;
    BOOL left = FALSE;
    BOOL frameUsed = FALSE;
    // Takes the mobile out of the draw list at most once per frame; left makes the end of
    // MoveMobile file it again at its new position and slide.
    auto leave = [&] {
        if (m->inList) {
            m->RemoveFromDrawList();
            left = TRUE;
        }
    };

    if (m->stepFramesLeft > 0 || m->queueCount > 0) {
        m->lastActivity = now;
        if (m->inList) m->InvalidateEquipmentLights();
        leave();
        // A non-zero answer: the animation's end deleted the mobile.
        if (m->animActive && m->UpdateAnimation()) return;
        ++m->frameCounter;
    } else if (!m->resting) {
        // For bodies that IsBody80Or81 accepts, the rest starts at once rather than after 2000 ms;
        // frameCounter restarts at 3.
        if (now - m->lastActivity > kRestAfterMs || IsBody80Or81(m->objectType)) {
            leave();
            m->resting = TRUE;
            m->frameCounter = 3;
        }
    } else {
        if (!m->bit6State && !m->animActive) m->MaybeIdleAnimation();
        if (AnimatesWhileResting(m)) {
            leave();
            ++m->frameCounter;
        }
    }

    // A new step is taken only when none is playing or the current one ran out this frame, so with
    // stepFramesLeft 1 the decrement to 0 and the next step both happen in one frame.
    bool takeNext = true;
    if (m->stepFramesLeft > 0) {
        --m->stepFramesLeft;
        frameUsed = TRUE;
        takeNext = m->stepFramesLeft == 0;
    }
    if (takeNext && m->queueCount > 0) {
        const MobileStep step = m->steps[0];
        // Bits 0..6 of the step direction are the facing, bit 7 is running.
        m->direction = static_cast<M_BYTE>(step.direction & 127);
        m->running = (step.direction & 0x80) ? TRUE : FALSE;
        // A step that goes down by more than 21 is a drop: z 40 to a step at z 10 gives drop 30,
        // so dropFlag 1 and dropHeight 30; climbing leaves dropHeight as it was.
        const int drop = m->z - step.z;
        m->dropFlag = drop > 21 ? 1 : 0;
        if (m->dropFlag) m->dropHeight = drop;
        m->objectType = static_cast<M_WORD>(step.graphic & 0x3FFF);
        m->prevX = m->locX;
        m->prevY = m->locY;
        m->prevZ = m->z;
        m->locX = step.x;
        m->locY = step.y;
        m->z = step.z;
        m->ApplyStatusFlags(step.flags);
        const int dx = m->locX - m->prevX;
        const int dy = m->locY - m->prevY;
        // Only a move of one cell on each axis slides; a turn (dx = dy = 0) or a jump of several
        // cells takes effect at once. This frame counts as the first, so MovesPerTile 8 leaves 7
        // frames.
        if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx || dy))
            m->stepFramesLeft = m->MovesPerTile() - 1;
        // Shifts the queue down so steps[0] is always the next step.
        for (int i = 1; i < m->queueCount; ++i) m->steps[i - 1] = m->steps[i];
        --m->queueCount;
    }
    m->UpdateSlideOffset();

    // CalcDrawZ runs before AddToDrawList so the mobile is filed with the z of the new step.
    if (left) {
        m->CalcDrawZ();
        m->AddToDrawList();
        if (frameUsed) m->InvalidateEquipmentLights();
    }
    // Overhead texts move with the mobile only on frames that advanced its slide.
    if (frameUsed && m->textGumps) {
        for (ObjectText* t = m->textGumps; t; t = t->nextText) t->FollowOwner();
        ObjectTexts::Get().ArrangeStack(m->textGumps);
    }
}

void MovePlayer(CPlayer* player) {
    // The player's steps are played by MoveManager; this handles only the resting player.
    if (player->inVoid || !player->resting) return;
    if (AnimatesWhileResting(player)) {
        // Refiling the player makes the draw list pick up the new animation frame.
        if (player->inList) player->RemoveFromDrawList();
        player->AddToDrawList();
        ++MoveManager::stepCounter;
    }
    // In the bit 6 state the player turns to its fight target instead of playing idle animations.
    if (player->bit6State)
        player->FaceFightTarget();
    else if (!player->animActive)
        player->MaybeIdleAnimation();
}

}  // namespace

void CMobile::UpdateSlideOffset() {
    slideX = slideY = 0;
    // No step playing means no offset, so a mobile that ends its step is drawn exactly on its
    // cell.
    if (stepFramesLeft <= 0) return;
    const int r = stepFramesLeft;
    int m = MovesPerTile();
    // Guards the division below; the report is shown only once per process.
    if (m == 0) {
        static bool told = false;
        if (!told) {
            told = true;
            ErrorMessage("MovesPerTile()==0", "UpdateMovement:", FALSE);
        }
        m = 1;
    }
    // The offset shrinks to 0 as frames run out: with 4 of 8 frames left, half is 11 and whole 22,
    // so direction 2 gives (11, 11) and direction 3 gives (0, 22).
    const int half = 22 * r / m;
    const int whole = 44 * r / m;
    static const int sx[8] = {1, 2, 1, 0, -1, -2, -1, 0};
    static const int sy[8] = {-1, 0, 1, 2, 1, 0, -1, -2};
    const int d = direction & 7;
    slideX = sx[d] == 2 ? whole : sx[d] == -2 ? -whole : sx[d] * half;
    slideY = sy[d] == 2 ? whole : sy[d] == -2 ? -whole : sy[d] * half;
}

void CMobile::MaybeIdleAnimation() {
    const M_DWORD now = g_frameTime;
    // Mounted mobiles never idle, and none do while 21 or more mobiles are known.
    if (equippedItem[MOUNT_LAYER] || CObjectManager::mobileCount >= 21 ||
        now - lastActivity <= kIdleAfterMs)
        return;
    // Only r 0 or 1 plays, so with 5 mobiles the chance per frame is 2 in 140; r then picks one of
    // the body's two actions.
    const int r = RandomNumber(4 * CObjectManager::mobileCount + 120);
    if (r >= 2) return;
    const int body = objectType;
    int action = 0;
    int frames = 5;
    int delay = 0;
    if (body == 21) {
        action = r == 1 ? 17 : 18;
        delay = 1;
    } else if (body == 5) {
        action = 17;
    } else if (body < 150) {
        action = r == 1 ? 17 : 18;
    } else if (body < 200) {
        action = r == 1 ? 3 : 4;
        frames = r == 1 ? 15 : 20;
    } else if (body < 400) {
        action = r == 1 ? 9 : 10;
        frames = r == 1 ? 5 : 3;
    } else {
        action = r == 1 ? 5 : 6;
        delay = r == 1 ? 1 : 0;
    }
    // Restarting lastActivity holds off the next idle animation for another 15000 ms.
    lastActivity = now;
    SetAnimation(action, frames, 0, 1, 0, delay);
}

int DirectionTowards(int fromX, int fromY, int toX, int toY) {
    // Each axis is reduced to -1, 0 or 1 and matched against the direction tables; with no match,
    // as for the same cell, the result is 7.
    const int sx = (toX > fromX) - (toX < fromX);
    const int sy = (toY > fromY) - (toY < fromY);
    for (int d = 0; d < 8; ++d)
        if (DIR_DX[d] == sx && DIR_DY[d] == sy) return d;
    return 7;
}

void CPlayer::FaceFightTarget() {
    // Waits until no walk request is unanswered and more than 3 seconds have passed since the last
    // one, so it never overlaps the player's own walking.
    if (MoveManager::requestsInFlight != 0 || g_wallTime - MoveManager::lastRequestTime <= 3)
        return;
    CDynamicObj* target = CObjectManager::FindObject(fightTargetSerial);
    if (!target || !target->IsMobile()) return;
    const int d = DirectionTowards(locX, locY, target->locX, target->locY);
    // RequestMove takes directions one higher (it uses (direction - 1) & 7), so d + 1 means d;
    // this is a walking request with the surface check on.
    if (d != direction) MoveManager::RequestMove(d + 1, 0, TRUE);
}

namespace {

// The player and its cell when the multi parts were last weighed.
struct WeighedFrom {
    const CPlayer* player = nullptr;
    int x = 0, y = 0;
};
WeighedFrom s_partsWeighedFrom;

// Whether the parts may stand otherwise by range than when last weighed.
bool MultiPartsToWeigh() {
    const CPlayer* player = pPlayerObject;
    // With no player the recorded cell is (0, 0), so losing or getting a player still counts as a
    // change.
    const WeighedFrom now{player, player ? player->locX : 0, player ? player->locY : 0};
    const bool moved = CObjectManager::multiPartsMoved || now.player != s_partsWeighedFrom.player ||
                       now.x != s_partsWeighedFrom.x || now.y != s_partsWeighedFrom.y;
    // The flag and the recorded player and cell are taken at every call, so each change leads to
    // exactly one pass over the parts.
    CObjectManager::multiPartsMoved = FALSE;
    s_partsWeighedFrom = now;
    return moved;
}

}  // namespace

void CObjectManager::UpdateMovement() {
    for (CObj* part = MultiPartsToWeigh() ? multiCompList : nullptr; part;) {
        if (!WorldPointerOk(part)) {
            TWReport::error(
                "CObjectManager::UpdateMovement: either pointer 'pMyObj' is not valid, or the data "
                "it points to is not valid. breaking out of loop.\n");
            break;
        }
        // The next part is read first because ToWorld or ToVoid may refile this one.
        CObj* next = part->multiNext;
        ++multiPartsWeighed;
        const BOOL near = IsInRange(part, kRange);
        if (near && part->inVoid)
            part->ToWorld(Coords(part->locX, part->locY, part->z));
        else if (!near && !part->inVoid)
            part->ToVoid();
        part = next;
    }

    CPlayer* player = pPlayerObject;
    for (CDynamicObj* o = masterDynamicObjectList; o;) {
        if (!WorldPointerOk(o)) {
            // The object is not ours any more; releasing it would touch freed
            // memory.
            TWReport::error(
                "CObjectManager::UpdateMovement: either pointer 'pObj' is not valid, or the data "
                "it points to is not valid. breaking out of loop.\n");
            break;
        }
        // Objects the server never placed (a refused layer or container)
        // wait in the void for a message that places them.
        if (o != player && o->inVoid) {
            o = o->masterNext;
            continue;
        }
        // Contained objects go with their holder, and the player is never released. The next
        // object is found before Release so the walk does not touch what the release freed.
        if (o != player && !o->containedBy && !IsInRange(o, kRange)) {
            CDynamicObj* next = FirstNotHeldBy(o->masterNext, o);
            o->Release();
            o = next;
            continue;
        }
        if (!o->IsMobile()) {
            o = o->masterNext;
            continue;
        }
        if (o == player) {
            MovePlayer(player);
            o = o->masterNext;
            continue;
        }
        // The mobile may be deleted by the end of its animation.
        CDynamicObj* next = FirstNotHeldBy(o->masterNext, o);
        MoveMobile(static_cast<CMobile*>(o));
        o = next;
    }
    animCrap::Update();
}
