// The front end over the real application, screens, handlers and
// connection code against the scripted login and game servers: what each
// refusal shows, a server closing the connection at each stage of the road,
// the login completion held by the entering box, deleting a character, Enter
// on the selection, and what a whole login leaves in tw.cfg.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "InputEvents.h"
#include "ProcessFlags.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "app/ClientServices.h"
#include "app/SmallMessages.h"
#include "comm/GumpMessages.h"
#include "config/Config.h"
#include "dialogs/DialogMessages.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToApp.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "gumps/ToggleControlGump.h"
#include "gumps/WaitingGump.h"
#include "gumps/WindowCaps.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/WorldMessageApp.h"
#include "resources/GraphicManager.h"
#include "support/LoginRoadMessages.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedServer.h"
#include "support/ServerMessage.h"
#include "support/doubles/RecordingSound.h"

namespace {

using tw::test::Bytes;
using tw::test::Msg;
using tw::test::PollUntil;
using tw::test::RowanAndSable;
using tw::test::ScriptedServer;
using tw::test::TwoShardList;

constexpr M_DWORD kRelayKey = 0x0BADF00D;

std::string BoxText() {
    auto* box = static_cast<CWaitingGump*>(CGumpManager::pWaitingGump);
    if (!box || !CGumpManager::IsGumpOpen(box)) return "";
    return reinterpret_cast<const char*>(box->text);
}

class FrontEndRoadTest : public tw::test::AppGumpTest {
protected:
    void SetUp() override {
        AppGumpTest::SetUp();
        RegisterLoginHandlers();
        RegisterSmallMessageHandlers();
        std::vector<std::pair<int, tw::datafiles::Image>> art;
        for (int id : {1140, 1141, 1150, 2070})
            art.push_back({id, tw::datafiles::Image(40, 20, 0x1234)});
        // The front end's logout button, which a test presses.
        for (int id = 5510; id <= 5512; ++id)
            art.push_back({id, tw::datafiles::Image(20, 20, 0x4321)});
        for (int id = 2600; id <= 2608; ++id)
            art.push_back({id, tw::datafiles::Image(10, 10, 0x0421)});
        tw::test::InstallGumpArt(art);
        login::ResetLoginRoad();
        g_timeZoneMinutesWest = 0;
        LastServerID = 0;
        RememberAcctPW = FALSE;
        AcctID[0] = AcctPassword[0] = 0;
        ReplaceGameSocket(new CClientSock);
        game.On(0x91, {RowanAndSable(0xA9, true)});
        login.On(0x80, {TwoShardList(42)});
        login.On(0xA0, [&](const Bytes&) {
            return std::vector<Bytes>{
                Msg(0x8C).u32(ScriptedServer::address()).u16(game.port()).u32(kRelayKey)};
        });
        tw::test::WriteLoginCfg(".", login.port());
        CApp::readConfig("login.cfg", 0);
    }
    void TearDown() override {
        CGumpManager::CloseAllGumps();
        if (GraphicManager::pMainMenuGump) delete GraphicManager::pMainMenuGump;
        CApp::connected = FALSE;
        g_loginComplete = FALSE;
        g_worldShown = FALSE;
        UserCentralAddress = 0;
        UserCentralPort = 0;
        ReplaceGameSocket(nullptr);
        PacketManager::reset();
        AppGumpTest::TearDown();
    }

    // A text query (serial 5) and a server gump with a text entry (serial
    // 9, 'e' typed in): windows a server opens that keep what the player
    // types.
    static Bytes TextQuery() {
        return Msg(0xAB).u32(5).u16(1).u16(1).raw({'?'}).u8(1).u8(1).u32(20).u16(0);
    }
    static Bytes EntryGump() {
        const std::string layout = "{textentry 0 0 80 20 0 3 0}";
        return Msg(0xB0)
            .u32(9)
            .u32(4)
            .u32(0)
            .u32(0)
            .u16(static_cast<M_WORD>(layout.size()))
            .raw(Bytes(layout.begin(), layout.end()))
            .u16(1)
            .u16(1)
            .u16('e');
    }

