// The client program itself under Xvfb: it starts its services, opens its
// window, runs the main loop until the window manager asks it to close or a
// signal asks it to end, and stops the services in the reverse of their
// start order.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ClientRun.h"
#include "support/GoldenImage.h"
#include "support/LoginRoadMessages.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedServer.h"
#include "support/ServerMessage.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using tw::test::ClientProcess;
using tw::test::Msg;
using tw::test::RowanAndSable;
using tw::test::TwoShardList;
using tw::test::WaitForClientWindow;
using tw::test::WaitForFrames;
using tw::test::XvfbClient;
using tw::test::XvfbOptions;
using tw::test::XvfbServer;

// A sample installation in the current directory (data files, "tw.cfg",
// "login.cfg", "version.dat"), with extra lines added to "tw.cfg".
void MakeInstallation(const std::string& extraConfig) {
    ASSERT_TRUE(tw::test::MakeSampleInstallation(MKINSTALL_PATH, extraConfig))
        << tw::test::ReadFile("mkinstall.txt");
}

// The order in which services started and stopped, by their log lines.
struct ServiceMarks {
    std::string name;
    size_t start;
    size_t stop;
};

std::vector<ServiceMarks> StartsAndStops(const std::string& log) {
    static const char* kServices[] = {
        "MemoryManager", "FileManager",    "MouseManager",    "GraphicManager",  "DrawManager",
        "TextManager",   "MapManager",     "SkipDrawHandler", "CVersionManager", "HueManager",
        "FontManager",   "CObjectManager", "CGumpManager",    "PacketManager",   "CApp",
        "CDHDCache",     "MusicManager",   "SoundManager",    "PathManager",     "MultiManager",
        "RegionManager", "WeatherManager", "thelightthingie"};
    std::vector<ServiceMarks> marks;
    for (const char* service : kServices) {
        const std::string name = service;
        size_t start = log.find(name + "::start");
        if (start == std::string::npos && name == "SoundManager")
            start = log.find("SoundManager::CSoundManager");
        const size_t stop = log.find(name + "::shutdown");
        if (start != std::string::npos && stop != std::string::npos)
            marks.push_back({name, start, stop});
    }
    return marks;
}

// How a run is ended: by the window manager's close request (signal 0) or
// by a signal, at a depth.
struct ClientEnding {
    int depth;
    int signal;
};

class TwClientTest : public tw::test::TwTest, public ::testing::WithParamInterface<ClientEnding> {};

TEST_P(TwClientTest, OpensItsWindowRunsAndStopsInReverseOrderWhenAskedToEnd) {
    XvfbOptions options;
    options.depth = GetParam().depth;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    MakeInstallation("Sound=off\n");

    ClientProcess client(TWCLIENT_PATH);
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = WaitForClientWindow(x, client);
    ASSERT_NE(window, 0u) << tw::test::ReadFile("stderr.txt");
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(x.display(), window, &attributes));
    EXPECT_EQ(attributes.width, 640);
    EXPECT_EQ(attributes.height, 480);
    EXPECT_EQ(attributes.depth, GetParam().depth);

    // Frames keep arriving: the window's contents are drawn again and again.
    EXPECT_TRUE(WaitForFrames(x, window, client, 2));
    EXPECT_NE(ReportLog().find("Main Program Loop. Start."), std::string::npos);

    if (GetParam().signal)
        kill(client.pid(), GetParam().signal);
    else
        x.SendDeleteWindow(window);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");

    const std::string log = ReportLog();
    EXPECT_NE(log.find("Main Program Loop. End."), std::string::npos);
    // The report closes last, once every service has stopped.
    const std::string last = "TWReport::message: TWReport: stopping...\n";
    ASSERT_GE(log.size(), last.size());
    EXPECT_EQ(log.substr(log.size() - last.size()), last)
        << log.substr(log.size() - std::min<size_t>(log.size(), 300));
    // What a good run says on the terminal, README explains to a newcomer.
    const std::string readme = tw::test::ReadFile(TW_SOURCE_DIR "/README.md");
    std::istringstream said(tw::test::ReadFile("stderr.txt"));
    for (std::string line; std::getline(said, line);)
        EXPECT_NE(readme.find(line), std::string::npos) << "README does not explain: " << line;
    auto marks = StartsAndStops(log);
    ASSERT_GE(marks.size(), 5u) << log;
    for (size_t i = 1; i < marks.size(); ++i) {
        EXPECT_LT(marks[i - 1].start, marks[i].start) << marks[i].name << " started early";
        EXPECT_GT(marks[i - 1].stop, marks[i].stop)
            << marks[i].name << " stopped after " << marks[i - 1].name;
    }
}

