#include "net/WorldMessageState.h"

#include "Lifetime.h"
#include "net/WorldHandlers.h"

namespace worldmsg {

StatusRecord status;
MapArea mapArea;
SkillTables skills;
SkillNames skillNames;
M_DWORD lastPlayerSerial = 0;
M_DWORD value2F = 0;
BOOL containerBatch = FALSE;

namespace {
// A character's skill values go with its world: the next character's first
// change is counted from none, as the first login's is, not from the last
// character's value.  The names are the shard's and stay.
void ForgetSkillValues() {
    skills = SkillTables();
}
[[maybe_unused]] const bool kForgetsSkillValues =
    tw::OnLifetimeEnd(tw::Lifetime::World, &ForgetSkillValues);
}  // namespace

void reset() {
    status = StatusRecord();
    mapArea = MapArea();
    skills = SkillTables();
    skillNames = SkillNames();
    lastPlayerSerial = 0;
    value2F = 0;
    containerBatch = FALSE;
    ResetPlayerAttributes();
}

}  // namespace worldmsg

void RegisterWorldHandlers() {
    RegisterObjectHandlers();
    RegisterPlayerHandlers();
    RegisterExtendedHandler();
    RegisterDataUpdateHandlers();
    RegisterWarModeHandlers();
    RegisterAnimationHandler();
    RegisterEffectHandlers();
    RegisterTargetHandlers();
}
