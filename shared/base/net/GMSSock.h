// The message-service socket: a second connection object beside the game
// connection, for the text-based mail and messenger service.  The mail,
// messenger and HTML windows and the help-mail message turn user actions into
// command records and append them to its output.
//
// A record is one NUL-terminated 16-bit text, written as little-endian units
// with its 16-bit terminator:
//   "/x\r\n" "To: <...> ..." "\r\n" 0x0000
//
// The service answers with records of the same form: two characters of
// reply code, two more, then the payload ("/b\r\n12\r\nTo: ..."), each
// at most 60,000 bytes with its terminator.  Poll hands every whole record
// to PacketManager::HandleMessageServiceRecord.
//
// Lifetimes: one object for the program (connection lifetime), replaced at
// every full logout from the world and made when the world is entered
// (ConnectMessageService); it connects to the configured service endpoint
// (the UserCentral key) then.  The connection is made without waiting on
// the main thread: Poll completes it, or gives it up after
// kConnectTimeoutMs, while the frames go on; records written meanwhile wait
// in the output.  While it is neither connected nor connecting, records are
// dropped instead of piling up in a buffer that nothing drains.
#pragma once

#include <cstddef>

#include "TWTypes.h"
#include "net/ClientSock.h"

class CGMSSock : public CSocket {
public:
    static constexpr size_t kBufferSize = 65536;

    CGMSSock();
    ~CGMSSock() override;

    // Appends the text and its terminator to the output while the service is
    // connected.  A record that does not fit whole in the free room is
    // dropped with a log line.  TRUE when the record was appended.
    BOOL Write(const M_WORD* text);

    // The service is usable: connected, or still connecting (what is
    // written waits for the connection).
    BOOL IsConnected() const { return socket_ != -1; }
    BOOL IsConnecting() const { return connecting_; }
    // Starts connecting to address:port, host order, without waiting; the
    // socket reads and writes without blocking.  FALSE when the attempt
    // failed at once.
    BOOL Connect(M_DWORD address, M_WORD port);
    // Completes a pending connection (or gives it up when it fails or is
    // not answered within the timeout), sends what the output holds and
    // hands every whole record that came in to the record handler.  A peer
    // that closes, fails or sends a record longer than kMaxRecordBytes is
    // disconnected with a log line.
    void Poll();
    // How long a connection attempt may go unanswered; tests shorten it.
    static constexpr int kConnectTimeoutMs = 10000;
    static int connectTimeoutMs;
    // Closes at once; records still waiting are dropped, said in the report
    // when a connection held them.  LetGo sends them first.
    void Close();
    static constexpr size_t kMaxRecordBytes = 60000;
    size_t OutputLength() const { return outputLength_; }
    const M_BYTE* Output() const { return output_; }
    M_DWORD GetLocalAddress() const { return localAddress_; }

    // Test support: a descriptor the tests opened stands in for a connection.
    void AdoptDescriptorForTests(int fd) { socket_ = fd; }

protected:
    size_t UnsentBytes() const override { return outputLength_; }
    BOOL SendUnsent() override;
    void ForgetConnection() override { Close(); }
    const char* PeerName() const override { return "the message service"; }

private:
    void Flush();
    void HandleInput();
    // TRUE once the pending connection is made; closes the socket when it
    // failed or timed out.
    BOOL FinishConnect();
    void LogNoAnswer(const char* why) const;

    M_BYTE input_[kBufferSize];
    M_BYTE output_[kBufferSize];
    size_t inputLength_ = 0;
    size_t outputLength_ = 0;
    [[maybe_unused]] int reserved_ = 0;
    M_DWORD localAddress_ = 0;
    // The attempt under way: its peer and when it started (GetTimeMs).
    BOOL connecting_ = FALSE;
    M_DWORD connectStart_ = 0;
    M_DWORD peerAddress_ = 0;
    M_WORD peerPort_ = 0;
};

// The program's message-service socket; null until the first full logout.
extern CGMSSock* g_pGMSSock;
// The player's number on the message service; negative = none (-1 after a
// logout).  Connection lifetime.
extern int g_messageServiceUserNumber;
// The sign-in state that the mail windows read: 1 once the sign-in command
// (code 9) has been built, -1 after a logout.
extern int g_messageServiceState;
// The mail domain of the service, used in the sender's address.
extern const char* const MESSAGE_SERVICE_MAIL_DOMAIN;

// Replaces the program's message-service socket with a new one (the full
// logout does this); the old one is let go with what it holds.
void RecreateMessageServiceSocket();
// On entering the world: makes the socket when there is none and connects
// it to the configured endpoint, when one is configured and it is not
// connected yet.
void ConnectMessageService();