    // The main menu with the account typed in, and its arrow pressed.
    void TypeAccountAndConnect() {
        if (!GraphicManager::pMainMenuGump) {
            GraphicManager::pMainMenuGump = new CMainMenuGump();
            GraphicManager::pMainMenuGump->PutInGump(nullptr);
        }
        ASSERT_NE(pAcctLoginGump, nullptr);
        pAcctLoginGump->accountField->SetText("player");
        pAcctLoginGump->passwordField->SetText("secret");
        pAcctLoginGump->savePassword->SetState(1);
        pAcctLoginGump->Connect();
    }
    // From the main menu to the character selection of the game server.
    void RoadToCharacterSelection() {
        TypeAccountAndConnect();
        ASSERT_TRUE(PollUntil([] { return pShardGump != nullptr; }));
        pShardGump->SelectShard(2);
        ASSERT_TRUE(PollUntil([] { return pLGump != nullptr && pLGump->visible; }));
    }
    // A login refused with a reason that keeps the connection, and a query
    // the login server opened with it; the player has answered the box.
    // *before: the messages the server had by then.
    void RefusedKeepingTheConnectionAndAQuery(size_t* before) {
        RegisterGumpMessageHandlers();
        login.On(0x80, {Msg(0x82).u8(1), TextQuery()});
        TypeAccountAndConnect();
        ASSERT_TRUE(PollUntil([] { return BoxText() == "Someone is already using this account."; }))
            << "shown: " << BoxText();
        auto query = [] {
            for (CGump* g = g_gumpList; g; g = g->next)
                if (std::string(g->name) == "string query gump") return true;
            return false;
        };
        ASSERT_TRUE(PollUntil(query)) << "no query";
        AnswerBox();
        ASSERT_TRUE(pAcctLoginGump->visible);
        ASSERT_TRUE(GameConnectionOpen()) << "the server kept the connection";
        *before = login.Received().size();
    }
    // After the connection went with its windows: the login box, and a
    // next login on a connection of its own.
    void NextLoginOnANewConnection() {
        EXPECT_FALSE(GameConnectionOpen());
        for (CGump* g = g_gumpList; g; g = g->next)
            EXPECT_EQ(g->CapKind(), WindowKind::Uncapped) << g->name << " outlived its connection";
        ASSERT_NE(pAcctLoginGump, nullptr);
        EXPECT_TRUE(pAcctLoginGump->visible);
        login.On(0x80, {TwoShardList(42)});
        const int connections = login.Connections();
        TypeAccountAndConnect();
        ASSERT_TRUE(PollUntil([] { return pShardGump != nullptr; }));
        EXPECT_EQ(login.Connections(), connections + 1);
    }
    // From the main menu into the world, the game server answering the
    // play request with the login completion.
    void EnterTheWorld() {
        game.On(0x5D, {Bytes{0x55}, Bytes{0x73, 0}});
        RoadToCharacterSelection();
        pLGump->AskPlayChar();
        ASSERT_TRUE(game.WaitForPolling(0x5D));
        ASSERT_TRUE(PollUntil([] { return frontend::heldLoginCompletion != nullptr; }));
        AnswerBox();
        ASSERT_TRUE(g_worldShown);
    }
    // Presses the open box's button (Enter is the button).
    static void AnswerBox() {
        ASSERT_NE(CGumpManager::pWaitingGump, nullptr);
        CGumpManager::pWaitingGump->HandleKey(13);
    }

