// The client program against a hostile game server: logged in through the
// login road of the sample shard, with a message service that never
// answers, then fed the messages that once freed memory twice, stalled the
// stream, grew gumps to gigabytes and filled the report file, a flood of
// every kind of window a server opens, and a minimized window left open at
// the end; in runs of their own, the trades whose boxes name mobiles that
// once recursed without end or freed a box under its caller, containers
// nested without bound, a bag of 61,441 objects worn again and again and a
// wear refused for depth, and a gump of hundreds of large entries clicked
// and typed into with the login road's messages sent in the world after
// it, the second and the last on a stack of 1 MB, and thousands of lamps,
// waterfalls, houses, mobiles, linked mobiles, spoken texts, pages, pins
// and tips round the player.  The client must keep presenting frames and
// answering, stay within a memory bound (for each flood and in all), log a
// repeated fault once per tenfold, and end cleanly (the sanitizer build
// ends it at the first fault).
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SampleChat.h"
#include "SampleShard.h"
#include "support/ClientRun.h"
#include "support/LoginRoadMessages.h"
#include "support/ScriptedServer.h"
#include "support/ServerMessage.h"
#include "support/SilentListener.h"
#include "support/TwTest.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/SampleWorld.h"
#include "support/datafiles/WorldFormats.h"
#include "support/datafiles/WrittenArt.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::Bytes;
using tw::test::ClientProcess;
using tw::test::Contents;
using tw::test::MobileIncoming;
using tw::test::Msg;
using tw::test::PutInto;
using tw::test::ScriptedServer;
using tw::test::Trade;
using tw::test::WaitForFrames;
using tw::test::WearItem;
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

// 0xA8: the one shard, "Hostile", on this machine.
Bytes ShardList() {
    return Msg(0xA8)
        .u8(0)
        .u16(1)
        .u16(1)
        .text("Hostile", 32)
        .u8(0)
        .u8(0)
        .u32(ScriptedServer::address());
}

// A variable-length message of n bytes that the client reads and ignores.
Bytes Ignored(size_t n) {
    Bytes m(n, 0);
    m[0] = 0x69;
    m[1] = static_cast<M_BYTE>(n >> 8);
    m[2] = static_cast<M_BYTE>(n);
    return m;
}

// The floods: this many messages of each kind, each opening a window, and
// what one flood may add to the resident memory: the caps keep each kind
// to tens of windows (without them one kind of 2,000 grew the client by
// hundreds of megabytes).  The kinds that need a mobile each name one of
// fewer mobiles, which stand in the player's range (the client forgets
// those beyond it) out of sight.  The sanitizers' build makes each window
// some ten times slower and keeps freed memory aside: it floods less, to
// look for faults, with a looser bound.
#if defined(__SANITIZE_ADDRESS__)
#define TW_HOSTILE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_HOSTILE_SANITIZED 1
#endif
#endif
#if TW_HOSTILE_SANITIZED
constexpr int kFloodCount = 200;
constexpr int kFloodMobiles = 200;
// The sanitizer's allocator keeps 16 MB of freed memory aside and caches by
// size: each kind may grow it by that much more.
constexpr long kFloodBoundKb = 40 * 1024;
// The huge gumps below take the sanitized client about a second each on a
// loaded machine (a minute for all): four times that.
constexpr int kHostileBurstWaitMs = 240000;
#else
constexpr int kFloodCount = 2000;
constexpr int kFloodMobiles = 500;
constexpr long kFloodBoundKb = 24 * 1024;
constexpr int kHostileBurstWaitMs = kHostileWaitMs;
#endif
// The world's width: the sanitizers' build sends an eighth of each input,
// each still past the bound it meets but the multis' (each message costs
// it some ten times more).
#if TW_HOSTILE_SANITIZED
constexpr int kWidthShare = 8;
#else
constexpr int kWidthShare = 1;
#endif
// Effects are capped at 256.
constexpr int kFloodEffects = 300;
// The flood's objects: items in the player's backpack, and mobiles.
constexpr M_DWORD kFloodMap = 0x40100000;
constexpr M_DWORD kFloodPouch = 0x40200000;
constexpr M_DWORD kFloodMobile = 0x00100000;
constexpr M_DWORD kFloodStock = 0x40300000;
constexpr M_DWORD kFloodTradeBoxes = 0x40400000;
constexpr M_WORD kFloodPouchGraphic = 3705;
constexpr M_WORD kFloodMapGraphic = 5355;

// Where the test's items lie in their containers.
constexpr M_WORD kInBoxX = 50, kInBoxY = 60;

Bytes IntoBackpack(M_DWORD serial, M_WORD graphic) {
    return PutInto(serial, graphic, sampleshard::kBackpackSerial, kInBoxX, kInBoxY);
}

// A mobile wearing a pouch on the vendor's stock layer, 17 cells south
// and east of the player (in range, below the screen's foot).
Bytes FloodMobile(int i) {
    return Msg(0x78)
        .u32(kFloodMobile + i)
        .u16(tw::datafiles::sample::kMaleBody)
        .u16(tw::datafiles::sample::kCrossroads.x + 17)
        .u16(tw::datafiles::sample::kCrossroads.y + 17 - i % 8)
        .u8(0)
        .u8(0)
        .u16(0)
        .u8(0)
        .u8(1)
        .u32(kFloodStock + i)
        .u16(kFloodPouchGraphic)
        .u8(26)
        .u32(0);
}

Bytes FloodMenu(int i, M_WORD graphic) {
    Msg m(0x7C);
    m.u32(static_cast<M_DWORD>(i)).u16(1).u8(4).raw({'M', 'e', 'n', 'u'}).u8(2);
    for (int c = 0; c < 2; ++c) m.u16(graphic).u16(0).u8(3).raw({'o', 'n', 'e'});
    return m;
}

struct HostileFlood {
    const char* kind;
    // The cap's name in the client's line "more than N <name> open".
    const char* capped;
    std::function<Bytes(int)> message;
    // Tips are fewer (each one rewrites "tw.cfg" with its number), and a
    // flood that names mobiles has one message for each.
    int count = kFloodCount;
};

