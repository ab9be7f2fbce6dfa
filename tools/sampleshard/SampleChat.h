// The sample shard's chat service: one conference, "Sample Hall", with a
// second user, Keeper Ama, who answers every line said there.
//   game 0xB5  the chat name (empty: the character's name) -> 0xB2 1005
//              (the window opens) and 1000 (the conference is known)
//   game 0xB3  "b" joins the hall -> 1008, 1009, the two users (1006), the
//              joining notice (4) and Ama's greeting (37); "c" with a new
//              name makes that conference known (1000) and joins it the
//              same way; "a" says a line in it -> the line back (37) and
//              Ama's answer as a plain chat line (0xB3); "X" leaves; any
//              other letter -> notice 25 (no such conference)
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "support/ScriptedServer.h"

namespace sampleshard {

constexpr const char* kChatConference = "Sample Hall";
constexpr const char* kChatKeeper = "Keeper Ama";

class SampleChat {
public:
    // playerName: the character's name, the chat name when none is typed.
    std::vector<tw::test::Bytes> Open(const tw::test::Bytes& message,
                                      const std::string& playerName);
    std::vector<tw::test::Bytes> Command(const tw::test::Bytes& message);

    // Message builders (wide strings as UCS-2 big-endian).
    static tw::test::Bytes Control(int number, const std::string& first,
                                   const std::string& second = "");
    static tw::test::Bytes Line(int kind, const std::string& text);

private:
    std::vector<tw::test::Bytes> Join(const std::string& conference);

    std::mutex mutex_;
    std::string name_;  // guarded by mutex_
};

}  // namespace sampleshard
