// The client program against a hostile game server: logged in through the
// login road of the sample shard, then fed the messages that once freed
// memory twice, stalled the stream, grew gumps to gigabytes and filled the
// report file, and a minimized window left open at the end.  The client
// must keep presenting frames, stay within a memory bound, answer after a
// hold, log a repeated fault once per tenfold, and end cleanly (the
// sanitizer build ends it at the first fault).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SampleChat.h"
#include "SampleShard.h"
#include "support/ClientRun.h"
#include "support/ScriptedServer.h"
#include "support/ServerMessage.h"
#include "support/TwTest.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/SampleWorld.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::Bytes;
using tw::test::ClientProcess;
using tw::test::Msg;
using tw::test::ScriptedServer;
using tw::test::WaitForFrames;
using tw::test::XvfbClient;
using tw::test::XvfbOptions;
using tw::test::XvfbServer;

constexpr int kHostileWaitMs = 60000;
constexpr M_DWORD kGuard = sampleshard::kGuardSerial;
constexpr M_DWORD kTraveller = sampleshard::kTravellerSerial;
constexpr M_DWORD kBeast = sampleshard::kBeastSerial;
constexpr M_DWORD kDyingBit = 0x80000000;

// The resident memory of a process in kB, or -1.
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

long Lines(const std::string& text) {
    long n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// 0x70 on a mobile (type 3) for duration frames.
Bytes EffectOn(M_DWORD mobile, int duration) {
    return Msg(0x70)
        .u8(3)
        .u32(mobile)
        .u32(0)
        .u16(tw::datafiles::sample::kCrate)
        .u16(0)
        .u16(0)
        .u8(0)
        .u16(0)
        .u16(0)
        .u8(0)
        .u8(10)
        .u8(static_cast<M_BYTE>(duration))
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(0);
}

Bytes Animation(M_DWORD mobile, int action) {
    return Msg(0x6E).u32(mobile).u16(action).u16(3).u16(1).u8(0).u8(0).u8(0);
}

Bytes Link(M_DWORD mobile, M_DWORD corpse) {
    return Msg(0xAF).u32(mobile).u32(corpse).u32(0);
}

// 0xB0 at (x, y) with a layout and no texts.
Bytes Gump(int x, int y, const std::string& layout) {
    Msg m(0xB0);
    m.u32(1).u32(2).u32(static_cast<M_DWORD>(x)).u32(static_cast<M_DWORD>(y));
    m.u16(static_cast<M_WORD>(layout.size())).raw(Bytes(layout.begin(), layout.end())).u16(0);
    return m;
}

// A variable-length message of n bytes that the client reads and ignores.
Bytes Ignored(size_t n) {
    Bytes m(n, 0);
    m[0] = 0x69;
    m[1] = static_cast<M_BYTE>(n >> 8);
    m[2] = static_cast<M_BYTE>(n);
    return m;
}

class HostileServerTest : public tw::test::TwTest {
protected:
    void SetUp() override {
        TwTest::SetUp();
        XvfbOptions options;
        options.depth = 16;
        xvfb_ = std::make_unique<XvfbServer>(options);
        ASSERT_TRUE(xvfb_->ok()) << xvfb_->error();
        ASSERT_TRUE(
            tw::test::MakeSampleInstallation(MKINSTALL_PATH, "Sound=off\nMouseThread=off\n"))
            << tw::test::ReadFile("mkinstall.txt");
        tw::test::WriteFile("macros.txt", tw::test::ReadFile("macros.txt") +
                                              "F11 0 0 0\nMinimize Chat\n########\n");
    }
    void TearDown() override {
        xvfb_.reset();
        TwTest::TearDown();
    }

private:
    std::unique_ptr<XvfbServer> xvfb_;
};

TEST_F(HostileServerTest, TheClientOutlastsWhatAHostileServerSends) {
    ScriptedServer game(ScriptedServer::kGame);
    game.On(0x91, [](const Bytes&) { return sampleshard::SampleShard::AnswerGameLogin(); });
    game.On(0x5D, [](const Bytes&) { return sampleshard::SampleShard::EnterWorld(0); });
    ScriptedServer login(ScriptedServer::kLogin);
    login.On(0x80, {Msg(0xA8)
                        .u8(0)
                        .u16(1)
                        .u16(1)
                        .text("Hostile", 32)
                        .u8(0)
                        .u8(0)
                        .u32(ScriptedServer::address())});
    login.On(0xA0, [&](const Bytes&) {
        return std::vector<Bytes>{
            Msg(0x8C).u32(ScriptedServer::address()).u16(game.port()).u32(0x5A4D504C)};
    });
    tw::test::WriteLoginCfg(".", login.port());

    // A small quarantine: what the sanitizer keeps of freed memory is not
    // what the client holds.
    const std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "quarantine_size_mb=16").c_str(), 1);
    ClientProcess client(TWCLIENT_PATH);
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = tw::test::WaitForClientWindow(x, client);
    ASSERT_NE(window, 0u) << tw::test::ReadFile("stderr.txt");
    auto frames = [&](int count) { return WaitForFrames(x, window, client, count); };
    auto report = [] { return tw::test::ReadFile("TWReport0.log"); };
    ASSERT_TRUE(frames(3));

    // The login road into the sample world.
    tw::test::TypeAccount(x, window, "hostile", "secret");
    ASSERT_TRUE(login.WaitFor(0x80, nullptr, kHostileWaitMs)) << tw::test::ReadFile("stderr.txt");
    ASSERT_TRUE(frames(4));
    x.FakeKey(XK_Return, true);
    x.FakeKey(XK_Return, false);
    ASSERT_TRUE(game.WaitFor(0x91, nullptr, kHostileWaitMs)) << report();
    ASSERT_TRUE(frames(4));
    x.DoubleClick(window, 335, 154);
    ASSERT_TRUE(game.WaitFor(0x5D, nullptr, kHostileWaitMs)) << report();
    ASSERT_TRUE(frames(10));

    // The chat window, which the server opens, minimized by the macro of
    // F11 (macros wait for the login to complete); it outlasts the death
    // below and stays open until the client ends.
    ASSERT_TRUE(game.Send(Msg(0x55)));
    ASSERT_TRUE(game.Send(sampleshard::SampleChat::Control(1005, "Hostile")));
    ASSERT_TRUE(frames(3));
    const std::vector<std::uint16_t> open = x.ReadPixels(window, 640, 480);
    x.PressKey(XK_F11);
    ASSERT_TRUE(frames(3));
    EXPECT_NE(x.ReadPixels(window, 640, 480), open) << "the chat window became its icon";

    const long startKb = ResidentKb(client.pid());
    ASSERT_GT(startKb, 0);

    // An effect on a mobile whose serial the corpse link then marks; the
    // effect ends and the death fall ends while the mobile is drawn.
    ASSERT_TRUE(game.Send(EffectOn(kGuard, 3)));
    ASSERT_TRUE(game.Send(EffectOn(kGuard, 40)));
    ASSERT_TRUE(game.Send(Link(kGuard, 0x40000900)));
    // A death-fall action without a link, then a sequence on that mobile;
    // and a sequence on a linked mobile whose fall its first step ends.
    ASSERT_TRUE(game.Send(Animation(kTraveller, 130)));
    ASSERT_TRUE(game.Send(Msg(0x7B).u8(0)));
    ASSERT_TRUE(game.Send(Animation(kTraveller, 4)));
    ASSERT_TRUE(game.Send(Msg(0x7B).u8(1)));
    ASSERT_TRUE(game.Send(Link(kBeast, 0x40000901)));
    ASSERT_TRUE(game.Send(Msg(0x7B).u8(0)));
    ASSERT_TRUE(game.Send(Animation(kBeast | kDyingBit, 4)));
    ASSERT_TRUE(game.Send(Msg(0x7B).u8(1)));
    ASSERT_TRUE(frames(30)) << tw::test::ReadFile("stderr.txt");

    // A hold filled to two bytes short of the buffer, then a message whose
    // length cannot follow it: the client must let the held bytes go and
    // read its socket again, which its answer to 0xBE shows.
    ASSERT_TRUE(game.Send(Msg(0x33).u8(1)));
    ASSERT_TRUE(game.Send(Ignored(65534)));
    ASSERT_TRUE(game.Send(Ignored(5)));
    ASSERT_TRUE(game.Send(Msg(0xBE).u32(7)));
    Bytes answer;
    ASSERT_TRUE(game.WaitFor(0xBE, &answer, kHostileWaitMs)) << "the client stopped reading";
    EXPECT_EQ(answer[6], 7);
    ASSERT_TRUE(frames(3));

    // Gumps as large and as many as a layout allows, tips and web pages
    // over and over.
    std::string huge;
    for (int i = 0; i < 150; ++i) huge += "{resizepic 0 0 5054 4096 4096}";
    huge += "{tilepic 0 0 2147483647}{resizepic 0 0 2147483647 100 100}{gumppic 4000 4000 1}";
    huge += "{textentry 0 0 4096 4096 0 1 0}";
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(game.Send(Gump(i % 2 ? -16 : 4000, -16, huge)));
    const std::string tip = "A tip\rof two paragraphs";
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(game.Send(Msg(0xA6)
                                  .u8(0)
                                  .u32(static_cast<M_DWORD>(i))
                                  .u16(static_cast<M_WORD>(tip.size()))
                                  .raw(Bytes(tip.begin(), tip.end()))));
        ASSERT_TRUE(game.Send(Msg(0xA5).raw({'h', 't', 't', 'p', ':', 0})));
    }
    ASSERT_TRUE(frames(10)) << tw::test::ReadFile("stderr.txt");

    // Floods of messages that log a fault each: the report file grows by a
    // line per cause and tenfold, not by a line per message.
    const long before = Lines(report());
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(game.Send(Msg(0xC1)
                                  .u32(0xFFFFFFFF)
                                  .u16(0)
                                  .u8(6)
                                  .u16(0x3B2)
                                  .u16(3)
                                  .u32(1000005 + i)
                                  .text("System", 30)
                                  .u16(0)));
        ASSERT_TRUE(game.Send(Msg(0x3C).u16(5)));
        ASSERT_TRUE(game.Send(Msg(0x78).u32(0x1234)));
    }
    ASSERT_TRUE(game.Send(Msg(0xBE).u32(8)));
    ASSERT_TRUE(game.WaitFor(0xBE, &answer, kHostileWaitMs, 1));
    ASSERT_TRUE(frames(3));
    EXPECT_LT(Lines(report()) - before, 60) << report().substr(report().size() - 4000);

    // The player dies: the screen fades and offers the death menu.
    ASSERT_TRUE(game.Send(Msg(0x2C).u8(2)));
    ASSERT_TRUE(frames(40));

    const long endKb = ResidentKb(client.pid());
    EXPECT_LT(endKb - startKb, 100 * 1024) << "from " << startKb << " kB to " << endKb << " kB";

    // Windows left open at the end, which the gump manager closes from
    // atexit, after the function statics made since start-up are gone: a
    // box's window forgets what it holds, the minimized chat window gives
    // its icon's place back.
    const M_DWORD box = 0x40000950;
    namespace sample = tw::datafiles::sample;
    ASSERT_TRUE(game.Send(Msg(0x1A)
                              .u32(box)
                              .u16(tw::datafiles::dialogs::kBackpack)
                              .u16(sample::kCrossroads.x + 1)
                              .u16(sample::kCrossroads.y + 1)
                              .u8(0)));
    ASSERT_TRUE(game.Send(Msg(0x24).u32(box).u16(60)));
    ASSERT_TRUE(game.Send(Msg(0x25)
                              .u32(box + 1)
                              .u16(tw::datafiles::dialogs::kGems)
                              .u8(0)
                              .u16(3)
                              .u16(40)
                              .u16(40)
                              .u32(box)
                              .u16(0)));
    ASSERT_TRUE(frames(5));

    x.SendDeleteWindow(window);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
    const std::string errors = tw::test::ReadFile("stderr.txt");
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << errors;
}

}  // namespace
