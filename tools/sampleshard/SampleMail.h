// The sample shard's message service: a small mailbox for the player with
// a few seeded messages (one of them a letter as long as a body the
// service can send) and an address book, and one web page, on a port of
// its own (login.cfg names it with a UserCentral line).
//
// Records both ways are zero-terminated little-endian 16-bit texts.  The
// client's commands and the answers:
//   "/s "      signing in   -> "/p" the address book, "/b" the message list
//   "/b "      the list     -> "/b" the message list
//   "/r N"     a body       -> "/r" N, its headers, an empty line, the body
//                              and the final dot line ("N\r\nDEAD" when gone)
//   "/j N 1"   read         (marks it read)
//   "/o N"     delete       (removes it)
//   "/d E", "/v E"  delete a card: the entry whose <address> E names goes
//                              -> "/p" the address book
//   "/a E"     a changed entry (its comment) -> "/p"
//   "/x\r\n"   a mail sent  -> "/s" a line saying it went out
//   "/g A"     a web page   -> "/h" the sample page
//   "/y "      the mail window closed
// A hostile service: the spoken word "again" (SampleShard) sends the last
// body asked for ("/r") forty times more, unasked.
// The help chat: a help request to the game server (0x9B) makes the
// service say that a game master, Guard Oswin, takes it up ("/i" with the
// request id and his name); then
//   "/i N P"   the help chat opened -> "/c" his greeting
//   "/m N P L" a line of the player -> "/c" the line back under the
//                              player's name, and "/c" his answer
//   "/e N P"   the help chat closed
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackServer.h"

namespace sampleshard {

class SampleMail {
public:
    SampleMail();
    ~SampleMail();
    SampleMail(const SampleMail&) = delete;
    SampleMail& operator=(const SampleMail&) = delete;

    M_WORD port() const { return server_.port(); }

    // The answers to one command record (its units as Latin-1 bytes), each
    // one record.
    std::vector<std::string> Answer(const std::string& command);
    // The command records received since the last call, oldest first, as
    // the log shows them: printable ASCII as it is, "\r", "\n" and "\\"
    // for the line ends and a backslash, and "\u" with four hexadecimal
    // digits for every other unit.
    std::vector<std::string> TakeReceived();
    // Called on the service's thread whenever a command is received.
    void OnReceived(std::function<void()> heard);
    // The character who plays, under whose name the help chat's lines of
    // the player come back.
    void SetPlayerName(const std::string& name);
    // A game master takes up the player's help request: the "/i" record goes
    // out with the next round of the service.
    void OfferHelpChat();
    // That record for the request-th help request.
    static std::string HelpOffer(int request);
    // The records to send unasked, taken by the service's round.
    std::vector<std::string> TakeOffers();
    // The last body sent, count times more with the next round (nothing
    // when none was asked for).
    void SendBodyAgain(int count);

    struct Message {
        int number;
        std::string to, from, date, subject, body;
        int read;
    };
    struct Entry {
        std::string name, address, comment;
    };

private:
    void Run();
    std::string List() const;
    std::string Addresses() const;
    std::vector<std::string> AnswerHelpChat(const std::string& command);

    tw::test::LoopbackServer server_;
    std::mutex mutex_;
    std::vector<Message> messages_;        // guarded by mutex_
    std::vector<Entry> addresses_;         // guarded by mutex_
    std::vector<std::string> received_;    // guarded by mutex_
    std::vector<std::string> offers_;      // guarded by mutex_
    std::string lastBody_;                 // guarded by mutex_
    int helpRequests_ = 0;                 // guarded by mutex_
    std::function<void()> heard_;          // guarded by mutex_
    std::string playerName_ = "Wanderer";  // guarded by mutex_
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace sampleshard
