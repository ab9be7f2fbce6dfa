// LoopbackServer: the server side of the game protocol on 127.0.0.1, for
// network tests that run the real connection code.
//
// It listens on a port the system picks and accepts connections on its own
// thread, which records every byte each connection sends.  The test script
// then reads the client's stream in order: the 4-byte seed, then messages,
// with the login-stream XOR or the game-stream cipher undone and each
// message framed by the packet table.  What the server sends goes out as it
// is in login mode and Huffman-encoded (one compressed packet per message)
// in game mode.  Every wait is bounded.
//
//   LoopbackServer server;
//   client->Connect(LoopbackServer::kAddress, server.port());
//   M_DWORD seed;
//   ASSERT_TRUE(server.ReadSeed(&seed));
//   std::vector<M_BYTE> message;
//   ASSERT_TRUE(PollUntil([&] { return server.ReadMessage(&message, 0); }));
//   server.SendMessage({0x55});
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "TWTypes.h"

class CClientSock;

namespace tw::test {

using Bytes = std::vector<M_BYTE>;

// One compressed packet of the server stream: the message's codes, the
// end-of-packet code, and zero bits up to the next byte.
Bytes HuffmanEncode(const Bytes& message);

// Polls the game connection (g_pGameSocket, read afresh each time) until the
// condition holds or the time runs out.
bool PollUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

class LoopbackServer;

// The next count messages the client sends to server, polling the game
// connection meanwhile (fewer when they do not come in time).
std::vector<Bytes> PollMessages(LoopbackServer& server, size_t count);

// Writes the marker message (0x73 with marker) on connection and reads what
// the client sent to server up to it: every message since the last marker.
// False when the marker is not among the next `most` messages.
bool SentBeforeMarker(CClientSock& connection, LoopbackServer& server, M_BYTE marker,
                      std::vector<Bytes>* sent, size_t most = 64);

class LoopbackServer {
public:
    static constexpr M_DWORD kAddress = 0x7F000001;
    static constexpr int kTimeoutMs = 5000;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    M_WORD port() const { return port_; }

    // The script acts on the newest connection; a step waits for the first
    // one to be accepted (within its time-out).  A server that serves
    // several clients at once names a connection by its number instead,
    // from 0 in the order they came: the overloads that take one act on it
    // alone (and fail for a number not yet accepted).
    int ConnectionCount();
    bool WaitForConnections(int count, int timeoutMs = kTimeoutMs);

    // The client's first 4 bytes, big-endian; starts the login stream unless
    // SetLoginStream(false) was called (an edit-server client sends none).
    bool ReadSeed(M_DWORD* seed, int timeoutMs = kTimeoutMs);
    // The client's next whole message, deciphered.  With timeoutMs 0 it
    // only looks at what has arrived (use it inside PollUntil).
    bool ReadMessage(Bytes* message, int timeoutMs = kTimeoutMs);
    // Every message read so far on the newest connection.
    std::vector<Bytes> MessagesRead();
    // The bytes received on the newest connection, as they came.
    Bytes RawReceived();

    void SetLoginStream(bool on);
    // Game mode from the next unread byte on: the client's bytes are
    // deciphered and what the server sends is compressed.
    void SetGameMode(bool on);

    // Sends bytes exactly as given.
    bool SendRaw(const Bytes& bytes);
    // Sends one message in the connection's mode.
    bool SendMessage(const Bytes& message);
    // Sends the messages in the connection's mode in one write.
    bool SendMessages(const std::vector<Bytes>& messages);
    // Closes the newest connection from the server's side.
    void CloseConnection();
    // The client has closed the newest connection.
    bool WaitForClientClose(int timeoutMs = kTimeoutMs);

    bool ReadSeed(int connection, M_DWORD* seed, int timeoutMs);
    bool ReadMessage(int connection, Bytes* message, int timeoutMs);
    Bytes RawReceived(int connection);
    void SetGameMode(int connection, bool on);
    bool SendRaw(int connection, const Bytes& bytes);
    bool SendMessages(int connection, const std::vector<Bytes>& messages);
    void CloseConnection(int connection);
    // Whether the client has closed the connection.
    bool ClosedByClient(int connection);
    // The client's end of the connection: its port on 127.0.0.1 (0 when
    // the connection is unknown or the system no longer names it).
    M_WORD PeerPort(int connection);

    // A count that grows whenever a connection comes, bytes arrive, a peer
    // closes or Wake is called: a script that found nothing to do waits
    // for it to pass what it saw, without a time-out of its own.
    size_t Activity();
    // Waits until the activity count differs from seen, or timeoutMs
    // (negative: no limit) has passed; whether it did.
    bool WaitForActivity(size_t seen, int timeoutMs = -1);
    // Counts as activity, to wake a waiting script (to stop it, or because
    // it has something of its own to send).
    void Wake();
    // Returns once the accepting thread has taken in every connection the
    // system had taken for this server, and every byte that had come, when
    // it was called; false when that took longer than timeoutMs.  A
    // client's connect and send return before the server has seen either.
    bool TakeInPending(int timeoutMs);

private:
    struct Connection;

    void Run();
    Connection* Newest();
    Connection* WaitForNewest(std::unique_lock<std::mutex>& lock, int timeoutMs);
    // The connection of that number, or null.
    Connection* At(int connection);
    bool ReadSeedFrom(Connection* c, M_DWORD* seed, int timeoutMs);
    bool ReadMessageFrom(Connection* c, Bytes* message, int timeoutMs);
    bool SendRawTo(Connection* c, const Bytes& bytes);
    bool SendMessagesTo(Connection* c, const std::vector<Bytes>& messages);
    // Makes n more raw bytes of the newest connection readable, waiting up
    // to the deadline; false on time-out or close.
    bool WaitForRaw(Connection* c, size_t n, int timeoutMs);
    M_BYTE NextPlainByte(Connection* c);

    int listener_ = -1;
    // Written by the destructor: the accepting thread waits in poll on its
    // sockets and this, with no time-out, so an idle server takes no
    // processor time.
    int wakeFd_ = -1;
    M_WORD port_ = 0;
    bool stop_ = false;
    size_t activity_ = 0;
    // TakeInPending's requests, and how many of them the thread has met.
    size_t takesAsked_ = 0;
    size_t takesDone_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::thread thread_;
};

}  // namespace tw::test
