// Playing the queued steps frame by frame, and the ways a walk starts: keys,
// the pointer, the server's path request and the walk keys it hands out.
#include <cstdio>
#include <cstdlib>

#include "SoundManager.h"
#include "resources/GraphicManager.h"
#include "world/Directions.h"
#include "world/Mobile.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"
#include "world/PathManager.h"
#include "world/PlayAreaGumps.h"
#include "world/SeamPlaces.h"
#include "world/ViewDrawLists.h"
#include "world/ViewMap.h"
#include "world/ViewPlayArea.h"
#include "world/WeatherManager.h"

namespace {

// Slot of equippedItem that Update checks; anything there halves the step's frame count.
constexpr int MOUNT_LAYER = 25;
// A fall deeper than this hurts.
constexpr int PAINFUL_FALL = 21;

// Frames per cell of the body: walking, or running.
int BodySpeed(CPlayer* player, bool running) {
    // The first byte is read as the walking speed and the second as the running speed, each as
    // signed, so a negative value gives a duration at or below zero and the step ends on that
    // frame.
    const M_BYTE* speeds = GraphicManager::GetAnimInfo(player->objectType);
    return static_cast<signed char>(speeds[running ? 1 : 0]);
}

// The player is drawn p / t of the way to the next cell.
void SetScrollOffset(CPlayer* player, int direction, int p, int t) {
    // With t at zero or below both offsets stay 0. With p 1 and t 4, ortho is 22*1/4 = 5 and diag
    // 44*1/4 = 11: direction 0 gives slideX 5 and slideY -5, and direction 1 gives slideX 11 (an
    // entry of 2 takes half of 2 times diag) and slideY 0.
    int ortho = 0, diag = 0;
    if (t > 0) {
        ortho = 22 * p / t;
        diag = 44 * p / t;
    }
    static const int sx[8] = {1, 2, 1, 0, -1, -2, -1, 0};
    static const int sy[8] = {-1, 0, 1, 2, 1, 0, -1, -2};
    // Only the low three bits index the tables, so any larger value reuses the same eight entries.
    const int d = direction & 7;
    auto part = [&](int s) { return s == 0 ? 0 : (s == 2 || s == -2) ? s / 2 * diag : s * ortho; };
    player->slideX = part(sx[d]);
    player->slideY = part(sy[d]);
}

void Ouch(CPlayer* player) {
    player->AddOverheadText("ouch!", 0, 3, nullptr, 0);
    // The sound is one of five consecutive ids from a base chosen by whether objectType is even.
    const int first = player->objectType % 2 == 0 ? 340 : 331;
    SoundManager::Get().PlaySoundIfEnabled(first + rand() % 5, 0, 0);
}

// Ends the player's following of a mobile, as any walk the user starts does.
void StopFollowing(CPlayer* player) {
    // Nothing is shown when the player was not following.
    if (!player->following) return;
    player->following = FALSE;
    player->AddOverheadText("Stopped following.", 0, 3, nullptr, 0);
}

bool AllStepsPlayed() {
    // Also true for an empty queue, where both counts are 0.
    return MoveManager::animIndex >= MoveManager::queueCount;
}

}  // namespace

