#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "LoginRoadFixture.h"
#include "ProcessFlags.h"
#include "Service.h"
#include "config/Config.h"
#include "login/CreationFlow.h"
#include "login/LoginRoad.h"
#include "login/LoginToApp.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/FontManager.h"
#include "support/LoopbackServer.h"
#include "support/TwTest.h"
#include "support/datafiles/FontFormats.h"
#include "support/doubles/PassOnLoginToApp.h"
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

class LoginRoadTest : public tw::test::LoginRoadFixture {};

// Names without terminators are cut to their fields: shard names to 15
// characters, character names and passwords to 30, city names to 30.
TEST_F(LoginRoadTest, UnterminatedNamesAreCutToTheirFields) {
    const std::string long32(32, 'S');
    Deliver(ShardRecord(RoadMsg(0xA8).u8(9).u16(1), 4, long32, 0).done());
    EXPECT_EQ(std::string(login::g_road.shards[0].name), std::string(15, 'S'));

    RoadMsg chars(0xA9);
    chars.u8(1).field(std::string(30, 'N'), 30).field(std::string(30, 'P'), 30);
    for (int k = 1; k < 5; ++k) chars.field("", 60);
    chars.u8(1).u8(0).field(std::string(31, 'C'), 31).field(std::string(31, 'A'), 31);
    Deliver(chars.done());
    EXPECT_EQ(std::string(login::g_road.characters[0].name), std::string(30, 'N'));
    EXPECT_EQ(std::string(login::g_road.characters[0].password), std::string(30, 'P'));
    EXPECT_EQ(std::string(login::g_road.cityText[0]),
              std::string(30, 'C') + ": " + std::string(30, 'A'));
    // The selection shows the name; the password is the table's alone.
    EXPECT_EQ(SlotLines(), Lines{"0 " + std::string(30, 'N')});
}

// The shard list: the key is saved, the shards are ordered by time-zone
// distance (first found wins among equals, zone 50 never taken by the
// scan), unnamed shards are "Unknown Server" and a negative low id byte is
// shown negated in hue 995.
TEST_F(LoginRoadTest, ShardListIsSortedAndShown) {
    OpenSelection({"Ann"});
    login::OpenWaiting("Verifying Account... ");
    RoadMsg m(0xA8);
    m.u8(77).u16(4);
    m = ShardRecord(m, 1, "Far", 9);
    m = ShardRecord(m, 2, "Unsorted", 50);
    m = ShardRecord(m, 0x00FE, "Near", 1);
    m = ShardRecord(m, 4, "", 1);
    Deliver(m.done());
    EXPECT_EQ(login::g_road.nextLoginKey, 77);
    EXPECT_EQ(NextLoginKey, 77);
    EXPECT_NE(tw::test::ReadFile("tw.cfg").find("NextLoginKey=77"), std::string::npos);
    // The wait and the selection close, the account login keeps no input,
    // and the shards stand in their order.
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(frontend::requestWait.get(), nullptr) << "the wait is forgotten with its box";
    EXPECT_EQ(pLGump, nullptr);
    EXPECT_FALSE(AccountInput());
    EXPECT_EQ(ShardLines(), (Lines{"2 995 Near", "4 0 Unknown Server", "1 0 Far", "2 0 Unsorted"}));
}