    ScriptedServer game{ScriptedServer::kGame};
    ScriptedServer login{ScriptedServer::kLogin};
    AppForNet events;
    tw::ScopedService<NetToApp> events_{&events};
};

// Every refusal of the account shows its own text over the hidden login box,
// with a button, and no busy cursor; the server then closes the connection,
// which keeps the message and asks for no new login.  Without a text (254)
// the closed connection says so itself.
TEST_F(FrontEndRoadTest, EachRefusalShowsItsTextAndTheClosedConnectionKeepsIt) {
    const std::string problem =
        "There is some problem communicating with Corvane. Please restart Tarrowmere and try "
        "again.";
    struct Case {
        M_BYTE reason;
        std::string text;
        BOOL logout;
    } cases[] = {
        {0,
         "Either the Account Name or Password you provided were incorrect.  If this is a new "
         "account your account may not be active yet.  Please try again shortly.",
         TRUE},
        {1, "Someone is already using this account.", FALSE},
        {2, "Your account has been blocked. Please visit ", FALSE},
        {3, "Your account credentials are invalid. Check your user ID and password and try again.",
         FALSE},
        {9, problem, TRUE},
        {254, "Connection lost", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        login.On(0x80, {Msg(0x82).u8(c.reason)});
        login.CloseAfter(0x80);
        const int connections = login.Connections();
        TypeAccountAndConnect();
        ASSERT_TRUE(PollUntil([&] { return BoxText().rfind(c.text, 0) == 0; }))
            << "shown: " << BoxText();
        ASSERT_TRUE(PollUntil([] { return g_pGameSocket->Descriptor() == -1; }));
        for (int i = 0; i < 20; ++i) g_pGameSocket->Poll();
        EXPECT_EQ(BoxText().rfind(c.text, 0), 0u) << "shown: " << BoxText();
        EXPECT_EQ(login.Connections(), connections + 1) << "no login again";
        EXPECT_FALSE(CApp::IsConnected());
        auto* box = static_cast<CWaitingGump*>(CGumpManager::pWaitingGump);
        EXPECT_EQ(box->logout, c.logout);
        EXPECT_EQ(box->ownerGump.get(), pAcctLoginGump);
        EXPECT_EQ(MouseManager::BusyCount(), 0);
        EXPECT_FALSE(pAcctLoginGump->visible);
        // The answer brings the login box back (or, with logout, a new main
        // menu and its login box).
        AnswerBox();
        ASSERT_NE(pAcctLoginGump, nullptr);
        EXPECT_TRUE(pAcctLoginGump->visible);
        EXPECT_EQ(CGumpManager::pWaitingGump, nullptr);
    }
}

// A server closing the connection at any stage before the world: the road's
// screens close and the main menu says "Connection lost" over its login box;
// nothing connects again on its own.
TEST_F(FrontEndRoadTest, ConnectionClosedMidRoadReturnsToTheMainMenu) {
    struct Case {
        const char* stage;
        std::function<void()> drive;
    } cases[] = {
        {"verifying the account",
         [this] {
             login.On(0x80, std::vector<Bytes>{});
             login.CloseAfter(0x80);
             TypeAccountAndConnect();
         }},
        {"on the shard list",
         [this] {
             TypeAccountAndConnect();
             ASSERT_TRUE(PollUntil([] { return pShardGump != nullptr; }));
             login.Close();
         }},
        {"relayed, waiting for the characters",
         [this] {
             game.On(0x91, std::vector<Bytes>{});
             game.CloseAfter(0x91);
             TypeAccountAndConnect();
             ASSERT_TRUE(PollUntil([] { return pShardGump != nullptr; }));
             pShardGump->SelectShard(1);
         }},
        {"on the character selection",
         [this] {
             RoadToCharacterSelection();
             game.Close();
         }},
        {"entering the world",
         [this] {
             game.CloseAfter(0x5D);
             RoadToCharacterSelection();
             pLGump->AskPlayChar();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const int logins = login.Connections();
        c.drive();
        ASSERT_TRUE(PollUntil([] { return BoxText() == "Connection lost"; }))
            << "shown: " << BoxText();
        for (int i = 0; i < 20; ++i) g_pGameSocket->Poll();
        EXPECT_EQ(BoxText(), "Connection lost");
        EXPECT_EQ(login.Connections(), logins + 1);
        EXPECT_EQ(pShardGump, nullptr);
        EXPECT_EQ(pLGump, nullptr);
        EXPECT_NE(GraphicManager::pMainMenuGump, nullptr);
        EXPECT_FALSE(CApp::IsConnected());
        EXPECT_EQ(g_pGameSocket->Descriptor(), -1);
        EXPECT_EQ(MouseManager::BusyCount(), 0);
        AnswerBox();
        EXPECT_TRUE(pAcctLoginGump->visible);
        // The defaults for the next case.
        login.On(0x80, {TwoShardList(42)});
        game.On(0x91, {RowanAndSable(0xA9, true)});
        for (M_BYTE id : {0x80, 0x91, 0x5D}) {
            login.CloseAfter(id, false);
            game.CloseAfter(id, false);
        }
    }
}

// The world's completion arriving while the entering box is still up waits
// for its button, which enters the world; the world's own arrival (closing
// the front end) runs a held completion instead of losing i
TEST_F(FrontEndRoadTest, LoginCompletionWaitsForTheEnteringBox) {
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "button" : "front end closed");
        // A message follows: the client frames a lone last message of a
        // burst only when more input arrives.
        game.On(0x5D, {Bytes{0x55}, Bytes{0x73, 0}});
        RoadToCharacterSelection();
        pLGump->AskPlayChar();
        Bytes play;
        ASSERT_TRUE(game.WaitForPolling(0x5D, &play));
        ASSERT_TRUE(PollUntil([] { return frontend::heldLoginCompletion != nullptr; }));
        EXPECT_FALSE(g_worldShown);
        EXPECT_EQ(BoxText(), "Entering Veldoria...");
        if (byButton)
            AnswerBox();
        else
            CloseLoginGumps();
        EXPECT_TRUE(g_worldShown);
        EXPECT_TRUE(g_loginComplete);
        EXPECT_EQ(GraphicManager::pMainMenuGump, nullptr);
        EXPECT_EQ(frontend::heldLoginCompletion, nullptr);
        // Back to the main menu for the next round.
        ::LogoutFromWorld();
        EXPECT_FALSE(g_worldShown);
        EXPECT_FALSE(g_loginComplete);
    }
}

// A window that sends what the player wrote in it as it closes (a book, a
// profile) hands it over before the logout's 0x01, and so does every
// window the server waits on with the answer of its close (a server gump
// its reply with its entries, a query its cancel): the windows close after
// the logout, when nothing can be sent any more.
TEST_F(FrontEndRoadTest, WhatTheWindowsHoldGoesBeforeTheLogout) {
    class WrittenInGump : public CGump {
    public:
        void SendWhatWasWritten() override {
            PDSTRUCT packet;
            PacketManager::BuildRename(&packet, 7, "kept");
            g_pGameSocket->Write(&packet);
        }
    };
    ASSERT_NO_FATAL_FAILURE(EnterTheWorld());
    (new WrittenInGump)->PutInGump(nullptr);
    // What the player is writing and has not sent (a post, a mail) stays.
    class Draft : public CGump {
    public:
        BOOL HoldsUnsentText() const override { return TRUE; }
    };
    GumpHandle draft(new Draft);
    draft.get()->PutInGump(nullptr);
    RegisterDialogMessageHandlers();
    RegisterGumpMessageHandlers();
    auto dispatch = [](const Bytes& m) { PacketManager::Dispatch(PacketIn(m.data(), m.size())); };
    dispatch(TextQuery());
    dispatch(EntryGump());
    ::LogoutFromWorld();
    ASSERT_TRUE(game.WaitFor(0x01));
    const std::vector<Bytes> received = game.Received();
    auto at = [&](M_BYTE id) {
        return std::find_if(received.begin(), received.end(),
                            [id](const Bytes& m) { return m[0] == id; }) -
               received.begin();
    };
    const auto logout = at(0x01);
    for (M_BYTE id : {M_BYTE{0x75}, M_BYTE{0xAC}, M_BYTE{0xB1}}) {
        SCOPED_TRACE(id);
        ASSERT_LT(at(id), static_cast<long>(received.size())) << "the window did not answer";
        EXPECT_LT(at(id), logout);
    }
    EXPECT_EQ(received[static_cast<size_t>(at(0xAC))],
              Msg(0xAC).u32(5).u16(1).u8(0).u16(1).u8(0).bytes());
    EXPECT_EQ(received[static_cast<size_t>(at(0xB1))],
              Msg(0xB1).u32(9).u32(4).u32(0).u32(0).u32(1).u16(3).u16(1).u16('e').bytes());
    ASSERT_TRUE(draft) << "what was being written closed";
    delete draft.get();
}

// A window a server opened closes with its connection, and never answers
// the next server, to which the player's next login may go.  Before the
// world (here at the character selection), a return to the main menu
// closes it: answered before the logout's 0x01 while the connection is
// open.  In the world, a connection lost ends in the logout, which closes
// it with nothing to send it on.
TEST_F(FrontEndRoadTest, TheServersWindowsCloseWithTheirConnection) {
    RegisterDialogMessageHandlers();
    RegisterGumpMessageHandlers();
    auto dispatch = [](const Bytes& m) { PacketManager::Dispatch(PacketIn(m.data(), m.size())); };
    const Bytes serverGump = EntryGump();
    auto intoTheWorld = [this] { EnterTheWorld(); };
    const struct {
        const char* path;
        bool inWorld;
        std::function<void()> back;
        bool answers;
    } paths[] = {
        {"the player logs out at the selection", false, [] { pLGump->LogoutFromCharSelect(); },
         true},
        {"the server closes the connection at the selection", false,
         [this] {
             game.Close();
             ASSERT_TRUE(PollUntil([] { return BoxText() == "Connection lost"; }));
             AnswerBox();
         },
         false},
        {"the server closes the connection in the world", true,
         [this] {
             game.Close();
             ASSERT_TRUE(PollUntil([] {
                 CGump* box = CGumpManager::modalGump;
                 return box && box->IsWaitingGump();
             }));
             // The box's OK logs out.
             ::LogoutFromWorld();
         },
         false},
    };
    auto ids = [](const std::vector<Bytes>& received, size_t from) {
        std::vector<M_BYTE> out;
        for (size_t i = from; i < received.size(); ++i) out.push_back(received[i][0]);
        return out;
    };
    size_t logouts = 0;
    for (const auto& path : paths) {
        SCOPED_TRACE(path.path);
        if (path.inWorld)
            intoTheWorld();
        else
            RoadToCharacterSelection();
        const size_t before = game.Received().size();
        dispatch(TextQuery());
        dispatch(serverGump);
        path.back();
        for (CGump* g = g_gumpList; g; g = g->next)
            EXPECT_EQ(g->CapKind(), WindowKind::Uncapped) << g->name << " outlived its connection";
        if (path.answers) {
            ASSERT_TRUE(game.WaitFor(0x01, nullptr, ScriptedServer::kTimeoutMs, logouts++));
            EXPECT_EQ(ids(game.Received(), before), (std::vector<M_BYTE>{0xB1, 0xAC, 0x01}));
        }

        // The next road into the world hears nothing of them.
        const size_t closed = game.Received().size();
        intoTheWorld();
        ::LogoutFromWorld();
        ASSERT_TRUE(game.WaitFor(0x01, nullptr, ScriptedServer::kTimeoutMs, logouts++));
        for (M_BYTE id : ids(game.Received(), closed))
            EXPECT_TRUE(id != 0xB1 && id != 0xAC) << "a window of the last connection answered";
    }
}

// The ways out of the world (the logout; the window's close, which logs
// out, as SIGTERM does) close the mail window, whose close ("/y ") is the
// last record the message service hears: its connection goes with what it
// holds, not without it.
TEST_F(FrontEndRoadTest, TheMailWindowsCloseReachesTheServiceOnTheWayOutOfTheWorld) {
    // The real mail window, not the gump fixture's stand-in; it sounds as
    // it opens.
    tw::ScopedService<GumpsToApp> windows(&ApplicationForGumps());
    tw::doubles::RecordingSound sound;
    tw::ScopedService<SoundManager> sounds(&sound);
    tw::test::LoopbackServer service;
    UserCentralAddress = tw::test::LoopbackServer::kAddress;
    UserCentralPort = service.port();
    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"the logout", [] { ::LogoutFromWorld(); }},
        {"the window's close",
         [] {
             InputEvent close;
             close.kind = InputEvent::kClose;
             PushInputEvent(close);
             CApp::DispatchInputEvents();
             EXPECT_EQ(g_quitFlag.load(), 1);
             g_quitFlag = 0;
         }},
    };
    int connections = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        ASSERT_NO_FATAL_FAILURE(EnterTheWorld());
        // The login confirmation (0x1B) puts the player in the world, which
        // connects the message service.
        AppForWorldMessages::Get().SetInWorld();
        ASSERT_TRUE(service.WaitForConnections(++connections)) << "the service was not reached";
        CGumpManager::OpenMailGump();
        ASSERT_NE(CGumpManager::pMailGump, nullptr);
        way.leave();
        EXPECT_EQ(CGumpManager::pMailGump, nullptr);
        ASSERT_TRUE(service.WaitForClientClose());
        const Bytes raw = service.RawReceived();
        std::vector<std::string> records(1);
        for (size_t i = 0; i + 1 < raw.size(); i += 2) {
            const M_WORD unit = static_cast<M_WORD>(raw[i] | raw[i + 1] << 8);
            if (unit == 0)
                records.emplace_back();
            else
                records.back().push_back(static_cast<char>(unit));
        }
        records.pop_back();
        ASSERT_FALSE(records.empty()) << "the service heard nothing";
        EXPECT_EQ(records.front(), "/s \r\n") << "the mail window's opening";
        EXPECT_EQ(records.back(), "/y \r\n") << "the mail window's close";
    }
}

