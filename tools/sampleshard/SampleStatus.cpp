// A session's status: a status request (0x34 type 4) is answered with the
// mobile's status (0x11), and the player's steps and
// words change the vitals so that the status gumps have something to
// follow: every step costs a point of stamina (0xA3), every line spoken a
// point of mana (0xA2), and the guard, who answers each line, loses five
// hit points (0xA1), and is whole again when they would run out.
#include <algorithm>
#include <mutex>

#include "SampleShard.h"
#include "support/ServerMessage.h"

namespace sampleshard {

namespace {

using tw::test::Msg;

constexpr M_BYTE kStatusRequest = 4;
constexpr size_t kStatusNameField = 30;
// The player's attributes and the three further numbers of its sheet.
constexpr int kStrength = 60, kDexterity = 45, kIntelligence = 35;
constexpr M_DWORD kNumber1 = 120;
constexpr int kNumber2 = 8, kNumber3 = 240;
constexpr SampleSession::Vitals kPlayerFull{{70, 30, 50}, {70, 30, 50}};
constexpr SampleSession::Vitals kGuardFull{{100, 0, 0}, {100, 0, 0}};
constexpr int kGuardHurt = 5;

struct Named {
    M_DWORD serial;
    const char* name;
};
constexpr Named kOthers[] = {
    {kGuardSerial, kGuardName},
    {kTravellerSerial, "Traveller Ilse"},
    {kBeastSerial, "A beast"},
};

M_DWORD SerialAt(const Bytes& message, size_t at) {
    return static_cast<M_DWORD>(message[at] << 24 | message[at + 1] << 16 | message[at + 2] << 8 |
                                message[at + 3]);
}

// 0xA1, 0xA2, 0xA3: one pair, the maximum first.
Bytes OnePair(M_DWORD serial, const SampleSession::Vitals& v, int pair) {
    return Msg(static_cast<M_BYTE>(0xA1 + pair))
        .u32(serial)
        .u16(v.maximum[pair])
        .u16(v.current[pair]);
}

}  // namespace

SampleSession::SampleSession() {
    MakeWhole();
}

void SampleSession::MakeWhole() {
    std::lock_guard<std::mutex> lock(mutex_);
    playerVitals_ = kPlayerFull;
    guardVitals_ = kGuardFull;
}

std::vector<Bytes> SampleSession::AnswerStatusRequest(const Bytes& message) {
    // 0x34: 1 u32 0xEDEDEDED, 5 type, 6 u32 serial.
    if (message.size() < 10 || message[5] != kStatusRequest) return {};
    const M_DWORD serial = SerialAt(message, 6);
    std::lock_guard<std::mutex> lock(mutex_);
    if (serial == kPlayerSerial) {
        const Vitals& v = playerVitals_;
        Msg status(0x11);
        status.u32(serial).text(playerName_, kStatusNameField);
        status.u16(v.current[0]).u16(v.maximum[0]).u8(0).u8(1);
        status.u8(0).u16(kStrength).u16(kDexterity).u16(kIntelligence);
        status.u16(v.current[2]).u16(v.maximum[2]).u16(v.current[1]).u16(v.maximum[1]);
        status.u32(kNumber1).u16(kNumber2).u16(kNumber3);
        return {status};
    }
    for (const Named& other : kOthers) {
        if (other.serial != serial) continue;
        const int current = serial == kGuardSerial ? guardVitals_.current[0] : 40;
        const int maximum = serial == kGuardSerial ? guardVitals_.maximum[0] : 40;
        Msg status(0x11);
        status.u32(serial).text(other.name, kStatusNameField).u16(current).u16(maximum).u8(0).u8(0);
        return {status};
    }
    return {};
}

Bytes SampleSession::TirePlayer() {
    std::lock_guard<std::mutex> lock(mutex_);
    int& stamina = playerVitals_.current[2];
    stamina = std::max(0, stamina - 1);
    return OnePair(kPlayerSerial, playerVitals_, 2);
}

std::vector<Bytes> SampleSession::SpeechCosts() {
    std::lock_guard<std::mutex> lock(mutex_);
    int& mana = playerVitals_.current[1];
    mana = std::max(0, mana - 1);
    int& hits = guardVitals_.current[0];
    hits = hits > kGuardHurt ? hits - kGuardHurt : guardVitals_.maximum[0];
    return {OnePair(kPlayerSerial, playerVitals_, 1), OnePair(kGuardSerial, guardVitals_, 0)};
}

}  // namespace sampleshard
