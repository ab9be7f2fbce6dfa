// The login screens of the client program under Xvfb, driven only by X
// input against the scripted servers: a refused account, a server closing
// the connection, and the character selection's click, delete and Enter.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SampleShard.h"
#include "support/ClientRun.h"
#include "support/GoldenImage.h"
#include "support/LoginRoadMessages.h"
#include "support/ScriptedServer.h"
#include "support/ServerMessage.h"
#include "support/TwTest.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::Bytes;
using tw::test::ClientProcess;
using tw::test::LoopbackServer;
using tw::test::Msg;
using tw::test::RowanAndSable;
using tw::test::ScriptedServer;
using tw::test::TwoShardList;
using tw::test::WaitForClientWindow;
using tw::test::WaitForFrames;
using tw::test::XvfbClient;
using tw::test::XvfbOptions;
using tw::test::XvfbServer;

constexpr int kLoginWaitMs = 30000;

class LoginRoadTest : public tw::test::TwTest {
protected:
    void SetUp() override {
        TwTest::SetUp();
        XvfbOptions options;
        options.depth = 16;
        xvfb_ = std::make_unique<XvfbServer>(options);
        ASSERT_TRUE(xvfb_->ok()) << xvfb_->error();
        // No cursor thread: the pictures hold the screens and the cursor
        // the frames draw.
        ASSERT_TRUE(
            tw::test::MakeSampleInstallation(MKINSTALL_PATH, "Sound=off\nMouseThread=off\n"))
            << tw::test::ReadFile("mkinstall.txt");
    }
    void TearDown() override {
        xvfb_.reset();
        TwTest::TearDown();
    }

    // The client on its main menu, the account typed and Enter pressed.
    void StartAndLogIn(ClientProcess& client, XvfbClient& x, Window* window) {
        ASSERT_NE(x.display(), nullptr);
        *window = WaitForClientWindow(x, client);
        ASSERT_NE(*window, 0u) << tw::test::ReadFile("stderr.txt");
        ASSERT_TRUE(WaitForFrames(x, *window, client, 3));
        tw::test::TypeAccount(x, *window, "player", "secret");
    }
    // The login server answers a shard's choice with the relay to game.
    static void RelayTo(ScriptedServer& login, const ScriptedServer& game) {
        const M_WORD port = game.port();
        login.On(0xA0, [port](const Bytes&) {
            return std::vector<Bytes>{
                Msg(0x8C).u32(ScriptedServer::address()).u16(port).u32(0x0BADF00D)};
        });
    }
    static void Key(XvfbClient& x, unsigned long keysym) {
        x.FakeKey(keysym, true);
        x.FakeKey(keysym, false);
        XFlush(x.display());
    }
    // The window once the screen has settled, the pointer resting where no
    // control lies.
    static tw::test::Image16 Settled(XvfbClient& x, Window window, ClientProcess& client) {
        EXPECT_TRUE(WaitForFrames(x, window, client, 4));
        x.FakeMotion(window, 320, 20);
        EXPECT_TRUE(WaitForFrames(x, window, client, 3));
        return x.ReadImage(window, 640, 480);
    }

    // The character list (0xA9) the game server answers the game login
    // with, the second shard clicked, the first character clicked and
    // played by Enter, and the sample world entered (its last message the
    // login's completion, 0x55).
    void EnterWorld(ScriptedServer& login, ScriptedServer& game, const Bytes& characters,
                    ClientProcess& client, XvfbClient& x, Window* window) {
        game.On(0x91, {characters});
        game.On(0x5D, [](const Bytes&) { return sampleshard::SampleShard::EnterWorld(0); });
        login.On(0x80, {TwoShardList(7)});
        RelayTo(login, game);
        ASSERT_NO_FATAL_FAILURE(StartAndLogIn(client, x, window));
        ASSERT_TRUE(login.WaitFor(0x80, nullptr, kLoginWaitMs)) << tw::test::ReadFile("stderr.txt");
        ASSERT_TRUE(WaitForFrames(x, *window, client, 4));
        x.Click(*window, 250, 111);
        ASSERT_TRUE(game.WaitFor(0x91, nullptr, kLoginWaitMs))
            << tw::test::ReadFile("TWReport0.log");
        ASSERT_TRUE(WaitForFrames(x, *window, client, 4));
        x.Click(*window, 335, 154);
        ASSERT_TRUE(WaitForFrames(x, *window, client, 2));
        Key(x, XK_Return);
        ASSERT_TRUE(game.WaitFor(0x5D, nullptr, kLoginWaitMs))
            << tw::test::ReadFile("TWReport0.log");
        ASSERT_TRUE(WaitForFrames(x, *window, client, 6));
    }

private:
    std::unique_ptr<XvfbServer> xvfb_;
};