// A login server that refuses the account with a reason that does not log
// out keeps its connection, and the login box comes back over it with the
// front end's logout button.  The button ends that connection as the
// character selection's logout does: each window the server opened answers
// as its close does (a query its cancel), the logout 0x01 leaves, flushed,
// and only then does the connection go.  The next login starts on a
// connection of its own.
TEST_F(FrontEndRoadTest, TheLogoutButtonReachesALoginServerThatKeptItsConnection) {
    size_t before = 0;
    ASSERT_NO_FATAL_FAILURE(RefusedKeepingTheConnectionAndAQuery(&before));
    // The player presses the button (14, 386) of the login box, which
    // leaves for a new main menu.
    GumpHandle oldMenu(GraphicManager::pMainMenuGump);
    CApp::OnLButtonDown(20, 392);
    CApp::OnLButtonUp(20, 392);
    ASSERT_FALSE(oldMenu) << "the button was not pressed";
    ASSERT_TRUE(login.WaitFor(0x01)) << "no logout";
    const std::vector<Bytes> received = login.Received();
    ASSERT_EQ(received.size(), before + 2);
    EXPECT_EQ(received[before], Msg(0xAC).u32(5).u16(1).u8(0).u16(1).u8(0).bytes());
    EXPECT_EQ(received[before + 1], Bytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
    ASSERT_NO_FATAL_FAILURE(NextLoginOnANewConnection());
}

// Esc on the login box over a connection a login server kept closes that
// connection (it sends no logout): the windows that server opened close
// with it, and their answers leave before it goes.
TEST_F(FrontEndRoadTest, EscOnTheLoginBoxAnswersTheWindowsOfTheConnectionItCloses) {
    size_t before = 0;
    ASSERT_NO_FATAL_FAILURE(RefusedKeepingTheConnectionAndAQuery(&before));
    CGumpManager::SetActiveGump(pAcctLoginGump->passwordField);
    CApp::OnTypedChar(27);
    ASSERT_FALSE(GameConnectionOpen()) << "Esc did not reach the login box";
    ASSERT_TRUE(login.WaitFor(0xAC)) << "the query did not answer";
    const std::vector<Bytes> received = login.Received();
    ASSERT_EQ(received.size(), before + 1);
    EXPECT_EQ(received[before], Msg(0xAC).u32(5).u16(1).u8(0).u16(1).u8(0).bytes());
    ASSERT_NO_FATAL_FAILURE(NextLoginOnANewConnection());
}

// The character selection's back arrow closes the game server's connection
// (it sends no logout) and logs in again for the shard list.  The windows
// that server opened close with its connection, answered on it before it
// goes; the next game server hears nothing of them.
TEST_F(FrontEndRoadTest, TheSelectionsBackArrowClosesTheServersWindowsWithItsConnection) {
    RegisterDialogMessageHandlers();
    RegisterGumpMessageHandlers();
    RoadToCharacterSelection();
    const size_t before = game.Received().size();
    ASSERT_TRUE(game.Send(TextQuery()));
    ASSERT_TRUE(game.Send(EntryGump()));
    ASSERT_TRUE(PollUntil([] { return g_gumpList && g_gumpList->IsGenericGump(); }));
    const int logins = login.Connections();
    pLGump->BackToShardList();
    ASSERT_TRUE(PollUntil([] { return pShardGump != nullptr; }));
    EXPECT_EQ(login.Connections(), logins + 1);
    for (CGump* g = g_gumpList; g; g = g->next)
        EXPECT_EQ(g->CapKind(), WindowKind::Uncapped) << g->name << " outlived its connection";
    ASSERT_TRUE(game.WaitFor(0xAC)) << "the windows did not answer";
    std::vector<Bytes> received = game.Received();
    ASSERT_GE(received.size(), before + 2);
    EXPECT_EQ(received[before],
              Msg(0xB1).u32(9).u32(4).u32(0).u32(0).u32(1).u16(3).u16(1).u16('e').bytes());
    EXPECT_EQ(received[before + 1], Msg(0xAC).u32(5).u16(1).u8(0).u16(1).u8(0).bytes());

    // Back on the road to the next game server, which hears nothing of them.
    const size_t closed = before + 2;
    pShardGump->SelectShard(2);
    ASSERT_TRUE(PollUntil([] { return pLGump != nullptr && pLGump->visible; }));
    pLGump->LogoutFromCharSelect();
    ASSERT_TRUE(game.WaitFor(0x01));
    received = game.Received();
    for (size_t i = closed; i < received.size(); ++i)
        EXPECT_TRUE(received[i][0] != 0xB1 && received[i][0] != 0xAC)
            << "a window of the last connection answered";
}

// A login server's connection ends on the road as the road goes on: the
// relay hands the client to the game server, a full shard or servers that
// are down close it.  A window that login server opened closes with its
// connection, answered on it before it goes; the game server, and the next
// login, hear nothing of it.
TEST_F(FrontEndRoadTest, TheLoginServersWindowsCloseWithItsConnectionOnTheRoad) {
    RegisterGumpMessageHandlers();
    const Bytes query = TextQuery();
    const Bytes cancel = Msg(0xAC).u32(5).u16(1).u8(0).u16(1).u8(0).bytes();
    const struct {
        const char* what;
        std::function<void()> script;
        bool relayed;
    } cases[] = {
        {"relayed to the game server",
         [&] {
             login.On(0xA0, [&](const Bytes&) {
                 return std::vector<Bytes>{
                     query,
                     Msg(0x8C).u32(ScriptedServer::address()).u16(game.port()).u32(kRelayKey)};
             });
         },
         true},
        {"the shard full",
         [&] {
             login.On(0xA0, {query, Msg(0x8C).u32(0).u16(0).u32(kRelayKey)});
         },
         false},
        {"the servers down",
         [&] {
             login.On(0x80, {query, Msg(0xA8).u8(42).u16(0)});
         },
         false},
    };
    size_t answered = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.script();
        const size_t before = login.Received().size();
        const size_t gameBefore = game.Received().size();
        TypeAccountAndConnect();
        if (c.what != std::string("the servers down")) {
            ASSERT_TRUE(PollUntil([] { return pShardGump != nullptr; }));
            pShardGump->SelectShard(2);
        }
        if (c.relayed)
            ASSERT_TRUE(PollUntil([] { return pLGump != nullptr && pLGump->visible; }));
        else
            ASSERT_TRUE(PollUntil([] { return !GameConnectionOpen(); }));
        for (CGump* g = g_gumpList; g; g = g->next)
            EXPECT_EQ(g->CapKind(), WindowKind::Uncapped) << g->name << " outlived its connection";
        ASSERT_TRUE(login.WaitFor(0xAC, nullptr, ScriptedServer::kTimeoutMs, answered++))
            << "no answer";
        const std::vector<Bytes> received = login.Received();
        EXPECT_EQ(std::count(received.begin() + static_cast<long>(before), received.end(), cancel),
                  1);
        for (size_t i = gameBefore; i < game.Received().size(); ++i)
            EXPECT_NE(game.Received()[i][0], 0xAC) << "the game server heard the login's window";

        // Back to the main menu for the next case.
        if (c.relayed)
            pLGump->LogoutFromCharSelect();
        else
            AnswerBox();
        login.On(0x80, {TwoShardList(42)});
        login.On(0xA0, [&](const Bytes&) {
            return std::vector<Bytes>{
                Msg(0x8C).u32(ScriptedServer::address()).u16(game.port()).u32(kRelayKey)};
        });
    }
}

