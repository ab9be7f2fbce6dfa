// The fixture of the front-end screens' tests: the gump fixture over the
// real login screens (LoginGumpFixture.h) with the dialogs' backdrops and
// frame pieces, a fresh login road and game connection, a double of the
// application that connects to a loopback server and records what the
// screens ask, and short ways to connect, list shards and fill the character
// selection.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "LoginGumpFixture.h"
#include "ProcessFlags.h"
#include "Service.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "support/LoopbackServer.h"
#include "support/doubles/PassOnLoginToApp.h"

namespace tw::test {

// The application as the screens see it: the connect goes to a loopback
// server; the requests are recorded and the play request is also written.
class FrontEndApp final : public tw::doubles::PassOnLoginToApp {
public:
    M_WORD port = 0;
    bool refuse = false;
    std::vector<std::string> calls;

    int ConnectToServer() override {
        calls.push_back("ConnectToServer");
        if (refuse) return 0;
        return g_pGameSocket->Connect(LoopbackServer::kAddress, port);
    }
    void SendAcctLogin(char* account, char* password, M_BYTE key) override {
        calls.push_back(std::string("SendAcctLogin ") + account + " " + password + " " +
                        std::to_string(key));
    }
    void SendPlayChar(char* name, char* password, int slot) override {
        calls.push_back(std::string("SendPlayChar ") + name + " [" + password + "] " +
                        std::to_string(slot));
        PDSTRUCT p;
        PacketManager::BuildPlayChar(&p, name, password, static_cast<M_DWORD>(slot), 0);
        g_pGameSocket->Write(&p);
    }
    void ShowCredits() override { calls.push_back("ShowCredits"); }
    void SetInWorld(BOOL) override {}
    void ResetWorldState() override { calls.push_back("ResetWorldState"); }
    void SaveDesktop() override { calls.push_back("SaveDesktop"); }
    void ClearMessageStore() override { calls.push_back("ClearMessageStore"); }
    void ClearBackBuffer() override {}
    void UseSlotHues(int slot) override { calls.push_back("UseSlotHues " + std::to_string(slot)); }
    void SetChosenShard(int id) override {
        calls.push_back("SetChosenShard " + std::to_string(id));
    }
    void SetPlayedCharacter(const char*, const char*) override {}
    const char* VersionText() override { return "1.0"; }
};

// The test file derives FrontEndTest from it, with the real services its
// program runs (InstallServices).
class FrontEndFixture : public LoginGumpTest {
protected:
    void SetUp() override {
        LoginGumpTest::SetUp();
        // After the program's own services, which the fixture installs.
        app.PassOnTo(tw::Service<LoginToApp>::Install(&app));
        UseScreen(640, 480);
        // The backdrops the dialogs assert on, and the frame pieces.
        std::vector<std::pair<int, datafiles::Image>> art;
        for (int id : {1140, 1141, 1150, 2070})
            art.push_back({id, datafiles::Image(40, 20, 0x1234)});
        for (int id = 2600; id <= 2608; ++id) art.push_back({id, datafiles::Image(10, 10, 0x0421)});
        InstallGumpArt(art);
        login::ResetLoginRoad();
        LastServerID = 0;
        ReplaceGameSocket(new CClientSock);
    }
    void TearDown() override {
        CGumpManager::CloseAllGumps();
        if (GraphicManager::pMainMenuGump) delete GraphicManager::pMainMenuGump;
        g_quitFlag = 0;
        g_exitStatus = 0;
        ReplaceGameSocket(nullptr);
        tw::Service<LoginToApp>::Install(nullptr);
        LoginGumpTest::TearDown();
    }

    void Connect(LoopbackServer& server) {
        ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, server.port()));
        ASSERT_TRUE(server.WaitForConnections(1));
        M_DWORD seed;
        ASSERT_TRUE(server.ReadSeed(&seed));
    }

    static void Shards(std::vector<login::ShardEntry> entries) {
        login::g_road.shardCount = static_cast<int>(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            login::g_road.shards[i] = entries[i];
            login::g_road.shards[i].hasName = entries[i].name[0] != 0;
        }
    }

    CLoginGump* Selection(std::vector<std::pair<const char*, const char*>> characters) {
        pLGump = new CLoginGump();
        pLGump->PutInGump(nullptr);
        for (size_t k = 0; k < characters.size(); ++k) {
            strcpy(login::g_road.characters[k].name, characters[k].first);
            strcpy(login::g_road.characters[k].password, characters[k].second);
            pLGump->AddCharacter(characters[k].first, characters[k].second, static_cast<int>(k));
        }
        return pLGump;
    }

    FrontEndApp app;
};

}  // namespace tw::test