// The records a message service received: 16-bit little-endian texts, each
// ended by a 16-bit zero.
std::vector<std::string> LoginRoadServiceRecords(const Bytes& raw) {
    std::vector<std::string> records(1);
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        const unsigned unit = raw[i] | raw[i + 1] << 8;
        if (unit == 0)
            records.emplace_back();
        else
            records.back().push_back(static_cast<char>(unit < 256 ? unit : '?'));
    }
    records.pop_back();
    return records;
}

// A refusal shows its whole text in a box large enough for it, and the
// server closing the connection mid-road brings the main menu back with
// "Connection lost"; neither shows the busy cursor, and nothing logs in
// again on its own.
TEST_F(LoginRoadTest, RefusalAndClosedConnectionShowTheirMessages) {
    struct Case {
        const char* golden;
        Bytes answer;  // empty: no answer, the connection is just closed
    } cases[] = {
        {"ar_unix/base/golden/login_refused_credentials.png", Msg(0x82).u8(3)},
        {"ar_unix/base/golden/login_connection_lost.png", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        ScriptedServer login(ScriptedServer::kLogin);
        login.On(0x80, c.answer.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.answer});
        login.CloseAfter(0x80);
        tw::test::WriteLoginCfg(".", login.port());
        ClientProcess client(TWCLIENT_PATH);
        XvfbClient x;
        Window window = 0;
        ASSERT_NO_FATAL_FAILURE(StartAndLogIn(client, x, &window));
        ASSERT_TRUE(login.WaitFor(0x80, nullptr, kLoginWaitMs)) << tw::test::ReadFile("stderr.txt");
        EXPECT_TRUE(tw::test::MatchesGolden(Settled(x, window, client), c.golden));
        EXPECT_EQ(login.Connections(), 1);
        x.SendDeleteWindow(window);
        EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
    }
}

// A plain click chooses a shard; on the character selection a click picks
// the second character, the delete button and Enter delete it (0x83), the
// new list (0x86) shows, and Enter plays the character clicked then.
TEST_F(LoginRoadTest, ClickedShardDeletedCharacterAndEnterPlays) {
    ScriptedServer game(ScriptedServer::kGame);
    game.On(0x91, {RowanAndSable(0xA9, true)});
    game.On(0x83, {RowanAndSable(0x86, false)});
    ScriptedServer login(ScriptedServer::kLogin);
    login.On(0x80, {TwoShardList(7)});
    RelayTo(login, game);
    tw::test::WriteLoginCfg(".", login.port());
    ClientProcess client(TWCLIENT_PATH);
    XvfbClient x;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn(client, x, &window));
    ASSERT_TRUE(login.WaitFor(0x80, nullptr, kLoginWaitMs)) << tw::test::ReadFile("stderr.txt");

    // The second row of the list, one quick click.
    ASSERT_TRUE(WaitForFrames(x, window, client, 4));
    x.Click(window, 250, 111);
    Bytes got;
    ASSERT_TRUE(login.WaitFor(0xA0, &got, kLoginWaitMs)) << tw::test::ReadFile("TWReport0.log");
    EXPECT_EQ(got, (Bytes{0xA0, 0, 2}));
    ASSERT_TRUE(game.WaitFor(0x91, nullptr, kLoginWaitMs));

    ASSERT_TRUE(WaitForFrames(x, window, client, 4));
    x.Click(window, 335, 194);
    x.Click(window, 444, 361);
    ASSERT_TRUE(WaitForFrames(x, window, client, 3));
    Key(x, XK_Return);
    ASSERT_TRUE(game.WaitFor(0x83, &got, kLoginWaitMs)) << tw::test::ReadFile("TWReport0.log");
    ASSERT_EQ(got.size(), 39u);
    EXPECT_EQ(got[34], 1);

    ASSERT_TRUE(WaitForFrames(x, window, client, 4));
    x.Click(window, 335, 154);
    ASSERT_TRUE(WaitForFrames(x, window, client, 2));
    Key(x, XK_Return);
    ASSERT_TRUE(game.WaitFor(0x5D, &got, kLoginWaitMs)) << tw::test::ReadFile("TWReport0.log");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[5])), "Rowan");
    EXPECT_EQ(got[65] << 24 | got[66] << 16 | got[67] << 8 | got[68], 0);
    for (const Bytes& m : game.Received()) EXPECT_NE(m[0], 0x80);

    x.SendDeleteWindow(window);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
}

