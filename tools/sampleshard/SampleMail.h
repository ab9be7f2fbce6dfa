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
// Every client has a mailbox of its own, seeded alike, whichever of its
// connections it comes by: the service answers each connection, and knows
// a client by its process (SamplePeers.h), which its game connection names
// too.  Where the system names no process, the client is -1, and all such
// share one mailbox.
// The help chat: a help request to the game server (0x9B) makes the
// service say that a game master, Guard Oswin, takes it up ("/i" with the
// request id and his name); then
//   "/i N P"   the help chat opened -> "/c" his greeting
//   "/m N P L" a line of the player -> "/c" the line back under the
//                              player's name, and "/c" his answer
//   "/e N P"   the help chat closed
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackServer.h"

namespace sampleshard {

class SampleMail {
public:
    // A client, by its process.
    using Client = pid_t;

    SampleMail();
    ~SampleMail();
    SampleMail(const SampleMail&) = delete;
    SampleMail& operator=(const SampleMail&) = delete;

    M_WORD port() const { return server_.port(); }

    // The answers to one command record of the client (its units as
    // Latin-1 bytes), each one record.
    std::vector<std::string> Answer(Client client, const std::string& command);
    // The command records received since the last call, oldest first, as
    // the log shows them: printable ASCII as it is, "\r", "\n" and "\\"
    // for the line ends and a backslash, and "\u" with four hexadecimal
    // digits for every other unit.
    std::vector<std::string> TakeReceived();
    // Called on the service's thread whenever a command is received and
    // its answers have gone out.
    void OnAnswered(std::function<void()> answered);
    // Waits until every connection is closed by its client and all it
    // sent is answered; false when one is still open at the time-out.
    bool WaitUntilSettled(int timeoutMs);
    // The character the client plays, under whose name the help chat's
    // lines of the player come back.
    void SetPlayerName(Client client, const std::string& name);
    // A game master takes up the client's help request: the "/i" record
    // goes out to it with the next round of the service.
    void OfferHelpChat(Client client);
    // That record for the request-th help request.
    static std::string HelpOffer(int request);
    // The records to send the client unasked, taken by the service's round.
    std::vector<std::string> TakeOffers(Client client);
    // The last body sent to the client, count times more with the next
    // round (nothing when none was asked for).
    void SendBodyAgain(Client client, int count);
    // Waits until the round has sent the client all that was offered to
    // it so far; false when that did not happen within timeoutMs (it has
    // no connection open).  The game server's rule that offered waits for
    // it, so that the offer is out once the log shows what asked for it.
    bool WaitUntilOffered(Client client, int timeoutMs);

    struct Message {
        int number;
        std::string to, from, date, subject, body;
        int read;
    };
    struct Entry {
        std::string name, address, comment;
    };

private:
    // What the service keeps of one client.
    struct Box {
        std::vector<Message> messages;
        std::vector<Entry> addresses;
        std::vector<std::string> offers;
        std::string lastBody;
        int helpRequests = 0;
        size_t offered = 0, sent = 0;  // records offered, and sent by the round
        std::string playerName = "Wanderer";
    };
    // The client's box, seeded when it is new (mutex_ held).
    Box& BoxOf(Client client);

    void Run();
    static std::string List(const Box& box);
    static std::string Addresses(const Box& box);
    std::vector<std::string> AnswerHelpChat(const Box& box, const std::string& command);

    tw::test::LoopbackServer server_;
    std::mutex mutex_;
    std::map<Client, Box> boxes_;        // guarded by mutex_
    std::vector<std::string> received_;  // guarded by mutex_
    std::function<void()> onAnswered_;   // guarded by mutex_
    bool settled_ = false;               // guarded by mutex_
    size_t settledSeen_ = 0;             // guarded by mutex_: the activity then
    // Signalled at the end of each round: what settled_ and each box's sent
    // say may have changed.
    std::condition_variable roundDone_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace sampleshard
