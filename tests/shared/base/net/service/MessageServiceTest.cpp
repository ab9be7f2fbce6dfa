#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "config/Config.h"
#include "net/GMSSock.h"
#include "net/PacketManager.h"
#include "support/DeafPeer.h"
#include "support/LoopbackListener.h"
#include "support/SilentListener.h"
#include "support/TwTest.h"
#include "support/WideText.h"
#include "support/doubles/RecordingConnection.h"

namespace {

using tw::test::Narrow;
using tw::test::Wide;

class MessageServiceTest : public tw::test::TwTest {
protected:
    // The login screens' names and the mail windows.
    tw::doubles::RecordingConnection upper;

    void SetUp() override {
        TwTest::SetUp();
        g_messageServiceUserNumber = -1;
        g_messageServiceState = 0;
        strcpy(AcctID, "acct");
        strcpy(PlayerName, "TW Player");
        // A socket replaced while it still waits for a service that never
        // answers (SilentListener) is held for the bound.
        CSocket::letGoMs = 500;
    }
    void TearDown() override {
        delete g_pGMSSock;
        g_pGMSSock = nullptr;
        CSocket::letGoMs = CSocket::kLetGoMs;
        for (int fd : fds_)
            if (fd >= 0) close(fd);
        TwTest::TearDown();
    }