// Deleting the selected character sends its slot (0x83); the server's new
// list (0x86) refills the selection, which is shown again.
TEST_F(FrontEndRoadTest, DeletingACharacterSendsItAndTakesTheNewList) {
    game.On(0x83, {RowanAndSable(0x86, false)});
    RoadToCharacterSelection();
    pLGump->SelectSlot(pLGump->slots[1]);
    pLGump->AskDeleteChar();
    // Enter on the delete dialog is its accept.
    CApp::OnChar(13);
    Bytes deleted;
    ASSERT_TRUE(game.WaitForPolling(0x83, &deleted));
    ASSERT_EQ(deleted.size(), 39u);
    EXPECT_EQ(deleted[34], 1);
    ASSERT_TRUE(PollUntil([] { return pLGump->visible; }));
    EXPECT_EQ(pLGump->count, 1);
    EXPECT_STREQ(pLGump->slots[0]->text, "Rowan");
    EXPECT_STREQ(pLGump->slots[1]->text, "");
    EXPECT_EQ(CGumpManager::pWaitingGump, nullptr);
    EXPECT_TRUE(game.Received().size() >= 2);
    for (const Bytes& m : game.Received()) EXPECT_NE(m[0], 0x5D) << "nothing was played";
}

// Enter on the character selection plays the selected character; it never
// reaches the hidden login box behind it.
TEST_F(FrontEndRoadTest, EnterOnTheSelectionPlaysTheCharacter) {
    RoadToCharacterSelection();
    pLGump->SelectSlot(pLGump->slots[1]);
    CApp::OnChar(13);
    Bytes play;
    ASSERT_TRUE(game.WaitForPolling(0x5D, &play));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&play[5])), "Sable");
    for (const Bytes& m : game.Received()) EXPECT_NE(m[0], 0x80);
    EXPECT_EQ(login.Connections(), 1);
}

