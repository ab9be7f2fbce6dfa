// SampleShard: a login server and a game server on 127.0.0.1 that take a
// client from the account login into the sample world that mkinstall
// writes, for ./run.sh and the end-to-end test.
//
// Both are the scripted loopback servers of the tests; this class only
// gives them their rules:
//   login 0x80  the account -> 0xA8 one shard, or 0x82 when refused
//   login 0xA0  the shard   -> 0x8C relay to the game server
//   game  0x91  relay key   -> 0xA9 one character and the nine cities
//   game  0x5D  play / 0x00 create -> the player in the world (0x1B, the
//               chat offered by 0xB9, 0x20, 0x78 dressed), mobiles and items
//               around (0x78, 0x1A), 0x55
//   game  0x02  a step      -> 0x22 acknowledged
//   game  0xAD  / 0x03 speech -> echoed to the speaker; a guard answers
//   game  0x06, 0x07, 0x08, 0x13  using, carrying and wearing things
//               (SampleItems.h)
//   game  0x06, 0x93, 0x66, 0x71  the book, the spellbook and the board
//               (SampleWritten.h); the word "learn" hands the spellbook a
//               spell (0x25)
//   game  0x34  status request -> 0x11 the mobile's status (SampleStatus.cpp)
//               and, as the player walks and talks, 0xA1-0xA3 updates
//   game  0xB5, 0xB3  the chat service: one conference and a second user
//               who answers (SampleChat.h)
//   mail  the message service on a port of its own: a mailbox with a few
//               seeded messages, an address book and a web page
//               (SampleMail.h); the word "again" has it send the last body
//               asked for forty times more, as a hostile service would
//   game  0x8B, 0x95, 0xB0, 0xB8  a sign, the hue picker, a window the
//               server describes and the character profile (SampleDialogs.h)
//   game  0x34 type 5, 0x12 type 0x24  the skill list and a skill's use
//               (SampleSkills.h)
// Any non-empty account is taken, whatever "tw.cfg" names: the client saves
// the account it tries as it connects, so a shard that held to that file
// would lock the player out after one mistyped name.  Passwords are not
// checked.
//
// Several clients play at once: the servers answer every connection, and
// each game connection has a session of its own (SampleSession), so each
// client plays a sample world of its own and sees nothing of another.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "SampleChat.h"
#include "SampleDialogs.h"
#include "SampleItems.h"
#include "SampleMail.h"
#include "SampleMap.h"
#include "SampleSerials.h"
#include "SampleSkills.h"
#include "SampleWritten.h"
#include "support/ScriptedServer.h"
#include "support/datafiles/SampleWorld.h"

namespace sampleshard {

using tw::test::Bytes;
using tw::test::ScriptedServer;

// The sample world's people and things.
constexpr M_DWORD kPlayerSerial = tw::datafiles::sample::kCharacterSerial;
constexpr M_DWORD kGuardSerial = kSerials.guard;
constexpr M_DWORD kTravellerSerial = kSerials.traveller;
constexpr M_DWORD kBeastSerial = kSerials.beast;
constexpr M_DWORD kCrateSerial = kSerials.crate;
constexpr M_DWORD kBarrelSerial = kSerials.barrel;
constexpr const char* kCharacterName = "Wanderer";
constexpr const char* kShardName = "Sample Shard";
constexpr const char* kGuardName = "Guard Oswin";

// What the shard keeps of one client's visit: the character's name, the
// things it carries, its map, book and board, its chat, the state of the
// server's windows, its skills and the vitals.  A game connection has one
// of its own.
class SampleSession {
public:
    SampleSession();

    // The played or created character enters under name (empty: the
    // sample character's) at the city of that number: everything starts
    // over, the vitals full.
    std::vector<Bytes> EnterAs(std::string name, int city);
    std::string PlayerName();