// Every kind of window a server opens, message i opening a new one.
std::vector<HostileFlood> HostileFloods() {
    const std::string layout = "{resizepic 0 0 5054 400 300}{text 20 20 0 0}";
    return {
        {"0xB0 server gumps", "server gumps",
         [layout](int i) -> Bytes {
             return Msg(0xB0)
                 .u32(1)
                 .u32(static_cast<M_DWORD>(i))
                 .u32(static_cast<M_DWORD>(i % 200))
                 .u32(40)
                 .u16(static_cast<M_WORD>(layout.size()))
                 .raw(Bytes(layout.begin(), layout.end()))
                 .u16(1)
                 .u16(2)
                 .u16('H')
                 .u16('i');
         }},
        {"0xA6 tips", "tips",
         [](int i) -> Bytes {
             return Msg(0xA6).u8(0).u32(static_cast<M_DWORD>(i)).u16(3).raw({'t', 'i', 'p'});
         },
         8},
        {"0x1C speech over mobiles", "speech lines",
         [](int i) -> Bytes {
             return Msg(0x1C)
                 .u32(kFloodMobile + i)
                 .u16(tw::datafiles::sample::kMaleBody)
                 .u8(0)
                 .u16(0x3B2)
                 .u16(3)
                 .text("Crowd", 30)
                 .raw({'h', 'e', 'l', 'l', 'o', 0});
         },
         kFloodMobiles},
        {"0x70 effects", "effects",
         [](int) -> Bytes { return EffectOn(sampleshard::kPlayerSerial, 200); }, kFloodEffects},
        {"0x8B signs", "signs",
         [](int) -> Bytes {
             return Msg(0x8B)
                 .u32(0)
                 .u16(60)
                 .u16(4)
                 .raw({'S', 'i', 'g', 'n'})
                 .u16(4)
                 .raw({'t', 'e', 'x', 't'});
         }},
        {"0xAB text queries", "text queries",
         [](int i) -> Bytes {
             return Msg(0xAB)
                 .u32(static_cast<M_DWORD>(i))
                 .u16(1)
                 .u16(4)
                 .raw({'N', 'a', 'm', 'e'})
                 .u8(1)
                 .u8(1)
                 .u32(20)
                 .u16(0);
         }},
        {"0x95 hue pickers", "hue pickers",
         [](int i) -> Bytes { return Msg(0x95).u32(static_cast<M_DWORD>(i)).u16(0).u16(0x1517); }},
        {"0x7C picture menus", "picture menus",
         [](int i) -> Bytes { return FloodMenu(i, tw::datafiles::sample::kCrate); }},
        {"0x7C word menus", "word menus", [](int i) -> Bytes { return FloodMenu(i, 0); }},
        {"0xB8 profiles", "profiles",
         [](int i) -> Bytes {
             return Msg(0xB8).u32(0x7000 + static_cast<M_DWORD>(i)).raw({'T', 0, 0, 0, 0, 0});
         }},
        {"0x93 books", "books",
         [](int i) -> Bytes {
             return Msg(0x93).u32(kFloodMap + i).u8(1).u8(1).u16(4).text("T", 60).text("A", 30);
         }},
        {"0x24 spellbooks", "spellbooks",
         [](int i) -> Bytes { return Msg(0x24).u32(kFloodMap + i).u16(0xFFFF); }},
        {"0x71 boards", "bulletin boards",
         [](int i) -> Bytes { return Msg(0x71).u8(0).u32(kFloodMap + i).text("Board", 30); }},
        {"0x90 maps", "maps",
         [](int i) -> Bytes {
             return Msg(0x90)
                 .u32(kFloodMap + i)
                 .u16(5022)
                 .u16(0)
                 .u16(0)
                 .u16(1024)
                 .u16(1024)
                 .u16(300)
                 .u16(250);
         }},
        {"0x24 containers", "containers",
         [](int i) -> Bytes { return Msg(0x24).u32(kFloodPouch + i).u16(60); }},
        {"0x88 paperdolls", "paperdolls",
         [](int i) -> Bytes { return Msg(0x88).u32(kFloodMobile + i).text("Doll", 60).u8(0); },
         kFloodMobiles},
        {"0x9E shops", "shops",
         [](int i) -> Bytes {
             return Msg(0x9E)
                 .u32(kFloodMobile + i)
                 .u16(1)
                 .u32(kFloodPouch)
                 .u16(kFloodPouchGraphic)
                 .u16(0)
                 .u16(1)
                 .u16(5)
                 .u16(5)
                 .raw({'p', 'o', 'u', 'c', 'h'});
         },
         kFloodMobiles},
        {"0x6F trades", "trades",
         [](int i) -> Bytes {
             // Each trade names boxes of its own, which need not be known.
             return Msg(0x6F)
                 .u8(0)
                 .u32(kFloodMobile + i)
                 .u32(kFloodTradeBoxes + 2 * i)
                 .u32(kFloodTradeBoxes + 2 * i + 1)
                 .u8(0);
         },
         kFloodMobiles},
        {"0x24 art windows", "art windows",
         [](int) -> Bytes { return Msg(0x24).u32(0xFFFFFFFF).u16(60); }},
        // A mobile whose paperdoll is open raises it instead.
        {"0x24 status bars", "status bars",
         [](int i) -> Bytes { return Msg(0x24).u32(kFloodMobile + i).u16(8); }, kFloodMobiles},
        {"0x3A skill windows", "skill windows",
         [](int) -> Bytes { return Msg(0x3A).u8(1).u16(1).u16(500).u16(0); }},
        {"0xB2 chat name prompts", "chat name prompts",
         [](int) -> Bytes {
             return Msg(0xB2).u16(1003).raw({'E', 'N', 'U', 0}).u16(0).u16(0);
         }},
        // A pouch whose window is open raises that window instead.
        {"0x24 amount windows", "amount windows",
         [](int i) -> Bytes { return Msg(0x24).u32(kFloodPouch + i).u16(49); }},
    };
}

// A mobile dx cells east of the player, wearing nothing.
Bytes Mobile(M_DWORD serial, int dx) {
    return MobileIncoming({.serial = serial,
                           .body = tw::datafiles::sample::kMaleBody,
                           .x = static_cast<M_WORD>(tw::datafiles::sample::kCrossroads.x + dx),
                           .y = static_cast<M_WORD>(tw::datafiles::sample::kCrossroads.y)});
}

// A box on the ground a cell south of the player (or another item of the
// graphic given).
Bytes BoxOnGround(M_DWORD serial, M_WORD graphic = tw::datafiles::dialogs::kPouch) {
    return Msg(0x1A)
        .u32(serial)
        .u16(graphic)
        .u16(tw::datafiles::sample::kCrossroads.x)
        .u16(tw::datafiles::sample::kCrossroads.y + 1)
        .u8(0);
}

// Makes item tiles of the installation's "tiledata.mul" containers: the
// sample's has no vendor's stock and no container sorted by y.
void MakeContainerTiles(std::initializer_list<int> tiles) {
    namespace files = tw::datafiles;
    std::string data = tw::test::ReadFile("tiledata.mul");
    for (int tile : tiles) {
        const size_t at = files::kItemPartOffset +
                          static_cast<size_t>(tile / 32) * files::kItemGroupSize + 4 +
                          static_cast<size_t>(tile % 32) * files::kItemRecordSize;
        ASSERT_LE(at + 4, data.size());
        // The flags, little-endian, first in the record.
        for (int b = 0; b < 4; ++b) data[at + b] = static_cast<char>(TILE_CONTAINER >> (8 * b));
    }
    tw::test::WriteFile("tiledata.mul", data);
}

