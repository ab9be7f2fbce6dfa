/*
 * Runs the message-service connection without blocking the main loop. Connect starts a
 * non-blocking connect and Poll completes it through FinishConnect, then flushes the output and
 * reads input, which HandleInput cuts into zero-terminated records for
 * PacketManager::HandleMessageServiceRecord. Write only appends to the output buffer, and the next
 * Poll or SendUnsent sends it. Close resets both buffers and the connecting flag, so any failure
 * path leaves the object ready for a new Connect. The free functions at the end make, replace and
 * connect the global g_pGMSSock.
 */
#include "net/GMSSock.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ByteReader.h"
#include "Clock.h"
#include "TWReport.h"
#include "config/Config.h"
#include "net/PacketManager.h"

CGMSSock* g_pGMSSock = nullptr;
int g_messageServiceUserNumber = -1;
int g_messageServiceState = 0;
const char* const MESSAGE_SERVICE_MAIL_DOMAIN = "localhost";

namespace {

M_DWORD LookUpLocalAddress() {
    char name[256] = {};
    // One byte is held back so the name stays NUL-terminated even when gethostname truncates it.
    // Any failure, or a host without an IPv4 address, gives 0.
    if (gethostname(name, sizeof name - 1) != 0) return 0;
    struct hostent* host = gethostbyname(name);
    if (!host || host->h_addrtype != AF_INET || host->h_length != 4 || !host->h_addr_list[0])
        return 0;
    // The address in network order: big-endian.
    return ByteReader(host->h_addr_list[0], 4).u32be();
}

}  // namespace

CGMSSock::CGMSSock() {
    TWReport::print("CGMSSock::CGMSSock(): begin.\n");
    localAddress_ = LookUpLocalAddress();
}

CGMSSock::~CGMSSock() {
    // The last records (the mail window's close at a logout) go first.
    LetGo();
}

int CGMSSock::connectTimeoutMs = CGMSSock::kConnectTimeoutMs;

void CGMSSock::LogNoAnswer(const char* why) const {
    const M_DWORD a = peerAddress_;
    // The address is in host order and printed from its highest byte, so 0x0A000002 prints as
    // 10.0.0.2.
    TWReport::warning(
        "CGMSSock::Connect: the message service at %u.%u.%u.%u:%u does not "
        "answer (%s).\n",
        a >> 24, a >> 16 & 0xFF, a >> 8 & 0xFF, a & 0xFF, peerPort_, why);
}

BOOL CGMSSock::Connect(M_DWORD address, M_WORD port) {
    // Closing first means a repeated Connect drops the earlier socket, and says how many of its
    // records were not sent.
    Close();
    peerAddress_ = address;
    peerPort_ = port;
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ == -1) return FALSE;
    // A blocking connect to a service that drops the attempt stalled every
    // frame for the kernel's timeout (minutes): the attempt goes on while
    // the main loop polls.
    fcntl(socket_, F_SETFL, fcntl(socket_, F_GETFL) | O_NONBLOCK);
    inputLength_ = outputLength_ = 0;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address);
    // An immediate success leaves connecting_ FALSE, so the next Poll goes straight to Flush.
    if (connect(socket_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
        TWReport::notice("CGMSSock::Connect: connected to the message service.\n");
        return TRUE;
    }
    // An interrupted attempt goes on as a pending one does.
    if (errno != EINPROGRESS && errno != EINTR) {
        LogNoAnswer(strerror(errno));
        Close();
        return FALSE;
    }
    // From here each Poll calls FinishConnect until the attempt succeeds, fails or times out.
    connecting_ = TRUE;
    connectStart_ = GetTimeMs();
    return TRUE;
}

