// A game server that completes the login again (0x55) while the player is
// in the world, played through the real client with X input: the scripted
// login and game servers take it into the sample world, the sample's
// message service (in this process) holds the mail.  The player has typed
// into a window the server described and is writing a mail reply when the
// second 0x55 comes: the server's window closes with its answer, what was
// typed into it in the 0xB1, and the reply stays with what was written,
// takes the letters typed after, and goes when the player sends it.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SampleMail.h"
#include "SampleShard.h"
#include "support/ClientRun.h"
#include "support/ScriptedServer.h"
#include "support/ServerMessage.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::Bytes;
using tw::test::ClientProcess;
using tw::test::Msg;
using tw::test::ScriptedServer;
using tw::test::XvfbClient;

constexpr int kWorldEnteredAgainRoadWaitMs = 60000;

class WorldEnteredAgainRoadTest : public tw::test::TwTest {
protected:
    void SetUp() override {
        TwTest::SetUp();
        tw::test::XvfbOptions options;
        options.depth = 16;
        xvfb_ = std::make_unique<tw::test::XvfbServer>(options);
        ASSERT_TRUE(xvfb_->ok()) << xvfb_->error();
        ASSERT_TRUE(
            tw::test::MakeSampleInstallation(MKINSTALL_PATH, "Sound=off\nMouseThread=off\n"))
            << tw::test::ReadFile("mkinstall.txt");
        // The sample's macros give F4 to the skills: here it opens the mail.
        tw::test::WriteFile("macros.txt", "F4 0 0 0\nOpen Mail\n########\n");
    }
    void TearDown() override {
        x_.reset();
        client_.reset();
        xvfb_.reset();
        TwTest::TearDown();
    }

    // The client along the login road into the sample world, with the
    // sample's mail as its message service.
    void EnterWorld() {
        game_.On(0x91, [](const Bytes&) { return sampleshard::SampleShard::AnswerGameLogin(); });
        game_.On(0x5D, [](const Bytes&) { return sampleshard::SampleShard::EnterWorld(0); });
        login_.On(0x80, {Msg(0xA8)
                             .u8(0)
                             .u16(1)
                             .u16(1)
                             .text(sampleshard::kShardName, 32)
                             .u8(0)
                             .u8(0)
                             .u32(ScriptedServer::address())});
        login_.On(0xA0, [&](const Bytes&) {
            return std::vector<Bytes>{
                Msg(0x8C).u32(ScriptedServer::address()).u16(game_.port()).u32(0x5A4D504C)};
        });
        tw::test::WriteLoginCfg(".", login_.port());
        tw::test::WriteFile("login.cfg", tw::test::ReadFile("login.cfg") +
                                             "UserCentral=127.0.0.1," +
                                             std::to_string(mail_.port()) + "\n");
        client_ = std::make_unique<ClientProcess>(TWCLIENT_PATH);
        x_ = std::make_unique<XvfbClient>();
        ASSERT_NE(x_->display(), nullptr);
        window_ = tw::test::WaitForClientWindow(*x_, *client_);
        ASSERT_NE(window_, 0u) << Errors();
        ASSERT_TRUE(Frames(3));
        tw::test::TypeAccount(*x_, window_, "guest", "secret");
        ASSERT_TRUE(login_.WaitFor(0x80, nullptr, kWorldEnteredAgainRoadWaitMs)) << Errors();
        ASSERT_TRUE(Frames(4));
        x_->PressKey(XK_Return);
        ASSERT_TRUE(game_.WaitFor(0x91, nullptr, kWorldEnteredAgainRoadWaitMs)) << Report();
        ASSERT_TRUE(Frames(4));
        x_->DoubleClick(window_, 335, 154);
        ASSERT_TRUE(game_.WaitFor(0x5D, nullptr, kWorldEnteredAgainRoadWaitMs)) << Report();
        ASSERT_TRUE(Frames(10));
    }

    bool Frames(int count) { return tw::test::WaitForFrames(*x_, window_, *client_, count); }