// The milliseconds since start.
long long MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// The client against its own Xvfb and the scripted servers: the login
// server lists one shard, whose game server enters the sample world, and
// the message service never answers.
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
        x_.reset();
        client_.reset();
        xvfb_.reset();
        TwTest::TearDown();
    }

    // Starts the client (on a main stack of stackKb, when not 0) and takes
    // it along the login road into the sample world.
    void EnterWorld(int stackKb = 0) {
        game_.On(0x91, [](const Bytes&) { return sampleshard::SampleShard::AnswerGameLogin(); });
        game_.On(0x5D, [](const Bytes&) { return sampleshard::SampleShard::EnterWorld(0); });
        login_.On(0x80, {ShardList()});
        login_.On(0xA0, [&](const Bytes&) {
            return std::vector<Bytes>{
                Msg(0x8C).u32(ScriptedServer::address()).u16(game_.port()).u32(0x5A4D504C)};
        });
        tw::test::WriteLoginCfg(".", login_.port());
        // Entering the world must not wait for the message service.
        ASSERT_NE(silentService_.port(), 0);
        if (FILE* cfg = fopen("login.cfg", "a")) {
            fprintf(cfg, "UserCentral=127.0.0.1,%u\n",
                    static_cast<unsigned>(silentService_.port()));
            fclose(cfg);
        }

        // A small quarantine: what the sanitizer keeps of freed memory is
        // not what the client holds.
        const std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "quarantine_size_mb=16").c_str(),
               1);
        if (stackKb)
            client_ = std::make_unique<ClientProcess>(
                std::vector<std::string>{"/bin/sh", "-c",
                                         "ulimit -s " + std::to_string(stackKb) + " && exec \"$0\"",
                                         TWCLIENT_PATH},
                std::vector<std::string>{}, "stderr.txt");
        else
            client_ = std::make_unique<ClientProcess>(TWCLIENT_PATH);
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        x_ = std::make_unique<XvfbClient>();
        ASSERT_NE(x_->display(), nullptr);
        window_ = tw::test::WaitForClientWindow(*x_, *client_);
        ASSERT_NE(window_, 0u) << Errors();
        ASSERT_TRUE(Frames(3));

        tw::test::TypeAccount(*x_, window_, "hostile", "secret");
        ASSERT_TRUE(login_.WaitFor(0x80, nullptr, kHostileWaitMs)) << Errors();
        ASSERT_TRUE(Frames(4));
        x_->FakeKey(XK_Return, true);
        x_->FakeKey(XK_Return, false);
        ASSERT_TRUE(game_.WaitFor(0x91, nullptr, kHostileWaitMs)) << Report();
        ASSERT_TRUE(Frames(4));
        x_->DoubleClick(window_, 335, 154);
        ASSERT_TRUE(game_.WaitFor(0x5D, nullptr, kHostileWaitMs)) << Report();
        ASSERT_TRUE(Frames(10));
    }

    bool Frames(int count) { return WaitForFrames(*x_, window_, *client_, count); }

    // The client answers 0xBE once it has handled everything sent before,
    // then presents frames: a query with a value of its own, which the
    // answer echoes, waited for up to timeoutMs (a client that ended fails
    // at once).
    bool Answers(int frames = 3, int timeoutMs = kHostileWaitMs) {
        const M_DWORD value = query_++;
        if (!game_.SendHeld() || !game_.Send(Msg(0xBE).u32(value))) return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        Bytes answer;
        while (client_->Running() && std::chrono::steady_clock::now() < end) {
            if (!game_.WaitFor(0xBE, &answer, 500, answers_)) continue;
            ++answers_;
            if (answer.size() > 6 && answer[6] == static_cast<M_BYTE>(value)) return Frames(frames);
        }
        return false;
    }

    // The processor time the client has taken so far (user and system), in
    // milliseconds, from its own accounting.
    long long ClientCpuMs() {
        const std::string stat =
            tw::test::ReadFile("/proc/" + std::to_string(client_->pid()) + "/stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        long long ticks = 0;
        // After the name: state, then 10 fields, then utime and stime.
        for (int i = 0; i < 13 && fields >> field; ++i)
            if (i >= 11) ticks += std::atoll(field.c_str());
        return ticks * 1000 / sysconf(_SC_CLK_TCK);
    }

    // Whether the stream was answered within 2 s of what the client spent
    // since cpuBefore (ClientCpuMs before the input was sent): the bound is
    // the work an input costs the client, its own processor time, so that a
    // machine busy with other tests fails nothing the client did; a client
    // that waits instead of working is caught by the wall clock's 30 s.
    // The input was held (game_.Hold) and goes out at once with the query,
    // so that the client reads it as fast as it can whatever this process's
    // share of the machine.  Prints both times beside what.
    bool AnsweredWithin2s(const std::string& what, long long cpuBefore, int frames) {
        const auto start = std::chrono::steady_clock::now();
        const bool answered = Answers(frames, 30000);
        const long long spent = ClientCpuMs() - cpuBefore;
        printf("%-64s %s: %lld ms of the client's processor, %lld ms on the clock\n", what.c_str(),
               answered ? "answered" : "NOT answered", spent, MsSince(start));
        return answered && spent <= 2000;
    }

    // Runs the input and expects the stream answered within 2 s of what
    // the client spent on it (AnsweredWithin2s).
    void ExpectAnsweredAfter(const std::string& what, const std::function<void()>& input) {
        const long long cpu = ClientCpuMs();
        game_.Hold();
        input();
        EXPECT_TRUE(AnsweredWithin2s(what, cpu, 0)) << what << "\n" << Errors();
    }

    // The messages with that id that the client sent so far.
    std::vector<Bytes> Sent(M_BYTE id) {
        std::vector<Bytes> out;
        for (Bytes& m : game_.Received())
            if (!m.empty() && m[0] == id) out.push_back(std::move(m));
        return out;
    }

    // The player closes the window: the client ends with status 0 and
    // nothing from the sanitizers.
    void Close() {
        x_->SendDeleteWindow(window_);
        EXPECT_EQ(client_->Wait(), 0) << Errors();
        const std::string errors = Errors();
        EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << errors;
    }

    // Whether the client said the text aloud (0x03 or 0xAD) since it entered
    // the world.
    bool SaidAloud(const std::string& text) {
        for (int i = 0; i < 50; ++i) {
            for (M_BYTE id : {M_BYTE{0x03}, M_BYTE{0xAD}})
                for (const Bytes& m : Sent(id))
                    if (SpeechText(m) == text) return true;
            if (!Frames(1)) return false;
        }
        return false;
    }

    // Every text said aloud so far, one quoted text after another.
    std::string AllSaid() {
        std::string all;
        for (M_BYTE id : {M_BYTE{0x03}, M_BYTE{0xAD}})
            for (const Bytes& m : Sent(id)) all += "\"" + SpeechText(m) + "\" ";
        return all;
    }

    // The text of a speech message: 0x03's 8-bit text after its 8 bytes of
    // header, or 0xAD's 16-bit units after its 12 (each read by its low byte).
    static std::string SpeechText(const Bytes& m) {
        std::string text;
        if (m.size() > 8 && m[0] == 0x03)
            for (size_t i = 8; i < m.size() && m[i]; ++i) text.push_back(static_cast<char>(m[i]));
        if (m.size() > 12 && m[0] == 0xAD)
            for (size_t i = 12; i + 1 < m.size() && (m[i] | m[i + 1]); i += 2)
                text.push_back(static_cast<char>(m[i + 1]));
        return text;
    }

    // The name of a chat opening (0xB5): after its id and a zero byte,
    // 16-bit units to the first zero (each read by its low byte).
    static std::string ChatName(const Bytes& m) {
        std::string name;
        for (size_t i = 2; i + 1 < m.size() && (m[i] | m[i + 1]); i += 2)
            name.push_back(static_cast<char>(m[i + 1]));
        return name;
    }

    static std::string Report() { return tw::test::ReadFile("TWReport0.log"); }
    static std::string Errors() { return tw::test::ReadFile("stderr.txt"); }

    ScriptedServer game_{ScriptedServer::kGame};
    ScriptedServer login_{ScriptedServer::kLogin};
    tw::test::SilentListener silentService_;
    std::unique_ptr<ClientProcess> client_;
    std::unique_ptr<XvfbClient> x_;
    Window window_ = 0;

private:
    std::unique_ptr<XvfbServer> xvfb_;
    M_DWORD query_ = 100;
    size_t answers_ = 0;
};