// The window's close request (as a player closes it) at each depth, and
// SIGTERM (as run.sh ends a bounded run) at one; SIGINT and SIGHUP take the
// same handler (MainLoopTest).
INSTANTIATE_TEST_SUITE_P(Endings, TwClientTest,
                         ::testing::Values(ClientEnding{16, 0}, ClientEnding{15, 0},
                                           ClientEnding{16, SIGTERM}),
                         [](const ::testing::TestParamInfo<ClientEnding>& instance) {
                             return "Depth" + std::to_string(instance.param.depth) +
                                    (instance.param.signal ? "Sigterm" : "CloseRequest");
                         });

using TwClientFailureTest = tw::test::TwTest;

// The failure names the first depth tried, as the system's line does, and
// then what each depth met: a display of neither depth, or none at all.
TEST_F(TwClientFailureTest, DepthTwentyFourOnlyDisplayEndsWithTheFirstDepthTried) {
    XvfbOptions options;
    options.depth = 24;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    const std::string none = "no connection to the X server \":65000\"";
    const struct {
        const char* folder;
        const char* config;
        const char* display;  // null: the server's
        std::string message;
    } cases[] = {
        {"default", "", nullptr,
         "linstuff,main: Failed to initialize 640x480x15 display.\n"
         "linstuff,main: tried depth 15: the X server offers no TrueColor visual of depth 15; "
         "depth 16: the X server offers no TrueColor visual of depth 16.\n"},
        {"use565", "use565=on\n", nullptr,
         "linstuff,main: Failed to initialize 640x480x16 display.\n"
         "linstuff,main: tried depth 16: the X server offers no TrueColor visual of depth 16; "
         "depth 15: the X server offers no TrueColor visual of depth 15.\n"},
        {"no server", "", ":65000",
         "linstuff,main: Failed to initialize 640x480x15 display.\n"
         "linstuff,main: tried depth 15: " +
             none + "; depth 16: " + none + ".\n"},
    };
    for (const auto& c : cases) {
        // The case without a server starts in the default's installation.
        const std::string folder = dir() + "/" + (c.display ? "default" : c.folder);
        std::filesystem::current_path(dir());
        if (std::filesystem::create_directory(folder)) {
            std::filesystem::current_path(folder);
            MakeInstallation(c.config);
        }
        std::filesystem::current_path(folder);
        std::unique_ptr<ClientProcess> client;
        if (c.display)
            client = std::make_unique<ClientProcess>(
                std::vector<std::string>{TWCLIENT_PATH},
                std::vector<std::string>{"DISPLAY=" + std::string(c.display)}, "stderr.txt");
        else
            client = std::make_unique<ClientProcess>(TWCLIENT_PATH);
        EXPECT_EQ(client->Wait(), 1) << c.folder;
        const std::string said = tw::test::ReadFile("stderr.txt");
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
    std::filesystem::current_path(dir());
}

// A FIFO at the report's name was opened for writing and waited for a
// reader for ever, and the quit signals restarted the wait.  The client
// refuses it, reports to the next log number's file, reaches its main
// loop and ends on SIGTERM.
TEST_F(TwClientFailureTest, AFifoAtTheReportsNameHoldsNothingUp) {
    XvfbServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    MakeInstallation("Sound=off\nMouseThread=off\n");
    ASSERT_EQ(mkfifo("TWReport0.log", 0644), 0);
    ClientProcess client(TWCLIENT_PATH);
    EXPECT_EQ(tw::test::WaitForLogLines("TWReport1.log", "Main Program Loop. Start.", 1).size(), 1u)
        << tw::test::ReadFile("stderr.txt");
    kill(client.pid(), SIGTERM);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
    EXPECT_NE(tw::test::ReadFile("stderr.txt")
                  .find("TWReport::error: TWReport::start: 'TWReport0.log' is not a regular file. "
                        "refused.\n"),
              std::string::npos);
    EXPECT_NE(tw::test::ReadFile("TWReport1.log").find("Main Program Loop. End."),
              std::string::npos);
}

// Another program cuts a data file short under the running client (a copy
// over it, for a moment): the next read of a page past its new end ended
// the client with SIGBUS.  Now the pages read as zeros, the report names
// the file, and the client ends through its main loop as when its window
// closes, with the status of a fatal data error.
TEST_F(TwClientFailureTest, ADataFileCutShortUnderTheClientEndsItWithALineInItsReport) {
    XvfbServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    MakeInstallation("Sound=off\nMouseThread=off\nUseToolTips=off\n");
    ClientProcess client(TWCLIENT_PATH);
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = WaitForClientWindow(x, client);
    ASSERT_NE(window, 0u) << tw::test::ReadFile("stderr.txt");
    ASSERT_EQ(tw::test::WaitForLogLines("TWReport0.log", "Main Program Loop. Start.", 1).size(),
              1u);
    ASSERT_TRUE(WaitForFrames(x, window, client, 2));
    // The pointer moves on the screen's root: the client's window goes as
    // it ends, and a move asked of a window that is gone is an X error.
    int left = 0, top = 0;
    Window child = 0;
    ASSERT_TRUE(XTranslateCoordinates(x.display(), window, DefaultRootWindow(x.display()), 0, 0,
                                      &left, &top, &child));
    ASSERT_EQ(truncate("gumpart.mul", 16), 0);
    // SIGN UP, lit under the pointer, and back: its art is read again.
    for (int i = 0; i < 20 && client.Running(); ++i) {
        XTestFakeMotionEvent(x.display(), -1, left + (i % 2 ? 400 : 40), top + (i % 2 ? 300 : 213),
                             0);
        XSync(x.display(), False);
        usleep(100000);
    }
    EXPECT_EQ(client.Wait(), 1) << tw::test::ReadFile("stderr.txt");
    const std::string log = tw::test::ReadFile("TWReport0.log");
    EXPECT_NE(log.find("gumpart.mul' was cut short while the client ran: the client ends as "
                       "when its window closes."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Main Program Loop. End."), std::string::npos) << log;
}

// The main menu's column of buttons (Web Site to Support) of a window.
std::vector<std::uint16_t> ButtonColumn(XvfbClient& x, Window window) {
    const tw::test::Image16 image = x.ReadImage(window, 640, 480);
    std::vector<std::uint16_t> column;
    for (int y = 140; y < 470; ++y)
        for (int xx = 0; xx < 80; ++xx) column.push_back(image.at(xx, y));
    return column;
}

// How the folder's file system takes the two clients' locks.
struct FolderLocks {
    const char* name;
    bool refused;  // the kernel answers the clients' flock with ENOLCK
    // The report each client writes, and whether each has a cache file.
    const char* reports[2];
    bool caches;
};

class TwoClientsTest : public tw::test::TwTest,
                       public ::testing::WithParamInterface<FolderLocks> {};

// Players run two clients from one installation.  With the gump art on the
// CD, every button the first client draws comes through its block cache;
// the second client's start emptied and refilled that very file, and the
// first one's buttons turned into lines of garbage.  Now the second takes
// log number 1: its own report and its own cache file.  Where the file
// system refuses locks, a refused lock was taken for one held and both
// clients took number 0 (one report, one cache): now neither can tell
// whether the other runs, so each logs to a report file it creates anew
// (numbers 2 and 3) and reads the CD files without a cache.
TEST_P(TwoClientsTest, ASecondClientInTheSameFolderLeavesTheFirstOneAsItWas) {
    const FolderLocks& locks = GetParam();
    const tw::test::FileLocks fileLocks =
        locks.refused ? tw::test::FileLocks::kRefused : tw::test::FileLocks::kTaken;
    XvfbOptions options;
    options.width = 1400;  // room for both windows side by side
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    MakeInstallation(
        "Sound=off\nMouseThread=off\nUseToolTips=off\nHdUsage=cd\nCacheSize=2\n"
        "CdRomDataPath=" +
        dir() + "/cd\n");
    std::filesystem::create_directory("cd");
    for (const char* name : {"gumpidx.mul", "gumpart.mul"})
        std::filesystem::rename(name, std::string("cd/") + name);

    ClientProcess first({TWCLIENT_PATH}, {}, "first.txt", fileLocks);
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = WaitForClientWindow(x, first);
    ASSERT_NE(window, 0u) << tw::test::ReadFile("first.txt");
    ASSERT_EQ(tw::test::WaitForLogLines(locks.reports[0], "Main Program Loop. Start.", 1).size(),
              1u);
    // The column with the pointer away, and with it on SIGN UP, whose lit
    // picture the first client caches only now: the second one's cache
    // would hold something else in its place.
    auto column = [&] { return ButtonColumn(x, window); };
    auto steady = [&] {
        std::vector<std::uint16_t> last = column();
        for (int i = 0, same = 0; i < 200 && same < 5; ++i) {
            usleep(100000);
            std::vector<std::uint16_t> now = column();
            same = now == last ? same + 1 : 0;
            last = std::move(now);
        }
        return last;
    };
    auto reaches = [&](const std::vector<std::uint16_t>& want) {
        for (int i = 0; i < 100; ++i) {
            if (column() == want) return true;
            usleep(100000);
        }
        return false;
    };
    x.FakeMotion(window, 400, 300);
    const std::vector<std::uint16_t> away = steady();
    x.FakeMotion(window, 40, 213);
    const std::vector<std::uint16_t> lit = steady();
    ASSERT_NE(lit, away) << "SIGN UP is lit under the pointer";
    x.FakeMotion(window, 400, 300);
    ASSERT_TRUE(reaches(away));

    ClientProcess second({TWCLIENT_PATH}, {}, "second.txt", fileLocks);
    Window secondWindow = 0;
    for (int i = 0; i < 600 && secondWindow == 0 && second.Running(); ++i) {
        secondWindow = tw::test::OtherClientWindow(x, window);
        if (secondWindow == 0) usleep(50000);
    }
    ASSERT_NE(secondWindow, 0u) << tw::test::ReadFile("second.txt");
    XMoveWindow(x.display(), secondWindow, 700, 10);
    XSync(x.display(), False);
    EXPECT_EQ(tw::test::WaitForLogLines(locks.reports[1], "Main Program Loop. Start.", 1).size(),
              1u)
        << tw::test::ReadFile("second.txt");
    for (const char* cache : {"cache0.tw", "cache1.tw"})
        EXPECT_EQ(tw::test::FileExists(cache), locks.caches) << cache;

    // The first client draws SIGN UP lit and unlit again, from its cache
    // or from the CD.
    x.FakeMotion(window, 40, 213);
    EXPECT_TRUE(reaches(lit));
    x.FakeMotion(window, 400, 300);
    EXPECT_TRUE(reaches(away));

    kill(second.pid(), SIGTERM);
    kill(first.pid(), SIGTERM);
    EXPECT_EQ(second.Wait(), 0) << tw::test::ReadFile("second.txt");
    EXPECT_EQ(first.Wait(), 0) << tw::test::ReadFile("first.txt");
    // Each report is its client's own, whole: one start, one end, no hole.
    for (const char* report : locks.reports) {
        const std::string log = tw::test::ReadFile(report);
        EXPECT_EQ(log.find('\0'), std::string::npos) << report;
        EXPECT_EQ(log.find("Main Program Loop. Start."), log.rfind("Main Program Loop. Start."))
            << report;
        EXPECT_NE(log.find("Main Program Loop. End."), std::string::npos) << report;
        if (!locks.refused) {
            EXPECT_EQ(log.find("cannot"), std::string::npos) << report;
        }
    }
    if (locks.refused) {
        // Each says why, once, where the player sees it; the locked
        // numbers' reports stay unwritten.
        for (const char* said : {"first.txt", "second.txt"}) {
            const std::string text = tw::test::ReadFile(said);
            EXPECT_NE(text.find("TWReport::start: this folder's file system takes no locks"),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find("reading the CD files without a cache"), std::string::npos) << text;
        }
        for (const char* report : {"TWReport0.log", "TWReport1.log"})
            EXPECT_EQ(tw::test::ReadFile(report), "") << report;
    }
    for (const char* cache : {"cache0.tw", "cache1.tw", "cache2.tw", "cache3.tw"})
        EXPECT_FALSE(tw::test::FileExists(cache)) << cache << " removed at exit, or never made";
}

INSTANTIATE_TEST_SUITE_P(
    FolderLocks, TwoClientsTest,
    ::testing::Values(FolderLocks{"Held", false, {"TWReport0.log", "TWReport1.log"}, true},
                      FolderLocks{"Refused", true, {"TWReport2.log", "TWReport3.log"}, false}),
    [](const ::testing::TestParamInfo<FolderLocks>& instance) {
        return std::string(instance.param.name);
    });

// Two clients already run in the folder (the test holds both reports'
// locks as they would): a third says so in one line and ends with 1 before
// it touches anything there.
TEST_F(TwClientFailureTest, AThirdClientInTheFolderIsToldWhyAndTouchesNothing) {
    MakeInstallation("Sound=off\n");
    std::vector<int> held;
    for (const char* report : {"TWReport0.log", "TWReport1.log"}) {
        tw::test::WriteFile(report, std::string("lines of ") + report + "\n");
        const int fd = open(report, O_RDWR);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        held.push_back(fd);
    }
    const auto before = std::filesystem::directory_iterator(".");
    std::vector<std::string> names;
    for (const auto& entry : before) names.push_back(entry.path().filename());
    ClientProcess client({TWCLIENT_PATH}, {}, "third.txt");
    EXPECT_EQ(client.Wait(), 1);
    EXPECT_EQ(tw::test::ReadFile("third.txt"),
              "TWReport::error: TWReport::start: two clients already run in this folder (they "
              "hold 'TWReport0.log' and 'TWReport1.log'); a third cannot run here.\n");
    for (const char* report : {"TWReport0.log", "TWReport1.log"})
        EXPECT_EQ(tw::test::ReadFile(report), std::string("lines of ") + report + "\n");
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename() != "third.txt") after.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, names) << "no file made";
    for (int fd : held) close(fd);
}

// Puts the calling thread (and the processes it starts from now on) on one
// core and another process on another, for the object's lifetime; nothing
// when fewer than two cores are allowed.
class CoresApart {
public:
    explicit CoresApart(pid_t other) {
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
        std::vector<int> cores;
        for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < 2; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) cores.push_back(cpu);
        if (cores.size() < 2) return;
        saved_ = allowed;
        cpu_set_t mine, its;
        CPU_ZERO(&mine);
        CPU_SET(cores[0], &mine);
        CPU_ZERO(&its);
        CPU_SET(cores[1], &its);
        pinned_ = sched_setaffinity(0, sizeof mine, &mine) == 0;
        sched_setaffinity(other, sizeof its, &its);
    }
    ~CoresApart() {
        if (pinned_) sched_setaffinity(0, sizeof saved_, &saved_);
    }
    CoresApart(const CoresApart&) = delete;
    CoresApart& operator=(const CoresApart&) = delete;

private:
    cpu_set_t saved_{};
    bool pinned_ = false;
};

