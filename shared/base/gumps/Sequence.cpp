// Recording and playing effect sequences.
#include "gumps/Sequence.h"

#include <map>

#include "ByteReader.h"
#include "SoundManager.h"
#include "TWReport.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToView.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/ViewDrawLists.h"

namespace {

// Every live sequence by id; ids are never reused within a run.
std::map<M_DWORD, CSequence*> g_sequences;
// Ids start at 1, so 0 never names a sequence. It is the value Play writes back to a mobile's
// sequenceId when the step ends at once.
M_DWORD g_nextId = 1;

// Null when the serial names no object or an object that is not a mobile.
CMobile* FindMobile(M_DWORD serial) {
    CDynamicObj* object = CObjectManager::FindObject(serial);
    return object && object->IsMobile() ? static_cast<CMobile*>(object) : nullptr;
}

}  // namespace

CSequence::CSequence() {
    TWReport::print("CSequence::CSequence(): begin.\n");
    id = g_nextId++;
    g_sequences[id] = this;
}

// Unregistering makes later lookups by this id find nothing. Clearing g_currentSequence keeps the
// closing message from starting a deleted sequence.
CSequence::~CSequence() {
    g_sequences.erase(id);
    if (g_currentSequence == this) g_currentSequence = nullptr;
}

void CSequence::AddPacket(CSequence* sequence, int kind, const M_BYTE* bytes, int length,
                          CMobile* itself) {
    // Refuses a null sequence, a negative length, more than MAX_RECORD_BYTES, and a nonzero length
    // without bytes. Length 0 with null bytes records an empty step.
    if (!sequence || length < 0 || length > MAX_RECORD_BYTES || (length && !bytes)) return;
    // Past MAX_STEPS each record is dropped, but overflowReported keeps the warning to one line
    // per sequence.
    if (static_cast<int>(sequence->steps.size()) >= MAX_STEPS) {
        if (!sequence->overflowReported)
            TWReport::warning("CSequence::AddPacket: more than %d steps; the rest are dropped.\n",
                              MAX_STEPS);
        sequence->overflowReported = true;
        return;
    }
    sequence->steps.push_back(Step{kind, std::vector<M_BYTE>(bytes, bytes + length),
                                   itself ? std::make_unique<ObjectRef>(itself) : nullptr});
}

// Plays the first step, then Run carries on through every step that ends at once. With 3 steps and
// Start(2), the order is 0, 1, 2, 0, 1, 2.
void CSequence::Start(int count) {
    repetitions = count;
    current = 0;
    if (steps.empty() || count <= 0) {
        delete this;
        return;
    }
    running = true;
    stepEnded = false;
    Play(steps[current]);
    Run();
}

// With 3 steps and 2 repetitions, leaving step 2 drops repetitions to 1 and returns to step 0. The
// next time, it drops to 0 and returns false.
bool CSequence::Advance() {
    if (current + 1 < steps.size()) {
        ++current;
        return true;
    }
    if (--repetitions <= 0) return false;
    current = 0;
    return true;
}

// While `running` is set, a StepDone during Play only sets stepEnded and this loop picks it up, so
// ending steps never recurse.
void CSequence::Run() {
    running = true;
    while (stepEnded) {
        stepEnded = false;
        if (!Advance()) {
            running = false;
            delete this;
            return;
        }
        Play(steps[current]);
    }
    // The current step is still playing; a later StepDone sees running false and calls Run again.
    running = false;
}

void CSequence::StepDone() {
    stepEnded = true;
    if (!running) Run();
}

void CSequence::StepDone(M_DWORD id) {
    if (CSequence* sequence = Find(id)) sequence->StepDone();
}

void CSequence::StepDoneLater(M_DWORD id) {
    if (CSequence* sequence = Find(id)) sequence->endLater = true;
}

// Ending a step may delete or create sequences and so change g_sequences. Ids are therefore
// collected first, then each is looked up again, since an earlier one may have deleted it.
void CSequence::RunPending() {
    // Ending a step may delete sequences or make new ones: collect first.
    std::vector<M_DWORD> ended;
    for (auto& [id, sequence] : g_sequences)
        if (sequence->endLater) ended.push_back(id);
    for (M_DWORD id : ended) {
        CSequence* sequence = Find(id);
        if (!sequence) continue;
        sequence->endLater = false;
        sequence->StepDone();
    }
}

CSequence* CSequence::Find(M_DWORD id) {
    auto it = g_sequences.find(id);
    return it == g_sequences.end() ? nullptr : it->second;
}