void MoveManager::Update() {
    CPlayer* player = pPlayerObject;
    if (!player || player->dead) return;

    // The fall state is recomputed every frame from the entry about to play, measured from the
    // player's current z to that entry's z.
    if (queueCount > 0 && animIndex < queueCount && queue[animIndex].falling) {
        falling = TRUE;
        fallStartZ = player->z;
        fallEndZ = queue[animIndex].z;
    } else {
        falling = FALSE;
    }

    // With an empty queue the player is marked resting once and taken out of and put back into the
    // draw list around the change; stepCounter restarts at 3.
    if (player->inList) {
        if (queueCount == 0) {
            if (!player->resting) {
                player->RemoveFromDrawList();
                player->resting = TRUE;
                stepCounter = 3;
                player->AddToDrawList();
            }
        } else {
            player->resting = FALSE;
        }
    }

    if (animIndex >= queueCount) return;
    // While following, an entry waits until it is acknowledged.
    if (following && !queue[animIndex].acknowledged) return;

    // Copied so its values stay usable after RemoveEntry below changes the queue, as the scroll
    // offset still needs the direction.
    const WalkEntry entry = queue[animIndex];
    // An entry whose direction differs from the previous facing is a turn: it ends on its first
    // frame and leaves the cell and z unchanged.
    const bool isStep = entry.direction == entry.previousFacing;
    const int oldX = player->locX, oldY = player->locY, oldZ = player->z;
    player->RemoveFromDrawList();
    ++stepCounter;
    ++stepFrame;
    int duration = BodySpeed(player, stepRunning != FALSE);
    // Integer halving: 9 frames become 4 when mounted.
    if (player->equippedItem[MOUNT_LAYER]) duration /= 2;
    // A fall adds two frames per full 11 of drop and replaces the mount halving: from z 40 to 18
    // it is 2*(22/11) = 4 frames plus the walking speed.
    if (falling) duration = 2 * ((fallStartZ - fallEndZ) / 11) + BodySpeed(player, false);
    stepDuration = duration;

    // A duration of 0 (or below) ends the step at once.
    if (stepFrame >= duration || !isStep) {
        // Checked before z takes the entry's value, so the drop is the current z minus the step's
        // z; a drop of 22 or more plays Ouch.
        if (isStep && player->z - entry.z > PAINFUL_FALL && !player->IsBody402Or403()) Ouch(player);
        stepFrame = 0;
        stepRunning = entry.running;
        player->direction = entry.direction;
        if (isStep) {
            // A step across a seam leaves the player's cell unwrapped: the
            // view's wrap, at the step's answer, carries the player across
            // with everything round it, whichever comes first.
            player->locX = static_cast<short>(player->locX + DIR_DX[entry.direction]);
            player->locY = static_cast<short>(player->locY + DIR_DY[entry.direction]);
            player->z = entry.z;
        }
        // An acknowledged entry is removed at once; an unacknowledged one stays queued and
        // animIndex moves past it.
        if (entry.acknowledged)
            RemoveEntry(animIndex);
        else
            ++animIndex;
    }

    // stepFrame was reset to 0 if the step just ended, so a finished step draws with no offset.
    SetScrollOffset(player, entry.direction, stepFrame, duration);

    // CalcDrawZ may move the view offsets; old minus new is the shift given to the weather,
    // missiles and view.
    const int viewX = g_viewOffsetX, viewY = g_viewOffsetY;
    player->CalcDrawZ();
    const int dx = viewX - g_viewOffsetX;
    const int dy = viewY - g_viewOffsetY;
    if (dx != 0 || dy != 0) {
        WeatherManager::Scroll(dx, dy);
        PlayAreaGumps::Get().ScrollMissiles(dx, dy);
        // A shift under the window's width and half its height is scrolled; a larger one redraws
        // the whole screen.
        if (std::abs(dx) < GraphicManager::getGameplayWindowPixelWidth() &&
            std::abs(dy) < GraphicManager::getGameplayWindowPixelHeight() / 2)
            ViewPlayArea::Get().ScrollView(dx, dy);
        else
            ViewPlayArea::Get().InvalidateScreen();
        PlayAreaGumps::Get().UpdateBarkPositions();
    }
    player->AddToDrawList();
    // Recalculated only when the cell or z changed this frame, not on the frames inside a step.
    if (player->locX != oldX || player->locY != oldY || player->z != oldZ)
        ViewDrawLists::Get().UpdateRoofCut();
}

void MoveManager::WalkByKey(int direction, M_DWORD keyState) {
    CPlayer* player = pPlayerObject;
    if (!player) return;
    StopFollowing(player);
    // Bit 30 of keyState marks a repeat; a repeat is dropped while resync is set or steps remain
    // unplayed, but a fresh press always requests a move.
    const bool repeated = (keyState & 0x40000000) != 0;
    if (repeated && (resync || !AllStepsPlayed())) return;
    RequestMove(direction + 1, 0, TRUE);
}

void MoveManager::WalkByMouse(int direction, M_DWORD running) {
    CPlayer* player = pPlayerObject;
    if (!player) return;
    StopFollowing(player);
    // A negative direction, resync, or any unplayed step drops the request.
    if (direction < 0 || resync || !AllStepsPlayed()) return;
    RequestMove(direction + 1, running, TRUE);
}

void MoveManager::PathfindTo(int x, int y, int z) {
    // The search runs once the countdown falls to 1 or below, then resets to 20, so after a run 19
    // more calls pass before the next.
    if (--pathfindCountdown > 1) return;
    pathfindCountdown = 20;
    CPlayer* player = pPlayerObject;
    if (!player) return;
    char text[64];
    snprintf(text, sizeof text, "%d %d %d", x, y, z);
    player->AddOverheadText(text, 0, 0, nullptr, 0);
    ViewMap& map = ViewMap::Get();
    // The server's place, across a seam, is sought on the player's side.
    const SeamPlace at = ViewPlaceOf(x, y);
    PathNode* goal = PathManager::FindPath(map.GetCenterX(), map.GetCenterY(), map.GetCenterZ(),
                                           at.x, at.y, z, 500, 1);
    // With no path found, any path walk in progress is switched off.
    if (!goal) {
        g_pathWalk.active = FALSE;
        return;
    }
    ViewPlayArea::Get().RelinkPathBackPointers();
    g_pathWalk.node = goal;
    g_pathWalk.facing = player->direction;
    g_pathWalk.active = TRUE;
    snprintf(text, sizeof text, "Pathfinding to %d, %d, %d.", x, y, z);
    player->AddOverheadText(text, 0, 0, nullptr, 0);
}

// A zero slot counts as empty: the first nonzero key is handed out and its slot cleared; 0 comes
// back when every slot is empty.
M_DWORD CPlayer::TakeWalkKey() {
    for (M_DWORD& key : walkKeys)
        if (key) {
            const M_DWORD value = key;
            key = 0;
            return value;
        }
    return 0;
}

void CPlayer::SetWalkKey(M_DWORD value, int slot) {
    // A slot outside 0 to WALK_KEYS - 1 is ignored.
    if (slot >= 0 && slot < WALK_KEYS) walkKeys[slot] = value;
}

void CPlayer::AddWalkKey(M_DWORD value) {
    // The value fills the first empty slot; with every slot full it is dropped.
    for (M_DWORD& key : walkKeys)
        if (!key) {
            key = value;
            return;
        }
}