    // Waits until the message service has received a command that begins
    // with prefix; every command received so far is kept in mailReceived_.
    bool MailCommand(const std::string& prefix, std::string* command = nullptr) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(kWorldEnteredAgainRoadWaitMs);
        while (client_->Running() && std::chrono::steady_clock::now() < end) {
            for (std::string& c : mail_.TakeReceived()) mailReceived_.push_back(std::move(c));
            for (const std::string& c : mailReceived_)
                if (c.rfind(prefix, 0) == 0) {
                    if (command) *command = c;
                    return true;
                }
            if (!Frames(1)) return false;
        }
        return false;
    }

    // The texts the client said aloud (0x03's 8-bit text, 0xAD's units by
    // their low byte), one after another.
    std::string AllSaid() {
        std::string said;
        for (const Bytes& m : game_.Received()) {
            if (m.size() > 8 && m[0] == 0x03)
                for (size_t i = 8; i < m.size() && m[i]; ++i)
                    said.push_back(static_cast<char>(m[i]));
            if (m.size() > 12 && m[0] == 0xAD)
                for (size_t i = 12; i + 1 < m.size() && (m[i] | m[i + 1]); i += 2)
                    said.push_back(static_cast<char>(m[i + 1]));
            said += '|';
        }
        return said;
    }

    // Sends the messages at once with a version query behind them, and
    // waits for the client's answer to it: the client has handled them (a
    // lone 0x55, for one, waits for the next byte).  Then a few frames.
    bool Handled(const std::vector<Bytes>& messages) {
        game_.Hold();
        for (const Bytes& m : messages)
            if (!game_.Send(m)) return false;
        if (!game_.Send(Msg(0xBE).u32(queries_)) || !game_.SendHeld()) return false;
        return game_.WaitFor(0xBE, nullptr, kWorldEnteredAgainRoadWaitMs, queries_++) && Frames(4);
    }

    // How many replies to a server's window (0xB1) the client sent.
    long Replies() {
        const std::vector<Bytes> received = game_.Received();
        return std::count_if(received.begin(), received.end(),
                             [](const Bytes& m) { return !m.empty() && m[0] == 0xB1; });
    }

    static std::string Report() { return tw::test::ReadFile("TWReport0.log"); }
    static std::string Errors() { return tw::test::ReadFile("stderr.txt"); }

    ScriptedServer game_{ScriptedServer::kGame};
    ScriptedServer login_{ScriptedServer::kLogin};
    sampleshard::SampleMail mail_;
    std::vector<std::string> mailReceived_;
    size_t queries_ = 0;
    std::unique_ptr<ClientProcess> client_;
    std::unique_ptr<XvfbClient> x_;
    Window window_ = 0;

private:
    std::unique_ptr<tw::test::XvfbServer> xvfb_;
};

TEST_F(WorldEnteredAgainRoadTest, TheServersWindowAnswersAndTheReplyBeingWrittenStays) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // A window of the server's at the foot of the screen, left of where the
    // mail windows open: a text entry of id 3, which the player fills and
    // leaves with Enter.
    const std::string layout = "{resizepic 0 0 5054 110 30}{textentry 5 5 100 20 0 3 0}";
    ASSERT_TRUE(Handled({Msg(0xB0)
                             .u32(0x0C0FFEE)
                             .u32(77)
                             .u32(5)
                             .u32(400)
                             .u16(static_cast<M_WORD>(layout.size()))
                             .raw(Bytes(layout.begin(), layout.end()))
                             .u16(0)}))
        << Errors();
    x_->Click(window_, 20, 415);
    ASSERT_TRUE(Frames(2));
    x_->TypeText("abc");
    x_->PressKey(XK_Return);
    ASSERT_TRUE(Frames(4));

    // The mail: the first letter, Reply to Guard Oswin, a line written.
    x_->PressKey(XK_F4);
    ASSERT_TRUE(MailCommand("/s ")) << "the mail did not sign in";
    ASSERT_TRUE(Frames(6));
    x_->Click(window_, 250, 158);
    ASSERT_TRUE(Frames(4));
    x_->Click(window_, 250, 176);
    ASSERT_TRUE(MailCommand("/r 1")) << "the letter was not opened";
    ASSERT_TRUE(Frames(6));
    // Reply in the read window's foot, the reply's recipient line, the
    // address book's second entry in the chooser, its OK; then the body.
    for (const auto& [cx, cy] : {std::pair{160, 459}, {300, 130}, {300, 263}, {275, 364}}) {
        x_->Click(window_, cx, cy);
        ASSERT_TRUE(Frames(4));
    }
    x_->Click(window_, 300, 300);
    x_->TypeText("Found it");
    ASSERT_TRUE(Frames(4));
    EXPECT_EQ(Replies(), 0) << "the server's window answered before it closed";

    // The login completes again.
    ASSERT_TRUE(Handled({Msg(0x55)})) << Errors();
    Bytes reply;
    EXPECT_TRUE(game_.WaitFor(0xB1, &reply, 0)) << "the server's window closed unanswered";
    EXPECT_EQ(reply, Msg(0xB1)
                         .u32(0x0C0FFEE)
                         .u32(77)
                         .u32(0)
                         .u32(0)
                         .u32(1)
                         .u16(3)
                         .u16(3)
                         .u16('a')
                         .u16('b')
                         .u16('c')
                         .bytes());

    // The reply is still there, with the keys: what is typed goes on in it,
    // and Send sends it all.
    ASSERT_TRUE(Frames(6));
    x_->TypeText(" again");
    x_->PressKey(XK_Return);
    x_->TypeText("ok");
    ASSERT_TRUE(Frames(4));
    EXPECT_EQ(AllSaid().find("again"), std::string::npos) << "said aloud: " << AllSaid();
    x_->Click(window_, 410, 464);
    std::string sent;
    ASSERT_TRUE(MailCommand("/x", &sent)) << "the reply was lost";
    EXPECT_NE(
        sent.find("Subject: Re: Welcome to the Sample Shard\\r\\n\\r\\nFound it again\\nok<BQ>"),
        std::string::npos)
        << sent;

    x_->SendDeleteWindow(window_);
    EXPECT_EQ(client_->Wait(), 0) << Errors();
    EXPECT_EQ(Replies(), 1) << "answered once";
}

}  // namespace