// A player's own X server started without -noreset (Xvfb by default,
// Xephyr, a nested server) resets whenever its last client leaves and hangs
// up a connection made meanwhile.  The client alone on such a server at
// depth 16, started again and again, each start right after the one before
// left: it tries depth 15 first, which the server lacks, and must open its
// window at 16 every time.  The server and the client run side by side on
// cores of their own, as on a player's desktop, where the hang-up met one
// start in ten; here it met more than one in three of the Release build's
// starts.  The sanitizers' build starts the client some five times slower
// and met it in about one start of ten: it starts it only a few times.
#if defined(__SANITIZE_ADDRESS__)
#define TW_RESET_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_RESET_SANITIZED 1
#endif
#endif
#if TW_RESET_SANITIZED
constexpr int kResetStarts = 3;
#else
constexpr int kResetStarts = 12;
#endif

TEST_F(TwClientFailureTest, OpensItsWindowEveryTimeOnAServerThatResetsWhenItsLastClientLeaves) {
    XvfbOptions options;
    options.depth = 16;
    options.noReset = false;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    MakeInstallation("Sound=off\nMouseThread=off\n");
    CoresApart apart(server.pid());
    std::string failed;
    for (int start = 1; start <= kResetStarts; ++start) {
        std::filesystem::remove("TWReport0.log");
        // The test holds no connection of its own: the client must be the
        // server's only one.  Its report says when the window is open.
        ClientProcess client(TWCLIENT_PATH);
        bool opened = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!opened && client.Running() && std::chrono::steady_clock::now() < until) {
            opened = ReportLog().find("Main Program Loop. Start.") != std::string::npos;
            if (!opened) usleep(20000);
        }
        if (opened) kill(client.pid(), SIGTERM);
        const int status = client.Wait();
        if (!opened || status != 0)
            failed += "start " + std::to_string(start) + ", status " + std::to_string(status) +
                      ": " + tw::test::ReadFile("stderr.txt");
    }
    EXPECT_EQ(failed, "") << "of " << kResetStarts << " starts";
}

