/*
 * Keeps one session's skill values, in tenths, under mutex_. It answers the skill-list request
 * (0x34 type 5) and a skill's use (0x12 type 0x24). Entered arms a flag so that Request drops the
 * one list request that comes with entering the world.
 */
#include "SampleSkills.h"

#include <cstdlib>
#include <string>

#include "SampleShard.h"
#include "support/ServerMessage.h"

namespace sampleshard {

namespace {

using tw::test::Bytes;
using tw::test::Msg;

constexpr M_BYTE kSkillListRequest = 5;
constexpr M_BYTE kUseSkillCommand = 0x24;
constexpr M_BYTE kFullList = 0, kOneSkill = 255;
constexpr int kSkillTop = 1000;
constexpr size_t kSkillSpeakerField = 30;

}  // namespace

SampleSkills::SampleSkills() {
    // Values that differ from skill to skill, between 5.0 and 99.x.
    for (int i = 0; i < kSampleSkillCount; ++i) values_[i] = 50 + (i * 173) % 950;
}

void SampleSkills::Entered() {
    std::lock_guard<std::mutex> lock(mutex_);
    entering_ = true;
}

int SampleSkills::Value(int skill) {
    std::lock_guard<std::mutex> lock(mutex_);
    return skill >= 0 && skill < kSampleSkillCount ? values_[skill] : 0;
}

std::vector<Bytes> SampleSkills::Request(const Bytes& message) {
    // 0x34: 1 u32 0xEDEDEDED, 5 type, 6 u32 serial.
    if (message.size() < 10 || message[5] != kSkillListRequest) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the first type-5 request after Entered is dropped. A short or foreign message returns
    // before the flag is read, so the flag stays armed for the real request.
    if (entering_) {
        entering_ = false;
        return {};
    }
    Msg list(0x3A);
    list.u8(kFullList);
    for (int i = 0; i < kSampleSkillCount; ++i)
        list.u16(static_cast<M_WORD>(i + 1)).u16(static_cast<M_WORD>(values_[i]));
    list.u16(0);
    return {list};
}

std::vector<Bytes> SampleSkills::Use(const Bytes& message) {
    // 0x12: 1 u16 length, 3 type, 4 the text "skill 0", zero-terminated.
    if (message.size() < 5 || message[3] != kUseSkillCommand) return {};
    std::string text;
    for (size_t i = 4; i < message.size() && message[i]; ++i)
        text.push_back(static_cast<char>(message[i]));
    char* end = nullptr;
    // Only a leading number counts. A text with no digits leaves end at its start and gets no
    // answer.
    const long skill = strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || skill < 0 || skill >= kSampleSkillCount) return {};
    int value = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        int& stored = values_[skill];
        // A skill stops at 1000 (100.0) and is still answered there, with its value unchanged.
        if (stored < kSkillTop) ++stored;
        value = stored;
    }
    Msg said(0x1C);
    said.u32(0xFFFFFFFF).u16(0xFFFF).u8(0).u16(0x3B2).u16(3).text("System", kSkillSpeakerField);
    const std::string line = "You practise skill " + std::to_string(skill) + ".";
    said.text(line, line.size() + 1);
    Msg gain(0x3A);
    gain.u8(kOneSkill).u16(static_cast<M_WORD>(skill)).u16(static_cast<M_WORD>(value));
    return {said, gain};
}

}  // namespace sampleshard