// A whole login, from the typed account to the character played, changes in
// tw.cfg exactly the account, the scrambled password and its flag, the next
// login key, the shard and the character; every other line stays.
TEST_F(FrontEndRoadTest, ALoginChangesOnlyItsKeysInTwCfg) {
    const std::string before =
        "; my settings\r\n"
        "Sound=off\r\n"
        "AcctID=someone\r\n"
        "RememberAcctPW=no\r\n"
        "AcctPassword=\r\n"
        "WindowWidth=640\r\n"
        "LastServerID=0\r\n"
        "NextLoginKey=0\r\n"
        "PlayerName=\r\n"
        "DefaultChar=0\r\n"
        "SaveJournal=off\r\n";
    tw::test::WriteFile("tw.cfg", before);
    CApp::readConfig("tw.cfg", 0);
    RoadToCharacterSelection();
    pLGump->SelectSlot(pLGump->slots[1]);
    pLGump->AskPlayChar();
    ASSERT_TRUE(game.WaitForPolling(0x5D));
    char scrambled[31] = "secret";
    ScramblePassword(scrambled);
    const std::string after = std::string(
                                  "; my settings\r\n"
                                  "Sound=off\r\n"
                                  "AcctID=player\r\n"
                                  "RememberAcctPW=yes\r\n"
                                  "AcctPassword=") +
                              scrambled +
                              "\r\n"
                              "WindowWidth=640\r\n"
                              "LastServerID=2\r\n"
                              "NextLoginKey=42\r\n"
                              "PlayerName=Sable\r\n"
                              "DefaultChar=1\r\n"
                              "SaveJournal=off\r\n";
    EXPECT_EQ(tw::test::ReadFile("tw.cfg"), after);
}

}  // namespace