// A close request sent the moment the window exists, before the client has
// shown it, ends the client as a later one does: whatever reaches the
// window before its first exposure is kept for the main loop.  The test
// holds the server while it sends the request and sees whether the window
// was still unshown then; a start where the client was quicker is tried
// again, since it shows nothing of that moment.
TEST_F(TwClientFailureTest, ACloseRequestSentAsTheWindowAppearsEndsIt) {
    XvfbOptions options;
    options.depth = 16;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    MakeInstallation("Sound=off\nMouseThread=off\n");
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    Display* display = x.display();
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    int caught = 0;
    for (int start = 1; start <= 5 && caught == 0; ++start) {
        ClientProcess client(TWCLIENT_PATH);
        Window created = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (created == 0 && client.Running() && std::chrono::steady_clock::now() < until) {
            while (created == 0 && XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == CreateNotify && event.xcreatewindow.parent == root)
                    created = event.xcreatewindow.window;
            }
            if (created == 0) {
                pollfd connection{ConnectionNumber(display), POLLIN, 0};
                poll(&connection, 1, 50);
            }
        }
        ASSERT_NE(created, 0u) << tw::test::ReadFile("stderr.txt");
        XGrabServer(display);
        XWindowAttributes attributes;
        const bool unshown = XGetWindowAttributes(display, created, &attributes) != 0 &&
                             attributes.map_state == IsUnmapped;
        x.SendDeleteWindow(created);
        XUngrabServer(display);
        XSync(display, True);
        caught += unshown ? 1 : 0;
        ASSERT_EQ(client.Wait(), 0) << "start " << start << (unshown ? ", window unshown" : "")
                                    << ": " << tw::test::ReadFile("stderr.txt");
        EXPECT_NE(ReportLog().find("Main Program Loop. End."), std::string::npos);
    }
    EXPECT_EQ(caught, 1) << "no start let the request go out before the window was shown";
}