// The wait of a request is forgotten with its box however the box closes:
// answered by its button, closed for a message of the player's, closed with
// every window.  A message box opened after it, perhaps where it stood, is
// a message for the player.
TEST_F(LoginRoadTest, TheWaitOfARequestIsForgottenWithItsBoxHoweverItCloses) {
    struct Case {
        const char* how;
        void (*close)();
    };
    const Case cases[] = {
        {"its button", [] { CGumpManager::pWaitingGump->HandleKey(13); }},
        {"a message of the player's",
         [] { ShowMessageBox("No character to login with.", nullptr); }},
        {"every window", [] { CGumpManager::CloseAllGumps(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        login::OpenWaiting("Verifying Account... ");
        ASSERT_EQ(Box(), "wait account Verifying Account... ");
        c.close();
        EXPECT_EQ(frontend::requestWait.get(), nullptr);
        CGumpManager::modalGump = nullptr;
        ShowMessageBox("No character to login with.", nullptr);
        EXPECT_EQ(Box(), "box none 0 No character to login with.");
        login::CloseScreens(kLoginWaitingGump);
    }
}

// A shard's name is the server's: one past the list's room is named in the
// report inside its own line, whatever line ends it holds.
TEST_F(LoginRoadTest, AShardNameLeftOutOfTheListStaysInsideItsReportLine) {
    RoadMsg m(0xA8);
    m.u8(1).u16(101);
    for (unsigned i = 0; i < 100; ++i) m = ShardRecord(m, i, "S" + std::to_string(i), 0);
    m = ShardRecord(m, 100, "A\nMain Program", 0);
    Deliver(m.done());
    ASSERT_EQ(ShardLines().size(), 100u);
    const std::string log = ReportLog();
    EXPECT_NE(log.find("the list is full; 'A\\nMain Program' is left out.\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("\nMain Program"), std::string::npos);
}

TEST_F(LoginRoadTest, NoShardsMeansTheServersAreDown) {
    LoopbackServer server;
    for (unsigned count : {0u, 256u}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, server.port()));
        upper->connected = 1;
        pAcctLoginGump->inputEnabled = TRUE;
        login::OpenWaiting("Verifying Account... ");
        Deliver(RoadMsg(0xA8).u8(3).u16(count).done());
        // The box replaces the wait, over the account login without input.
        EXPECT_EQ(Box(),
                  "box account 0 The Tarrowmere servers are currently down.  Please try again "
                  "in a few moments.");
        EXPECT_FALSE(AccountInput());
        EXPECT_EQ(upper->connected, 0);
        EXPECT_EQ(g_pGameSocket->Descriptor(), -1);
    }
}

TEST_F(LoginRoadTest, RefusalsShowTheirTexts) {
    struct Case {
        unsigned reason;
        const char* box;  // "" for none
    } cases[] = {
        {1, "box account 0 Someone is already using this account."},
        {3,
         "box account 0 Your account credentials are invalid. Check your user ID and password "
         "and try again."},
        {9,
         "box account 1 There is some problem communicating with Corvane. Please restart "
         "Tarrowmere and try again."},
        {254, ""},
    };
    OpenShardChoice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        login::OpenWaiting("Verifying Account... ");
        pAcctLoginGump->inputEnabled = FALSE;
        pShardGump->inputEnabled = TRUE;
        Deliver(Bytes{0x82, static_cast<M_BYTE>(c.reason)});
        // The wait closes; a box takes its place, or the shard choice its input.
        EXPECT_EQ(Box(), c.box);
        EXPECT_EQ(pShardGump->inputEnabled, c.box[0] ? TRUE : FALSE);
        EXPECT_TRUE(AccountInput());
    }
}

TEST_F(LoginRoadTest, ErrorCodesShowTheirBoxes) {
    const std::string attach =
        "The client could not attach to the game server. It must have been taken down, please "
        "wait a few minutes and try again.";
    struct Case {
        unsigned code;
        bool list;
        std::string box;
    } cases[] = {
        {0, true, "box selection 0 Incorrect password."},
        {0, false, "box none 1 You entered an incorrect password.  Closing..."},
        {2, true, "box selection 0 This character already exists.\nPlaying..."},
        {4, false, "box account 0 " + attach},
        {200, true, "box selection 0 " + attach},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.list)
            OpenSelection({"Ann"});
        else
            login::CloseScreens(kLoginCharSelectGump);
        OpenShardChoice();
        login::OpenWaiting("Entering Veldoria...");
        Deliver(Bytes{0x53, static_cast<M_BYTE>(c.code)});
        // The wait and the shard choice close; the box stands over the list.
        EXPECT_EQ(pShardGump, nullptr);
        EXPECT_EQ(Box(), c.box);
    }
    EXPECT_EQ(g_quitFlag.load(), 0);
}

// A missing character with no character list to return to ends the run
// with status 0, the message on standard error.
TEST_F(LoginRoadTest, AMissingCharacterWithoutAListEndsTheRunWithStatusZero) {
    tw::test::StderrCapture errors;
    OpenShardChoice();
    login::OpenWaiting("Entering Veldoria...");
    g_exitStatus = 3;
    Deliver(Bytes{0x53, 1});
    EXPECT_EQ(g_quitFlag.load(), 1);
    EXPECT_EQ(g_exitStatus.load(), 0);
    EXPECT_NE(errors.text().find("Character does not exist."), std::string::npos);
    // The wait and the shard choice close, and no box opens.
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(pShardGump, nullptr);
}

TEST_F(LoginRoadTest, AMissingCharacterLeavesTheListAndTheSelectionMovesUp) {
    for (int selected : {2, 0}) {
        SCOPED_TRACE(selected);
        OpenSelection({"Ann", "Bob", "Cid"});
        login::g_road.selectedSlot = selected;
        strcpy(login::g_road.characters[selected].name, "Gone");
        Deliver(Bytes{0x53, 1});
        Lines left = {"0 Ann", "1 Bob", "2 Cid"};
        left.erase(left.begin() + selected);
        EXPECT_EQ(SlotLines(), left);
        EXPECT_EQ(Box().rfind("box selection 0 This character does not exist anymore.", 0), 0u);
        EXPECT_STREQ(login::g_road.characters[selected].name, "");
        EXPECT_EQ(login::g_road.selectedSlot, selected > 0 ? selected - 1 : 0);
    }
}

// Characters and cities: a city index past the list falls back to the
// first city, a negative one is kept and goes back to the server as the
// byte it came as; no character at all goes straight to creation.
TEST_F(LoginRoadTest, CharactersAndCities) {
    login::OpenWaiting("Verifying Account... ");
    Deliver(RoadMsg(0xA9)
                .u8(2)
                .slots({"Ann", "", "Bob"})
                .u8(3)
                .city(1, "Port", "Docks")
                .city(9, "Vale", "Mill")
                .city(-1, "Fen", "Ford")
                .done());
    // A new selection of the named slots, shown; the wait closes and the
    // account login keeps no input.
    EXPECT_EQ(SlotLines(), (Lines{"0 Ann", "2 Bob"}));
    EXPECT_EQ(State(pLGump), "shown input");
    EXPECT_EQ(Box(), "");
    EXPECT_FALSE(AccountInput());
    EXPECT_EQ(login::g_road.cityCount, 3);
    EXPECT_STREQ(login::g_road.cityText[1], "Vale: Mill");
    EXPECT_EQ(login::g_road.cityIndex[0], 1);
    EXPECT_EQ(login::g_road.cityIndex[1], 0);
    EXPECT_EQ(login::g_road.cityIndex[2], -1);
    EXPECT_EQ(creation::CityValue(2), 0xFF);

    Deliver(RoadMsg(0xA9).u8(0).slots({}).u8(0).done());
    // Character creation starts in the new, empty selection's place.
    EXPECT_NE(pProfessionGump, nullptr);
    EXPECT_EQ(SlotLines(), Lines{});
    EXPECT_EQ(State(pLGump).rfind("hidden", 0), 0u);
}

TEST_F(LoginRoadTest, ListUpdatesAndDeleteRefusalsNeedTheCharacterList) {
    const Bytes update = RoadMsg(0x86).u8(1).slots({"", "Cid"}).done();
    const std::string screens = Screens();
    Deliver(update);
    Deliver(Bytes{0x85, 3});
    EXPECT_EQ(Screens(), screens);

    OpenSelection({"Ann", "Bob"});
    pLGump->visible = FALSE;
    pLGump->inputEnabled = FALSE;
    login::OpenWaiting("Deleting...");
    Deliver(update);
    // The old slots go, the new one comes; the wait closes and the
    // selection is shown again with its input.
    EXPECT_EQ(SlotLines(), Lines{"1 Cid"});
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(State(pLGump), "shown input");
    login::OpenWaiting("Deleting...");
    Deliver(Bytes{0x85, 7});
    EXPECT_EQ(Box(), "box selection 0 Couldn't carry out your request.");
}

// The account-accepted message as a shard list: names ending in a number
// are time-zone lists, shown without the number and ordered by distance, in
// a plain list over the main menu under its heading.  A choice sends the
// shard and closes the list; a shard list message replaces an open one.
TEST_F(LoginRoadTest, AccountAcceptedListsShardsByTheirTimeZones) {
    // The list's font measures its rows.
    std::vector<std::optional<tw::datafiles::BitmapFont>> fonts(10);
    fonts[5] = tw::datafiles::TextFont(tw::datafiles::Rgb555(200, 200, 200));
    tw::datafiles::WriteBytes("fonts.mul", tw::datafiles::EncodeFonts(fonts));
    FontManager::startup();
    LoopbackServer server;
    ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, server.port()));
    OpenSelection({"Ann"});
    login::OpenWaiting("Verifying Account... ");
    RoadMsg m(0x81);
    m.u8(0).u8(5).slots({}).u8(3);
    m.u8(1).field("West -8", 16).u8(2).field("East 2", 16).u8(0xFD).field("Home 0", 16);
    m.u8(1).city(0, "Port", "Docks");
    Deliver(m.done());
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(pLGump, nullptr);
    EXPECT_FALSE(AccountInput());
    EXPECT_EQ(ShardLines(), (Lines{"3 995 Home", "2 0 East", "1 0 West"}));
    EXPECT_EQ(login::g_road.nextLoginKey, 5);
    EXPECT_STREQ(login::g_road.cityText[0], "Port: Docks");

    EXPECT_EQ(pShardGump, nullptr);
    CServerListGump* list = pServerListGump;
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->title, "Sorted by time zone.  Best service likely with first selection.");
    EXPECT_EQ(list->ownerGump.get(), GraphicManager::pMainMenuGump);
    EXPECT_EQ(list->parent, nullptr);
    EXPECT_EQ(g_gumpList, list) << "in front of the main menu";
    EXPECT_EQ((std::vector<int>{list->x, list->y, list->width, list->height, list->frameArt,
                                list->columnX}),
              (std::vector<int>{100, 100, 100, 100, 3500, 205}));
    EXPECT_FALSE(list->sortVariant);
    EXPECT_FALSE(list->inputControl);

    // The second row: East, id 2.
    const int rowHeight = list->RowHeight();
    ASSERT_GT(rowHeight, 0);
    list->ChooseAt(list->listRect.left, list->listRect.top + rowHeight + 1);
    EXPECT_EQ(pServerListGump, nullptr);
    EXPECT_FALSE(CGumpManager::IsGumpOpen(list));
    M_DWORD seed = 0;
    ASSERT_TRUE(server.ReadSeed(&seed));
    Bytes got;
    ASSERT_TRUE(PollUntil([&] { return server.ReadMessage(&got, 0); }));
    EXPECT_EQ(got, (Bytes{0xA0, 0, 2}));
    EXPECT_EQ(LastServerID, 2);
    EXPECT_STREQ(frontend::currentShardName, "East");

    Deliver(m.done());
    ASSERT_NE(pServerListGump, nullptr);
    Deliver(ShardRecord(RoadMsg(0xA8).u8(9).u16(1), 4, "Other", 0).done());
    EXPECT_EQ(pServerListGump, nullptr);
    ASSERT_NE(pShardGump, nullptr);
    EXPECT_EQ(ShardLines(), Lines{"4 0 Other"});
}