    // A message-service socket that counts as connected: one end of a
    // socket pair stands in for the service.
    CGMSSock* ConnectedSocket() {
        RecreateMessageServiceSocket();
        int pair[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        fds_.push_back(pair[1]);
        g_pGMSSock->AdoptDescriptorForTests(pair[0]);
        return g_pGMSSock;
    }

    // The output buffer as 16-bit records, each narrowed.
    static std::vector<std::string> Records(const CGMSSock& sock) {
        std::vector<std::string> records;
        std::vector<M_WORD> units;
        const M_BYTE* out = sock.Output();
        for (size_t i = 0; i + 1 < sock.OutputLength(); i += 2) {
            M_WORD u = static_cast<M_WORD>(out[i] | out[i + 1] << 8);
            units.push_back(u);
            if (u == 0) {
                records.push_back(Narrow(units.data()));
                units.clear();
            }
        }
        EXPECT_TRUE(units.empty()) << "a record without its terminator";
        return records;
    }

    size_t ReportLines() const {
        const std::string log = ReportLog();
        return static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
    }

    std::vector<int> fds_;
};

TEST_F(MessageServiceTest, CommandRecordsByCode) {
    struct Case {
        int code;
        const char* text;
        const char* record;
    };
    const Case cases[] = {
        {1, "abc", "/g abc\r\n"},     {2, "abc", "/b \r\n"},         {3, "a b", "/a a b\r\n"},
        {6, "body", "/r body\r\n"},   {7, "mail", "/x\r\nmail\r\n"}, {9, "abc", "/s \r\n"},
        {13, "abc", "/y \r\n"},       {15, "", "/q \r\n"},           {0, "abc", "ECHO: abc\r\n"},
        {99, "abc", "ECHO: abc\r\n"}, {-1, "x", "ECHO: x\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        M_WORD buffer[64] = {};
        ASSERT_TRUE(PacketManager::BuildMessageServiceCommand(buffer, 64, c.code, Wide(c.text)));
        EXPECT_EQ(Narrow(buffer), c.record);
    }
}

TEST_F(MessageServiceTest, BuildAppendsAndRefusesWhatDoesNotFit) {
    M_WORD buffer[16] = {'o', 'l', 'd', 0};
    ASSERT_TRUE(PacketManager::BuildMessageServiceCommand(buffer, 16, 1, Wide("new")));
    EXPECT_EQ(Narrow(buffer), "old/g new\r\n");

    // "/g " + 5 + "\r\n" needs 10 units and a terminator: one short.
    M_WORD small[10] = {};
    EXPECT_FALSE(PacketManager::BuildMessageServiceCommand(small, 10, 1, Wide("12345")));
    EXPECT_EQ(Narrow(small), "");
    M_WORD exact[11] = {};
    EXPECT_TRUE(PacketManager::BuildMessageServiceCommand(exact, 11, 1, Wide("12345")));

    // A buffer without a terminator within its capacity is never scanned past.
    M_WORD full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_FALSE(PacketManager::BuildMessageServiceCommand(full, 4, 2, Wide("")));
}

TEST_F(MessageServiceTest, SignInCommandSetsTheServiceState) {
    M_WORD buffer[16] = {};
    PacketManager::BuildMessageServiceCommand(buffer, 16, 2, Wide(""));
    EXPECT_EQ(g_messageServiceState, 0);
    PacketManager::BuildMessageServiceCommand(buffer, 16, 9, Wide(""));
    EXPECT_EQ(g_messageServiceState, 1);
}

TEST_F(MessageServiceTest, HelpMailRecordBytes) {
    upper.characterName = "Ayla";
    upper.shardName = "Eastmarch";
    CGMSSock* sock = ConnectedSocket();

    PacketManager::BuildHelpMail(0, Wide("gm@help"), Wide("Help Desk"), 0, 0, Wide("Stuck"), 0,
                                 Wide("I am stuck."), Wide("Help Email"), nullptr);

    // Little-endian units, the record's terminator included.
    const std::string text =
        "/x\r\nTo: <gm@help> \"Help Desk\" (dummy)\r\nFrom: <-1@localhost> \"Ayla of "
        "Eastmarch\"\r\nSubject: Stuck\r\n\r\nI am stuck.\r\n";
    std::vector<M_BYTE> expected;
    for (char c : text) {
        expected.push_back(static_cast<M_BYTE>(c));
        expected.push_back(0);
    }
    expected.push_back(0);
    expected.push_back(0);
    ASSERT_EQ(sock->OutputLength(), expected.size());
    EXPECT_EQ(std::vector<M_BYTE>(sock->Output(), sock->Output() + sock->OutputLength()), expected);
}

TEST_F(MessageServiceTest, HelpMailSenderLine) {
    struct Case {
        const char* what;
        int useAccount;
        const char* senderId;
        int userNumber;
        const char* character;
        const char* shard;
        const char* from;
    };
    const Case cases[] = {
        {"account", 1, nullptr, 42, "Ayla", "East", "From: <42@localhost> \"acct\""},
        {"sender id given", 0, "help", 42, "Ayla", "East",
         "From: <help@localhost> \"Ayla of East\""},
        {"empty sender id", 0, "", 7, "Ayla", "East", "From: <7@localhost> \"Ayla of East\""},
        {"no shard", 0, nullptr, -1, "Ayla", "", "From: <-1@localhost> \"Ayla of Nowhere\""},
        {"no character", 0, nullptr, -1, "", "East", "From: <-1@localhost> \"TW Player of East\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        upper.characterName = c.character;
        upper.shardName = c.shard;
        g_messageServiceUserNumber = c.userNumber;
        CGMSSock* sock = ConnectedSocket();
        PacketManager::BuildHelpMail(0, Wide("r"), Wide("n"), c.useAccount, 0, Wide("s"), 0,
                                     Wide("b"), nullptr, c.senderId ? Wide(c.senderId) : nullptr);
        std::vector<std::string> records = Records(*sock);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_NE(records[0].find(std::string("\r\n") + c.from + "\r\nSubject: s"),
                  std::string::npos)
            << records[0];
    }
}

// A line end in a header's text of a server's making goes in as a blank:
// the mail keeps its three header lines, whatever the game server names
// the character, the shard, the recipient, its name, the subject or the
// sender; the body keeps its line ends.
TEST_F(MessageServiceTest, HelpMailHeadersTakeNoLineOfAServersMaking) {
    upper.characterName = "A\r\nCc: <9@x>\r\nX: 1";
    upper.shardName = "East\nY: 2";
    for (const int useAccount : {0, 1}) {
        SCOPED_TRACE(useAccount);
        strcpy(AcctID, "acct\rZ: 3");
        CGMSSock* sock = ConnectedSocket();
        PacketManager::BuildHelpMail(0, Wide("gm@help>\r\nBcc: <8@x"), Wide("Help\nDesk"),
                                     useAccount, 0, Wide("Stuck\r\nReply-To: <7@x>"), 0,
                                     Wide("I am\r\nstuck."), nullptr, Wide("me\r\nW: 4"));
        const std::vector<std::string> records = Records(*sock);
        ASSERT_EQ(records.size(), 1u);
        const std::string from =
            useAccount ? "\"acct Z: 3\"" : "\"A  Cc: <9@x>  X: 1 of East Y: 2\"";
        EXPECT_EQ(records[0],
                  "/x\r\nTo: <gm@help>  Bcc: <8@x> \"Help Desk\" (dummy)\r\n"
                  "From: <me  W: 4@localhost> " +
                      from + "\r\nSubject: Stuck  Reply-To: <7@x>\r\n\r\nI am\r\nstuck.\r\n");
    }
}

TEST_F(MessageServiceTest, HelpMailWithAFlagOpensTheWindowInstead) {
    CGMSSock* sock = ConnectedSocket();
    for (int flag = 0; flag < 3; ++flag) {
        int flags[3] = {0, 0, 0};
        flags[flag] = 1;
        PacketManager::BuildHelpMail(flags[0], Wide("r"), Wide("n"), 0, flags[1], Wide("subject"),
                                     flags[2], Wide("b"), Wide("Help Email"), nullptr);
    }
    EXPECT_EQ(upper.helpMailWindows, (std::vector<std::string>{"subject", "subject", "subject"}));
    EXPECT_EQ(sock->OutputLength(), 0u);
}

TEST_F(MessageServiceTest, NothingIsBufferedWhileNotConnected) {
    // Before the first logout there is no socket object at all.
    PacketManager::SendMessageServiceCommand(1, "page");
    PacketManager::BuildHelpMail(0, Wide("r"), Wide("n"), 0, 0, Wide("s"), 0, Wide("b"), nullptr,
                                 nullptr);

    RecreateMessageServiceSocket();
    ASSERT_FALSE(g_pGMSSock->IsConnected());
    // Far more help mail than the output could ever hold.
    std::string body(1000, 'x');
    for (int i = 0; i < 200; ++i) {
        PacketManager::BuildHelpMail(0, Wide("r"), Wide("n"), 0, 0, Wide("s"), 0, Wide(body),
                                     nullptr, nullptr);
        PacketManager::SendMessageServiceCommand(1, Wide(body));
    }
    EXPECT_EQ(g_pGMSSock->OutputLength(), 0u);
}

TEST_F(MessageServiceTest, BothOverloadsWriteTheSameRecord) {
    CGMSSock* sock = ConnectedSocket();
    PacketManager::SendMessageServiceCommand(10, "12 where am I");
    PacketManager::SendMessageServiceCommand(10, Wide("12 where am I"));
    EXPECT_EQ(Records(*sock),
              (std::vector<std::string>{"/i 12 where am I\r\n", "/i 12 where am I\r\n"}));
}

TEST_F(MessageServiceTest, FullOutputDropsTheRecordThatDoesNotFit) {
    CGMSSock* sock = ConnectedSocket();
    // Each record: "/g " + 1000 + "\r\n" + terminator = 1006 units = 2012 bytes.
    std::string text(1000, 'y');
    int written = 0;
    for (int i = 0; i < 40; ++i) {
        PacketManager::SendMessageServiceCommand(1, text.c_str());
        if (sock->OutputLength() == static_cast<size_t>(written + 1) * 2012) ++written;
    }
    EXPECT_EQ(written, 65536 / 2012);
    EXPECT_EQ(sock->OutputLength(), static_cast<size_t>(written) * 2012);
    std::vector<std::string> records = Records(*sock);
    ASSERT_EQ(records.size(), static_cast<size_t>(written));
    EXPECT_EQ(records.back(), "/g " + text + "\r\n");
    // A smaller record still fits in what is left.
    PacketManager::SendMessageServiceCommand(2, "");
    EXPECT_EQ(Records(*sock).back(), "/b \r\n");
}

// Each send says whether its record was written, and why not: a window
// that keeps what the player wrote reads it.
TEST_F(MessageServiceTest, EverySendSaysWhatBecameOfItsRecord) {
    using Sent = PacketManager::ServiceSend;
    // No socket before the first logout, then one not connected.
    EXPECT_EQ(PacketManager::SendMessageServiceCommand(7, Wide("mail")), Sent::NotConnected);
    EXPECT_EQ(PacketManager::SendMessageServiceCommand(1, "page"), Sent::NotConnected);
    RecreateMessageServiceSocket();
    EXPECT_EQ(PacketManager::SendMessageServiceCommand(7, Wide("mail"), TRUE), Sent::NotConnected);

    // Still connecting: a record may wait for the connection, unless the
    // sender asks for a connection made.
    tw::test::SilentListener silent;
    ASSERT_NE(silent.port(), 0);
    ASSERT_TRUE(g_pGMSSock->Connect(0x7F000001, silent.port()));
    ASSERT_TRUE(g_pGMSSock->IsConnecting());
    EXPECT_EQ(PacketManager::SendMessageServiceCommand(9, ""), Sent::Written);
    EXPECT_EQ(PacketManager::SendMessageServiceCommand(7, Wide("mail"), TRUE), Sent::NotConnected);
    EXPECT_EQ(Records(*g_pGMSSock), std::vector<std::string>{"/s \r\n"});

    CGMSSock* sock = ConnectedSocket();
    EXPECT_EQ(PacketManager::SendMessageServiceCommand(7, Wide("mail"), TRUE), Sent::Written);
    // A command of 32,000 units with its prefix and line end does not fit.
    const std::string longest(32000 - 7, 'x');
    EXPECT_EQ(PacketManager::SendMessageServiceCommand(7, Wide(longest)), Sent::Written);
    EXPECT_EQ(PacketManager::SendMessageServiceCommand(7, Wide(longest + "x")), Sent::TooLong);
    // The output holds the two, and no room for the longest again.
    EXPECT_EQ(PacketManager::SendMessageServiceCommand(7, Wide(longest)), Sent::NoRoom);
    EXPECT_EQ(Records(*sock).size(), 2u);
}

TEST_F(MessageServiceTest, ConstructorLogsAndStartsClosed) {
    RecreateMessageServiceSocket();
    EXPECT_EQ(g_pGMSSock->Descriptor(), -1);
    EXPECT_EQ(g_pGMSSock->OutputLength(), 0u);
    EXPECT_NE(ReportLog().find("CSocket::CSocket() begin.\nCGMSSock::CGMSSock(): begin.\n"),
              std::string::npos);
}

}  // namespace

namespace {

// The service's side: records written as little-endian units with their
// terminators.
void SendRecords(int fd, const std::vector<std::string>& records) {
    std::vector<M_BYTE> bytes;
    for (const std::string& record : records) {
        for (unsigned char c : record) {
            bytes.push_back(c);
            bytes.push_back(0);
        }
        bytes.push_back(0);
        bytes.push_back(0);
    }
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

TEST_F(MessageServiceTest, RepliesReachTheMailWindowsByCode) {
    CGMSSock* sock = ConnectedSocket();
    SendRecords(fds_[0], {"/b\r\n12\r\nSubject: a\r\n", "/r\r\n12\r\n\r\nhi", "/p\r\n\"A\"<a@m>()",
                          "/s\r\nline", "/h\r\n<B>page</B>", "/f\r\nwhatever", "/i\r\n7 Oswin",
                          "/c\r\nhello", "/zunknown", "/b", "/p\r"});
    sock->Poll();
    EXPECT_EQ(upper.serviceReplies,
              (std::vector<std::string>{"list 12\r\nSubject: a\r\n", "body 12\r\n\r\nhi",
                                        "addresses \"A\"<a@m>()", "text line", "page <B>page</B>",
                                        "page Cannot load the requested page.", "gm offer 7 Oswin",
                                        "gm line hello", "list ", "addresses "}));
    EXPECT_TRUE(sock->IsConnected());
}

TEST_F(MessageServiceTest, MailWaitingAsksForTheListAndCommandsGoOut) {
    CGMSSock* sock = ConnectedSocket();
    // A record cut between two reads is handled once it is whole.
    const std::string record = "/m\r\n";
    std::vector<M_BYTE> bytes;
    for (unsigned char c : record) bytes.insert(bytes.end(), {c, 0});
    bytes.insert(bytes.end(), {0, 0});
    ASSERT_EQ(write(fds_[0], bytes.data(), 3), 3);
    sock->Poll();
    EXPECT_EQ(g_messageServiceState, 0);
    ASSERT_EQ(write(fds_[0], bytes.data() + 3, bytes.size() - 3),
              static_cast<ssize_t>(bytes.size() - 3));
    sock->Poll();
    EXPECT_EQ(g_messageServiceState, 1);
    // The sign-in command was queued and goes out at the next poll.
    sock->Poll();
    EXPECT_EQ(sock->OutputLength(), 0u);
    M_BYTE sent[64] = {};
    const ssize_t n = read(fds_[0], sent, sizeof sent);
    ASSERT_EQ(n, 12);
    std::vector<M_WORD> units;
    for (ssize_t i = 0; i + 1 < n; i += 2)
        units.push_back(static_cast<M_WORD>(sent[i] | sent[i + 1] << 8));
    EXPECT_EQ(Narrow(units.data()), "/s \r\n");
}

TEST_F(MessageServiceTest, AFloodOfRecordsWithoutAKnownCodeLogsALinePerTenfold) {
    CGMSSock* sock = ConnectedSocket();
    const size_t linesBefore = ReportLines();
    // 10,000 records of 14 bytes, each an unknown code or, split by zero
    // units, pieces without one.
    std::vector<M_BYTE> batch;
    for (int i = 0; i < 100; ++i) {
        const M_WORD units[] = {'/', static_cast<M_WORD>('A' + i % 26), 'x', 'y', 'z', 'w', 0};
        const M_WORD split[] = {'a', 0, 'b', 0, 0, 'c', 0};
        for (M_WORD u : i % 2 ? units : split)
            batch.insert(batch.end(), {M_BYTE(u), M_BYTE(u >> 8)});
    }
    for (int round = 0; round < 100; ++round) {
        ASSERT_EQ(write(fds_[0], batch.data(), batch.size()), static_cast<ssize_t>(batch.size()));
        sock->Poll();
    }
    EXPECT_TRUE(sock->IsConnected());
    EXPECT_TRUE(upper.serviceReplies.empty());
    EXPECT_LE(ReportLines() - linesBefore, 10u) << ReportLog().substr(0, 2000);
    EXPECT_NE(ReportLog().find("not handled; dropped"), std::string::npos);
    EXPECT_NE(ReportLog().find("without a reply code; dropped"), std::string::npos);
}

// A reply code is the service's: a line end in it stays inside its line of
// the report.
TEST_F(MessageServiceTest, AnUnknownReplyCodeStaysInsideItsReportLine) {
    const M_WORD record[] = {'\n', '\r', 'x', 0};
    PacketManager::HandleMessageServiceRecord(record);
    EXPECT_NE(ReportLog().find("reply code \\n\\r not handled; dropped.\n"), std::string::npos)
        << ReportLog();
}

TEST_F(MessageServiceTest, AServiceThatDoesNotAnswerNeitherBlocksNorWaitsForever) {
    tw::test::SilentListener silent;
    ASSERT_NE(silent.port(), 0);
    CGMSSock::connectTimeoutMs = 300;
    RecreateMessageServiceSocket();
    const auto start = std::chrono::steady_clock::now();
    auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    };
    ASSERT_TRUE(g_pGMSSock->Connect(0x7F000001, silent.port()));
    EXPECT_LT(elapsedMs(), 200) << "the attempt waited for an answer";
    EXPECT_TRUE(g_pGMSSock->IsConnecting());
    // Meanwhile the service counts as usable and a record waits.
    EXPECT_TRUE(g_pGMSSock->IsConnected());
    EXPECT_TRUE(g_pGMSSock->Write(Wide("/s \r\n")));
    // A poll that waited for the answer would take the whole 300 ms; the
    // longest poll is bounded well under that, not the number of polls, which
    // a loaded machine's late wake-ups lower without any poll waiting.
    int polls = 0;
    long longestPollMs = 0;
    while (g_pGMSSock->IsConnected() && elapsedMs() < 5000) {
        const long before = elapsedMs();
        g_pGMSSock->Poll();
        longestPollMs = std::max(longestPollMs, static_cast<long>(elapsedMs() - before));
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(g_pGMSSock->IsConnected()) << "the attempt was never given up";
    EXPECT_GE(polls, 2) << "the first poll waited out the attempt";
    EXPECT_LT(longestPollMs, 150) << "a poll waited for the answer";
    EXPECT_NE(ReportLog().find("does not answer (no answer in 300 ms)"), std::string::npos);
    // The record that waited is lost, and the report says so.
    EXPECT_NE(ReportLog().find("12 bytes of records for the message service are not sent"),
              std::string::npos)
        << ReportLog();
    CGMSSock::connectTimeoutMs = CGMSSock::kConnectTimeoutMs;
}

TEST_F(MessageServiceTest, WhatIsWrittenWhileConnectingGoesOutOnceConnected) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    fds_.push_back(listener);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length), 0);

    RecreateMessageServiceSocket();
    ASSERT_TRUE(g_pGMSSock->Connect(0x7F000001, ntohs(at.sin_port)));
    ASSERT_TRUE(g_pGMSSock->Write(Wide("/s \r\n")));
    for (int i = 0; i < 200 && g_pGMSSock->IsConnecting(); ++i) {
        g_pGMSSock->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(g_pGMSSock->IsConnected());
    EXPECT_FALSE(g_pGMSSock->IsConnecting());
    g_pGMSSock->Poll();
    EXPECT_EQ(g_pGMSSock->OutputLength(), 0u);
    const int service = accept(listener, nullptr, nullptr);
    ASSERT_GE(service, 0);
    fds_.push_back(service);
    M_BYTE sent[64] = {};
    const ssize_t n = read(service, sent, sizeof sent);
    ASSERT_EQ(n, 12);
    std::vector<M_WORD> units;
    for (ssize_t i = 0; i + 1 < n; i += 2)
        units.push_back(static_cast<M_WORD>(sent[i] | sent[i + 1] << 8));
    EXPECT_EQ(Narrow(units.data()), "/s \r\n");
}

TEST_F(MessageServiceTest, OverlongRecordOrClosedPeerDisconnects) {
    CGMSSock* sock = ConnectedSocket();
    std::vector<M_BYTE> endless(CGMSSock::kMaxRecordBytes + 2, 'x');
    size_t written = 0;
    while (written < endless.size()) {
        const ssize_t n = write(fds_[0], endless.data() + written, endless.size() - written);
        ASSERT_GT(n, 0);
        written += static_cast<size_t>(n);
        sock->Poll();
    }
    sock->Poll();
    EXPECT_FALSE(sock->IsConnected());
    EXPECT_TRUE(upper.serviceReplies.empty());

    sock = ConnectedSocket();
    close(fds_.back());
    fds_.back() = -1;
    sock->Poll();
    EXPECT_FALSE(sock->IsConnected());
}

}  // namespace

namespace {

// A message service on 127.0.0.1 that records: connections wait in its
// backlog, and Received reads the first one to its end, as the client left
// it.
class RecordingService {
public:
    RecordingService() { listener_ = tw::test::ListenOnLoopback(4, &port_); }
    ~RecordingService() {
        if (listener_ >= 0) close(listener_);
    }
    M_WORD port() const { return port_; }
    // The records the first connection carried, narrowed, up to its close.
    std::vector<std::string> Received() {
        std::vector<std::string> records;
        const int fd = accept(listener_, nullptr, nullptr);
        if (fd < 0) return records;
        std::vector<M_BYTE> bytes;
        M_BYTE chunk[4096];
        for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        close(fd);
        std::vector<M_WORD> units;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            units.push_back(static_cast<M_WORD>(bytes[i] | bytes[i + 1] << 8));
            if (units.back() == 0) {
                records.push_back(Narrow(units.data()));
                units.clear();
            }
        }
        return records;
    }

private:
    int listener_ = -1;
    M_WORD port_ = 0;
};

// The logout replaces the message-service socket, and the client's end
// deletes it: the records it holds then (the mail window's close, above
// all) reach the service first, in the order written, whether the
// connection was made or is still being made.
TEST_F(MessageServiceTest, WhatTheServiceHoldsReachesItBeforeItsSocketGoes) {
    for (const bool polled : {true, false}) {
        SCOPED_TRACE(polled ? "polled until connected" : "never polled");
        RecordingService service;
        ASSERT_NE(service.port(), 0);
        RecreateMessageServiceSocket();
        ASSERT_TRUE(g_pGMSSock->Connect(0x7F000001, service.port()));
        for (int i = 0; i < 50 && polled && g_pGMSSock->IsConnecting(); ++i) {
            g_pGMSSock->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (polled) {
            ASSERT_FALSE(g_pGMSSock->IsConnecting());
        }
        std::vector<std::string> written;
        for (int i = 0; i < 20; ++i) {
            const std::string text = std::to_string(i) + std::string(1000, 'm');
            PacketManager::SendMessageServiceCommand(1, text.c_str());
            written.push_back("/g " + text + "\r\n");
        }
        PacketManager::SendMessageServiceCommand(13, "");
        written.push_back("/y \r\n");
        RecreateMessageServiceSocket();
        EXPECT_EQ(service.Received(), written);
    }
    EXPECT_EQ(ReportLog().find("not sent"), std::string::npos) << ReportLog();
}

// A service that reads nothing, or never answers the connection, holds the
// socket's going no longer than its bound; the report says what did not go.
TEST_F(MessageServiceTest, AServiceThatReadsNothingHoldsItsSocketsGoingOnlyForItsBound) {
    CSocket::letGoMs = 200;
    tw::test::DeafPeer deaf;
    ASSERT_NE(deaf.port(), 0);
    RecreateMessageServiceSocket();
    ASSERT_TRUE(g_pGMSSock->Connect(0x7F000001, deaf.port()));
    ASSERT_TRUE(deaf.Accept());
    tw::test::DeafPeer::ShrinkSendBuffer(g_pGMSSock->Descriptor());
    const std::string text(1000, 'd');
    for (int i = 0; i < 200 && g_pGMSSock->OutputLength() < 16384; ++i) {
        PacketManager::SendMessageServiceCommand(1, text.c_str());
        g_pGMSSock->Poll();
    }
    ASSERT_GE(g_pGMSSock->OutputLength(), 16384u) << "the service's side took everything";

    // A going that did not end by itself ends when the service hangs up.
    EXPECT_TRUE(deaf.EndsBeforeHangUp([] { RecreateMessageServiceSocket(); }))
        << "the socket's going waited until the service hung up";
    EXPECT_NE(ReportLog().find("bytes for the message service were not sent: not taken in time "
                               "(200 ms)"),
              std::string::npos)
        << ReportLog();

    // A service that never answers the connection: its records wait for
    // the bound, and are said lost.
    tw::test::SilentListener silent;
    ASSERT_NE(silent.port(), 0);
    ASSERT_TRUE(g_pGMSSock->Connect(0x7F000001, silent.port()));
    ASSERT_TRUE(g_pGMSSock->IsConnecting());
    PacketManager::SendMessageServiceCommand(13, "");
    RecreateMessageServiceSocket();
    EXPECT_NE(ReportLog().find("12 of 12 bytes for the message service were not sent"),
              std::string::npos)
        << ReportLog();
}

}  // namespace