// The client opens on the main menu with the account login box, and its
// exit button ends it with status 0.
TEST_F(TwClientFailureTest, OpensOnTheMainMenuAndItsExitButtonEndsIt) {
    XvfbOptions options;
    options.depth = 16;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    // No cursor thread: the picture holds the menu alone.
    MakeInstallation("Sound=off\nMouseThread=off\n");
    ClientProcess client(TWCLIENT_PATH);
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = WaitForClientWindow(x, client);
    ASSERT_NE(window, 0u) << tw::test::ReadFile("stderr.txt");
    EXPECT_TRUE(WaitForFrames(x, window, client, 3));
    // The pointer rests on the title picture, where no button lies.
    x.FakeMotion(window, 320, 30);
    EXPECT_TRUE(WaitForFrames(x, window, client, 3));
    EXPECT_TRUE(tw::test::MatchesGolden(x.ReadImage(window, 640, 480),
                                        "ar_unix/base/golden/main_menu.png"));

    x.Click(window, 570, 10);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
    EXPECT_NE(ReportLog().find("Main Program Loop. End."), std::string::npos);
}

// Typed into the main menu, the account reaches a loopback login server,
// whose shard list is shown; Enter takes the default shard, the relay leads
// to a loopback game server, whose character list is shown.  Each screen
// is compared with its picture.
TEST_F(TwClientFailureTest, LoginScreensFromTheAccountToTheCharacterSelection) {
    XvfbOptions options;
    options.depth = 16;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    tw::test::LoopbackServer loginServer, gameServer;
    MakeInstallation("Sound=off\nMouseThread=off\n");
    tw::test::WriteFile("login.cfg",
                        "LoginServer=127.0.0.1," + std::to_string(loginServer.port()) + "\n");
    ClientProcess client(TWCLIENT_PATH);
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = WaitForClientWindow(x, client);
    ASSERT_NE(window, 0u) << tw::test::ReadFile("stderr.txt");
    EXPECT_TRUE(WaitForFrames(x, window, client, 3));

    tw::test::TypeAccount(x, window, "player", "secret");

    ASSERT_TRUE(loginServer.WaitForConnections(1)) << tw::test::ReadFile("stderr.txt");
    M_DWORD seed = 0;
    ASSERT_TRUE(loginServer.ReadSeed(&seed));
    tw::test::Bytes got;
    ASSERT_TRUE(loginServer.ReadMessage(&got));
    ASSERT_EQ(got.size(), 62u);
    EXPECT_EQ(got[0], 0x80);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[1])), "player");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[31])), "secret");

    ASSERT_TRUE(loginServer.SendMessage(TwoShardList(7)));
    EXPECT_TRUE(WaitForFrames(x, window, client, 4));
    x.FakeMotion(window, 320, 20);
    EXPECT_TRUE(WaitForFrames(x, window, client, 3));
    EXPECT_TRUE(tw::test::MatchesGolden(x.ReadImage(window, 640, 480),
                                        "ar_unix/base/golden/shard_list.png"));

    x.FakeKey(XK_Return, true);
    x.FakeKey(XK_Return, false);
    XFlush(x.display());
    ASSERT_TRUE(loginServer.ReadMessage(&got));
    EXPECT_EQ(got, (tw::test::Bytes{0xA0, 0, 1}));
    ASSERT_TRUE(
        loginServer.SendMessage(Msg(0x8C).u32(0x7F000001).u16(gameServer.port()).u32(0x0BADF00D)));
    ASSERT_TRUE(gameServer.WaitForConnections(1));
    ASSERT_TRUE(gameServer.ReadSeed(&seed));
    EXPECT_EQ(seed, 0x0BADF00Du);
    gameServer.SetGameMode(true);
    ASSERT_TRUE(gameServer.ReadMessage(&got));
    EXPECT_EQ(got[0], 0x91);

    ASSERT_TRUE(gameServer.SendMessage(RowanAndSable(0xA9, true)));
    EXPECT_TRUE(WaitForFrames(x, window, client, 4));
    x.FakeMotion(window, 320, 20);
    EXPECT_TRUE(WaitForFrames(x, window, client, 3));
    EXPECT_TRUE(tw::test::MatchesGolden(x.ReadImage(window, 640, 480),
                                        "ar_unix/base/golden/character_selection.png"));

    x.Click(window, 570, 10);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
}