// Cities are shuffled by group (a run of equal names); the records of a
// group keep their order, and groups past the twentieth are left out.
TEST_F(LoginRoadTest, AccountAcceptedShufflesCityGroups) {
    RoadMsg m(0x81);
    m.u8(0).u8(5).slots({}).u8(1).u8(1).field("Only", 16);
    m.u8(24);
    m.city(0, "Port", "Docks").city(1, "Port", "Market");
    for (int j = 2; j < 24; ++j) m.city(j, "Town" + std::to_string(j), "Inn");
    Deliver(m.done());
    ASSERT_EQ(login::g_road.cityCount, 21);  // 20 groups: Port twice, Town2..Town20
    for (int p = 0; p < login::g_road.cityCount; ++p) {
        const std::string text = login::g_road.cityText[p];
        if (text == "Port: Docks") {
            ASSERT_LT(p + 1, login::g_road.cityCount);
            EXPECT_STREQ(login::g_road.cityText[p + 1], "Port: Market");
            EXPECT_EQ(login::g_road.cityIndex[p + 1], 1);
        }
        EXPECT_EQ(text.find("Town21"), std::string::npos);
    }
}

// 0x8C moves the client to the named server: it sees the relay key as the
// seed, then 0x91 with the account of the login, then game mode.  The same
// server (its address and port) keeps the connection.
TEST_F(LoginRoadTest, RelayConnectsToTheGameServer) {
    LoopbackServer loginServer, gameServer;
    ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, loginServer.port()));
    const std::string password30(30, 'p');
    login::RememberAccount("account", password30.c_str());
    const std::string screens = Screens();

    Deliver(
        RoadMsg(0x8C).u32(LoopbackServer::kAddress).u16(gameServer.port()).u32(0x12345678).done());
    ASSERT_TRUE(gameServer.WaitForConnections(1));
    M_DWORD seed = 0;
    ASSERT_TRUE(gameServer.ReadSeed(&seed));
    EXPECT_EQ(seed, 0x12345678u);
    gameServer.SetGameMode(true);
    Bytes login;
    ASSERT_TRUE(PollUntil([&] { return gameServer.ReadMessage(&login, 0); }));
    EXPECT_EQ(login,
              RoadMsg(0x91).u32(0x12345678).field("account", 30).field(password30, 30).done());
    EXPECT_TRUE(g_pGameSocket->IsGameMode());
    EXPECT_TRUE(login::g_road.onGameServer);
    // The window's title says it connects, which the screens do not show:
    // they stay as they were.
    EXPECT_EQ(Screens(), screens);

    // Relayed again to the same server: no new connection.
    CClientSock* before = g_pGameSocket;
    Deliver(RoadMsg(0x8C).u32(LoopbackServer::kAddress).u16(gameServer.port()).u32(0x9).done());
    EXPECT_EQ(g_pGameSocket, before);
    ASSERT_TRUE(PollUntil([&] { return gameServer.ReadMessage(&login, 0); }));
    EXPECT_EQ(login[0], 0x91);
    EXPECT_EQ(gameServer.ConnectionCount(), 1);
}

