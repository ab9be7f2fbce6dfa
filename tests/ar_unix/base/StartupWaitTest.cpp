// The client's waits on the X server while it opens its window.  Whatever
// ends the client (its window destroyed, its connection cut, a quit signal)
// also ends the wait for the window's first exposure, and the client ends
// as when its window closes: the usual line in its report, status 0.  And a
// server that resets when its last client leaves cannot take the window
// away between the two depths the client tries.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "FrameBuf.h"
#include "InputEvents.h"
#include "PlatformServices.h"
#include "support/ClientRun.h"
#include "support/ResettingDisplay.h"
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
// it could not open.  A start that found the client past that point (one in
// four, with two dozen clients starting at once on a busy machine) counts
// as a window destroyed unshown, and the client is started again.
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
        for (int start = 1; start <= 10 && !done; ++start) {
            manager.Forget();
            std::remove("TWReport0.log");
            ClientProcess client(TWCLIENT_PATH);
            const Window made = manager.Next(CreateNotify, client);
            ASSERT_NE(made, 0u) << ReadFile("stderr.txt");
            if (c.deed == kDestroyAsMade) {
                // Held at once, the client has most often not yet sent the
                // requests that follow the window's making.
                kill(client.pid(), SIGSTOP);
                XGrabServer(display);
                done = !manager.MapAsked(made);
                XDestroyWindow(display, made);
                XUngrabServer(display);
                XSync(display, False);
                kill(client.pid(), SIGCONT);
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

// The client on a server of depth 16 alone, which tries depth 15 first: it
// holds a second connection while it tries both depths, so that the first
// depth's connection leaving is not the server's last client leaving.  A
// server still resetting as the client starts hangs up that held
// connection: the client makes it again.  One that hangs it up once the
// client is in (the client tries the depths meanwhile) leaves the client
// to meet the loss when it lets the held connection go: a write that fails
// there (no signal ends the client) and a loss that is that connection's
// own, which ends nothing: the client goes on until it is asked to end.
TEST_F(StartupWaitTest, TheHeldConnectionOutlastsAServerReset) {
    tw::test::XvfbServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    MakeQuietInstallation();
    using tw::test::ResettingDisplay;
    const struct {
        const char* what;
        ResettingDisplay::Start start;
        int hungUp;
    } cases[] = {
        {"the server resetting as the client starts", ResettingDisplay::kResetting, 1},
        {"the server resetting whenever its last client leaves", ResettingDisplay::kRunning, 0},
        {"the server hanging up the held connection as the client tries the depths",
         ResettingDisplay::kDeafensTheFirst, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResettingDisplay resetting(server.display(), c.start);
        ASSERT_TRUE(resetting.ok());
        std::remove("TWReport0.log");
        ClientProcess client({TWCLIENT_PATH}, {"DISPLAY=" + resetting.name()}, "stderr.txt");
        const bool opened = ReportSays(client, "Main Program Loop. Start.");
        if (opened) kill(client.pid(), SIGTERM);
        EXPECT_TRUE(opened) << ReadFile("stderr.txt");
        EXPECT_EQ(client.Wait(), 0) << ReadFile("stderr.txt");
        EXPECT_EQ(resetting.hungUp(), c.hungUp);
        // Ended by the test's signal, not by a loss of its own.
        const std::string report = ReadFile("TWReport0.log");
        EXPECT_NE(report.find("RunMainLoop: signal 15"), std::string::npos) << report;
        EXPECT_EQ(report.find("the connection to the X server is lost"), std::string::npos)
            << report;
    }
}

}  // namespace
