// ./run.sh shows the client on an Xvfb of its own when no display is set,
// and a newcomer without a display sees only that screen: it must hold the
// whole window where the client places it, the border included.  The
// screen is the one run.sh itself gives its Xvfb.  Ctrl+C, the terminal
// closing and a stop by another program end the client as its window's
// close does (in the world it leaves it first), and that Xvfb and the
// shard go with run.sh.  On a desktop that cannot show the client's depth
// run.sh shows it in a window there, and everything it started goes with
// the run as well.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/ClientRun.h"
#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros come after the test framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct RunShScreen {
    int width;
    int height;
    int depth;
};

// The "-screen 0 WxHxD" of run.sh's Xvfb.
std::optional<RunShScreen> ReadRunShScreen() {
    const std::string script = tw::test::ReadFile(TW_SOURCE_DIR "/run.sh");
    static const std::regex kRunShScreen("-screen 0 ([0-9]+)x([0-9]+)x([0-9]+)");
    std::smatch m;
    if (!std::regex_search(script, m, kRunShScreen)) return std::nullopt;
    return RunShScreen{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
}

using RunScreenTest = tw::test::TwTest;

TEST_F(RunScreenTest, HoldsTheWholeWindowWithItsBorder) {
    const std::optional<RunShScreen> screen = ReadRunShScreen();
    ASSERT_TRUE(screen) << "run.sh gives its Xvfb no -screen 0 WxHxD";
    tw::test::XvfbOptions options;
    options.width = screen->width;
    options.height = screen->height;
    options.depth = screen->depth;
    tw::test::XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    ASSERT_TRUE(tw::test::MakeSampleInstallation(MKINSTALL_PATH, "MouseThread=off\n"))
        << tw::test::ReadFile("mkinstall.txt");
    tw::test::ClientProcess client(TWCLIENT_PATH);
    tw::test::XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = tw::test::WaitForClientWindow(x, client);
    ASSERT_NE(window, 0u) << tw::test::ReadFile("stderr.txt");

    // Without a window manager the window stays a child of the root where
    // the client put it; (left, top) is the outer corner of its border.
    Window root;
    int left, top;
    unsigned width, height, border, depth;
    ASSERT_TRUE(
        XGetGeometry(x.display(), window, &root, &left, &top, &width, &height, &border, &depth));
    const int right = left + static_cast<int>(width + 2 * border);
    const int bottom = top + static_cast<int>(height + 2 * border);
    const int screenWidth = DisplayWidth(x.display(), DefaultScreen(x.display()));
    const int screenHeight = DisplayHeight(x.display(), DefaultScreen(x.display()));
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(right, screenWidth) << "the window's right edge, border included";
    EXPECT_LE(bottom, screenHeight) << "the window's bottom edge, border included";

    x.SendDeleteWindow(window);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
}

// The processes below ancestor (its children, theirs and so on) whose
// command is name, or all of them when name is empty.
std::vector<pid_t> DescendantsNamed(pid_t ancestor, const std::string& name) {
    struct Process {
        pid_t pid, ppid;
        std::string name;
    };
    std::vector<Process> all;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return {};
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(atoi(entry->d_name));
        if (pid <= 0) continue;
        // "pid (comm) state ppid ...": the command may hold blanks and
        // parentheses; it ends at the last ')'.
        const std::string stat =
            tw::test::ReadFile("/proc/" + std::string(entry->d_name) + "/stat");
        const size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        int ppid = 0;
        char state = 0;
        if (sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
        all.push_back({pid, static_cast<pid_t>(ppid), stat.substr(open + 1, close - open - 1)});
    }
    closedir(proc);
    std::vector<pid_t> below{ancestor}, found;
    for (size_t i = 0; i < below.size(); ++i)
        for (const Process& p : all)
            if (p.ppid == below[i]) {
                below.push_back(p.pid);
                if (name.empty() || p.name == name) found.push_back(p.pid);
            }
    return found;
}

bool Gone(pid_t pid) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        if (kill(pid, 0) != 0 && errno == ESRCH) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Whether the process still runs (an ended child that its parent has not
// yet waited for is no longer running).
bool Runs(pid_t pid) {
    const std::string stat = tw::test::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

using RunShEndTest = tw::test::TwTest;

// run.sh with no display, its own build and the sample shard, as a
// terminal's job (a process group of its own).  Ctrl+C and the terminal
// closing signal the whole job: they must reach the client alone, which
// leaves the world (the shard logs its logout) and ends with status 0 after
// its last report line, its display whole to the end; run.sh ends with it,
// then the shard and its Xvfb.  The client holds still while the signal
// goes out, so that whatever it reached besides has ended before the client
// could hide it.  A stop by another program reaches the client the same way
// through run.sh.  run.sh killed outright takes its Xvfb and the shard with
// it, and the client, its display gone, ends as its window's close does.
TEST_F(RunShEndTest, CtrlCTheTerminalClosingAndAStopEndTheClientCleanly) {
    const struct {
        const char* what;
        int signal;
        bool group;  // the whole job, as the terminal signals it, in the world
        int status;  // run.sh's
    } cases[] = {
        {"Ctrl+C", SIGINT, true, 0},
        {"the terminal closing", SIGHUP, true, 0},
        {"a stop by another program", SIGTERM, false, 0},
        {"run.sh killed", SIGKILL, false, 128 + SIGKILL},
    };
    int runs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each run in a folder of its own.
        const std::string folder = dir() + "/" + std::to_string(++runs);
        std::filesystem::create_directory(folder);
        const unsigned entry = c.group ? tw::test::kNoFadeWait : tw::test::kNoEntry;
        tw::test::SampleRoad road(folder,
                                  tw::test::SampleRoadOptions(16, tw::test::kTerminalJob | entry));
        ASSERT_TRUE(road.Start());
        const pid_t run = road.run().pid();
        const std::vector<pid_t> xvfb = DescendantsNamed(run, "Xvfb");
        const std::vector<pid_t> shard = DescendantsNamed(run, "sampleshard");
        const std::vector<pid_t> client = DescendantsNamed(run, "twclient");
        ASSERT_EQ(xvfb.size(), 1u);
        ASSERT_EQ(shard.size(), 1u);
        ASSERT_EQ(client.size(), 1u);

        if (c.group) {
            kill(client[0], SIGSTOP);
            kill(-run, c.signal);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            EXPECT_TRUE(Runs(xvfb[0])) << "the signal reached Xvfb";
            EXPECT_TRUE(Runs(shard[0])) << "the signal reached the shard";
            kill(client[0], SIGCONT);
        } else {
            kill(run, c.signal);
        }
        EXPECT_EQ(road.WaitForEnd(), c.status) << road.RunOutput();
        EXPECT_TRUE(Gone(client[0])) << "the client";
        const std::string log = tw::test::ReadFile(road.report());
        EXPECT_NE(log.find("Main Program Loop. End."), std::string::npos);
        const std::string last = "TWReport::message: TWReport: stopping...\n";
        EXPECT_EQ(log.substr(log.size() - std::min(log.size(), last.size())), last);
        EXPECT_TRUE(Gone(xvfb[0])) << "Xvfb";
        EXPECT_TRUE(Gone(shard[0])) << "the shard";
        if (!c.group) continue;
        EXPECT_EQ(road.lines("game 0x01", 1, std::chrono::seconds(0)).size(), 1u) << "the logout";
        EXPECT_NE(log.find("RunMainLoop: signal "), std::string::npos) << log;
        EXPECT_EQ(log.find("TWReport::error: RunMainLoop: "), std::string::npos) << log;
    }
}

// The client's 640 x 480 inside the nested server's window on a desktop 24
// bits deep, where the nested screen's 16-bit pixels show widened (each
// channel shifted up): narrowed again, they are the client's own.
tw::test::Image16 ClientOnDesktop(tw::test::XvfbClient& desktop, Window nested) {
    constexpr int kInside = 13;  // the window at (10, 10) and its border of 3
    tw::test::Image16 picture;
    XImage* image =
        XGetImage(desktop.display(), nested, kInside, kInside, 640, 480, AllPlanes, ZPixmap);
    if (image == nullptr) return picture;
    picture.width = 640;
    picture.height = 480;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            picture.pixels.push_back(
                static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3));
        }
    XDestroyImage(image);
    return picture;
}