TEST_F(HostileServerTest, TheClientOutlastsWhatAHostileServerSends) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    ScriptedServer& game = game_;
    XvfbClient& x = *x_;

    // The chat window, which the server opens, minimized by the macro of
    // F11 (macros wait for the login to complete); it outlasts the death
    // below and stays open until the client ends.
    ASSERT_TRUE(game.Send(Msg(0x55)));
    ASSERT_TRUE(game.Send(sampleshard::SampleChat::Control(1005, "Hostile")));
    ASSERT_TRUE(Frames(3));
    const std::vector<std::uint16_t> open = x.ReadPixels(window_, 640, 480);
    x.PressKey(XK_F11);
    ASSERT_TRUE(Frames(3));
    EXPECT_NE(x.ReadPixels(window_, 640, 480), open) << "the chat window became its icon";

    const long startKb = ResidentKb(client_->pid());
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
    ASSERT_TRUE(Frames(30)) << Errors();

    // A hold filled to two bytes short of the buffer, then a message whose
    // length cannot follow it: the client must let the held bytes go and
    // read its socket again, which its answer shows.
    ASSERT_TRUE(game.Send(Msg(0x33).u8(1)));
    ASSERT_TRUE(game.Send(Ignored(65534)));
    ASSERT_TRUE(game.Send(Ignored(5)));
    ASSERT_TRUE(Answers()) << "the client stopped reading";

    // Gumps as large and as many as a layout allows, tips and web pages
    // over and over.  The client handles a whole read of them (some
    // fourteen gumps, each drawing its budget of sixteen screens) before
    // its next frame: under the sanitizers on a loaded machine that is a
    // quarter of a minute without a frame, and a minute for the burst.  So
    // the client is asked for its answer, which comes once it has handled
    // them all, and then for frames.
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
    ASSERT_TRUE(Answers(10, kHostileBurstWaitMs)) << Errors();

    // Floods of messages that log a fault each: the report file grows by a
    // line per cause and tenfold, not by a line per message.
    const long before = Lines(Report());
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
    ASSERT_TRUE(Answers());
    EXPECT_LT(Lines(Report()) - before, 60) << Report().substr(Report().size() - 4000);

    // A flood of each kind of window: the client keeps presenting frames,
    // each kind stays within its cap's memory and the report file grows by
    // a few lines a kind.
    const long floodsStartKb = ResidentKb(client_->pid());
    for (int i = 0; i < kFloodCount; ++i) {
        ASSERT_TRUE(game.Send(IntoBackpack(kFloodMap + i, kFloodMapGraphic)));
        ASSERT_TRUE(game.Send(IntoBackpack(kFloodPouch + i, kFloodPouchGraphic)));
        if (i < kFloodMobiles) {
            ASSERT_TRUE(game.Send(FloodMobile(i)));
        }
    }
    ASSERT_TRUE(Answers()) << Errors();

    // Enter answers the box that the web addresses above left ("Web
    // browser not found!"), which took the keys as nothing had them.
    x.PressKey(XK_Return);
    ASSERT_TRUE(Frames(3));
    // The player types into the speech line while the server opens a window
    // of every kind, and opens it again (which raises the one open), a
    // letter after each: none takes the keys, and Enter says all of them.
    std::string said = "ab";
    x.TypeText(said);
    char letter = 'c';
    for (const HostileFlood& flood : HostileFloods()) {
        ASSERT_TRUE(game.Send(flood.message(0))) << flood.kind;
        ASSERT_TRUE(game.Send(flood.message(0))) << flood.kind;
        ASSERT_TRUE(Answers()) << flood.kind << "\n" << Errors();
        x.TypeText(std::string(1, letter));
        said.push_back(letter++);
    }
    x.PressKey(XK_Return);
    EXPECT_TRUE(SaidAloud(said)) << "the speech lost keys to a window the server opened: "
                                 << AllSaid();

    // Chat-name prompts while the player types a name: the first takes the
    // keys, as nothing else has them; each later one leaves them there, and
    // the cap closes it among the others, so that no key makes a window the
    // cap spares.  Enter sends the whole name from the first.
    const Bytes namePrompt = Msg(0xB2).u16(1003).raw({'E', 'N', 'U', 0}).u16(0).u16(0);
    const size_t namesBefore = Sent(0xB5).size();
    std::string name;
    for (char c = 'a'; c <= 'l'; ++c) {
        ASSERT_TRUE(game.Send(namePrompt));
        ASSERT_TRUE(Answers()) << Errors();
        x.TypeText(std::string(1, c));
        name.push_back(c);
    }
    x.PressKey(XK_Return);
    ASSERT_TRUE(Answers()) << Errors();
    const std::vector<Bytes> names = Sent(0xB5);
    ASSERT_EQ(names.size(), namesBefore + 1) << "no name sent";
    EXPECT_EQ(ChatName(names.back()), name);
    EXPECT_NE(Report().find("chat name prompts open; the oldest closes"), std::string::npos)
        << "the prompts the keys passed through were spared";

    const long floodLinesBefore = Lines(Report());
    const long worldKb = ResidentKb(client_->pid());
    printf("%-26s %9s %12s %12s %8s\n", "flood", "messages", "before (kB)", "after (kB)", "ms");
    for (const HostileFlood& flood : HostileFloods()) {
        const auto floodStart = std::chrono::steady_clock::now();
        const long beforeKb = ResidentKb(client_->pid());
        for (int i = 0; i < flood.count; ++i)
            ASSERT_TRUE(game.Send(flood.message(i))) << flood.kind;
        ASSERT_TRUE(Answers()) << flood.kind << "\n" << Errors();
        const long afterKb = ResidentKb(client_->pid());
        printf("%-26s %9d %12ld %12ld %8lld\n", flood.kind, flood.count, beforeKb, afterKb,
               static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - floodStart)
                                          .count()));
        EXPECT_LT(afterKb - beforeKb, kFloodBoundKb) << flood.kind;
        // The flood opened windows past the cap, and the oldest closed.
        EXPECT_NE(Report().find(std::string(flood.capped) + " open; the oldest closes"),
                  std::string::npos)
            << flood.kind;
    }
    const long floodLines = Lines(Report()) - floodLinesBefore;
    // A line per tenfold of each cause: some ten lines a kind at most.
    EXPECT_LT(floodLines, 200) << Report().substr(Report().size() - 4000);
    const long floodsKb = ResidentKb(client_->pid()) - floodsStartKb;
    printf("the floods' objects: %ld kB; their windows: %ld kB more; %ld lines of report\n",
           worldKb - floodsStartKb, floodsKb - (worldKb - floodsStartKb), floodLines);

    // The player dies: the screen fades and offers the death menu.
    ASSERT_TRUE(game.Send(Msg(0x2C).u8(2)));
    ASSERT_TRUE(Frames(40));

    const long endKb = ResidentKb(client_->pid());
    // The rest, the floods aside, within its own bound.
    EXPECT_LT(endKb - startKb - floodsKb, 100 * 1024)
        << "from " << startKb << " kB to " << endKb << " kB, " << floodsKb << " kB of floods";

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
    ASSERT_TRUE(Frames(5));
    Close();
}

