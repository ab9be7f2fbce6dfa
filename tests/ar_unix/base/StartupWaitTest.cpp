// The client's waits on the X server while it opens its window.  Whatever
// ends the client (its window destroyed, its connection cut, a quit signal)
// also ends the wait for the window's first exposure, and the client ends
// as when its window closes: the usual line in its report, status 0.  And a
// server that resets when its last client leaves cannot take the window
// away between the two depths the client tries.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FrameBuf.h"
#include "InputEvents.h"
#include "PlatformServices.h"
#include "support/ClientRun.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;
using tw::test::ClientProcess;
using tw::test::ReadFile;

void MakeQuietInstallation() {
    ASSERT_TRUE(tw::test::MakeSampleInstallation(MKINSTALL_PATH, "Sound=off\nMouseThread=off\n"))
        << ReadFile("mkinstall.txt");
}

// Waits until the report holds text; false when the client ended or a
// minute passed first.
bool ReportSays(ClientProcess& client, const std::string& text) {
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (client.Running() && Clock::now() < until) {
        if (ReadFile("TWReport0.log").find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ReadFile("TWReport0.log").find(text) != std::string::npos;
}

// The test as the display's window manager: it hears of every window made
// on the root and holds every request to map one, so that the client's
// window is never shown.
class HoldingWindowManager {
public:
    explicit HoldingWindowManager(Display* display) : display_(display) {
        XSelectInput(display, DefaultRootWindow(display),
                     SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(display, False);
    }

    // The window of the next event of type (CreateNotify, MapRequest); 0
    // when the client ended or a minute passed first.
    Window Next(int type, ClientProcess& client) {
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (client.Running() && Clock::now() < until) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == type)
                    return type == CreateNotify ? event.xcreatewindow.window
                                                : event.xmaprequest.window;
            }
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, 50);
        }
        return 0;
    }

    // Whether the client has asked to map window already; the server is
    // held meanwhile, so that the answer stays true until the caller lets
    // it go.
    bool MapAsked(Window window) {
        XSync(display_, False);
        XEvent event;
        return XCheckIfEvent(display_, &event, IsMapRequestFor,
                             reinterpret_cast<XPointer>(&window));
    }

    void Forget() {
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

private:
    static Bool IsMapRequestFor(Display*, XEvent* event, XPointer window) {
        return event->type == MapRequest &&
               event->xmaprequest.window == *reinterpret_cast<Window*>(window);
    }

    Display* display_;
};

using StartupWaitTest = tw::test::TwTest;

