// Missile gumps: set-up of every kind, the per-frame update, the arrival
// effect and the end of an effect.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Random.h"
#include "gumps/Sequence.h"
#include "resources/AnimData.h"
#include "resources/GraphicManager.h"
#include "view/MapManager.h"
#include "view/Missile.h"
#include "view/RotatedBlit.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/SeamPlaces.h"

namespace {

// The art of the follow-on effect that MakeArrival makes when a flight aimed at an object arrives.
constexpr int kArrivalAtObjectArt = 14027;
constexpr int kArrivalAtPositionArt = 14001;
constexpr int kFlickerFirstArt = 20000;
constexpr int kFlickerLastArt = 20009;
// How close, in play-area pixels on both axes, an object-aimed flight's drawn point must be to its
// target to count as arrived.
constexpr int kArrivalRange = 24;

// The object's cell and height. Used as a flight's world start, as the target place of an
// object-aimed flight, and as the place of effects that sit on an object.
Coords MissileGumpPositionOf(CObj* object) {
    return Coords(object->locX, object->locY, object->z);
}

// A place the server names for an effect is kept as the places of its
// objects are: near a seam, on the player's side of it.
Coords EffectPlace(Coords named) {
    const SeamPlace at = ViewPlaceOf(named.x, named.y);
    return Coords(static_cast<short>(at.x), static_cast<short>(at.y), named.z);
}

// Null for an art outside the animation table, or for one whose entry has no frames. SetUpArt then
// treats the art as a plain tile run, and StepFrame stops changing the frame.
const AnimDataEntry* AnimationRecord(int art) {
    if (art < 0 || art >= animCrap::NUM_ENTRIES) return nullptr;
    const AnimDataEntry& entry = animCrap::entries[art];
    return entry.frameCount ? &entry : nullptr;
}

// The record names its own frame count; its offsets table holds 64.
int FrameCount(const AnimDataEntry& entry) {
    return entry.frameCount > animCrap::MAX_FRAMES ? animCrap::MAX_FRAMES : entry.frameCount;
}

}  // namespace

// Isometric projection: each step in x moves the point 22 right and 22 down, each step in y moves
// it 22 left and 22 down, and each unit of z lifts it 4. For example, cell (10, 4) at z 2 gives x
// = 22 * (6 + width) and y = 308 - 8 + 43 = 343, before the view offsets are subtracted.
void ScreenPointOf(Coords where, int* x, int* y) {
    *x = 22 * (where.x - where.y + MapManager::GetMapWidth()) - g_viewOffsetX;
    *y = 22 * (where.x + where.y) - 4 * where.z + 43 - g_viewOffsetY;
}

// The same view offsets are taken off as for a place, so both overloads give play-area pixels. The
// rectangle's halves are rounded down by the shift.
void ScreenPointOf(CObj* object, int* x, int* y) {
    const RECT& r = object->rect;
    *x = ((r.left + r.right) >> 1) - g_viewOffsetX;
    *y = ((r.top + r.bottom) >> 1) - g_viewOffsetY;
}

void CMissileGump::Init() {
    name = "missile gump";
}

// An animated art starts at frame index 0 of its record, held in lastArt, and waits the record's
// start delay, at least 1. A plain art cycles over fieldB tiles starting at art: art 100 with 4
// gives 100..103. With fixedDirection set, only the one art is shown.
void CMissileGump::SetUpArt(int art, bool fixedDirection) {
    if (const AnimDataEntry* entry = AnimationRecord(art)) {
        animated = TRUE;
        firstArt = art;
        lastArt = 0;
        currentArt = art + entry->frames[0];
        frameDelay = entry->start > 0 ? entry->start : 1;
        return;
    }
    animated = FALSE;
    firstArt = currentArt = art;
    const int frames = CObjectManager::ItemTile(art).fieldB;
    // A record with no frames would put the last art before the first.
    lastArt = fixedDirection || frames < 1 ? art : art + frames - 1;
}