// Containers nested or filled without bound, on a client whose stack is
// 1 MB: each bag put into the one before once made every add walk all the
// bags above it (a chain of 65,400 held the stream for some ten seconds)
// and the release of a deep chain recurse once per bag until the stack ran
// out; every object put into one container walked what it held (a
// vendor's stock kept in order, an open window repainted, a shop's list
// drawn: 30,000 gems in an open box held the stream for 13 s); and the
// close wrote a line for every container it released.  The client takes
// the first hundred levels and the first 4,096 objects of a container,
// refuses the rest with a line, answers within 2 s of each input, and ends
// within 15 s of the close with a report that grew by fewer than 2,000
// lines.
TEST_F(HostileServerTest, ContainersNestedOrFilledWithoutBoundNeitherCrashNorStallTheClient) {
    ASSERT_NO_FATAL_FAILURE(MakeContainerTiles({VENDOR_STOCK_CONTAINER, Y_SORTED_CONTAINER}));
    ASSERT_NO_FATAL_FAILURE(EnterWorld(1024));
    const long linesBefore = Lines(Report());
    constexpr M_DWORD kBox = 0x40600000;
    M_DWORD next = kBox + 1;
    auto put = [&](M_DWORD holder) {
        return PutInto(next++, tw::datafiles::dialogs::kPouch, holder, 1, 1);
    };
    // A chain of count bags, the first into holder, each into the one
    // before; false when a message could not be sent.
    auto chain = [&](M_DWORD holder, int count) {
        for (int i = 0; i < count; ++i) {
            if (!game_.Send(put(holder))) return false;
            holder = next - 1;
        }
        return true;
    };
    // 0x3C lists of 3,000, each record into the one before, the first list's
    // first record into holder and each later list going on from the last.
    auto lists = [&](M_DWORD holder) {
        for (int list = 0; list < 20; ++list) {
            std::vector<Bytes> records;
            for (int i = 0; i < 3000; ++i) {
                records.push_back(put(holder));
                holder = next - 1;
            }
            if (!game_.Send(Contents(records))) return false;
        }
        return true;
    };
    auto flat = [&](M_DWORD holder, int count) {
        for (int i = 0; i < count; ++i)
            if (!game_.Send(put(holder))) return false;
        return true;
    };

    // One container filled one 0x25 at a time: count objects of the graphic
    // at the places (x, y, amount) that at gives the i-th.
    namespace items = tw::datafiles::dialogs;
    namespace written = tw::datafiles::written;
    struct Place {
        int x, y, amount;
    };
    M_DWORD ware = 0x40800000;
    auto fill = [&](M_DWORD holder, int count, M_WORD graphic,
                    const std::function<Place(int)>& at) {
        for (int i = 0; i < count; ++i) {
            const Place p = at(i);
            if (!game_.Send(Msg(0x25)
                                .u32(ware++)
                                .u16(graphic)
                                .u8(0)
                                .u16(static_cast<M_WORD>(p.amount))
                                .u16(static_cast<M_WORD>(p.x))
                                .u16(static_cast<M_WORD>(p.y))
                                .u32(holder)
                                .u16(0)))
                return false;
        }
        return true;
    };
    auto scattered = [](int i) { return Place{44 + i * 7 % 140, 65 + i * 11 % 90, 1}; };
    // A container on the ground with its window open (gump 0xFFFF: the
    // spellbook's).
    auto open = [&](M_DWORD serial, M_WORD graphic, M_WORD gump) {
        return game_.Send(BoxOnGround(serial, graphic)) &&
               game_.Send(Msg(0x24).u32(serial).u16(gump));
    };
    // A vendor two cells east wearing its stock, with its shop open.
    auto vendor = [&](M_DWORD serial, M_DWORD stock) {
        return game_.Send(Msg(0x78)
                              .u32(serial)
                              .u16(tw::datafiles::sample::kMaleBody)
                              .u16(tw::datafiles::sample::kCrossroads.x + 2)
                              .u16(tw::datafiles::sample::kCrossroads.y)
                              .u8(0)
                              .u8(0)
                              .u16(0)
                              .u8(0)
                              .u8(1)
                              .u32(stock)
                              .u16(VENDOR_STOCK_CONTAINER)
                              .u8(26)
                              .u32(0)) &&
               game_.Send(Msg(0x24).u32(serial).u16(48));
    };
    constexpr M_DWORD kFull = 0x40700000, kVendor = 0x00700000, kStock = 0x40710000;
    auto deleted = [&](M_DWORD serial) { return game_.Send(Msg(0x1D).u32(serial)); };
    const struct {
        const char* what;
        std::function<bool()> send;
    } inputs[] = {
        {"10,000 bags in a chain in the backpack",
         [&] { return chain(sampleshard::kBackpackSerial, 10000); }},
        {"the backpack deleted",
         [&] { return game_.Send(Msg(0x1D).u32(sampleshard::kBackpackSerial)); }},
        {"a box on the ground, 65,400 bags in a chain in it",
         [&] { return game_.Send(BoxOnGround(kBox)) && chain(kBox, 65400); }},
        {"20 lists of 3,000 bags in a chain in the box", [&] { return lists(kBox); }},
        {"2,000 bags side by side in the box", [&] { return flat(kBox, 2000); }},
        {"a box open, 5,000 gems put into it",
         [&] {
             return open(kFull, items::kPouch, 60) && fill(kFull, 5000, items::kGems, scattered);
         }},
        {"the pointer over the box's window",
         [&] {
             for (int i = 0; i < 40; ++i) x_->FakeMotion(window_, 80 + i * 3, 110 + i * 7 % 80);
             return true;
         }},
        {"the box's window closed",
         [&] {
             x_->Click(window_, 120, 130, 3);
             return deleted(kFull);
         }},
        {"a vendor's shop open, 65,536 wares into its stock by x",
         [&] {
             return vendor(kVendor, kStock) && fill(kStock, 65536, items::kBottle, [](int i) {
                        return Place{i / 16, 0, 1};
                    });
         }},
        {"the shop closed by the server",
         [&] { return game_.Send(Msg(0x3B).u32(kVendor).u8(0)) && deleted(kVendor); }},
        {"a vendor's shop open, 4,096 wares into its stock, each in the middle",
         [&] {
             return vendor(kVendor + 1, kStock + 1) &&
                    fill(kStock + 1, 4096, items::kBottle, [](int i) {
                        return Place{i % 2 ? 4096 - i / 2 : i / 2, 0, 1};
                    });
         }},
        {"the vendor deleted", [&] { return deleted(kVendor + 1); }},
        {"a spellbook open, 5,000 spells put into it, then a list of 3,448",
         [&] {
             if (!open(kFull + 1, written::kSpellbook, 0xFFFF) ||
                 !fill(kFull + 1, 5000, written::kSpell, [](int i) {
                     return Place{40, 40, i % 64 + 1};
                 }))
                 return false;
             std::vector<Bytes> records;
             for (int i = 0; i < 3448; ++i)
                 records.push_back(PutInto(ware++, written::kSpell, kFull + 1, 40, 40));
             return game_.Send(Contents(records)) && deleted(kFull + 1);
         }},
        {"a box sorted by y open, 5,000 put into it",
         [&] {
             return open(kFull + 2, Y_SORTED_CONTAINER, 60) &&
                    fill(kFull + 2, 5000, items::kBottle,
                         [](int i) {
                             return Place{44 + i % 140, 5000 - i, 1};
                         }) &&
                    deleted(kFull + 2);
         }},
        {"a corpse open, 5,000 gems put into it",
         [&] {
             return open(kFull + 3, CORPSE_OBJ, 60) &&
                    fill(kFull + 3, 5000, items::kGems, scattered) && deleted(kFull + 3);
         }},
    };
    auto ms = [](std::chrono::steady_clock::duration d) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    for (const auto& input : inputs) {
        const long long cpu = ClientCpuMs();
        game_.Hold();
        ASSERT_TRUE(input.send()) << input.what << "\n" << Errors();
        EXPECT_TRUE(AnsweredWithin2s(input.what, cpu, 1)) << input.what << "\n" << Errors();
    }
    EXPECT_NE(Report().find("would nest more than 100 deep; ignored"), std::string::npos);
    EXPECT_NE(Report().find("a container holds at most 4096 objects; ignored"), std::string::npos);

    const auto closed = std::chrono::steady_clock::now();
    Close();
    const auto closing = std::chrono::steady_clock::now() - closed;
    EXPECT_LT(closing, std::chrono::seconds(15));
    const long grown = Lines(Report()) - linesBefore;
    EXPECT_LT(grown, 2000) << Report().substr(Report().size() - 4000);
    printf("the close: %lld ms; the report grew by %ld lines\n", ms(closing), grown);
}

// A crate on the ground holding a chain of 100 bags is worn (0x2E and a
// 0x78 entry), which would nest it more than 100 deep: the wear is refused
// with its line, and the crate, which once went to the void with all it
// held, still lies there: a double click on it uses it (0x06).  Then a bag
// of 61,441 objects worn again and again: each 0x78 entry and each 0x2E
// naming it took it through the void and walked all it held on the way
// back (one 0x78 naming it 9,300 times held the stream for 18 s, and the
// client for longer than a close request may wait).  The client wears it
// again in place and checks a move's nesting from what each holder keeps.
// It answers within 2 s of each input and ends within 15 s of the close.
TEST_F(HostileServerTest, WearingAgainCostsWhatTheMessageCarriesAndARefusedWearLeavesTheItem) {
    namespace sample = tw::datafiles::sample;
    namespace items = tw::datafiles::dialogs;
    ASSERT_NO_FATAL_FAILURE(MakeContainerTiles({sample::kCrate}));
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    const long linesBefore = Lines(Report());
    constexpr M_DWORD kBag = 0x40A00000, kChain = 0x40B00000;
    constexpr M_DWORD kCrate = sampleshard::kCrateSerial;
    // 0x78 for the guard where he stands, naming the item on the layer count
    // times.
    auto guardWearing = [](M_DWORD item, M_WORD graphic, int layer, int count) {
        Msg m(0x78);
        m.u32(kGuard)
            .u16(sample::kMaleBody)
            .u16(sample::kCrossroads.x - 2)
            .u16(sample::kCrossroads.y - 2)
            .u8(0)
            .u8(3)
            .u16(2186)
            .u8(0)
            .u8(1);
        for (int i = 0; i < count; ++i) m.u32(item).u16(graphic).u8(layer);
        return Bytes(m.u32(0));
    };
    const Bytes wornOften = guardWearing(kBag, items::kPouch, 21, 9300);
    ASSERT_GT(wornOften.size(), 65000u);
    auto sendTimes = [&](const Bytes& message, int times) {
        for (int i = 0; i < times; ++i)
            if (!game_.Send(message)) return false;
        return true;
    };
    auto ms = [](std::chrono::steady_clock::duration d) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    // The stream is answered within 2 s of each input.
    auto answered = [&](const char* what, const std::function<bool()>& send) {
        const long long cpu = ClientCpuMs();
        game_.Hold();
        ASSERT_TRUE(send()) << what << "\n" << Errors();
        EXPECT_TRUE(AnsweredWithin2s(what, cpu, 1)) << what << "\n" << Errors();
    };

    // The refused wear first, on a client that is not behind.
    answered("the crate holding a chain of 100 bags", [&] {
        M_DWORD holder = kCrate;
        for (M_DWORD n = 0; n < 100; holder = kChain + n++)
            if (!game_.Send(PutInto(kChain + n, items::kPouch, holder, 1, 1))) return false;
        return true;
    });
    answered("the crate worn by the guard (0x2E, a 0x78 entry)", [&] {
        return game_.Send(WearItem(kCrate, sample::kCrate, 22, kGuard)) &&
               game_.Send(guardWearing(kCrate, sample::kCrate, 22, 1));
    });
    EXPECT_NE(Report().find("would nest more than 100 deep; not worn"), std::string::npos);
    // The crate, where it lay, is used by a double click.
    const int crateX = 275, crateY = 240;
    bool used = false;
    for (int attempt = 0; attempt < 3 && !used; ++attempt) {
        x_->FakeMotion(window_, crateX, crateY);
        ASSERT_TRUE(Frames(2));
        x_->DoubleClick(window_, crateX, crateY);
        ASSERT_TRUE(Frames(4));
        for (const Bytes& use : Sent(0x06))
            used = used || (use.size() >= 5 && use[1] == (kCrate >> 24 & 0xFF) &&
                            use[2] == (kCrate >> 16 & 0xFF) && use[3] == (kCrate >> 8 & 0xFF) &&
                            use[4] == (kCrate & 0xFF));
    }
    EXPECT_TRUE(used) << "the crate is still on the ground";

    answered("a bag in the backpack holding 4,096 bags of 14 gems", [&] {
        if (!game_.Send(IntoBackpack(kBag, items::kPouch))) return false;
        M_DWORD next = kBag + 1;
        for (int b = 0; b < 4096; ++b) {
            const M_DWORD inner = next++;
            std::vector<Bytes> gems;
            for (int i = 0; i < 14; ++i) gems.push_back(PutInto(next++, items::kGems, inner, 1, 1));
            if (!game_.Send(PutInto(inner, items::kPouch, kBag, 1, 1)) ||
                !game_.Send(Contents(gems)))
                return false;
        }
        return true;
    });
    answered("the bag worn by the guard (0x2E)",
             [&] { return game_.Send(WearItem(kBag, items::kPouch, 21, kGuard)); });
    answered("one 0x78 naming it 9,300 times", [&] { return game_.Send(wornOften); });
    answered("ten such 0x78", [&] { return sendTimes(wornOften, 10); });
    answered("20,000 0x2E wearing it again",
             [&] { return sendTimes(WearItem(kBag, items::kPouch, 21, kGuard), 20000); });
    answered("5,000 0x2E moving it between two layers", [&] {
        for (int i = 0; i < 5000; ++i)
            if (!game_.Send(WearItem(kBag, items::kPouch, i % 2 ? 21 : 22, kGuard))) return false;
        return true;
    });

    const auto closed = std::chrono::steady_clock::now();
    Close();
    const auto closing = std::chrono::steady_clock::now() - closed;
    EXPECT_LT(closing, std::chrono::seconds(15));
    EXPECT_LT(Lines(Report()) - linesBefore, 2000);
    printf("the close: %lld ms\n", ms(closing));
}