// The window never shows (the test, as the window manager, maps nothing):
// the client waits for its first exposure, and whatever ends the client
// ends that wait.  A window destroyed as it is made (before the client has
// even asked to map it) fails the requests the client makes on it then; the
// client must take those errors as the end of its window, not as a display
// it could not open.  A case that found the client past that point starts
// it again.
TEST_F(StartupWaitTest, TheFirstExposuresWaitEndsOnWhatEndsTheClient) {
    tw::test::XvfbServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    MakeQuietInstallation();
    tw::test::XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    Display* display = x.display();
    HoldingWindowManager manager(display);
    enum Deed { kDestroyAsMade, kDestroy, kCut, kSigterm };
    const struct {
        const char* what;
        Deed deed;
        const char* said;
    } cases[] = {
        {"destroyed as it is made", kDestroyAsMade, "TWReport::error: RunMainLoop: X error Bad"},
        {"destroyed unshown", kDestroy, "TWReport::error: RunMainLoop: X error Bad"},
        {"its connection cut", kCut,
         "TWReport::error: RunMainLoop: the connection to the X server is lost: the client ends "
         "as when its window closes."},
        {"SIGTERM", kSigterm, "RunMainLoop: signal 15: the client ends as when its window closes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool done = false;
        for (int start = 1; start <= 5 && !done; ++start) {
            manager.Forget();
            std::remove("TWReport0.log");
            ClientProcess client(TWCLIENT_PATH);
            const Window made = manager.Next(CreateNotify, client);
            ASSERT_NE(made, 0u) << ReadFile("stderr.txt");
            if (c.deed == kDestroyAsMade) {
                XGrabServer(display);
                done = !manager.MapAsked(made);
                XDestroyWindow(display, made);
                XUngrabServer(display);
                XSync(display, False);
            } else {
                ASSERT_EQ(manager.Next(MapRequest, client), made) << ReadFile("stderr.txt");
                ASSERT_TRUE(ReportSays(client, "OpenDisplay: wait for the window to show up."));
                if (c.deed == kDestroy) XDestroyWindow(display, made);
                if (c.deed == kCut) XKillClient(display, made);
                if (c.deed == kSigterm) kill(client.pid(), SIGTERM);
                XSync(display, False);
                done = true;
            }
            // A client still waiting is ended by the test: the case fails.
            const auto until = Clock::now() + std::chrono::seconds(20);
            while (client.Running() && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (client.Running()) {
                ADD_FAILURE() << "start " << start << ": the client still waits for its window";
                break;
            }
            EXPECT_EQ(client.Wait(), 0) << "start " << start << ": " << ReadFile("stderr.txt");
            const std::string report = ReadFile("TWReport0.log");
            EXPECT_NE(report.find(c.said), std::string::npos) << report;
            EXPECT_NE(report.find("Main Program Loop. End."), std::string::npos) << report;
        }
        EXPECT_TRUE(done) << "no start let the window go before the client asked to map it";
    }
}

// A window made again while the client is on its way out after a failure
// of the window system (one the main loop has taken already) does not wait
// to be shown either: the failure still counts, and the window may never
// show.  The test, as the window manager, shows nothing, and shows the
// window after a while to let a wait that did not end go.
TEST_F(StartupWaitTest, AFailureTheLoopHasTakenStillEndsTheWait) {
    tw::test::XvfbServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    std::unique_ptr<CFrameBuf> frameBuf(CreateFrameBuf());
    tw::test::XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    HoldingWindowManager manager(x.display());
    NoteWindowSystemFailure("an earlier failure");
    TakeQuitSignal();
    auto opened =
        std::async(std::launch::async, [&frameBuf] { return frameBuf->OpenDisplay(640, 480, 16); });
    const bool ended = opened.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!ended) {
        XMapWindow(x.display(), x.FindWindow("Tarrowmere"));
        XSync(x.display(), False);
    }
    EXPECT_TRUE(ended) << "the wait did not end";
    EXPECT_TRUE(opened.get());
    ClearInputEvents();
}

// Writes all of bytes to a socket; false when the peer has gone.
bool SendAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t sent = send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// A display in front of a real one that behaves as an X server started
// without -noreset: once its last client has left it resets, and hangs up
// a connection made meanwhile.  Here a reset lasts until the next
// connection, which it hangs up.  It may be resetting as it starts, as a
// server is right after the last run's client left.
class ResettingDisplay {
public:
    ResettingDisplay(const std::string& real, bool resetting) : resetting_(resetting) {
        realPath_ = "/tmp/.X11-unix/X" + real.substr(1);
        // A free display number, held as an X server holds its own.
        for (int i = 0; i < 1000 && number_ < 0; ++i) {
            const int n = 5000 + (getpid() + i) % 1000;
            lockPath_ = "/tmp/.X" + std::to_string(n) + "-lock";
            const int lock = open(lockPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
            if (lock < 0) continue;
            char pid[16];
            const int length = snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(getpid()));
            [[maybe_unused]] const ssize_t written = write(lock, pid, static_cast<size_t>(length));
            close(lock);
            holdsLock_ = true;
            number_ = n;
        }
        if (number_ < 0) return;
        socketPath_ = "/tmp/.X11-unix/X" + std::to_string(number_);
        unlink(socketPath_.c_str());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath_.c_str());
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (pipe2(stop_, O_CLOEXEC) != 0 || listener_ < 0 ||
            bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 16) != 0) {
            number_ = -1;
            return;
        }
        thread_ = std::thread([this] { Serve(); });
    }
    ~ResettingDisplay() {
        if (thread_.joinable()) {
            [[maybe_unused]] const ssize_t written = write(stop_[1], "x", 1);
            thread_.join();
        }
        for (int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0) close(fd);
        if (!socketPath_.empty()) unlink(socketPath_.c_str());
        if (holdsLock_) unlink(lockPath_.c_str());
    }
    ResettingDisplay(const ResettingDisplay&) = delete;
    ResettingDisplay& operator=(const ResettingDisplay&) = delete;

    bool ok() const { return number_ >= 0; }
    std::string name() const { return ":" + std::to_string(number_); }
    int hungUp() const { return hungUp_.load(); }

