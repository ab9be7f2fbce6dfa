// The sample shard's skills: the player's skill list and the use of a skill.
//   game 0x34 type 5  the skill list: 0x3A command 0 with every skill's
//                     value (skill numbers from 1, a 0 ends the list); not
//                     the request that comes with entering the world
//   game 0x12 type 0x24  "skill 0": the skill is practised: a line of
//                     system text and its value one tenth higher (0x3A 255)
#pragma once

#include <mutex>
#include <vector>

#include "support/ScriptedServer.h"

namespace sampleshard {

constexpr int kSampleSkillCount = 49;

class SampleSkills {
public:
    SampleSkills();
    // The player enters the world: the skill list the client asks for by
    // itself as it enters is left unanswered, so that nothing but the world
    // arrives while it is drawn first; the window opens on the player's own
    // request.
    void Entered();
    // Empty for a message that is not theirs.
    std::vector<tw::test::Bytes> Request(const tw::test::Bytes& message);
    std::vector<tw::test::Bytes> Use(const tw::test::Bytes& message);
    // The value of a skill (tenths), 0 outside the list.
    int Value(int skill);

private:
    std::mutex mutex_;
    int values_[kSampleSkillCount];  // guarded by mutex_
    bool entering_ = false;          // guarded by mutex_
};

}  // namespace sampleshard
