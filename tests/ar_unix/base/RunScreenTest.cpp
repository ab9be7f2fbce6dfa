// ./run.sh shows the client on an Xvfb of its own when no display is set,
// and a newcomer without a display sees only that screen: it must hold the
// whole window where the client places it, the border included.  The
// screen is the one run.sh itself gives its Xvfb.  Ctrl+C, the terminal
// closing and a stop by another program end the client as its window's
// close does (in the world it leaves it first), and that Xvfb and the
// shard go with run.sh.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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
// command is name.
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
                if (p.name == name) found.push_back(p.pid);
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

}  // namespace