// The whole road against the scripted servers, driven by clicks: the second
// shard of the list is clicked, the relay's key opens the game server, and
// the second character is chosen and played.
TEST_F(TwClientFailureTest, ClickingTheSecondShardAndACharacterPlaysIt) {
    using tw::test::Bytes;
    using tw::test::ScriptedServer;
    XvfbOptions options;
    options.depth = 16;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    ScriptedServer game(ScriptedServer::kGame);
    game.On(0x91, {RowanAndSable(0xA9, true)});
    ScriptedServer login(ScriptedServer::kLogin);
    login.On(0x80, {TwoShardList(7)});
    login.On(0xA0, [&](const Bytes&) {
        return std::vector<Bytes>{Msg(0x8C).u32(0x7F000001).u16(game.port()).u32(0x0BADF00D)};
    });
    MakeInstallation("Sound=off\nMouseThread=off\n");
    tw::test::WriteLoginCfg(".", login.port());
    ClientProcess client(TWCLIENT_PATH);
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = WaitForClientWindow(x, client);
    ASSERT_NE(window, 0u) << tw::test::ReadFile("stderr.txt");
    EXPECT_TRUE(WaitForFrames(x, window, client, 3));

    tw::test::TypeAccount(x, window, "player", "secret");
    Bytes got;
    ASSERT_TRUE(login.WaitFor(0x80, &got, 30000)) << tw::test::ReadFile("stderr.txt");
    ASSERT_EQ(got.size(), 62u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[1])), "player");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[31])), "secret");

    // The rows of the list are one line apart; the second is below the
    // first name.  The list takes its choice while the button is held, so
    // every click here lasts two frames.
    auto holdClick = [&](int px, int py) {
        x.FakeMotion(window, px, py);
        x.FakeButton(1, true);
        EXPECT_TRUE(WaitForFrames(x, window, client, 2));
        x.FakeButton(1, false);
        EXPECT_TRUE(WaitForFrames(x, window, client, 1));
    };
    EXPECT_TRUE(WaitForFrames(x, window, client, 4));
    holdClick(250, 111);
    ASSERT_TRUE(login.WaitFor(0xA0, &got, 30000)) << tw::test::ReadFile("TWReport0.log");
    EXPECT_EQ(got, (Bytes{0xA0, 0, 2}));
    ASSERT_TRUE(game.WaitFor(0x91, &got, 30000));
    EXPECT_EQ(game.Seeds(), std::vector<M_DWORD>{0x0BADF00D});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[5])), "player");

    // A double click on the second slot plays it.
    EXPECT_TRUE(WaitForFrames(x, window, client, 4));
    x.DoubleClick(window, 335, 194);
    ASSERT_TRUE(game.WaitFor(0x5D, &got, 30000)) << tw::test::ReadFile("TWReport0.log");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[5])), "Sable");
    EXPECT_EQ(got[65] << 24 | got[66] << 16 | got[67] << 8 | got[68], 1);

    // The waiting box over the selection is modal: the window's close
    // request ends the client.
    x.SendDeleteWindow(window);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
}