private:
    struct Link {
        int client;
        int server;
    };

    int ConnectToReal() const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        snprintf(address.sun_path, sizeof address.sun_path, "%s", realPath_.c_str());
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return fd;
        if (fd >= 0) close(fd);
        return -1;
    }

    // Passes on what from holds; false once from or to has gone.
    static bool Pass(int from, int to) {
        char bytes[65536];
        for (;;) {
            const ssize_t got = recv(from, bytes, sizeof bytes, MSG_DONTWAIT);
            if (got > 0 && SendAll(to, bytes, static_cast<size_t>(got))) continue;
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        }
    }

    void Serve() {
        std::vector<Link> links;
        for (;;) {
            std::vector<pollfd> fds = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const Link& link : links) {
                fds.push_back({link.client, POLLIN, 0});
                fds.push_back({link.server, POLLIN, 0});
            }
            if (poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[0].revents != 0) break;
            // A client that left before the next one came is gone by then:
            // its end is taken before the new connection.
            std::vector<Link> open;
            for (size_t i = 0; i < links.size(); ++i) {
                const bool clientOk =
                    fds[2 + 2 * i].revents == 0 || Pass(links[i].client, links[i].server);
                const bool serverOk =
                    fds[3 + 2 * i].revents == 0 || Pass(links[i].server, links[i].client);
                if (clientOk && serverOk) {
                    open.push_back(links[i]);
                } else {
                    close(links[i].client);
                    close(links[i].server);
                }
            }
            if (open.empty() && !links.empty()) resetting_ = true;
            links = open;
            if ((fds[1].revents & POLLIN) == 0) continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            const int real = resetting_ ? -1 : ConnectToReal();
            if (real < 0) {
                close(client);
                ++hungUp_;
                resetting_ = false;
                continue;
            }
            links.push_back({client, real});
        }
        for (const Link& link : links) {
            close(link.client);
            close(link.server);
        }
    }

    int number_ = -1;
    bool holdsLock_ = false;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::string realPath_, lockPath_, socketPath_;
    bool resetting_;
    std::atomic<int> hungUp_{0};
    std::thread thread_;
};

// The client on a server of depth 16 alone, which tries depth 15 first: it
// holds a second connection while it tries both depths, so that the first
// depth's connection leaving is not the server's last client leaving.  A
// server still resetting as the client starts hangs up that held
// connection: the client makes it again.
TEST_F(StartupWaitTest, TheHeldConnectionOutlastsAServerReset) {
    tw::test::XvfbServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    MakeQuietInstallation();
    const struct {
        const char* what;
        bool resetting;
        int hungUp;
    } cases[] = {
        {"the server resetting as the client starts", true, 1},
        {"the server resetting whenever its last client leaves", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResettingDisplay resetting(server.display(), c.resetting);
        ASSERT_TRUE(resetting.ok());
        std::remove("TWReport0.log");
        ClientProcess client({TWCLIENT_PATH}, {"DISPLAY=" + resetting.name()}, "stderr.txt");
        const bool opened = ReportSays(client, "Main Program Loop. Start.");
        if (opened) kill(client.pid(), SIGTERM);
        EXPECT_TRUE(opened) << ReadFile("stderr.txt");
        EXPECT_EQ(client.Wait(), 0) << ReadFile("stderr.txt");
        EXPECT_EQ(resetting.hungUp(), c.hungUp);
    }
}

}  // namespace