// An account accepted in server mode lists its shards over the main menu,
// under their heading; a click on one sends it, and the relay leads on to
// its game server's characters.
TEST_F(LoginRoadTest, AnAccountAcceptedInServerModeListsItsShards) {
    ScriptedServer game(ScriptedServer::kGame);
    game.On(0x91, {RowanAndSable(0xA9, true)});
    ScriptedServer login(ScriptedServer::kLogin);
    Msg accepted(0x81);
    accepted.u8(0).u8(7);
    for (int k = 0; k < 5; ++k) accepted.text("", 60);
    accepted.u8(2).u8(1).text("Amberfell", 16).u8(2).text("Brightwater", 16);
    accepted.u8(0);
    login.On(0x80, {accepted});
    RelayTo(login, game);
    tw::test::WriteLoginCfg(".", login.port());
    ClientProcess client(TWCLIENT_PATH);
    XvfbClient x;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn(client, x, &window));
    ASSERT_TRUE(login.WaitFor(0x80, nullptr, kLoginWaitMs)) << tw::test::ReadFile("stderr.txt");
    EXPECT_TRUE(tw::test::MatchesGolden(Settled(x, window, client),
                                        "ar_unix/base/golden/login_server_list.png"));

    // The second row, Brightwater.
    x.Click(window, 125, 130);
    Bytes got;
    ASSERT_TRUE(login.WaitFor(0xA0, &got, kLoginWaitMs)) << tw::test::ReadFile("TWReport0.log");
    EXPECT_EQ(got, (Bytes{0xA0, 0, 2}));
    ASSERT_TRUE(game.WaitFor(0x91, nullptr, kLoginWaitMs));

    x.SendDeleteWindow(window);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
}

// A shard whose character list names a character with a line end in it
// writes no key of its choice into "tw.cfg" when the player plays that
// character: the name, saved as PlayerName, is refused, and the next start
// logs in at the login server as before, not at an edit server the name
// tried to set.
TEST_F(LoginRoadTest, ACharacterNameWithALineEndWritesNoKeyIntoTwCfg) {
    ScriptedServer editServer(ScriptedServer::kLogin);
    const std::string name = "A\nEditServer=127.0.0.1," + std::to_string(editServer.port());
    ASSERT_LE(name.size(), 29u);
    Msg list(0xA9);
    list.u8(1).text(name, 30).text("", 30);
    for (int k = 1; k < 5; ++k) list.text("", 60);
    list.u8(0);
    ScriptedServer game(ScriptedServer::kGame);
    game.On(0x91, {list});
    ScriptedServer login(ScriptedServer::kLogin);
    login.On(0x80, {TwoShardList(7)});
    RelayTo(login, game);
    tw::test::WriteLoginCfg(".", login.port());
    {
        ClientProcess client(TWCLIENT_PATH);
        XvfbClient x;
        Window window = 0;
        ASSERT_NO_FATAL_FAILURE(StartAndLogIn(client, x, &window));
        ASSERT_TRUE(login.WaitFor(0x80, nullptr, kLoginWaitMs)) << tw::test::ReadFile("stderr.txt");
        ASSERT_TRUE(WaitForFrames(x, window, client, 4));
        x.Click(window, 250, 111);
        ASSERT_TRUE(game.WaitFor(0x91, nullptr, kLoginWaitMs))
            << tw::test::ReadFile("TWReport0.log");
        ASSERT_TRUE(WaitForFrames(x, window, client, 4));
        x.Click(window, 335, 154);
        ASSERT_TRUE(WaitForFrames(x, window, client, 2));
        Key(x, XK_Return);
        Bytes got;
        ASSERT_TRUE(game.WaitFor(0x5D, &got, kLoginWaitMs)) << tw::test::ReadFile("TWReport0.log");
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[5])), name);
        x.SendDeleteWindow(window);
        EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
    }
    // The login's own keys are saved; the name is not, and nothing of it.
    const std::string saved = tw::test::ReadFile("tw.cfg");
    EXPECT_NE(saved.find("\nDefaultChar=0\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("EditServer"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("PlayerName"), std::string::npos) << saved;
    EXPECT_NE(tw::test::ReadFile("TWReport0.log")
                  .find("saveConfigDirective: the value for 'PlayerName' holds a line end"),
              std::string::npos);

    ClientProcess client(TWCLIENT_PATH);
    XvfbClient x;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn(client, x, &window));
    ASSERT_TRUE(login.WaitFor(0x80, nullptr, kLoginWaitMs, 1)) << tw::test::ReadFile("stderr.txt");
    EXPECT_EQ(editServer.Connections(), 0);
    x.SendDeleteWindow(window);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
}

