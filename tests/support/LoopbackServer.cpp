/*
 * Plays the server end of the game protocol for tests. A background thread (Run) accepts
 * connections and appends whatever each one receives to its raw buffer under mutex_, notifying
 * changed_. The script thread consumes that buffer through a cursor: NextPlainByte undoes the
 * login XOR or the game cipher one byte at a time, and ReadMessageFrom frames messages with the
 * packet table. Sends go straight out from the calling thread, Huffman-encoded in game mode. An
 * activity counter and the takesAsked_/takesDone_ pair let a script wait for fresh input, or for
 * the thread to drain what the system already holds.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "net/Blowfish.h"
#include "net/ClientSock.h"
#include "net/Huffman.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/PacketTable.h"
#include "net/StreamCipher.h"

namespace tw::test {

// Packs each code most significant bit first into acc, emitting a byte after every eighth bit. A
// 3-bit code 0b101 appends bits 1, 0, 1. acc is cleared at each byte, so it never holds more than
// 8 bits.
Bytes HuffmanEncode(const Bytes& message) {
    Bytes out;
    M_DWORD acc = 0;
    int bits = 0;
    auto put = [&](const HuffmanCode& code) {
        for (int i = code.bits - 1; i >= 0; --i) {
            acc = acc << 1 | ((code.code >> i) & 1);
            if (++bits == 8) {
                out.push_back(static_cast<M_BYTE>(acc));
                acc = 0;
                bits = 0;
            }
        }
    };
    for (M_BYTE b : message) put(kHuffmanCodes[b]);
    put(kHuffmanCodes[kHuffmanEndOfPacket]);
    // A partial last byte is left-aligned and zero-filled: three pending bits 0b101 become
    // 0b10100000.
    if (bits) out.push_back(static_cast<M_BYTE>(acc << (8 - bits)));
    return out;
}

// The condition is tested before the deadline, so a condition that already holds succeeds even
// with timeoutMs 0. g_pGameSocket is reread on every pass because the client may replace or drop
// it.
bool PollUntil(const std::function<bool()>& condition, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (g_pGameSocket) g_pGameSocket->Poll();
        // Give the server thread a moment; the client's poll never waits.
        pollfd none{};
        // A poll on zero descriptors simply sleeps about 1 ms.
        poll(&none, 0, 1);
    }
}

// Each message gets PollUntil's default time-out. The loop stops at the first one that does not
// arrive, so the result can be shorter than count.
std::vector<Bytes> PollMessages(LoopbackServer& server, size_t count) {
    std::vector<Bytes> messages;
    for (size_t i = 0; i < count; ++i) {
        Bytes m;
        if (!PollUntil([&] { return server.ReadMessage(&m, 0); })) break;
        messages.push_back(m);
    }
    return messages;
}

// The marker travels after everything already queued on connection, so every message read before
// it was sent earlier. The marker itself is never added to sent.
bool SentBeforeMarker(CClientSock& connection, LoopbackServer& server, M_BYTE marker,
                      std::vector<Bytes>* sent, size_t most) {
    PDSTRUCT message;
    PacketManager::Build73(&message, marker);
    connection.Write(&message);
    connection.Poll();
    for (size_t i = 0; i < most; ++i) {
        std::vector<Bytes> one = PollMessages(server, 1);
        if (one.empty()) return false;
        // The marker is recognised only by its exact two deciphered bytes.
        if (one[0] == Bytes{0x73, marker}) return true;
        sent->push_back(one[0]);
    }
    return false;
}

// raw is appended only by the accepting thread and cursor is advanced only by the script, both
// under mutex_. The cipher and login state are used only by the script.
struct LoopbackServer::Connection {
    int fd = -1;
    bool closedByClient = false;
    Bytes raw;          // every byte received
    size_t cursor = 0;  // raw bytes already read by the script
    std::vector<Bytes> messages;

    bool loginStreamOn = true;
    // The login XOR starts only once the seed has been read and while loginStreamOn holds.
    bool seedRead = false;
    CLoginStream login;
    bool gameMode = false;
    CStreamCipher cipher;
    // The number of bytes deciphered since the cipher was last keyed; NextPlainByte re-keys when
    // it reaches kGameRekeyInterval.
    M_DWORD cipherCount = 0;
};

// Binding to port 0 lets the system choose the port, and getsockname recovers it. The thread
// starts last, so it sees every field already set.
LoopbackServer::LoopbackServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(kAddress);
    at.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    listen(listener_, 8);
    socklen_t len = sizeof at;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &len);
    port_ = ntohs(at.sin_port);
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread([this] { Run(); });
}

// stop_ is set under the lock before the eventfd write, so the thread sees it as soon as its poll
// returns. The join comes before any close, so the thread never polls a closed descriptor.
LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    eventfd_write(wakeFd_, 1);
    thread_.join();
    for (auto& c : connections_)
        if (c->fd != -1) close(c->fd);
    close(listener_);
    close(wakeFd_);
}

void LoopbackServer::Run() {
    M_BYTE buffer[65536];
    for (;;) {
        // The descriptor list is rebuilt under the lock on every pass. A new connection is polled
        // from the next pass on, and a connection the client closed is left out.
        std::vector<pollfd> fds;
        size_t asked = 0;
        bool taking = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) return;
            asked = takesAsked_;
            // An outstanding TakeInPending request turns this pass into a non-blocking look.
            taking = takesDone_ != asked;
            fds.push_back({wakeFd_, POLLIN, 0});
            fds.push_back({listener_, POLLIN, 0});
            for (auto& c : connections_)
                if (!c->closedByClient) fds.push_back({c->fd, POLLIN, 0});
        }
        // Asked to take in what is pending, the thread looks without
        // waiting until a look finds nothing more.
        const int ready = poll(fds.data(), fds.size(), taking ? 0 : -1);
        // A look that finds nothing means everything pending when asked was taken in. Recording
        // the snapshot value answers every request up to it at once.
        if (ready == 0 && taking) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                takesDone_ = asked;
            }
            changed_.notify_all();
            continue;
        }
        // Covers a failed poll, for instance one interrupted by a signal; the pass simply repeats.
        if (ready <= 0) continue;
        if (fds[0].revents & POLLIN) {
            eventfd_t ignored;
            // The eventfd is drained so that the next blocking poll does not return at once.
            eventfd_read(wakeFd_, &ignored);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return;
        // Any ready descriptor counts as activity, including the wake descriptor.
        ++activity_;
        if (fds[1].revents & POLLIN) {
            int fd = accept(listener_, nullptr, nullptr);
            if (fd != -1) {
                auto c = std::make_unique<Connection>();
                c->fd = fd;
                c->cipher.Init(1, 1);
                connections_.push_back(std::move(c));
            }
        }
        // Entries from index 2 onwards are connections; the first two are the eventfd and the
        // listener.
        for (size_t i = 2; i < fds.size(); ++i) {
            // POLLHUP and POLLERR also lead to a recv, so an end of stream is noticed even without
            // POLLIN.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            for (auto& c : connections_) {
                if (c->fd != fds[i].fd || c->closedByClient) continue;
                // A return of 0 is an orderly close; EAGAIN and EINTR leave the connection open
                // for the next pass.
                ssize_t n = recv(c->fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0)
                    c->raw.insert(c->raw.end(), buffer, buffer + n);
                else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                    c->closedByClient = true;
            }
        }
        changed_.notify_all();
    }
}

// The caller must hold mutex_.
LoopbackServer::Connection* LoopbackServer::Newest() {
    return connections_.empty() ? nullptr : connections_.back().get();
}

// The client's connect returns once the system has taken the connection,
// which may be well before this server's thread has accepted it on a busy
// machine: a script step waits for it rather than finding no connection.
LoopbackServer::Connection* LoopbackServer::WaitForNewest(std::unique_lock<std::mutex>& lock,
                                                          int timeoutMs) {
    // Returns null when no connection has been accepted within timeoutMs.
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [&] { return !connections_.empty(); });
    return Newest();
}

int LoopbackServer::ConnectionCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(connections_.size());
}

bool LoopbackServer::WaitForConnections(int count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return static_cast<int>(connections_.size()) >= count; });
}

// Waits for the whole time-out even if the client closes first. cursor never passes raw.size(),
// because every read is preceded by a wait like this one.
bool LoopbackServer::WaitForRaw(Connection* c, size_t n, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return c->raw.size() - c->cursor >= n; });
}

// The caller must first have made a byte available. Only the read from raw is locked, since the
// mode and cipher state are used by the script alone. Game mode takes precedence over the login
// stream.
M_BYTE LoopbackServer::NextPlainByte(Connection* c) {
    M_BYTE in;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        in = c->raw[c->cursor++];
    }
    if (c->gameMode) {
        // The client re-keys after every full interval; do the same.
        if (c->cipherCount == kGameRekeyInterval) {
            // Re-keying happens before the byte that starts a new interval, with the key index
            // stepping by 3 modulo 11: 9 becomes 1.
            c->cipher.Init(0, (c->cipher.keyIndex + 3) % 11);
            c->cipherCount = 0;
        }
        // The high nibble of positions holds the CFB position; the low nibble is kept untouched
        // when it is written back.
        int position = c->cipher.positions >> 4;
        M_BYTE out;
        BlowfishCfb64(&in, &out, 1, c->cipher.Schedule(), c->cipher.block1, &position,
                      kBlowfishDecipher);
        c->cipher.positions = static_cast<M_BYTE>(position << 4 | (c->cipher.positions & 0x0F));
        ++c->cipherCount;
        return out;
    }
    if (c->loginStreamOn && c->seedRead) return c->login.Apply(in);
    return in;
}

// Connections are never removed before the destructor, so the pointer returned stays valid after
// the lock is released.
LoopbackServer::Connection* LoopbackServer::At(int connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (connection < 0 || static_cast<size_t>(connection) >= connections_.size()) return nullptr;
    return connections_[static_cast<size_t>(connection)].get();
}

// timeoutMs bounds both the wait for a connection and the wait for the bytes, so this can take up
// to twice as long.
bool LoopbackServer::ReadSeed(M_DWORD* seed, int timeoutMs) {
    Connection* c;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        c = WaitForNewest(lock, timeoutMs);
    }
    return ReadSeedFrom(c, seed, timeoutMs);
}

bool LoopbackServer::ReadSeed(int connection, M_DWORD* seed, int timeoutMs) {
    return ReadSeedFrom(At(connection), seed, timeoutMs);
}

bool LoopbackServer::ReadSeedFrom(Connection* c, M_DWORD* seed, int timeoutMs) {
    if (!c || !WaitForRaw(c, 4, timeoutMs)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    M_DWORD s = 0;
    // The seed is read big-endian and without deciphering: bytes 01 02 03 04 give 0x01020304.
    for (int i = 0; i < 4; ++i) s = s << 8 | c->raw[c->cursor++];
    *seed = s;
    c->seedRead = true;
    c->login.Derive(s);
    return true;
}

bool LoopbackServer::ReadMessage(Bytes* message, int timeoutMs) {
    Connection* c;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        c = WaitForNewest(lock, timeoutMs);
    }
    return ReadMessageFrom(c, message, timeoutMs);
}

bool LoopbackServer::ReadMessage(int connection, Bytes* message, int timeoutMs) {
    return ReadMessageFrom(At(connection), message, timeoutMs);
}

// Returns false with nothing consumed when no byte arrives. On a partial message, restore rewinds
// the cursor and the stream state, so a later call starts the same message again.
bool LoopbackServer::ReadMessageFrom(Connection* c, Bytes* message, int timeoutMs) {
    if (!c) return false;
    // Decipher lazily, byte by byte, so that a mode switch made by the script
    // applies from exactly the next unread byte.  The header is peeked
    // through a copy of the stream state until the whole message is there.
    size_t savedCursor;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        savedCursor = c->cursor;
    }
    const CLoginStream savedLogin = c->login;
    const CStreamCipher savedCipher = c->cipher;
    const M_DWORD savedCount = c->cipherCount;
    auto restore = [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        c->cursor = savedCursor;
        c->login = savedLogin;
        c->cipher = savedCipher;
        c->cipherCount = savedCount;
    };
    if (!WaitForRaw(c, 1, timeoutMs)) return false;
    Bytes out{NextPlainByte(c)};
    unsigned id = out[0];
    size_t length;
    if (!IsKnownPacket(id)) {
        length = 1;  // let the test see the stray byte
    } else if (IsVariablePacket(id)) {
        if (!WaitForRaw(c, 2, timeoutMs)) {
            restore();
            return false;
        }
        out.push_back(NextPlainByte(c));
        out.push_back(NextPlainByte(c));
        length = static_cast<size_t>(out[1]) << 8 | out[2];
        if (length < 3) length = 3;
    } else {
        length = FixedPacketLength(id);
    }
    // Each deciphered byte consumes exactly one raw byte, so raw counts match plain counts here.
    if (!WaitForRaw(c, length - out.size(), timeoutMs)) {
        restore();
        return false;
    }
    while (out.size() < length) out.push_back(NextPlainByte(c));
    std::lock_guard<std::mutex> lock(mutex_);
    c->messages.push_back(out);
    *message = out;
    return true;
}

std::vector<Bytes> LoopbackServer::MessagesRead() {
    std::lock_guard<std::mutex> lock(mutex_);
    Connection* c = Newest();
    return c ? c->messages : std::vector<Bytes>();
}

Bytes LoopbackServer::RawReceived() {
    std::lock_guard<std::mutex> lock(mutex_);
    Connection* c = Newest();
    return c ? c->raw : Bytes();
}

Bytes LoopbackServer::RawReceived(int connection) {
    Connection* c = At(connection);
    std::lock_guard<std::mutex> lock(mutex_);
    return c ? c->raw : Bytes();
}

// If no connection appears within kTimeoutMs, nothing changes.
void LoopbackServer::SetLoginStream(bool on) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (Connection* c = WaitForNewest(lock, kTimeoutMs)) c->loginStreamOn = on;
}

void LoopbackServer::SetGameMode(bool on) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (Connection* c = WaitForNewest(lock, kTimeoutMs)) c->gameMode = on;
}

void LoopbackServer::SetGameMode(int connection, bool on) {
    Connection* c = At(connection);
    std::lock_guard<std::mutex> lock(mutex_);
    if (c) c->gameMode = on;
}

bool LoopbackServer::SendRaw(const Bytes& bytes) {
    Connection* c;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        c = WaitForNewest(lock, kTimeoutMs);
    }
    return SendRawTo(c, bytes);
}

bool LoopbackServer::SendRaw(int connection, const Bytes& bytes) {
    return SendRawTo(At(connection), bytes);
}

// Loops over partial sends. MSG_NOSIGNAL makes a write to a closed peer fail instead of raising
// SIGPIPE. This runs without mutex_.
bool LoopbackServer::SendRawTo(Connection* c, const Bytes& bytes) {
    if (!c) return false;
    // The descriptor stays open as long as the server: a connection is
    // shut down, never closed, before the destructor.
    const int fd = c->fd;
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool LoopbackServer::SendMessage(const Bytes& message) {
    return SendMessages({message});
}

bool LoopbackServer::SendMessages(const std::vector<Bytes>& messages) {
    Connection* c;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        c = WaitForNewest(lock, kTimeoutMs);
    }
    return SendMessagesTo(c, messages);
}

bool LoopbackServer::SendMessages(int connection, const std::vector<Bytes>& messages) {
    return SendMessagesTo(At(connection), messages);
}

// The mode is read once, so every message in the batch is encoded the same way. Each message
// becomes its own compressed packet, and the batch goes out in one send. An empty batch sends
// nothing and returns true.
bool LoopbackServer::SendMessagesTo(Connection* c, const std::vector<Bytes>& messages) {
    if (!c) return false;
    bool game;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        game = c->gameMode;
    }
    Bytes bytes;
    for (const Bytes& message : messages) {
        const Bytes encoded = game ? HuffmanEncode(message) : message;
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    return SendRawTo(c, bytes);
}

void LoopbackServer::CloseConnection() {
    std::unique_lock<std::mutex> lock(mutex_);
    // shutdown rather than close keeps the descriptor valid for the thread and later sends.
    if (Connection* c = WaitForNewest(lock, kTimeoutMs)) shutdown(c->fd, SHUT_RDWR);
}

void LoopbackServer::CloseConnection(int connection) {
    if (Connection* c = At(connection)) shutdown(c->fd, SHUT_RDWR);
}

bool LoopbackServer::ClosedByClient(int connection) {
    Connection* c = At(connection);
    std::lock_guard<std::mutex> lock(mutex_);
    return c != nullptr && c->closedByClient;
}

M_WORD LoopbackServer::PeerPort(int connection) {
    Connection* c = At(connection);
    if (!c) return 0;
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    // Returns 0 once the system no longer reports a peer for the socket.
    if (getpeername(c->fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return 0;
    return ntohs(peer.sin_port);
}

size_t LoopbackServer::Activity() {
    std::lock_guard<std::mutex> lock(mutex_);
    return activity_;
}

bool LoopbackServer::WaitForActivity(size_t seen, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto moved = [&] { return activity_ != seen; };
    // A negative time-out waits without limit.
    if (timeoutMs < 0) {
        changed_.wait(lock, moved);
        return true;
    }
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), moved);
}

// The thread may answer with a pass that snapshotted a later request. Because of that, completion
// is tested with >= rather than equality.
bool LoopbackServer::TakeInPending(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    const size_t target = ++takesAsked_;
    eventfd_write(wakeFd_, 1);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return takesDone_ >= target; });
}

// Lets a script waiting in WaitForActivity return without any network event.
void LoopbackServer::Wake() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++activity_;
    }
    changed_.notify_all();
}

// As in ReadSeed, timeoutMs is spent once on the connection and once more on the close.
bool LoopbackServer::WaitForClientClose(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    Connection* c = WaitForNewest(lock, timeoutMs);
    if (!c) return false;
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return c->closedByClient; });
}

}  // namespace tw::test