    // ---- Status (SampleStatus.cpp) ----------------------------------------
    // The answer to a status request (0x34 type 4): the mobile's 0x11, the
    // player's with its extended part.
    std::vector<Bytes> AnswerStatusRequest(const Bytes& message);
    // A step tires the player: stamina (pair 3) falls by one, down to 0.
    Bytes TirePlayer();
    // The player's words cost a point of mana (pair 2) and the guard, who
    // answers, five hit points (pair 1), back to full after 0.
    std::vector<Bytes> SpeechCosts();
    // What the shard keeps of a mobile's three vital pairs.
    struct Vitals {
        int current[3];
        int maximum[3];
    };

    SampleItems items;
    SampleMap map;
    SampleWritten written;
    SampleChat chat;
    SampleDialogs dialogs;
    SampleSkills skills;

private:
    // The player and the guard whole again (SampleStatus.cpp).
    void MakeWhole();

    std::mutex mutex_;
    std::string playerName_ = kCharacterName;  // guarded by mutex_
    Vitals playerVitals_{};                    // guarded by mutex_
    Vitals guardVitals_{};                     // guarded by mutex_
};

class SampleShard {
public:
    SampleShard();

    M_WORD loginPort() const { return login_.port(); }
    M_WORD gamePort() const { return game_.port(); }
    M_WORD mailPort() const { return mail_.port(); }

    // Readable (an eventfd) once any of the servers has received something
    // since it was last read: the shard's owner waits on it, and on nothing
    // else, between two calls of LogNewMessages.
    int ReceivedFd() const { return received_.fd; }
    // Writes the messages received and answered since the last call, one
    // line each, to log; false when nothing new came.  A line in the log
    // thus means that the client has the answer on its way.
    bool LogNewMessages(FILE* log);
    // Waits, up to timeoutMs, until every client has closed its
    // connections and all they sent is answered: what a client sent just
    // before it ended may still lie unread when the shard is asked to stop.
    // Whether it came to that.
    bool Settle(int timeoutMs);

    // The messages that answer one client message (for the rules and for
    // the shard's own tests).
    std::vector<Bytes> AnswerLogin(const Bytes& message) const;
    std::vector<Bytes> AnswerRelay() const;
    static std::vector<Bytes> AnswerGameLogin();
    static std::vector<Bytes> EnterWorld(int city);
    static std::vector<Bytes> AnswerStep(const Bytes& message);
    static std::vector<Bytes> AnswerSpeech(const Bytes& message, const std::string& name);

private:
    // The session of a game connection, made as its first message comes.
    struct Visit {
        SampleSession session;
        // The client's process, which holds its message service connection
        // too (-1 when the system does not say).
        pid_t client = -1;
    };
    Visit& VisitOf(int connection);
    // The rules of the game server, each on the session of the connection
    // its message came by.
    void AddGameRules();

    // Declared first so that it outlives the servers' threads that write it.
    struct EventFd {
        EventFd();
        ~EventFd();
        EventFd(const EventFd&) = delete;
        EventFd& operator=(const EventFd&) = delete;
        void Signal() const;
        int fd;
    };
    EventFd received_;
    // The sessions and the message service outlive the game server, whose
    // thread uses them.
    std::mutex visitsMutex_;
    std::map<int, std::unique_ptr<Visit>> visits_;  // guarded by visitsMutex_
    SampleMail mail_;
    ScriptedServer game_{ScriptedServer::kGame, ScriptedServer::kEveryConnection};
    ScriptedServer login_{ScriptedServer::kLogin, ScriptedServer::kEveryConnection};
    size_t loggedLogin_ = 0;
    size_t loggedGame_ = 0;
};

// One log line for a client message: the server, the id, the length and the
// bytes in hex, every byte of a password written as "**".
std::string DescribeMessage(const char* server, const Bytes& message);
// The words of a speech message (0xAD or 0x03), in lower case.
std::string SpokenWords(const Bytes& message);

}  // namespace sampleshard
