// The road a player takes, for the start-up benchmarks: the sample
// installation in the scratch folder, the client started in it and ended,
// the main menu seen in its window, and the login to the world against the
// sample shard.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "BenchScratch.h"
#include "SampleShard.h"
#include "support/ClientRun.h"
#include "support/Xvfb.h"
// Xlib's macros come after everything else.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tw::bench::road {

constexpr int kGiveUpMs = 20000;
using Clock = std::chrono::steady_clock;

// The sample installation, made once in the scratch folder; empty when
// mkinstall failed.
inline const std::string& SampleDir() {
    static const std::string dir = [] {
        const std::string path = tw::bench::EnterScratchDir() + "/sample";
        const std::string command = std::string(TW_MKINSTALL_PATH) + " " + path + " >/dev/null";
        if (system(command.c_str()) != 0) return std::string();
        return path;
    }();
    return dir;
}

inline pid_t StartClient(const std::string& dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        if (chdir(dir.c_str()) != 0) _exit(127);
        execl(TW_CLIENT_PATH, TW_CLIENT_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

inline void EndClient(pid_t pid) {
    kill(pid, SIGKILL);
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// An X error (a window gone or not yet shown while it is read) only means
// "not yet" here.
inline int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Waits for the client's window and for its top-left corner, where the main
// menu's first button lies, to be drawn; 0 when it does not come.
inline Window WaitForMainMenu(tw::test::XvfbClient& x) {
    const auto end = Clock::now() + std::chrono::milliseconds(kGiveUpMs);
    Window window = 0;
    while (Clock::now() < end) {
        if (window == 0) window = x.FindWindow("Tarrowmere");
        if (window != 0) {
            for (std::uint16_t p : x.ReadPixels(window, 64, 24))
                if (p != 0) return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

// Waits until the shard has received a message beginning with prefix, then
// until the window's top-left width x height pixels differ from before.
inline bool WaitForAnswer(tw::test::XvfbClient& x, Window window, sampleshard::SampleShard& shard,
                          const std::string& prefix, const std::vector<std::uint16_t>& before,
                          int width, int height) {
    const auto end = Clock::now() + std::chrono::milliseconds(kGiveUpMs);
    std::string log;
    while (log.find(prefix) == std::string::npos) {
        if (Clock::now() >= end) return false;
        char* text = nullptr;
        size_t length = 0;
        FILE* memory = open_memstream(&text, &length);
        shard.LogNewMessages(memory);
        fclose(memory);
        log.append(text, length);
        free(text);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    while (x.ReadPixels(window, width, height) == before) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// From the main menu into the world, as fast as a player could: the
// account, the shard by Enter, the character by a double click, each once
// its screen is up (and a pause of kSettle on it).  The world is there when
// the top-left corner of the window, the character screen's background,
// changes.
inline bool EnterWorld(tw::test::XvfbClient& x, Window window, sampleshard::SampleShard& shard) {
    constexpr auto kSettle = std::chrono::milliseconds(150);
    auto before = x.ReadPixels(window, 640, 480);
    tw::test::TypeAccount(x, window, "guest", "secret");
    bool ok = WaitForAnswer(x, window, shard, "login 0x80", before, 640, 480);
    std::this_thread::sleep_for(kSettle);
    before = x.ReadPixels(window, 640, 480);
    x.FakeKey(XK_Return, true);
    x.FakeKey(XK_Return, false);
    ok = ok && WaitForAnswer(x, window, shard, "game 0x91", before, 640, 480);
    std::this_thread::sleep_for(kSettle);
    before = x.ReadPixels(window, 120, 120);
    x.Click(window, 335, 154);
    x.Click(window, 335, 154);
    return ok && WaitForAnswer(x, window, shard, "game 0x5D", before, 120, 120);
}

}  // namespace tw::bench::road