// The failures of the account login show their boxes over the main menu:
// so far, no server listening.
TEST_F(TwClientFailureTest, AccountLoginFailuresShowTheirBoxes) {
    using tw::test::ScriptedServer;
    struct Case {
        const char* golden;
        std::function<void(ScriptedServer&)> script;  // null: nobody listens
    };
    const Case cases[] = {
        {"ar_unix/base/golden/login_no_server.png", nullptr},
    };
    XvfbOptions options;
    options.depth = 16;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    MakeInstallation("Sound=off\nMouseThread=off\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        M_WORD port;
        std::unique_ptr<ScriptedServer> login;
        if (c.script) {
            login = std::make_unique<ScriptedServer>(ScriptedServer::kLogin);
            c.script(*login);
            port = login->port();
        } else {
            tw::test::LoopbackServer gone;
            port = gone.port();
        }
        tw::test::WriteLoginCfg(".", port);
        ClientProcess client(TWCLIENT_PATH);
        XvfbClient x;
        ASSERT_NE(x.display(), nullptr);
        const Window window = WaitForClientWindow(x, client);
        ASSERT_NE(window, 0u) << tw::test::ReadFile("stderr.txt");
        EXPECT_TRUE(WaitForFrames(x, window, client, 3));
        tw::test::TypeAccount(x, window, "player", "secret");
        if (login) {
            ASSERT_TRUE(login->WaitFor(0x80, nullptr, 30000));
        }
        EXPECT_TRUE(WaitForFrames(x, window, client, 4));
        x.FakeMotion(window, 320, 20);
        EXPECT_TRUE(WaitForFrames(x, window, client, 3));
        EXPECT_TRUE(tw::test::MatchesGolden(x.ReadImage(window, 640, 480), c.golden));
        x.SendDeleteWindow(window);
        EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
    }
}

}  // namespace
