// Footstep sounds: worked out from the frame a walking mobile shows, the
// way the world view draws it, when it is filed into its cell again.
#include "SoundManager.h"
#include "config/Config.h"
#include "world/Mobile.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"

namespace {

// True only for the bodies listed here; when running they get action 19 in place of action 0.
bool IsFourLeggedWalker(int body) {
    switch (body) {
        case 4:
        case 5:
        case 6:
        case 9:
        case 10:
        case 12:
        case 30:
        case 39:
        case 59:
        case 60:
        case 61:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Works out the action and frame the world view would draw for this walking mobile, then plays a
// sound only on fixed frames of that action.
void CMobile::PlayFootstepSound() {
    const int body = objectType;
    if (body >= 1000 || IsBody402Or403() || resting || (statusFlags & 0x80)) return;
    const BOOL isPlayer = IsPlayer();
    const BOOL run = isPlayer ? MoveManager::stepRunning : running;
    CObj* hand = equippedItem[1];
    const bool lit = hand && (CObjectManager::ItemTile(hand->TileIndex()).flags & TILE_LIGHT);

    int action = 0;
    int frames = 10;
    if (body >= 400) {
        if (equippedItem[MOUNT_LAYER]) {
            action = run ? 24 : 23;
            frames = 5;
        } else if (lit) {
            action = run ? 6 : 2;
        } else {
            action = run ? 4 : 0;
        }
    } else if (body >= 200) {
        action = run ? 1 : 0;
        frames = 5;
    } else if (IsFourLeggedWalker(body)) {
        action = run ? 19 : 0;
    }

    int frame = 0;
    if (animActive) {
        frame = animFrame;
        // An active animation overrides both the chosen action and the step frame; the mask keeps
        // the action within 0..127.
        action = (animAction + animActionOffset) & 127;
    } else if (frames > 1) {
        const int counter = isPlayer ? MoveManager::stepCounter : frameCounter;
        // With 10 frames and counter 16, frame = 16 % 9 = 7, which plays nothing; counter 10 gives
        // frame 1, which does.
        frame = counter % (frames - 1);
    }

    // Bodies below 400, or the Footsteps setting off, end here without a sound.
    if (body < 400 || !Footsteps) return;
    int sound = 0;
    // Actions below 8 and the mounted walk 23 sound on frames 1 and 6; the mounted run 24 sounds
    // on frames 1 and 3.
    if (action < 8 || action == 23) {
        if (frame == 1) sound = 299;
        if (frame == 6) sound = 300;
    } else if (action == 24) {
        if (frame == 1) sound = 297;
        if (frame == 3) sound = 298;
    }
    if (!sound) return;
    // The player's own steps play without a position; other mobiles' steps play at their cell and
    // height.
    if (isPlayer)
        SoundManager::Get().PlaySound(sound, 0, -1000, FALSE, 14, TRUE);
    else
        SoundManager::Get().PlayPositional(sound, locX, locY, z, 1.0f, FALSE, 14, TRUE);
}
