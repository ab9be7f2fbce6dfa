// The login completion held by the front end, run through the application's
// handler of the login-complete message and the saved desktop it reopens.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "ProcessFlags.h"
#include "app/SmallMessages.h"
#include "comm/ScrollTextGump.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/ChoiceGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ToggleControlGump.h"
#include "login/CharCreation.h"
#include "login/CreationGumps.h"
#include "login/FrontEnd.h"
#include "login/FrontEndSort.h"
#include "login/LoginRoad.h"
#include "login/QuitQuestion.h"
#include "net/ClientSock.h"
#include "net/GMSSock.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "support/LoopbackServer.h"
#include "support/doubles/PassOnLoginToApp.h"
#include "support/doubles/RecordingConnection.h"
#include "view/GameAreaEdge.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
namespace {

using tw::test::Bytes;
using tw::test::LoopbackServer;
using tw::test::PollUntil;

// The application as the screens see it: the connect goes to a loopback
// server; the requests are recorded and the play request is also written.
class TestApp final : public tw::doubles::PassOnLoginToApp {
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

class FrontEndTest : public tw::test::AppGumpTest {
protected:
    void SetUp() override {
        AppGumpTest::SetUp();
        // After the program's own services, which the fixture installs.
        app.PassOnTo(tw::Service<LoginToApp>::Install(&app));
        UseScreen(640, 480);
        // The backdrops the dialogs assert on, and the frame pieces.
        std::vector<std::pair<int, tw::datafiles::Image>> art;
        for (int id : {1140, 1141, 1150, 2070})
            art.push_back({id, tw::datafiles::Image(40, 20, 0x1234)});
        for (int id = 2600; id <= 2608; ++id)
            art.push_back({id, tw::datafiles::Image(10, 10, 0x0421)});
        tw::test::InstallGumpArt(art);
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
        AppGumpTest::TearDown();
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

    TestApp app;
};

// Entering the world closes character creation and waits for the front end
// when it is open (the main menu with a message box): the box's button
// then runs the rest whole, the saved desktop of the chosen slot with it
// (its popup place is the record that shows).
TEST_F(FrontEndTest, LoginCompletionWaitsForTheFrontEnd) {
    constexpr M_DWORD kDeskPlayer = 0x00000777;
    pPlayerObject = new CPlayer(kDeskPlayer);
    DesktopRecord popup;
    popup.type = DSK_POPUP;
    popup.field[0] = 33;
    popup.field[1] = 44;
    const std::vector<M_BYTE> desk = WriteDesktopFile(kDeskPlayer, {popup});
    std::ofstream(DesktopFileName(login::g_road.selectedSlot), std::ios::binary)
        .write(reinterpret_cast<const char*>(desk.data()),
               static_cast<std::streamsize>(desk.size()));
    CScrollTextGump::savedX = CScrollTextGump::savedY = 0;
    RegisterSmallMessageHandlers();
    GraphicManager::pMainMenuGump = new CMainMenuGump();
    GraphicManager::pMainMenuGump->PutInGump(nullptr);
    CGump* open = OpenMessageBox("Entering the world", nullptr, FALSE, FALSE);
    CGumpManager::pWaitingGump = open;
    OpenCharacterCreation();
    ASSERT_NE(pProfessionGump, nullptr);
    g_worldShown = FALSE;
    g_loginComplete = FALSE;
    M_BYTE complete[] = {0x55};
    PacketManager::Dispatch(PacketIn(complete, sizeof complete));
    EXPECT_FALSE(g_worldShown);
    EXPECT_EQ(pProfessionGump, nullptr) << "creation closed";
    CButtonGump* held = nullptr;
    for (CGump* b = open->firstChild; b; b = b->next)
        if (b->IsButtonGump() &&
            static_cast<CButtonGump*>(b)->callback == &CGump::DeferredCompleteLogin)
            held = static_cast<CButtonGump*>(b);
    ASSERT_NE(held, nullptr) << "the box's button holds the rest";
    EXPECT_TRUE(CGumpManager::IsGumpOpen(open));
    EXPECT_EQ(CScrollTextGump::savedX, 0) << "the desktop waits too";
    open->DeferredCompleteLogin();
    EXPECT_FALSE(CGumpManager::IsGumpOpen(open));
    EXPECT_EQ(GraphicManager::pMainMenuGump, nullptr);
    EXPECT_TRUE(g_worldShown);
    EXPECT_TRUE(g_loginComplete);
    EXPECT_EQ(g_gumpRootState, 1);
    EXPECT_EQ(CScrollTextGump::savedX, 33) << "the saved desktop reopened";
    EXPECT_EQ(CScrollTextGump::savedY, 44);
    EXPECT_NE(g_gameAreaEdges[0], nullptr);
    CScrollTextGump::savedX = CScrollTextGump::savedY = 0;
    g_worldShown = FALSE;
    g_loginComplete = FALSE;
    g_gumpRootState = 0;
}

}  // namespace