// Reads targetX and currentX, so it must run after AimFlight, which also creates the draw item
// written here. For example, 300 pixels at speed 5 gives n = 300 / 20 = 15 and framesLeft 16: the
// 15th update reaches the target and the 16th ends the flight. Closer than one step, n is 0, the
// steps stay zero and the flight ends at its first update.
void CMissileGump::AimAtPosition(Coords from, Coords to, int speed) {
    const double dx = targetX - currentX, dy = targetY - currentY;
    const int n = static_cast<int>(std::sqrt(dx * dx + dy * dy)) / (2 * speed + 10);
    framesLeft = n + 1;
    if (n > 0) {
        stepX = dx / n;
        stepY = dy / n;
        drawItem->stepX = double(to.x - from.x) / n;
        drawItem->stepY = double(to.y - from.y) / n;
        drawItem->stepZ = double(to.z - from.z) / n;
    }
    targetPos = to;
}

// framesLeft stays 0 because an object-aimed flight ends by the arrival range, not by a count.
// Each update moves it 2 * speed + 6 pixels, and the world step is scaled by the same ratio so the
// draw item keeps pace. At distance 0 the steps stay zero and the range test ends the flight at
// once.
void CMissileGump::AimAtObject(Coords from, CObj* to, int speed) {
    const double dx = targetX - currentX, dy = targetY - currentY;
    const double distance = std::sqrt(dx * dx + dy * dy);
    const double length = 2 * speed + 6;
    framesLeft = 0;
    targetPos = MissileGumpPositionOf(to);
    // The object itself: a serial looked up again would lose a mobile the
    // corpse link marks as it dies, or find another the server gave it.
    atObject = to->IsDynamic();
    target.set(atObject ? static_cast<CDynamicObj*>(to) : nullptr);
    if (distance > 0) {
        stepX = dx / distance * length;
        stepY = dy / distance * length;
        const double scale = length / distance;
        drawItem->stepX = (targetPos.x - from.x) * scale;
        drawItem->stepY = (targetPos.y - from.y) * scale;
        drawItem->stepZ = (targetPos.z - from.z) * scale;
    }
}

// The direction is the angle from start to target on screen, in 256 steps, turned a half turn
// (128) and kept within a byte. speedFactor equals AimAtObject's step length so that UpdateState
// can re-aim at the same speed. The draw item is made here, so the Aim methods must come after
// this call.
void CMissileGump::AimFlight(double fromX, double fromY, Coords fromWorld, int speed,
                             int fixedDirection, int arrival) {
    currentX = fromX;
    currentY = fromY;
    x = static_cast<int>(fromX);
    y = static_cast<int>(fromY);
    const double dx = targetX - currentX, dy = targetY - currentY;
    rotates = fixedDirection ? FALSE : TRUE;
    direction =
        fixedDirection
            ? 0
            : static_cast<M_BYTE>(
                  (RadiansToDirection256(static_cast<float>(std::atan2(dy, dx))) + 128) & 255);
    delayCounter = 0;
    speedFactor = 2 * speed + 6;
    arrivalEffect = arrival ? TRUE : FALSE;
    fixed = backwards = bounce = flicker = FALSE;
    drawItem = new CMissileDrawItem(this, fromWorld);
}

// The places are moved to the player's side of a seam before their pixels are taken. targetX is
// set before AimFlight reads it, and the item is filed only once its steps are set.
CMissileGump::CMissileGump(int art, Coords source, Coords target, int speed, int fixedDirection,
                           int arrival, M_DWORD hue_, M_DWORD blend)
    : hue(hue_), blendMode(blend) {
    Init();
    source = EffectPlace(source);
    target = EffectPlace(target);
    SetUpArt(art, fixedDirection != 0);
    int sx, sy;
    ScreenPointOf(source, &sx, &sy);
    ScreenPointOf(target, &targetX, &targetY);
    AimFlight(sx, sy, source, speed, fixedDirection, arrival);
    AimAtPosition(source, target, speed);
    drawItem->AddToDrawList();
}

// As above, but aimed at an object whose screen rectangle gives the target point.
CMissileGump::CMissileGump(Coords source, CObj* target, int art, int speed, int fixedDirection,
                           int arrival, M_DWORD hue_, M_DWORD blend)
    : hue(hue_), blendMode(blend) {
    Init();
    source = EffectPlace(source);
    SetUpArt(art, fixedDirection != 0);
    int sx, sy;
    ScreenPointOf(source, &sx, &sy);
    ScreenPointOf(target, &targetX, &targetY);
    AimFlight(sx, sy, source, speed, fixedDirection, arrival);
    AimAtObject(source, target, speed);
    drawItem->AddToDrawList();
}