// The game server names the character with header lines of its own and
// asks for a help mail (0xBF 3) with more in its name and subject; the
// message service the client reaches over loopback receives the mail with
// its three header lines, each text of the servers' making on its own
// line, the line ends as blanks.
TEST_F(LoginRoadTest, AServersNamesAddNoHeaderLineToTheHelpMail) {
    LoopbackServer service;
    const std::string name = "A\r\nCc: <9@x>\r\nX: 1";
    Msg characters(0xA9);
    characters.u8(1).text(name, 30).text("", 30);
    for (int k = 1; k < 5; ++k) characters.text("", 60);
    characters.u8(0);
    ScriptedServer game(ScriptedServer::kGame);
    ScriptedServer login(ScriptedServer::kLogin);
    tw::test::WriteLoginCfg(".", login.port());
    tw::test::WriteFile("login.cfg", tw::test::ReadFile("login.cfg") + "UserCentral=127.0.0.1," +
                                         std::to_string(service.port()) + "\n");
    ClientProcess client(TWCLIENT_PATH);
    XvfbClient x;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(login, game, characters, client, x, &window));
    ASSERT_TRUE(service.WaitForConnections(1, kLoginWaitMs)) << tw::test::ReadFile("TWReport0.log");

    ASSERT_TRUE(game.Send(Msg(0xBF)
                              .u16(3)
                              .text("gm@help", 32)
                              .text("Help\r\nDesk", 32)
                              .text("Stuck\r\nBcc: <7@x>", 32)
                              .text("I am\r\nstuck.", 128)));
    std::string mail;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoginWaitMs);
    while (mail.empty() && client.Running() && std::chrono::steady_clock::now() < end) {
        for (const std::string& record : LoginRoadServiceRecords(service.RawReceived()))
            if (record.rfind("/x", 0) == 0) mail = record;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(mail.empty()) << tw::test::ReadFile("TWReport0.log");
    EXPECT_EQ(mail,
              "/x\r\nTo: <gm@help> \"Help  Desk\" (dummy)\r\n"
              "From: <gm@help@localhost> \"A  Cc: <9@x>  X: 1 of Brightwater\"\r\n"
              "Subject: Stuck  Bcc: <7@x>\r\n\r\nI am\r\nstuck.\r\n");

    x.SendDeleteWindow(window);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
}

// A game server that says the character does not exist (0x53 code 1)
// once the character selection is gone, in the world, ends the client
// with status 0 after the message on standard error.
TEST_F(LoginRoadTest, AMissingCharacterInTheWorldEndsTheClientWithStatusZero) {
    ScriptedServer game(ScriptedServer::kGame);
    ScriptedServer login(ScriptedServer::kLogin);
    tw::test::WriteLoginCfg(".", login.port());
    ClientProcess client(TWCLIENT_PATH);
    XvfbClient x;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(
        EnterWorld(login, game, RowanAndSable(0xA9, false), client, x, &window));
    ASSERT_TRUE(game.Send(Msg(0x53).u8(1)));
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
    EXPECT_NE(tw::test::ReadFile("stderr.txt").find("Character does not exist."),
              std::string::npos);
}

}  // namespace