// The trades whose boxes name mobiles, in the three orders that once
// recursed until the stack ran out or freed a box while its caller still
// used it: the client declines or cancels each trade and goes on.
TEST_F(HostileServerTest, TradesWhoseBoxesNameMobilesEndAndTheClientGoesOn) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    namespace items = tw::datafiles::dialogs;
    constexpr M_DWORD player = sampleshard::kPlayerSerial;
    constexpr M_DWORD a = 0x00000970, b = 0x00000971, c = 0x00000972;
    constexpr M_DWORD own = 0x40000970, other = 0x40000971, item = 0x40000972;
    constexpr M_DWORD groundOwn = 0x40000973, groundOther = 0x40000974, bottle = 0x40000975;
    const struct {
        const char* what;
        std::vector<Bytes> messages;
        M_DWORD ownBox;  // the box that the client's 0x6F names
    } sequences[] = {
        {"a trade with partner A whose boxes are both A, then A deleted",
         {Mobile(a, 1), Trade(0, a, a, a), Msg(0x1D).u32(a)},
         a},
        {"boxes the player wears, then the partner's serial put into the own box",
         {Mobile(b, 2), WearItem(own, items::kPouch, 26, player),
          WearItem(other, items::kPouch, 27, player), Trade(0, b, own, other),
          PutInto(item, items::kGems, own, kInBoxX, kInBoxY),
          PutInto(b, items::kGems, own, kInBoxX, kInBoxY)},
         own},
        {"a mobile's serial in a box, a trade on that box, then its contents",
         {BoxOnGround(groundOwn), BoxOnGround(groundOther),
          PutInto(c, tw::datafiles::sample::kMaleBody, groundOwn, kInBoxX, kInBoxY),
          Trade(0, c, groundOwn, groundOther),
          Contents({PutInto(bottle, items::kBottle, groundOwn, kInBoxX, kInBoxY)})},
         groundOwn},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        const size_t before = Sent(0x6F).size();
        for (const Bytes& m : sequence.messages) ASSERT_TRUE(game_.Send(m));
        ASSERT_TRUE(Answers()) << Errors();
        const std::vector<Bytes> trades = Sent(0x6F);
        ASSERT_EQ(trades.size(), before + 1);
        EXPECT_EQ(trades.back(), Bytes(Trade(1, sequence.ownBox, 0, 0)));
    }
    Close();
}

// 0xB0 with a text entry of w x h for each of count lines of text, all laid
// over each other.
Bytes StackedEntries(int count, int w, int h) {
    std::string layout;
    for (int i = 0; i < count; ++i)
        layout += "{textentry 0 0 " + std::to_string(w) + " " + std::to_string(h) + " 0 " +
                  std::to_string(i) + " " + std::to_string(i) + "}";
    Msg m(0xB0);
    m.u32(7).u32(8).u32(10).u32(10);
    m.u16(static_cast<M_WORD>(layout.size())).raw(Bytes(layout.begin(), layout.end()));
    m.u16(static_cast<M_WORD>(count));
    for (int i = 0; i < count; ++i) {
        const std::string text = "Entry number " + std::to_string(1000 + i) + " here";
        m.u16(static_cast<M_WORD>(text.size()));
        for (char c : text) m.u16(static_cast<M_BYTE>(c));
    }
    return m;
}

// With a stack of 1 MB and windows open in the world, a gump of 800 text
// entries of 600 x 400 over each other (61 KB), clicked and typed into,
// then the login road's messages as a server could send them in the
// world: the stream answers within 2 s of each, and the client ends within
// 15 s of SIGTERM.  The gump once took minutes a click and kept the client
// from ending; the relay to a closed port once left the stream unread
// without a word.
TEST_F(HostileServerTest, ALargeGumpAndTheLoginRoadInTheWorldLeaveTheStreamAnswered) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld(1024));
    namespace sample = tw::datafiles::sample;
    ASSERT_TRUE(game_.Send(Msg(0x55)));
    ASSERT_TRUE(game_.Send(Msg(0x88).u32(sampleshard::kPlayerSerial).text("Me", 60).u8(0)));
    ASSERT_TRUE(game_.Send(Gump(40, 300, "{resizepic 0 0 5054 100 60}")));
    ASSERT_TRUE(Answers());
    const long reportBefore = Lines(Report());

    // The stream is answered within 2 s of what came before.
    auto answered = [&](const char* what, const std::function<void()>& input) {
        ExpectAnsweredAfter(what, input);
        ASSERT_TRUE(Frames(2)) << what;
    };
    const Bytes gump = StackedEntries(800, 600, 400);
    ASSERT_GT(gump.size(), 60000u);
    answered("the gump of 800 large entries", [&] { ASSERT_TRUE(game_.Send(gump)); });
    for (int i = 0; i < 3; ++i)
        answered("a click on it", [&] { x_->Click(window_, 60 + 40 * i, 40); });
    answered("typing into it", [&] { x_->TypeText("abc"); });

    auto reentry = [](M_DWORD serial) {
        return std::vector<Bytes>{
            tw::test::LoginConfirm(serial, sample::kMaleBody, sample::kCrossroads.x,
                                   sample::kCrossroads.y, 0, 2),
            Msg(0x55)};
    };
    const struct {
        const char* what;
        std::vector<Bytes> messages;
    } steps[] = {
        {"re-entry as the player", reentry(sampleshard::kPlayerSerial)},
        {"re-entry as another serial", reentry(0x00000777)},
        {"re-entry as the guard", reentry(kGuard)},
        {"re-entry as an item", reentry(sampleshard::kBackpackSerial)},
        {"0xA9 characters and cities", sampleshard::SampleShard::AnswerGameLogin()},
        {"0xA8 a shard list", {ShardList()}},
        {"0x86 a character list", {tw::test::RowanAndSable(0x86, true)}},
        {"0x82 a refused account", {Msg(0x82).u8(0)}},
        {"0x53 an error code", {Msg(0x53).u8(7)}},
        {"0x8C a relay to port 1", {Msg(0x8C).u32(ScriptedServer::address()).u16(1).u32(7)}},
    };
    for (const auto& step : steps)
        answered(step.what, [&] {
            for (const Bytes& m : step.messages) ASSERT_TRUE(game_.Send(m));
        });
    EXPECT_NE(Report().find("message 0x8C (11 bytes) dropped: no meaning in the world"),
              std::string::npos);
    EXPECT_LT(Lines(Report()) - reportBefore, 2000);

    const auto asked = std::chrono::steady_clock::now();
    kill(client_->pid(), SIGTERM);
    EXPECT_EQ(client_->Wait(), 0) << Errors();
    const long long ending = MsSince(asked);
    printf("%-34s in %lld ms\n", "ended after SIGTERM", ending);
    EXPECT_LT(ending, 15000);
    const std::string errors = Errors();
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << errors;
}