using RunShDesktopTest = tw::test::TwTest;

// A desktop 24 bits deep, as nearly every player's is (here an Xvfb at 24),
// offers no visual the client opens.  run.sh, started as a terminal's job
// on it with only the commands of the packages TW_RUN_PACKAGES brings on its
// PATH (as the newcomer's road runs it), shows the client in a window of
// that desktop sized to the client's window (800 x 600 where "tw.cfg" asks
// for it), whose own pixels show the main menu.  Ctrl+C, the terminal
// closing, a stop by another program and the player closing that window (a
// window manager kills the connection of a window that takes no close
// request) each end the client as its window's close does (in the world it
// leaves it first) and leave none of the processes that run.sh started.
TEST_F(RunShDesktopTest, ShowsTheClientOnADesktopOf24BitsAndEndsAllItStarted) {
    const std::string path = dir() + "/newcomer-path";
    const std::string made =
        "'" TW_SOURCE_DIR "/tools/run-packages.sh' path '" + path + "' >run-packages.txt 2>&1";
    ASSERT_EQ(system(made.c_str()), 0) << tw::test::ReadFile("run-packages.txt");
    tw::test::XvfbOptions options;
    options.depth = 24;
    tw::test::XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    tw::test::XvfbClient desktop;
    ASSERT_NE(desktop.display(), nullptr);

    const struct {
        const char* what;
        int signal;  // 0: the window closed on the desktop
        bool group;  // the whole job, as the terminal signals it
        bool enter;  // in the world; otherwise at the main menu
        int width;   // of the client's window ("tw.cfg"'s GamePlayWindowSize)
    } cases[] = {
        {"Ctrl+C", SIGINT, true, true, 640},
        {"the terminal closing", SIGHUP, true, false, 640},
        {"a stop by another program", SIGTERM, false, false, 800},
        {"closing the window", 0, false, true, 640},
    };
    int runs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir() + "/" + std::to_string(++runs);
        std::filesystem::create_directory(folder);
        const unsigned flags = tw::test::kTerminalJob | tw::test::kOnDesktop |
                               (c.enter ? tw::test::kNoFadeWait : tw::test::kNoEntry);
        const int height = c.width * 3 / 4;
        const std::string size = std::to_string(c.width) + "x" + std::to_string(height);
        tw::test::SampleRoad road(
            folder, tw::test::SampleRoadOptions(16, flags)
                        .Environment({"PATH=" + path})
                        .Prepare([&size](const std::string& sample) {
                            const std::string cfg = sample + "/tw.cfg";
                            tw::test::WriteFile(
                                cfg, tw::test::ReadFile(cfg) + "GamePlayWindowSize=" + size + "\n");
                        }));
        ASSERT_TRUE(road.Start()) << road.RunOutput();
        const pid_t run = road.run().pid();
        const std::vector<pid_t> started = DescendantsNamed(run, "");
        const std::vector<pid_t> nested = DescendantsNamed(run, "Xephyr");
        const std::vector<pid_t> shard = DescendantsNamed(run, "sampleshard");
        const std::vector<pid_t> client = DescendantsNamed(run, "twclient");
        ASSERT_EQ(nested.size(), 1u);
        ASSERT_EQ(shard.size(), 1u);
        ASSERT_EQ(client.size(), 1u);
        const Window window = desktop.FindWindow("Tarrowmere");
        ASSERT_NE(window, 0u) << "no window of run.sh on the desktop";
        // Sized to the client's window: at (10, 10) with a border of 3.
        Window root;
        int left, top;
        unsigned shownWidth, shownHeight, border, depth;
        ASSERT_TRUE(XGetGeometry(desktop.display(), window, &root, &left, &top, &shownWidth,
                                 &shownHeight, &border, &depth));
        EXPECT_EQ(shownWidth, static_cast<unsigned>(c.width + 16));
        EXPECT_EQ(shownHeight, static_cast<unsigned>(height + 16));

        if (!c.enter && c.width == 640) {
            // The pointer comes off the login box to rest on the title
            // picture, as the main menu's picture has it.  The client's
            // window lies at (10, 10) of the nested screen, inside a border
            // of 3.
            auto pointTo = [&](int px, int py) {
                desktop.FakeMotion(window, 13 + px, 13 + py);
                EXPECT_TRUE(road.frames(3));
            };
            pointTo(320, 360);
            pointTo(320, 30);
            EXPECT_TRUE(tw::test::SettlesToGolden([&] { return ClientOnDesktop(desktop, window); },
                                                  "ar_unix/base/golden/main_menu.png"));
        }

        if (c.signal == 0) {
            XKillClient(desktop.display(), window);
            XSync(desktop.display(), False);
        } else if (c.group) {
            kill(client[0], SIGSTOP);
            kill(-run, c.signal);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            EXPECT_TRUE(Runs(nested[0])) << "the signal reached the nested server";
            EXPECT_TRUE(Runs(shard[0])) << "the signal reached the shard";
            kill(client[0], SIGCONT);
        } else {
            kill(run, c.signal);
        }
        EXPECT_EQ(road.WaitForEnd(), 0) << road.RunOutput();
        for (const pid_t pid : started) EXPECT_TRUE(Gone(pid)) << "process " << pid;
        const std::string log = tw::test::ReadFile(road.report());
        const std::string last = "TWReport::message: TWReport: stopping...\n";
        EXPECT_EQ(log.substr(log.size() - std::min(log.size(), last.size())), last);
        if (c.enter) {
            EXPECT_EQ(road.lines("game 0x01", 1, std::chrono::seconds(0)).size(), 1u)
                << "the logout";
        }
    }
}

}  // namespace
