// The login road's cases that run the application's own code: its small
// messages' handlers among the road's, and its account login on a real
// connection, over the real login screens.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "ProcessFlags.h"
#include "app/App.h"
#include "app/SmallMessages.h"
#include "config/Config.h"
#include "login/LoginRoad.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "shared/base/login/LoginRoadFixture.h"
#include "support/LoopbackServer.h"
#include "support/TwTest.h"
#include "support/doubles/RecordingConnection.h"
#include "view/Light.h"

namespace {

using tw::test::Bytes;
using tw::test::Deliver;
using tw::test::LoopbackServer;
using tw::test::PollUntil;
using tw::test::RoadMsg;
using tw::test::ShardRecord;
using Lines = std::vector<std::string>;

// Every module's services, with the view's cursor.
class LoginRoadTest : public tw::test::LoginRoadFixture {
protected:
    void InstallServices() override { tw::test::InstallClientServicesWithViewCursor(); }
};

// Messages too short for what they announce, negative counts and oversized
// counts are dropped whole: no screen changes, the tables keep what they had.
TEST_F(LoginRoadTest, HostileMessagesAreDroppedWhole) {
    struct Case {
        const char* what;
        Bytes message;
    };
    std::vector<Case> cases = {
        {"0xA8 without its count", RoadMsg(0xA8).u8(1).done()},
        {"0xA8 negative count", RoadMsg(0xA8).u8(1).u16(0x0080).done()},
        {"0xA8 three shards announced, one sent",
         ShardRecord(RoadMsg(0xA8).u8(1).u16(3), 1, "One", 0).done()},
        {"0xA8 half a record", RoadMsg(0xA8).u8(1).u16(1).u16(7).field("Half", 10).done()},
        {"0x81 without its slots", RoadMsg(0x81).u8(1).u8(2).slots({"A"}).done()},
        {"0x81 negative shard count", RoadMsg(0x81).u8(1).u8(2).slots({"A"}).u8(0xFF).u8(0).done()},
        {"0x81 shards announced, none sent", RoadMsg(0x81).u8(1).u8(2).slots({"A"}).u8(4).done()},
        {"0x81 negative city count", RoadMsg(0x81).u8(1).u8(2).slots({"A"}).u8(0).u8(0x90).done()},
        {"0xA9 cities announced, one sent",
         RoadMsg(0xA9).u8(1).slots({"A"}).u8(3).city(0, "Town", "Inn").done()},
        {"0xA9 slots cut off", RoadMsg(0xA9).u8(1).field("Abc", 40).done()},
        {"0x86 slots cut off", RoadMsg(0x86).u8(1).field("Abc", 90).done()},
        {"0x82 empty", Bytes{0x82}},
        {"0x53 empty", Bytes{0x53}},
        {"0x85 empty", Bytes{0x85}},
        {"0x8C without its key", Bytes{0x8C, 127, 0, 0, 1, 0x10, 0x00}},
        {"0x30 without its serial", Bytes{0x30, 0, 1}},
        {"0x4F empty", Bytes{0x4F}},
        {"0xBA without its y", Bytes{0xBA, 1, 0, 5}},
        {"0xB7 without its serial", RoadMsg(0xB7).u16(1).done()},
    };
    RegisterSmallMessageHandlers();
    thelightthingie::ambientLevel = 3;
    OpenSelection({"Kept"});
    login::g_road.shardCount = 2;
    strcpy(login::g_road.characters[0].name, "Kept");
    const std::string screens = Screens();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(c.message);
        EXPECT_EQ(Screens(), screens);
        EXPECT_EQ(login::g_road.shardCount, 2);
        EXPECT_STREQ(login::g_road.characters[0].name, "Kept");
        EXPECT_EQ(upper->connected, 1);
        EXPECT_EQ(thelightthingie::ambientLevel, 3);
    }
    EXPECT_NE(ReportLog().find("dropped"), std::string::npos);
}

// The account login carries a 30-character password whole; a closed
// connection gets nothing.
TEST_F(LoginRoadTest, AccountLoginSendsTheFieldsAndTheKey) {
    LoopbackServer server;
    ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, server.port()));
    ASSERT_TRUE(server.WaitForConnections(1));
    M_DWORD seed;
    ASSERT_TRUE(server.ReadSeed(&seed));
    std::string password(30, 'x');
    std::string account = "player";
    EXPECT_TRUE(CApp::SendAcctLogin(account.data(), password.data(), 42));
    Bytes got;
    ASSERT_TRUE(PollUntil([&] { return server.ReadMessage(&got, 0); }));
    EXPECT_EQ(got, RoadMsg(0x80).field("player", 30).field(password, 30).u8(42).done());
    // The wait over the account login, which holds the mouse.
    EXPECT_EQ(Box(), "wait account Verifying Account... ");
    EXPECT_EQ(CGumpManager::modalGump, CGumpManager::pWaitingGump);

    g_pGameSocket->Close();
    EXPECT_FALSE(CApp::SendAcctLogin(account.data(), password.data(), 42));
    EXPECT_EQ(g_pGameSocket->OutputLength(), 0u);
}

}  // namespace