BOOL CGMSSock::FinishConnect() {
    pollfd entry{socket_, POLLOUT, 0};
    int ready;
    do {
        // A zero timeout only asks whether the socket is writable yet; it never waits.
        ready = poll(&entry, 1, 0);
    } while (ready < 0 && errno == EINTR);
    if (ready > 0) {
        int error = 0;
        socklen_t length = sizeof error;
        // SO_ERROR holds the outcome of the pending connect. If it cannot be read, errno stands in
        // for it.
        if (getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
        if (error != 0) {
            LogNoAnswer(strerror(error));
            Close();
            return FALSE;
        }
        connecting_ = FALSE;
        TWReport::notice("CGMSSock::Connect: connected to the message service.\n");
        return TRUE;
    }
    // The subtraction is unsigned, so it stays right across a wrap of GetTimeMs. A negative
    // timeout counts as 0 and gives up at the first unanswered check. For example, a start at 5000
    // ms with 10000 ms allowed gives up at 15000.
    if (GetTimeMs() - connectStart_ >= static_cast<M_DWORD>(std::max(connectTimeoutMs, 0))) {
        char why[64];
        snprintf(why, sizeof why, "no answer in %d ms", connectTimeoutMs);
        LogNoAnswer(why);
        Close();
    }
    // FALSE both while still waiting and after giving up; after giving up socket_ is -1, so later
    // Polls return at once.
    return FALSE;
}

void CGMSSock::Close() {
    if (socket_ != -1) {
        if (outputLength_ > 0)
            TWReport::warning(
                "CGMSSock::Close: %zu bytes of records for the message service are not sent.\n",
                outputLength_);
        close(socket_);
    }
    socket_ = -1;
    connecting_ = FALSE;
    inputLength_ = outputLength_ = 0;
}

void CGMSSock::Poll() {
    if (socket_ == -1) return;
    if (connecting_ && !FinishConnect()) return;
    Flush();
    // Each chunk is cut into records at once. A record with no end reaches kMaxRecordBytes, which
    // is below kBufferSize, and HandleInput closes the socket, which ends this loop.
    while (socket_ != -1 && inputLength_ < kBufferSize) {
        const ssize_t n =
            recv(socket_, input_ + inputLength_, kBufferSize - inputLength_, MSG_DONTWAIT);
        if (n > 0) {
            inputLength_ += static_cast<size_t>(n);
            HandleInput();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // Reached when recv returns 0 (the peer closed) or fails with any other error.
        TWReport::notice("CGMSSock::Poll: the message service closed the connection.\n");
        Close();
    }
}

BOOL CGMSSock::SendUnsent() {
    // A connection still being made takes nothing until it is made: the
    // wait for it is the let-go's.
    Flush();
    // TRUE while the socket is still open after the attempt to send.
    return socket_ != -1;
}

void CGMSSock::Flush() {
    // A partial send keeps the rest: of 100 bytes with 60 sent before EAGAIN, 40 move to the front
    // of output_.
    size_t sent = 0;
    while (sent < outputLength_) {
        const ssize_t n =
            send(socket_, output_ + sent, outputLength_ - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        TWReport::notice("CGMSSock::Flush: the message service connection failed (%s).\n",
                         strerror(errno));
        // Close says what did not go.
        outputLength_ -= sent;
        Close();
        return;
    }
    memmove(output_, output_ + sent, outputLength_ - sent);
    outputLength_ -= sent;
}

// Cuts whole records (little-endian units up to a zero unit) off the input.
void CGMSSock::HandleInput() {
    size_t start = 0;
    std::vector<M_WORD> record;
    // Reads 16-bit little-endian units. The bytes 2F 00 62 00 00 00 form one record of three
    // units, and start then moves to 6.
    for (size_t at = 0; at + 1 < inputLength_; at += 2) {
        const M_WORD unit = static_cast<M_WORD>(input_[at] | input_[at + 1] << 8);
        if (unit != 0) continue;
        const size_t bytes = at + 2 - start;
        // The over-long record stays in the input, and the length check below disconnects.
        if (bytes > kMaxRecordBytes) break;
        record.resize(bytes / 2);
        for (size_t i = 0; i < record.size(); ++i)
            record[i] = static_cast<M_WORD>(input_[start + 2 * i] | input_[start + 2 * i + 1] << 8);
        start = at + 2;
        // The record includes its zero unit, so the handler receives a terminated text.
        PacketManager::HandleMessageServiceRecord(record.data());
        // The handler may have closed or replaced the service.
        if (g_pGMSSock != this || socket_ == -1) return;
    }
    // A record not yet complete moves to the front to wait for more bytes.
    memmove(input_, input_ + start, inputLength_ - start);
    inputLength_ -= start;
    if (inputLength_ >= kMaxRecordBytes) {
        TWReport::error(
            "CGMSSock::Poll: a record of the message service passes %zu bytes; the "
            "service is disconnected.\n",
            kMaxRecordBytes);
        Close();
    }
}

BOOL CGMSSock::Write(const M_WORD* text) {
    if (!text) return FALSE;
    if (socket_ == -1) {
        TWReport::message(
            "CGMSSock::Write: the message service is not connected; record dropped.\n");
        return FALSE;
    }
    // The terminator must lie within the free room; the scan never reads
    // further than what could be stored.
    size_t room = (kBufferSize - outputLength_) / 2;
    size_t units = 0;
    while (units < room && text[units] != 0) ++units;
    if (units >= room) {
        TWReport::error(
            "CGMSSock::Write: record does not fit in the output (%zu bytes used); dropped.\n",
            outputLength_);
        return FALSE;
    }
    // The bound i <= units also copies the zero terminator.
    for (size_t i = 0; i <= units; ++i) {
        output_[outputLength_++] = static_cast<M_BYTE>(text[i]);
        output_[outputLength_++] = static_cast<M_BYTE>(text[i] >> 8);
    }
    return TRUE;
}

void RecreateMessageServiceSocket() {
    CGMSSock* old = g_pGMSSock;
    // Nothing reaches the old one while it is let go.
    g_pGMSSock = nullptr;
    delete old;
    g_pGMSSock = new CGMSSock;
}

void ConnectMessageService() {
    // A zero address or port means no service is configured, and no socket is made.
    if (UserCentralAddress == 0 || UserCentralPort == 0) return;
    if (!g_pGMSSock) g_pGMSSock = new CGMSSock;
    // IsConnected is also TRUE while connecting, so an attempt under way is not restarted.
    if (!g_pGMSSock->IsConnected()) g_pGMSSock->Connect(UserCentralAddress, UserCentralPort);
}