CMissileGump::CMissileGump(CObj* source, Coords target, int art, int speed, int fixedDirection,
                           int arrival, M_DWORD hue_, M_DWORD blend)
    : hue(hue_), blendMode(blend) {
    Init();
    target = EffectPlace(target);
    SetUpArt(art, fixedDirection != 0);
    int sx, sy;
    ScreenPointOf(source, &sx, &sy);
    ScreenPointOf(target, &targetX, &targetY);
    AimFlight(sx, sy, MissileGumpPositionOf(source), speed, fixedDirection, arrival);
    AimAtPosition(MissileGumpPositionOf(source), target, speed);
    drawItem->AddToDrawList();
}

CMissileGump::CMissileGump(CObj* source, CObj* target, int art, int speed, int fixedDirection,
                           int arrival, M_DWORD hue_, M_DWORD blend)
    : hue(hue_), blendMode(blend) {
    Init();
    SetUpArt(art, fixedDirection != 0);
    int sx, sy;
    ScreenPointOf(source, &sx, &sy);
    ScreenPointOf(target, &targetX, &targetY);
    AimFlight(sx, sy, MissileGumpPositionOf(source), speed, fixedDirection, arrival);
    AimAtObject(MissileGumpPositionOf(source), target, speed);
    drawItem->AddToDrawList();
}

// The duration keeps only its low byte, so 300 becomes 44. A plain art at speed 8 changes every
// 3rd update. An animated art keeps the delay from its record.
void CMissileGump::SetUpFixed(int art, int speed, int duration, int reverse, int bounce_) {
    SetUpArt(art, false);
    direction = 0;
    // A u8 duration of 0 has always lasted 256 frames.
    framesLeft = (duration & 255) == 0 ? 256 : (duration & 255);
    // Speeds of 11 and more would give no delay (or a wrapped one).
    if (!animated) frameDelay = 11 - speed < 1 ? 1 : 11 - speed;
    speedFactor = 0;
    arrivalEffect = FALSE;
    fixed = TRUE;
    backwards = reverse ? TRUE : FALSE;
    bounce = bounce_ ? TRUE : FALSE;
}

// Has its own draw item at the place, so it is drawn in depth order like a flight, but it never
// moves.
CMissileGump::CMissileGump(Coords where, int art, int speed, int duration, int reverse, int bounce_,
                           M_DWORD hue_, M_DWORD blend)
    : hue(hue_), blendMode(blend) {
    Init();
    where = EffectPlace(where);
    SetUpFixed(art, speed, duration, reverse, bounce_);
    ScreenPointOf(where, &x, &y);
    currentX = x;
    currentY = y;
    targetPos = where;
    drawItem = new CMissileDrawItem(this, where);
    drawItem->AddToDrawList();
}

// No draw item is made. On a non-mobile, AttachTo leaves carrier null, and UpdateState ends the
// effect at its first update.
CMissileGump::CMissileGump(CObj* object, int art, int speed, int duration, int reverse, int bounce_,
                           M_DWORD hue_, M_DWORD blend)
    : hue(hue_), blendMode(blend) {
    Init();
    SetUpFixed(art, speed, duration, reverse, bounce_);
    targetPos = MissileGumpPositionOf(object);
    AttachTo(object);
}

// Its point sits 43 pixels above ScreenPointOf's point for the cell. It lasts 6 updates and picks
// a new art at each one.
CMissileGump::CMissileGump(CObj* object) {
    Init();
    targetPos = MissileGumpPositionOf(object);
    x = 22 * (targetPos.x - targetPos.y + MapManager::GetMapWidth()) - g_viewOffsetX;
    y = 22 * (targetPos.x + targetPos.y) - 4 * targetPos.z - g_viewOffsetY;
    currentX = x;
    currentY = y;
    framesLeft = 6;
    frameDelay = 1;
    firstArt = kFlickerFirstArt;
    lastArt = kFlickerLastArt;
    currentArt = kFlickerFirstArt + RandomNumber(kFlickerLastArt - kFlickerFirstArt + 1);
    flicker = TRUE;
    fixed = TRUE;
    drawItem = new CMissileDrawItem(this, targetPos);
    drawItem->AddToDrawList();
}