// 0xB0 at (10, 10) of count text entries in as few bytes as a message
// allows: the first 2,048 (all the gump keeps) either 14 x 10 in a grid of
// 40 columns over 600 x 468 pixels or, stacked, 602 x 402 at the corner;
// the rest as short as a command goes.  Every entry shows line 0, whose
// 13 characters are as many as the reply of 2,048 entries holds.
Bytes ManyEntries(int count, bool stacked) {
    std::string layout;
    for (int i = 0; i < count; ++i)
        layout += i >= 2048 ? std::string("{textentry}")
                  : stacked ? std::string("{textentry 0 0 600 400}")
                            : "{textentry " + std::to_string(i % 40 * 15) + " " +
                                  std::to_string(i / 40 * 9) + " 12 8}";
    const std::string text = "Entry to fill";
    Msg m(0xB0);
    m.u32(9).u32(10).u32(10).u32(10);
    m.u16(static_cast<M_WORD>(layout.size())).raw(Bytes(layout.begin(), layout.end()));
    m.u16(1).u16(static_cast<M_WORD>(text.size()));
    for (char c : text) m.u16(static_cast<M_BYTE>(c));
    return m;
}

// Twenty gumps of 2,100 to 3,500 text entries, each clicked and typed into
// as it comes, then twenty more with clicks and typing sent all at once,
// and the window's close request behind them.  A press and a key repaint
// what they change, not every element of the gump (each took a third of a
// second under the sanitizers, and the close request waited over a minute
// behind the keys), so the stream answers within 2 s of each, and the
// client ends within 15 s of the close request.
TEST_F(HostileServerTest, TwentyGumpsOfThousandsOfEntriesClickedAndTypedIntoStayAnswered) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    ASSERT_TRUE(Answers());
    // An entry of the grid's middle, at (10, 10) + column 20, row 25; in a
    // stack, the entries under it.
    const int x = 10 + 20 * 15 + 4, y = 10 + 25 * 9 + 4;
    std::vector<Bytes> gumps;
    for (int i = 0; i < 20; ++i) {
        gumps.push_back(ManyEntries(2100 + i * 1400 / 19, i % 2));
        ASSERT_LE(gumps.back().size(), 0xFFFFu);
    }
    for (int i = 0; i < 20; ++i) {
        ExpectAnsweredAfter("a gump of " + std::to_string(2100 + i * 1400 / 19) +
                                (i % 2 ? " stacked" : "") + " entries",
                            [&] { ASSERT_TRUE(game_.Send(gumps[i])); });
        ExpectAnsweredAfter("a click on it", [&] { x_->Click(window_, x, y); });
        ExpectAnsweredAfter("typing into it", [&] { x_->TypeText("abc"); });
    }
    // The right button closes the last gump: its reply carries what was
    // typed into the entry clicked.
    x_->Click(window_, x, y, 3);
    Bytes reply;
    ASSERT_TRUE(game_.WaitFor(0xB1, &reply, kHostileWaitMs)) << Errors();
    const Bytes typed{0, 'a', 0, 'b', 0, 'c'};
    EXPECT_NE(std::search(reply.begin(), reply.end(), typed.begin(), typed.end()), reply.end());

    for (const Bytes& gump : gumps) {
        ASSERT_TRUE(game_.Send(gump)) << Errors();
        x_->Click(window_, x, y);
        x_->TypeText("abcdefghij");
    }
    const auto asked = std::chrono::steady_clock::now();
    Close();
    const long long ending = MsSince(asked);
    printf("%-34s in %lld ms\n", "ended after the close request", ending);
    EXPECT_LT(ending, 15000);
}

// A book's pages message of 16,000 records of the page on view (each once
// redrew the book: 400 ms a message) and a flood of tips (each once
// replaced the settings file twice, synced: 15 ms a tip): the stream
// answers within 2 s of each, and the last tip's number is in "tw.cfg"
// when the client has ended.
TEST_F(HostileServerTest, ABooksPagesAndAFloodOfTipsStayAnswered) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    constexpr M_DWORD kBook = kFloodMap;
    ASSERT_TRUE(game_.Send(IntoBackpack(kBook, kFloodMapGraphic)));
    ASSERT_TRUE(game_.Send(Msg(0x93).u32(kBook).u8(0).u8(0).u16(6).text("T", 60).text("A", 30)));
    ASSERT_TRUE(Answers());
    Msg pages(0x66);
    pages.u32(kBook).u16(16000);
    for (int i = 0; i < 16000; ++i) pages.u16(1).u16(0);
    ExpectAnsweredAfter("16,000 records of the page on view",
                        [&] { ASSERT_TRUE(game_.Send(pages)); });
    ExpectAnsweredAfter("a flood of tips", [&] {
        for (int i = 0; i < kFloodCount; ++i) {
            ASSERT_TRUE(game_.Send(
                Msg(0xA6).u8(0).u32(static_cast<M_DWORD>(5000 + i)).u16(3).raw({'t', 'i', 'p'})));
        }
    });
    Close();
    EXPECT_NE(
        tw::test::ReadFile("tw.cfg").find("LastTip=" + std::to_string(5000 + kFloodCount - 1)),
        std::string::npos)
        << tw::test::ReadFile("tw.cfg");
}

}  // namespace

// 0x20: the server puts the player at (x, y) of the sample world.
Bytes PlayerAt(int x, int y) {
    return Msg(0x20)
        .u32(sampleshard::kPlayerSerial)
        .u16(tw::datafiles::sample::kMaleBody)
        .u8(0)
        .u16(0)
        .u8(0)
        .u16(static_cast<M_WORD>(x))
        .u16(static_cast<M_WORD>(y))
        .u16(0)
        .u8(0)
        .u8(0);
}