void CSequence::reset() {
    while (!g_sequences.empty()) delete g_sequences.begin()->second;
    g_nextId = 1;
    g_sequencing = FALSE;
    g_currentSequence = nullptr;
}

void CSequence::Play(const Step& step) {
    const M_BYTE* bytes = step.data.data();
    const int length = static_cast<int>(step.data.size());
    switch (step.kind) {
        case ANIMATION_RECORD:
        case ANIMATION_RECORD_2: {
            // u32 mobile, u16 action, frame count, repeat count, forward
            // flag, repeat flag, delay (the last three are not applied).
            ByteReader r(bytes, length);
            const M_DWORD serial = r.u32le();
            const int action = r.u16le(), frames = r.u16le(), repeat = r.u16le();
            // A step that names its mobile directly uses that; otherwise the serial is looked up.
            // A record too short to read gives no mobile, and the step ends.
            CMobile* mobile = !r.ok()       ? nullptr
                              : step.mobile ? static_cast<CMobile*>(step.mobile->get())
                                            : FindMobile(serial);
            if (!mobile) {
                stepEnded = true;
                return;
            }
            // Ending what it plays may end a death fall, and the mobile
            // with it: then the step is skipped.
            if (mobile->UpdateAnimation()) {
                stepEnded = true;
                return;
            }
            // A listed mobile leaves the draw list while its animation fields change and is added
            // back after, so it stays listed exactly when it was before.
            const BOOL listed = mobile->inList;
            if (listed) mobile->RemoveFromDrawList();
            mobile->animActive = TRUE;
            mobile->animFrame = 0;
            mobile->animAction = static_cast<M_WORD>(action);
            mobile->animFrameCount = static_cast<M_WORD>(frames);
            mobile->animRepeat = static_cast<M_WORD>(repeat);
            mobile->animBackward = 0;
            mobile->animActionOffset = 0;
            mobile->animTimer = 0;
            // The mobile names its sequence by id, so the end of its animation can find the
            // sequence or miss it if it is gone.
            mobile->sequenceId = id;
            ViewDrawLists::Get().StartMobileAnimation(mobile);
            if (listed) mobile->AddToDrawList();
            // A full animation table plays nothing: the step ends here.
            if (mobile->animTableIndex < 0) {
                // The mobile no longer names this sequence; the step ends now instead.
                mobile->sequenceId = 0;
                mobile->animActive = FALSE;
                stepEnded = true;
            }
            return;
        }
        case SOUND_RECORD: {
            ByteReader r(bytes, length);
            // Four little-endian u16 fields. The sound plays only when all four were read, and the
            // step ends at once either way.
            const int sound = r.u16le(), x = r.u16le(), y = r.u16le(), z = r.u16le();
            if (r.ok()) SoundManager::Get().PlayPositional(sound, x, y, z, 1.0f);
            stepEnded = true;
            return;
        }
        default:
            if ((step.kind >= 0 && step.kind <= 6) || (step.kind >= 9 && step.kind <= 15)) {
                // A false result means no effect started, so the step ends now; otherwise its end
                // comes later by id.
                if (!GumpsToView::Get().PlayEffect(id, step.kind, bytes, length)) stepEnded = true;
                return;
            }
            // An unknown kind would leave the sequence waiting for ever: end
            // it here.
            TWReport::warning("CSequence::Play: step of unknown kind %d; the sequence ends.\n",
                              step.kind);
            // These make Advance fail: current + 1 is not below the size, and repetitions drops to
            // -1. Run then deletes the sequence.
            repetitions = 0;
            current = steps.size();
            stepEnded = true;
            return;
    }
}

void HandleSequenceMessage(int value) {
    if (value == 0) {
        if (g_sequencing) {
            CGumpManager::OpenWaitingGump("already sequencing!", nullptr, 0, 0, 0);
            return;
        }
        // The new sequence is registered by its constructor and kept as g_currentSequence while
        // recording.
        g_sequencing = TRUE;
        g_currentSequence = new CSequence();
        return;
    }
    if (!g_sequencing) {
        CGumpManager::OpenWaitingGump("not sequencing!", nullptr, 0, 0, 0);
        return;
    }
    g_sequencing = FALSE;
    CSequence* sequence = g_currentSequence;
    // Only the low byte counts: 257 plays once, and 256 gives 0, so Start deletes the sequence at
    // once.
    if (sequence) sequence->Start(value & 255);
}