// drawItem is cleared before the delete, so the gump no longer names the item while it goes.
CMissileGump::~CMissileGump() {
    if (CMissileDrawItem* item = drawItem) {
        drawItem = nullptr;
        delete item;
    }
    if (carrier) Detach();
    // The sequence goes on at the start of the next frame, outside the gump
    // walk that is closing this gump (closing every missile at once must
    // not run a whole sequence through).
    if (const M_DWORD id = sequence) {
        sequence = 0;
        CSequence::StepDoneLater(id);
    }
}

CObj* CMissileGump::TargetObject() const {
    return target.get();
}

// Appending at the chain's end keeps the chain in attach order, which is the drawing order. Filing
// the mobile again lets its drawn rectangle grow to fit the effect.
void CMissileGump::AttachTo(CObj* object) {
    if (!object->IsMobile()) return;
    CMobile* mobile = static_cast<CMobile*>(object);
    CGump** link = &mobile->attachedEffects;
    while (*link) link = &static_cast<CMissileGump*>(*link)->nextEffect;
    *link = this;
    carrier = mobile;
    if (mobile->inList) {
        mobile->RemoveFromDrawList();
        mobile->AddToDrawList();
    }
}

// The mobile is filed again so its rectangle shrinks back. If this effect is not found in the
// chain, only carrier is cleared.
void CMissileGump::Detach() {
    CMobile* mobile = std::exchange(carrier, nullptr);
    for (CGump** link = &mobile->attachedEffects; *link;
         link = &static_cast<CMissileGump*>(*link)->nextEffect) {
        if (*link != this) continue;
        *link = nextEffect;
        nextEffect = nullptr;
        if (mobile->inList) {
            mobile->RemoveFromDrawList();
            mobile->AddToDrawList();
        }
        return;
    }
}

// Both ends of the flight move with the view, so the remaining step still points at the target on
// screen.
void CMissileGump::ScrollBy(int dx, int dy) {
    currentX += dx;
    currentY += dy;
    targetX += dx;
    targetY += dy;
}

// Arrivals run at speed 10, which gives a delay of 1. The object arrival sits one z above the
// target and lasts 9 updates; the position arrival lasts 13. Both take this effect's hue and
// blend.
CMissileGump* CMissileGump::MakeArrival() {
    if (!arrivalEffect) return nullptr;
    if (atObject) {
        Coords above = targetPos;
        above.z = static_cast<short>(above.z + 1);
        return new CMissileGump(above, kArrivalAtObjectArt, 10, 9, 0, 0, hue, blendMode);
    }
    return new CMissileGump(targetPos, kArrivalAtPositionArt, 10, 13, 0, 0, hue, blendMode);
}

void CMissileGump::EndWithArrival() {
    // The arrival is linked once this effect is gone: linking it may close
    // the oldest effect, which may be this one.
    CMissileGump* arrival = MakeArrival();
    // Nothing of this gump may be touched after this line; the arrival is held in a local.
    delete this;
    if (arrival) arrival->PutInGump(nullptr);
}

// A bounce on 100..103 plays 100, 101, 102, 103, 102, 101, 100, 101 and so on. Without bounce it
// wraps to the other end. A single-art run stays put. An animated art switches to its record's
// interval after the first change.
void CMissileGump::StepFrame() {
    if (++delayCounter < frameDelay) return;
    delayCounter = 0;
    if (animated) {
        const AnimDataEntry* entry = AnimationRecord(firstArt);
        if (!entry) return;
        frameDelay = entry->interval > 0 ? entry->interval : 1;
        lastArt = (lastArt + 1) % FrameCount(*entry);
        currentArt = firstArt + entry->frames[lastArt];
    } else if (flicker) {
        currentArt = firstArt + RandomNumber(lastArt - firstArt + 1);
    } else if (!backwards) {
        if (++currentArt > lastArt) {
            if (bounce && lastArt > firstArt) {
                backwards = TRUE;
                currentArt = lastArt - 1;
            } else {
                currentArt = firstArt;
            }
        }
    } else {
        if (--currentArt < firstArt) {
            if (bounce && lastArt > firstArt) {
                backwards = FALSE;
                currentArt = firstArt + 1;
            } else {
                currentArt = lastArt;
            }
        }
    }
}