TEST_F(LoginRoadTest, RelayFailuresReturnToTheAccountLogin) {
    LoopbackServer loginServer;
    ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, loginServer.port()));
    login::OpenWaiting("Relaying...");
    Deliver(RoadMsg(0x8C).u32(0).u16(1).u32(1).done());
    EXPECT_EQ(Box().rfind("box account 0 The server you have selected is full", 0), 0u);
    EXPECT_EQ(upper->connected, 0);
    EXPECT_EQ(g_pGameSocket->Descriptor(), -1);

    // A port nobody listens on: three attempts, then a fresh connection.
    M_WORD unused;
    {
        LoopbackServer gone;
        unused = gone.port();
    }
    login::OpenWaiting("Relaying...");
    upper->connected = 1;
    CClientSock* before = g_pGameSocket;
    Deliver(RoadMsg(0x8C).u32(LoopbackServer::kAddress).u16(unused).u32(1).done());
    EXPECT_NE(g_pGameSocket, before);
    EXPECT_EQ(g_pGameSocket->Descriptor(), -1);
    EXPECT_EQ(upper->connected, 0);
    EXPECT_TRUE(login::g_road.frontEnd);
    EXPECT_EQ(Box().rfind("box account 1 The client could not attach", 0), 0u);
}
// In the world the road's messages are dropped, each with a line in the
// report: the relay to a port where nothing listens once replaced the game
// connection by an unconnected one and cleared the connected flag, so that
// the client stopped reading its server without a word.  The error codes
// keep their boxes, which speak of the world too.
TEST_F(LoginRoadTest, InTheWorldTheRoadsMessagesAreDropped) {
    struct InWorld : tw::doubles::PassOnLoginToApp {
        BOOL IsInWorld() override { return TRUE; }
    } world;
    tw::ScopedService<LoginToApp> installed(&world);
    LoopbackServer gameServer;
    ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, gameServer.port()));
    // The server takes the connection on its own thread: wait for it, so
    // that the count below tells only of connections the messages made.
    ASSERT_TRUE(gameServer.WaitForConnections(1));
    g_pGameSocket->SetGameMode(TRUE);
    CClientSock* const connection = g_pGameSocket;
    M_WORD unused;
    {
        LoopbackServer gone;
        unused = gone.port();
    }
    login::CloseScreens(kLoginAcctGump);
    const std::string screens = Screens();
    RoadMsg chars(0xA9);
    chars.u8(1).slots({"Ann"}).u8(0);
    RoadMsg accepted(0x81);
    accepted.u8(1).u8(3).slots({"Ann"}).u8(0).u8(0);
    const Bytes messages[] = {
        RoadMsg(0x8C).u32(LoopbackServer::kAddress).u16(unused).u32(1).done(),
        RoadMsg(0x8C).u32(0).u16(1).u32(1).done(),
        RoadMsg(0xA8).u8(9).u16(0).done(),
        ShardRecord(RoadMsg(0xA8).u8(9).u16(1), 4, "Shard", 0).done(),
        Bytes{0x82, 0},
        chars.done(),
        accepted.done(),
        RoadMsg(0x86).u8(1).slots({"Ann"}).done(),
        Bytes{0x85, 2},
    };
    for (const Bytes& m : messages) {
        char id[8];
        snprintf(id, sizeof id, "0x%02X", m[0]);
        SCOPED_TRACE(id);
        Deliver(m);
        EXPECT_EQ(g_pGameSocket, connection);
        EXPECT_NE(g_pGameSocket->Descriptor(), -1);
        EXPECT_TRUE(g_pGameSocket->IsGameMode());
        EXPECT_EQ(upper->connected, 1);
        EXPECT_EQ(Screens(), screens);
        // A line for each message (the report says a repeated cause once).
        std::istringstream report(ReportLog());
        bool said = false;
        for (std::string line; std::getline(report, line);)
            said = said || (line.find("message " + std::string(id) + " (") != std::string::npos &&
                            line.find("dropped: no meaning in the world") != std::string::npos);
        EXPECT_TRUE(said);
    }
    EXPECT_EQ(gameServer.ConnectionCount(), 1);

    Deliver(Bytes{0x53, 7});
    EXPECT_EQ(Box().rfind("box none 0 You have been idle for too long.", 0), 0u) << Box();
}

TEST(DirectionAngle, StaysWithinATurnInEveryQuadrant) {
    struct Case {
        int x, y, expected;
    } cases[] = {{10, 0, 64},    {0, 10, 128},  {-10, 0, 192},   {0, -10, 0},   {10, 10, 96},
                 {-10, 10, 160}, {10, -10, 32}, {-10, -10, 224}, {-10, -1, 197}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const int angle = GetDirectionAngle(0, 0, c.x, c.y);
        EXPECT_EQ(angle, c.expected);
        EXPECT_GE(angle, 0);
        EXPECT_LT(angle, 256);
    }
}

}  // namespace
