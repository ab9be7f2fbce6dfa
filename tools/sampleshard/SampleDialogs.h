// The sample world's smaller windows that the server opens, each brought by
// a word the player says:
//   "sign"  a sign with a few lines on it (0x8B)
//   "hue"   the hue picker for the player's shirt (0x95), answered with
//           0x95 and a word from the guard naming the hue chosen
//   "gump"  a window the server describes in its layout language (0xB0):
//           a frame, two lines and an OK button, answered (0xB1) with a
//           word from the guard naming the button pressed
//   "entry" a window of the same kind with a line to write in, whose
//           answer (0xB1) carries what was written
//   "arrow" the pointer arrow (0xBA) towards the bulletin board, which
//           stands out of the first view; "arrow off" hides it again
//   "popup" the guard's popup help (0xB7): a scrolling text at the pointer
//   "target" the guard as the server's target (0xAA): a bar under him
//   "tip", "notice"  a tip of the day and a notice (0xA6)
//   "die"   the player's death (0x2C): the screen fades to the death menu,
//           whose choice (0x2C from the client) the guard answers
// and the character profile: a request (0xB8 mode 0, from the paperdoll's
// scroll) is answered with the mobile's title and two texts (0xB8); an
// edited profile (0xB8 mode 1) is kept for the rest of the visit.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "SampleSerials.h"
#include "support/ScriptedServer.h"

namespace sampleshard {

using tw::test::Bytes;

constexpr M_DWORD kSampleSignSerial = kSerials.sign;
constexpr M_DWORD kSampleGumpId = 0x00000777;
constexpr M_DWORD kSampleEntryGumpId = 0x00000778;

class SampleDialogs {
public:
    // The answers to the player's words; empty for other words.
    static std::vector<Bytes> AnswerWords(const std::string& words);
    // 0x2C from the client: the death menu's choice.
    static std::vector<Bytes> DeathChoice(const Bytes& message);
    // 0x95, 0xB1: what the guard says of the choice.
    std::vector<Bytes> HueChosen(const Bytes& message);
    std::vector<Bytes> GumpAnswered(const Bytes& message);
    // 0xB8: a request answered, an edit kept.
    std::vector<Bytes> Profile(const Bytes& message, const std::string& playerName);
    // Entering the world forgets the edited profile.
    void Reset();

private:
    // The words of the popup help, the server's target, tips, notices and
    // death.
    static std::vector<Bytes> AnswerMoreWords(const std::string& words);

    std::mutex mutex_;
    std::vector<M_WORD> profile_;
};

}  // namespace sampleshard