// oldArt lets the end of the update file the effect again only when its art changed.
void CMissileGump::UpdateState() {
    const int oldArt = currentArt;
    if (!drawItem) {
        // An effect on a mobile; one that found no mobile to ride ends.
        if (!carrier || !fixed) {
            delete this;
            return;
        }
    } else if (!fixed) {
        if (atObject) {
            CObj* aim = TargetObject();
            if (!aim) {
                // The object flown at is gone: the flight ends without it.
                delete this;
                return;
            }
            // When the object moved, the flight is re-aimed from where it now is, in pixels and in
            // world units, at the same speedFactor. Only a rotating art turns.
            if (aim->locX != targetPos.x || aim->locY != targetPos.y || aim->z != targetPos.z) {
                targetPos = MissileGumpPositionOf(aim);
                ScreenPointOf(aim, &targetX, &targetY);
                const double dx = targetX - currentX, dy = targetY - currentY;
                const double distance = std::sqrt(dx * dx + dy * dy + 0.0);
                if (distance > 0) {
                    stepX = dx / distance * speedFactor;
                    stepY = dy / distance * speedFactor;
                    const double scale = speedFactor / distance;
                    drawItem->stepX = (targetPos.x - drawItem->worldX) * scale;
                    drawItem->stepY = (targetPos.y - drawItem->worldY) * scale;
                    drawItem->stepZ = (targetPos.z - drawItem->worldZ) * scale;
                }
                if (rotates)
                    direction = static_cast<M_BYTE>(
                        (RadiansToDirection256(static_cast<float>(std::atan2(stepY, stepX))) +
                         128) &
                        255);
            }
            // Tested before moving, against the last whole-pixel point. At speed 5 a step is 16
            // pixels, less than the 49-pixel window, so the flight lands in the window before it
            // can pass the target.
            if (std::abs(targetX - x) <= kArrivalRange && std::abs(targetY - y) <= kArrivalRange) {
                EndWithArrival();
                return;
            }
            currentX += stepX;
            currentY += stepY;
            x = static_cast<int>(currentX);
            y = static_cast<int>(currentY);
        } else {
            currentX += stepX;
            currentY += stepY;
            x = static_cast<int>(currentX);
            y = static_cast<int>(currentY);
            // Counted flights move first and then count down. EndWithArrival deletes the gump, so
            // the step past the target is never drawn.
            if (framesLeft-- <= 1) {
                EndWithArrival();
                return;
            }
        }
    }

    StepFrame();

    // The draw item takes its world step and is filed again in its new cell at each update.
    if (!fixed) {
        drawItem->Step();
        return;
    }
    // A fixed effect of duration 9 is deleted at its 9th update.
    if (framesLeft-- <= 1) {
        delete this;
        return;
    }
    // Filing again is needed only for a new art. An effect on a mobile files the mobile instead,
    // so the mobile's rectangle is grown for the new art.
    if (currentArt == oldArt) return;
    if (drawItem) {
        drawItem->RemoveFromDrawList();
        drawItem->AddToDrawList();
    } else if (carrier && carrier->inList) {
        carrier->RemoveFromDrawList();
        carrier->AddToDrawList();
    }
}

// Links the new gump at the top level, where its UpdateState runs once a frame. Unlike the other
// three, the position-to-position constructor takes the art first.
CMissileGump* LaunchMissilePosToPos(int art, Coords source, Coords target, int speed,
                                    int fixedDirection, int arrival) {
    auto* gump = new CMissileGump(art, source, target, speed, fixedDirection, arrival);
    gump->PutInGump(nullptr);
    return gump;
}

CMissileGump* LaunchMissilePosToObj(int art, Coords source, CObj* target, int speed,
                                    int fixedDirection, int arrival) {
    auto* gump = new CMissileGump(source, target, art, speed, fixedDirection, arrival);
    gump->PutInGump(nullptr);
    return gump;
}

CMissileGump* LaunchMissileObjToPos(int art, CObj* source, Coords target, int speed,
                                    int fixedDirection, int arrival) {
    auto* gump = new CMissileGump(source, target, art, speed, fixedDirection, arrival);
    gump->PutInGump(nullptr);
    return gump;
}

CMissileGump* LaunchMissileObjToObj(int art, CObj* source, CObj* target, int speed,
                                    int fixedDirection, int arrival) {
    auto* gump = new CMissileGump(source, target, art, speed, fixedDirection, arrival);
    gump->PutInGump(nullptr);
    return gump;
}
