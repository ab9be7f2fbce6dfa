// The profession gump's back arrow when the account has no character: the
// client leaves the game server, logs in to the login server again with the
// account it used, and the shard list comes back; when the login server
// cannot be reached, the message stands over the profession gump.
#include <memory>
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "ProcessFlags.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "gumps/GumpManager.h"
#include "gumps/WaitingGump.h"
#include "login/CharCreation.h"
#include "login/CreationGumps.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "login/ProfessionGump.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedServer.h"
#include "support/ServerMessage.h"
#include "support/doubles/RecordingConnection.h"

namespace {

using tw::test::Bytes;
using tw::test::Msg;
using tw::test::PollUntil;
using tw::test::ScriptedServer;

class CreationBackTest : public tw::test::AppGumpTest {
protected:
    void SetUp() override {
        AppGumpTest::SetUp();
        InstallLogin();
        // After the program's services, which it replaces.
        upper = std::make_unique<tw::doubles::RecordingConnection>();
        g_timeZoneMinutesWest = 0;
        login::ResetLoginRoad();
        ReplaceGameSocket(new CClientSock);
    }
    void TearDown() override {
        while (CGump* head = g_gumpList) delete head;
        ReplaceGameSocket(nullptr);
        PacketManager::reset();
        upper.reset();
        AppGumpTest::TearDown();
    }

    std::unique_ptr<tw::doubles::RecordingConnection> upper;
};

TEST_F(CreationBackTest, BackWithoutCharactersLogsInAgainAndShowsTheShards) {
    ScriptedServer game(ScriptedServer::kGame);
    Msg none(0xA9);
    none.u8(0);
    for (int k = 0; k < 5; ++k) none.text("", 60);
    none.u8(0);  // no city
    game.On(0x91, {none});
    ScriptedServer login(ScriptedServer::kLogin);
    Msg shards(0xA8);
    shards.u8(77).u16(1).u16(7).text("First", 32).u8(0).u8(0).u32(ScriptedServer::address());
    login.On(0x80, {shards});
    login.On(0xA0, [&](const Bytes&) {
        return std::vector<Bytes>{
            Msg(0x8C).u32(ScriptedServer::address()).u16(game.port()).u32(0xCAFE0042)};
    });
    tw::test::WriteLoginCfg(".", login.port());
    CApp::readConfig("login.cfg", 0);
    ASSERT_EQ(CApp::ConnectToServer(), 1);
    std::string account = "wanderer", password = "secret";
    ASSERT_TRUE(CApp::SendAcctLogin(account.data(), password.data(), 5));
    ASSERT_TRUE(PollUntil([&] { return pShardGump != nullptr; }));
    pShardGump->SelectShard(7);
    ASSERT_EQ(pShardGump, nullptr);
    ASSERT_TRUE(game.WaitForPolling(0x91));
    ASSERT_TRUE(
        PollUntil([&] { return login::g_road.onGameServer && g_pGameSocket->IsGameMode(); }));
    // No character: creation opens in the empty selection's place.
    ASSERT_TRUE(PollUntil([&] { return pProfessionGump != nullptr; }));
    ASSERT_NE(pLGump, nullptr);
    ASSERT_EQ(login::g_road.characterCount, 0);

    ProfessionGump* g = pProfessionGump;
    g->BackFromSkills();
    EXPECT_EQ(pProfessionGump, nullptr);

    // A second connection to the login server, with the same account and
    // the key of the shard list.
    Bytes again;
    ASSERT_TRUE(login.WaitForPolling(0x80, &again, ScriptedServer::kTimeoutMs, 1));
    EXPECT_EQ(again, Bytes(Msg(0x80).text(account, 30).text(password, 30).u8(77)));
    EXPECT_EQ(login.Connections(), 2);
    EXPECT_FALSE(g_pGameSocket->IsGameMode());
    EXPECT_TRUE(PollUntil([&] { return pShardGump != nullptr; })) << "the shards again";
}

TEST_F(CreationBackTest, UnreachableLoginServerLeavesTheProfessionGumpUnderItsMessage) {
    M_WORD port;
    {
        tw::test::LoopbackServer gone;
        port = gone.port();
    }
    tw::test::WriteLoginCfg(".", port);
    CApp::readConfig("login.cfg", 0);
    OpenCharacterCreation();
    ProfessionGump* g = pProfessionGump;
    ASSERT_NE(g, nullptr);
    g->BackFromSkills();
    ASSERT_EQ(pProfessionGump, g);
    EXPECT_FALSE(g->visible);
    auto* box = static_cast<CWaitingGump*>(CGumpManager::pWaitingGump);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ownerGump.get(), g);
    EXPECT_STREQ(reinterpret_cast<const char*>(box->text),
                 "Couldn't connect to Tarrowmere.  Please try again in a few moments.");
    box->CloseOrLogout();
    EXPECT_TRUE(g->visible);
}

}  // namespace
