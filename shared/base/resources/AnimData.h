// Animation data: the frame sequences of animated items (water, fire,
// clocks) from "animdata.mul", and the per-frame step that moves every
// animated item on screen by them.  The table and the tick live for the
// process; version patches replace whole groups of 8 entries.
#pragma once

#include <cstdint>

#include "TWTypes.h"

// One entry per item graphic id.
struct AnimDataEntry {
    std::int8_t frames[64];  // graphic offsets added to the item's id per frame
    M_BYTE current;          // current frame index
    M_BYTE frameCount;
    M_BYTE interval;  // ticks per frame; 0 = not animated
    M_BYTE start;     // start offset
    M_DWORD lastTick;
};

namespace animCrap {
constexpr int NUM_ENTRIES = 16384;
constexpr int NUM_GROUPS = 2048;
constexpr int RECORD_SIZE = 68;
constexpr int MAX_FRAMES = 64;

extern AnimDataEntry entries[NUM_ENTRIES];
extern M_DWORD tick;

// The per-frame step over the animated items, Update, is the world model's
// (world/ObjectManager.h).
// Advances the entry of a graphic for the current tick when it steps on
// it (once per tick, however many items share it) and gives the frame
// offset; FALSE when the graphic does not step on this tick.
BOOL StepEntry(int graphic, int* frameOffset);
// Replaces entries group * 8 to group * 8 + 7 from a version patch: 8
// records of 68 bytes.
void PatchAnimDataGroup(int group, const M_BYTE* records, int length);
// Every entry zero with interval 8, the tick 0.
void reset();
}  // namespace animCrap

// Reads "animdata.mul" (a missing file leaves the defaults).
void LoadAnimData();
// The shutdown of the animation data, registered right after it: nothing to
// free.
void FreeAnimData();
