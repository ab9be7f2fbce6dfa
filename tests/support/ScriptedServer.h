// ScriptedServer: a login or game server on 127.0.0.1 that answers the
// client from a script, on its own thread, so that a test can drive the
// client (in the same process or as a twclient subprocess) and look at what
// reached the server afterwards.
//
// It is built on LoopbackServer: for every connection it reads the 4-byte
// seed, then the client's messages, deciphered for the server's mode (a
// login server undoes the login stream; a game server deciphers the game
// stream and compresses what it sends).  Every message is recorded.  The
// script is a list of rules, one per message id: the messages to send back,
// made by a function of the message received, and whether the server then
// closes the connection.  Every wait of a test is bounded; the script's own
// thread sleeps until the client does something, so an idle server takes
// no processor time.
//
// A server of kNewestConnection talks to one client: a new connection
// replaces the one before.  One of kEveryConnection reads every
// connection and answers each message on the connection it came by, so
// that several clients play at once; a rule given with OnFrom learns which
// connection it answers.
//
//   ScriptedServer game(ScriptedServer::kGame);
//   game.On(0x91, {Msg(0xA9).u8(1)...});
//   ScriptedServer login(ScriptedServer::kLogin);
//   login.On(0x80, {shardList});
//   login.On(0xA0, [&](const Bytes&) { return Bytes...0x8C to game.port() });
//   WriteLoginCfg(".", login.port());
//   ... drive the client ...
//   Bytes play;
//   ASSERT_TRUE(game.WaitFor(0x5D, &play));
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TWTypes.h"
#include "support/LoopbackServer.h"

namespace tw::test {

class ScriptedServer {
public:
    enum Mode { kLogin, kGame };
    enum Serving { kNewestConnection, kEveryConnection };
    // The messages to send back for one message received.
    using Answer = std::function<std::vector<Bytes>(const Bytes& received)>;
    // The same for a message that came by the connection of that number
    // (from 0, in the order the connections came).
    using ConnectionAnswer =
        std::function<std::vector<Bytes>(int connection, const Bytes& received)>;

    static constexpr int kTimeoutMs = LoopbackServer::kTimeoutMs;

    explicit ScriptedServer(Mode mode, Serving serving = kNewestConnection);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    M_WORD port() const { return server_.port(); }
    static constexpr M_DWORD address() { return LoopbackServer::kAddress; }

    // Rules, replacing an earlier rule for the same id; they may change while
    // the server runs.  A message without a rule is only recorded.
    void On(M_BYTE id, std::vector<Bytes> answer);
    void On(M_BYTE id, Answer answer);
    void OnFrom(M_BYTE id, ConnectionAnswer answer);
    // After the answer to id (if any), the server closes the connection
    // (with close false, no longer).
    void CloseAfter(M_BYTE id, bool close = true);
    // Messages sent as soon as a connection's seed has arrived.
    void OnConnect(std::vector<Bytes> messages);
    // Called on the script's thread once a message is recorded and its
    // answer (if any) has gone out, for one who waits on the server without
    // polling: who logs the message then and acts on the log only finds
    // the client with the answer on its way.
    void OnAnswered(std::function<void()> answered);

    // Sends a message on the newest connection now, in the server's mode
    // (while held, only notes it).
    bool Send(const Bytes& message);
    // From now on Send only notes its message, until SendHeld writes all
    // noted in one go.  A flood sent message by message lets the client wake
    // once a message when this process is starved of processor time, so
    // what the flood costs the client would depend on the load around it.
    void Hold();
    // Writes what was noted since Hold and sends as Send did before; true
    // if nothing was held.
    bool SendHeld();
    // Closes the newest connection from the server's side.
    void Close();

    // The first message with that id received since the start (the n-th
    // with nth), waiting for it up to the time-out; the client must be
    // polled meanwhile by whoever runs it (a subprocess polls itself; an
    // in-process test uses WaitForPolling).
    bool WaitFor(M_BYTE id, Bytes* message = nullptr, int timeoutMs = kTimeoutMs, size_t nth = 0);
    // The same while polling the game connection of this process.
    bool WaitForPolling(M_BYTE id, Bytes* message = nullptr, int timeoutMs = kTimeoutMs,
                        size_t nth = 0);
    // Every message received, in order, over all connections.
    std::vector<Bytes> Received();
    // The messages of Received whose answers (if any) have gone out.
    std::vector<Bytes> Answered();
    // Waits until every connection is closed, by its client or by the
    // rules, and all that came by it is answered; false when one is still
    // open at the time-out.  A server that is stopped once its clients
    // have left calls it first, or the last messages they sent may still
    // lie unread in its sockets.
    bool WaitUntilSettled(int timeoutMs);
    // The seeds of the connections, in order.
    std::vector<M_DWORD> Seeds();
    int Connections();
    // The client's port of a connection (LoopbackServer::PeerPort).
    M_WORD PeerPort(int connection) { return server_.PeerPort(connection); }

private:
    struct Rule {
        ConnectionAnswer answer;
        bool close = false;
    };

    void Run();
    void ServeEveryConnection();
    // Records the message of that connection and answers it by the rules;
    // whether the rules closed the connection.
    bool Handle(int connection, const Bytes& message);
    bool Find(M_BYTE id, size_t nth, Bytes* message);
    // What the pass of the script that began at activity seen found:
    // nothing more to read, and every connection closed.
    void SetSettled(bool settled, size_t seen);

    Mode mode_;
    Serving serving_;
    LoopbackServer server_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<M_BYTE, Rule> rules_;
    std::vector<Bytes> onConnect_;
    std::function<void()> onAnswered_;
    std::vector<Bytes> received_;
    size_t answered_ = 0;  // how many of received_
    bool settled_ = false;
    size_t settledSeen_ = 0;  // the server's activity when settled_ was found
    std::vector<M_DWORD> seeds_;
    int connections_ = 0;
    bool stop_ = false;
    bool holding_ = false;
    std::vector<Bytes> held_;
    std::thread thread_;
};

// Writes "login.cfg" into dir naming the login server at 127.0.0.1 and port,
// the one line the client reads from it.
void WriteLoginCfg(const std::string& dir, M_WORD port);

}  // namespace tw::test