// What grows with the world's width rather than its depth, each sent as a
// stream of small messages or as one large one: lamps, waterfalls, houses
// and mobiles by the thousand round the player, mobiles linked to corpses,
// texts kept for objects deleted as they speak, a book's pages, a map's
// pins, tips and notices, and Unicode speech of 32,000 units (each bark
// was drawn whole, over a thousand lines, into a frame of 8 MB).  Each
// once held the stream for seconds (30 s for the lamps);
// the stream answers within 2 s of each, and the client ends within 15 s
// of the close.  Frames with the houses standing cost the client what the
// frames before them did.
TEST_F(HostileServerTest, TheWorldsWidthLeavesTheStreamAnswered) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    namespace sample = tw::datafiles::sample;
    ASSERT_TRUE(game_.Send(Msg(0x55)));
    ASSERT_TRUE(Answers());
    const long reportBefore = Lines(Report());
    const int px = sample::kCrossroads.x, py = sample::kCrossroads.y;
    // How many of each the build sends, and the words for it.
    auto n = [](int count) { return count / kWidthShare; };
    auto Count = [&](int count) { return std::to_string(n(count)); };
    // count objects of the graphic on the 100 cells round the player.
    auto round = [&](M_DWORD first, int count, M_WORD graphic) {
        for (int i = 0; i < count; ++i)
            if (!game_.Send(Msg(0x1A)
                                .u32(first + static_cast<M_DWORD>(i))
                                .u16(graphic)
                                .u16(static_cast<M_WORD>(px - 5 + i % 10))
                                .u16(static_cast<M_WORD>(py - 5 + i / 10 % 10))
                                .u8(0)))
                return false;
        return true;
    };
    auto deleted = [&](M_DWORD first, int count) {
        for (int i = 0; i < count; ++i)
            if (!game_.Send(Msg(0x1D).u32(first + static_cast<M_DWORD>(i)))) return false;
        return true;
    };
    auto mobiles = [&](M_DWORD first, int count, int cells) {
        for (int i = 0; i < count; ++i)
            if (!game_.Send(
                    MobileIncoming({.serial = first + static_cast<M_DWORD>(i),
                                    .body = sample::kMaleBody,
                                    .x = static_cast<M_WORD>(px - cells / 2 + i % cells),
                                    .y = static_cast<M_WORD>(py - cells / 2 + i / cells % cells)})))
                return false;
        return true;
    };
    auto tips = [&](int kind, int count, bool numbered) {
        for (int i = 0; i < count; ++i)
            if (!game_.Send(Msg(0xA6)
                                .u8(static_cast<M_BYTE>(kind))
                                .u32(numbered ? static_cast<M_DWORD>(i) : 0)
                                .u16(3)
                                .raw({'t', 'i', 'p'})))
                return false;
        return true;
    };
    constexpr M_DWORD kLamps = 0x41000000, kFalls = 0x42000000, kHouses = 0x43000000;
    constexpr M_DWORD kSpeakers = 0x44000000, kBook = 0x45000000, kCorpses = 0x46000000;
    constexpr M_DWORD kMap = 0x47000000;
    constexpr M_DWORD kLinked = 0x00500000, kCrowd = 0x00600000;
    // The client's report says line, within 15 s, while the client runs.
    auto reported = [&](const char* line) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (Report().find(line) == std::string::npos) {
            if (!client_->Running() || std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    };
    // The client's processor time over 20 frames, into *ms.
    long long framesBefore = 0;
    auto framesCost = [&](long long* ms) {
        const long long cpu = ClientCpuMs();
        if (!Frames(20)) return false;
        *ms = ClientCpuMs() - cpu;
        return true;
    };
    const struct {
        std::string what;
        std::function<bool()> send;
    } inputs[] = {
        {Count(20000) + " lamps round the player",
         [&] { return round(kLamps, n(20000), sample::kLamp); }},
        // Lamps are counted by the frame that lights them, not by their
        // message: on a loaded machine the answer and the deletion can both
        // come before any frame has lit the lamps.
        {"a frame that lights the lamps",
         [&] { return reported("light sources; the oldest give no light"); }},
        {"the lamps deleted", [&] { return deleted(kLamps, n(20000)); }},
        {Count(20000) + " waterfalls round the player",
         [&] { return round(kFalls, n(20000), sample::kWaterfall); }},
        // Items step on the movement tick, not on a message: on a loaded
        // machine the answer and the deletion can both come before any
        // tick has seen the waterfalls.
        {"a tick that steps the waterfalls",
         [&] { return reported("animated items; the oldest stand still"); }},
        {"the waterfalls deleted", [&] { return deleted(kFalls, n(20000)); }},
        {"20 frames before the houses", [&] { return framesCost(&framesBefore); }},
        {Count(9000) + " houses on one cell",
         [&] {
             for (M_DWORD i = 0; i < static_cast<M_DWORD>(n(9000)); ++i)
                 if (!game_.Send(
                         Msg(0x1A).u32(kHouses + i).u16(0x4000).u16(px + 6).u16(py + 6).u8(0)))
                     return false;
             return true;
         }},
        // The parts at the bound cost a frame nothing while nothing near
        // them changes (each frame once weighed every part by range and
        // walked every cell's list for the pick under the pointer: 25 ms
        // a frame here, 172 ms on a loaded machine).
        {"20 frames with the houses standing",
         [&] {
             long long with = 0;
             if (!framesCost(&with)) return false;
             printf(
                 "  20 frames: %lld ms of the client's processor before the houses, %lld ms "
                 "with them\n",
                 framesBefore, with);
             return with <= framesBefore + 100;
         }},
        {"the houses deleted", [&] { return deleted(kHouses, n(9000)); }},
        {Count(20000) + " objects spoken over and deleted",
         [&] {
             for (M_DWORD i = 0; i < static_cast<M_DWORD>(n(20000)); ++i) {
                 const M_DWORD serial = kSpeakers + i;
                 if (!game_.Send(
                         Msg(0x1A).u32(serial).u16(sample::kCrate).u16(px + 2).u16(py + 2).u8(0)) ||
                     !game_.Send(Msg(0x1C)
                                     .u32(serial)
                                     .u16(0)
                                     .u8(0)
                                     .u16(0x3B2)
                                     .u16(3)
                                     .text("Crate", 30)
                                     .raw({'h', 'i', 0})) ||
                     !game_.Send(Msg(0x1D).u32(serial)))
                     return false;
             }
             return true;
         }},
        {"their texts aged out over six seconds",
         [&] {
             for (int s = 0; s < 6; ++s) {
                 std::this_thread::sleep_for(std::chrono::seconds(1));
                 if (!AnsweredWithin2s("  a second of their ageing", ClientCpuMs(), 0))
                     return false;
             }
             return true;
         }},
        {"a book open, one 0x66 of 16,000 records of its first page",
         [&] {
             Msg pages(0x66);
             pages.u32(kBook).u16(16000);
             for (int i = 0; i < 16000; ++i) pages.u16(1).u16(0);
             return game_.Send(BoxOnGround(kBook, sample::kCrate)) &&
                    game_.Send(
                        Msg(0x93).u32(kBook).u8(0).u8(0).u16(40).text("T", 60).text("A", 30)) &&
                    game_.Send(pages);
         }},
        {"a map open, " + Count(2400) + " pins added to its course",
         [&] {
             if (!game_.Send(BoxOnGround(kMap, kFloodMapGraphic)) ||
                 !game_.Send(
                     Msg(0x90).u32(kMap).u16(5022).u16(0).u16(0).u16(1024).u16(1024).u16(300).u16(
                         250)))
                 return false;
             for (int i = 0; i < n(2400); ++i)
                 if (!game_.Send(Msg(0x56)
                                     .u32(kMap)
                                     .u8(1)
                                     .u8(0)
                                     .u16(static_cast<M_WORD>(10 + i % 200))
                                     .u16(static_cast<M_WORD>(10 + i % 150))))
                     return false;
             return true;
         }},
        {Count(3000) + " mobiles round the player, each linked to a corpse",
         [&] {
             if (!mobiles(kLinked, n(3000), 10)) return false;
             for (M_DWORD i = 0; i < static_cast<M_DWORD>(n(3000)); ++i)
                 if (!game_.Send(Link(kLinked + i, kCorpses + i))) return false;
             return true;
         }},
        {"the player away, the linked mobiles released",
         [&] { return game_.Send(PlayerAt(px + 28, py - 25)); }},
        {"the player back", [&] { return game_.Send(PlayerAt(px, py)); }},
        {Count(2000) + " notices of an old number", [&] { return tips(1, n(2000), false); }},
        {Count(300) + " tips of new numbers", [&] { return tips(0, n(300), true); }},
        {Count(20000) + " mobiles on 256 cells round the player",
         [&] { return mobiles(kCrowd, n(20000), 16); }},
        {Count(100) + " 0x20 among them",
         [&] {
             for (int i = 0; i < n(100); ++i)
                 if (!game_.Send(PlayerAt(px, py))) return false;
             return true;
         }},
        {Count(64) + " Unicode speeches of 32,000 units, half as system lines",
         [&] {
             const std::string words = "the crier calls the hours of the night ";
             for (int i = 0; i < n(64); ++i) {
                 Msg speech(0xAE);
                 speech.u32(i % 2 ? 0xFFFFFFFF : sampleshard::kPlayerSerial)
                     .u16(0)
                     .u8(0)
                     .u16(0x3B2)
                     .u16(3)
                     .raw({'E', 'N', 'U', 0})
                     .text("Crier", 30);
                 for (size_t u = 0; u < 32000; ++u)
                     speech.u16(static_cast<M_BYTE>(words[u % words.size()]));
                 speech.u16(0);
                 if (!game_.Send(speech)) return false;
             }
             return true;
         }},
    };
    auto ms = [](std::chrono::steady_clock::duration d) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    for (const auto& input : inputs) {
        const long long cpu = ClientCpuMs();
        game_.Hold();
        ASSERT_TRUE(input.send()) << input.what << "\n" << Errors();
        EXPECT_TRUE(AnsweredWithin2s(input.what, cpu, 1)) << input.what << "\n" << Errors();
    }
    EXPECT_NE(Report().find("light sources; the oldest give no light"), std::string::npos);
    EXPECT_NE(Report().find("animated items; the oldest stand still"), std::string::npos);
#if !TW_HOSTILE_SANITIZED
    EXPECT_NE(Report().find("would take the multis past 131072 parts"), std::string::npos);
#endif
    EXPECT_NE(Report().find("texts are kept for re-sent objects; the oldest goes"),
              std::string::npos);
    EXPECT_NE(Report().find("has 256 pins; no more are added"), std::string::npos);
    EXPECT_LT(Lines(Report()) - reportBefore, 2000);

    const auto closed = std::chrono::steady_clock::now();
    Close();
    const auto closing = std::chrono::steady_clock::now() - closed;
    EXPECT_LT(closing, std::chrono::seconds(15));
    printf("the close: %lld ms\n", ms(closing));
}
