// The fixture of the chat windows' tests: the communication fixture
// (CommTestSupport.h) with the chat art and the "chat" language section of
// tools/mkinstall, the game connection connected to a loopback server that
// reads what the windows send, and a message-service socket whose records
// the tests read.
#pragma once

#include <string>
#include <vector>

#include "CommTestSupport.h"
#include "net/GMSSock.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"
#include "support/SilentListener.h"

namespace tw::test {

// A message-service socket whose connection is still being made, to a port
// that never answers: it takes records to send once connected and loses
// them with the attempt, so a window must not count them as sent.
struct ConnectingService {
    ConnectingService() { sock.Connect(0x7F000001, silent.port()); }
    SilentListener silent;
    CGMSSock sock;
};

class ChatTest : public CommTest {
public:
    static std::vector<M_WORD> Wide(const std::string& text);
    static std::string Narrow(const M_WORD* text);

protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<std::pair<int, datafiles::Image>> Art() override;

    // The messages the client sent since the last call.
    std::vector<Bytes> Sent();
    // The message-service records written since the last call, narrowed.
    std::vector<std::string> ServiceRecords();
    // The screen under a gump after a full draw, as a picture.
    Image16 Picture(CGump* gump);

    // A 0xB2 or 0xB3 message from the server, as the framing hands it on.
    static Bytes ControlMessage(int number, const std::string& first, const std::string& second,
                                const char* language = "ENU");
    static Bytes LineMessage(int kind, const std::string& text, const char* language = "ENU");

    LoopbackServer server;
    CGMSSock service;

private:
    size_t recordsSeen_ = 0;
};

}  // namespace tw::test
