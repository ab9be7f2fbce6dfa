// The main loop between ticks, on a real window of an Xvfb server and a real
// connection to a loopback server: it waits instead of spinning, and what
// arrives while it waits (a window event, a server message) is handled at
// once, not at the next tick.  The frame period is long here, so a tick
// never comes within a case and any handling seen came from the wait.
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "support/TwTest.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include "Clock.h"
#include "FrameBuf.h"
#include "InputEvents.h"
#include "MainLoop.h"
#include "PlatformServices.h"
#include "ProcessFlags.h"
#include "Service.h"
#include "SoundManager.h"
#include "X11Lock.h"
#include "XErrors.h"
#include "X_FrameBuf.h"
#include "app/App.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "support/LoopbackServer.h"
#include "support/Xvfb.h"
#include "support/doubles/RecordingGumps.h"
#include "support/doubles/RecordingSound.h"
#include "support/doubles/RecordingTextManager.h"
#include "support/doubles/RecordingWorldView.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr M_DWORD kLongPeriodMs = 3000;
// How long a case lets the loop wait before something arrives.
constexpr milliseconds kQuietFor(300);

double ThreadCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long MsBetween(Clock::time_point from, Clock::time_point to) {
    return static_cast<long>(std::chrono::duration_cast<milliseconds>(to - from).count());
}

// When something was handled on the loop's thread; the handler ends the run.
std::atomic<Clock::rep> g_handledAt{0};
void MarkHandledAndQuit() {
    g_handledAt = Clock::now().time_since_epoch().count();
    g_quitFlag = 1;
}
Clock::time_point HandledAt() {
    return Clock::time_point(Clock::duration(g_handledAt.load()));
}

// A gump that takes the mouse capture and ends the run on a press.
class QuittingGump : public tw::doubles::RecordingGump {
public:
    void HandleLButtonDown(int, int) override { MarkHandledAndQuit(); }
};

class MainLoopTest : public tw::test::TwTest {
protected:
    void SetUp() override {
        tw::test::TwTest::SetUp();
        ForgetXFailuresForTests();
        server_ = std::make_unique<tw::test::XvfbServer>();
        ASSERT_TRUE(server_->ok()) << server_->error();
        frameBuf_.reset(static_cast<X_FrameBuf*>(CreateFrameBuf()));
        ASSERT_TRUE(frameBuf_->OpenDisplay(640, 480, 16));
        client_ = std::make_unique<tw::test::XvfbClient>();
        ASSERT_NE(client_->display(), nullptr);
        g_frameBuf = frameBuf_.get();
        savedPeriod_ = CApp::framePeriod;
        CApp::framePeriod = kLongPeriodMs;
        g_quitFlag = 0;
        g_handledAt = 0;
        g_frameTime = 0;
    }
    void TearDown() override {
        SetTimeSourceForTests(nullptr);
        g_quitFlag = 0;
        CApp::framePeriod = savedPeriod_;
        delete g_pGameSocket;
        g_pGameSocket = nullptr;
        g_frameBuf = nullptr;
        client_.reset();
        frameBuf_.reset();
        server_.reset();
        ClearInputEvents();
        tw::test::TwTest::TearDown();
    }

    // Runs the loop on this thread while act runs on another; the loop's
    // processor time goes to *cpuSeconds.
    void RunLoopWhile(const std::function<void()>& act, double* cpuSeconds) {
        std::thread other(act);
        const double before = ThreadCpuSeconds();
        RunMainLoop(GetTimeMs());
        *cpuSeconds = ThreadCpuSeconds() - before;
        other.join();
    }

    std::unique_ptr<tw::test::XvfbServer> server_;
    std::unique_ptr<X_FrameBuf> frameBuf_;
    std::unique_ptr<tw::test::XvfbClient> client_;
    tw::doubles::RecordingGumpFramework gumps;
    tw::doubles::RecordingTextManager text;
    tw::doubles::RecordingWorldView view;
    tw::doubles::RecordingSound sound;

private:
    M_DWORD savedPeriod_ = 0;
    tw::ScopedService<PlatformHooks> hooks_{&X11PlatformHooks()};
    tw::ScopedService<SoundManager> sound_{&sound};
};

TEST_F(MainLoopTest, AWindowEventArrivingMidWaitIsHandledAtOnceAndTheWaitCostsNothing) {
    tw::doubles::Listed<QuittingGump> capture;
    MouseManager::SetCapture(&capture);
    Clock::time_point sentAt;
    double cpu = 0;
    RunLoopWhile(
        [&] {
            std::this_thread::sleep_for(kQuietFor);
            sentAt = Clock::now();
            client_->SendButton(g_xWindow, 1, 10, 20, true);
        },
        &cpu);
    MouseManager::SetCapture(nullptr);
    ASSERT_NE(g_handledAt.load(), 0) << "the press was not handled";
    EXPECT_LT(MsBetween(sentAt, HandledAt()), 1000) << "it waited for the tick";
    EXPECT_EQ(g_frameTime, 0u) << "no tick ran";
    // A loop that polls without waiting spends the whole quiet time.
    EXPECT_LT(cpu, 0.1) << "the loop spun while nothing came";
}

TEST_F(MainLoopTest, AServerMessageArrivingMidWaitIsDispatchedAtOnce) {
    tw::test::LoopbackServer server;
    g_pGameSocket = new CClientSock;
    ASSERT_TRUE(g_pGameSocket->Connect(tw::test::LoopbackServer::kAddress, server.port()));
    ASSERT_TRUE(server.WaitForConnections(1));
    M_DWORD seed = 0;
    ASSERT_TRUE(server.ReadSeed(&seed));
    // Another test of this program may have installed the client's own
    // handler: a handler is replaced only after it is removed.
    const PacketHandler before = PacketManager::GetHandler(0x1D);
    PacketManager::SetHandler(0x1D, nullptr);
    PacketManager::SetHandler(0x1D, [](const PacketIn&) { MarkHandledAndQuit(); });
    Clock::time_point sentAt;
    double cpu = 0;
    RunLoopWhile(
        [&] {
            std::this_thread::sleep_for(kQuietFor);
            sentAt = Clock::now();
            server.SendMessage({0x1D, 0x40, 0, 0, 1});
        },
        &cpu);
    PacketManager::SetHandler(0x1D, nullptr);
    PacketManager::SetHandler(0x1D, before);
    ASSERT_NE(g_handledAt.load(), 0) << "the message was not dispatched";
    EXPECT_LT(MsBetween(sentAt, HandledAt()), 1000) << "it waited for the tick";
    EXPECT_EQ(g_frameTime, 0u) << "no tick ran";
    EXPECT_LT(cpu, 0.1) << "the loop spun while nothing came";
}

TEST_F(MainLoopTest, TheWaitEndsAtOnceForQueuedEventsWaitingOutputOrAWake) {
    const auto waitMs = [](int timeoutMs, BOOL* ready) {
        const auto start = Clock::now();
        *ready = WaitForLoopInput(timeoutMs);
        return MsBetween(start, Clock::now());
    };
    BOOL ready = FALSE;
    // Nothing there: the whole time.
    EXPECT_GE(waitMs(100, &ready), 95);
    EXPECT_FALSE(ready);

    // An event another Xlib call already read sits in the queue, where the
    // connection no longer shows it; the cursor thread's wake says so.
    client_->SendButton(g_xWindow, 1, 1, 1, true);
    XSync(client_->display(), False);
    {
        X11Lock lock;
        XSync(g_xDisplay, False);
        WakeMainLoopForQueuedEvents();
    }
    EXPECT_LT(waitMs(kLongPeriodMs, &ready), 1000);
    EXPECT_TRUE(ready);
    frameBuf_->PumpEvents();
    ClearInputEvents();
    EXPECT_LT(waitMs(kLongPeriodMs, &ready), 1000) << "the wake is still counted";
    EXPECT_TRUE(ready);
    {
        X11Lock lock;
        WakeMainLoopForQueuedEvents();  // an empty queue wakes nothing
    }
    EXPECT_GE(waitMs(100, &ready), 95);

    // Another thread's wake.
    std::thread waker([] {
        std::this_thread::sleep_for(milliseconds(100));
        WakeMainLoop();
    });
    EXPECT_LT(waitMs(kLongPeriodMs, &ready), 1000);
    EXPECT_TRUE(ready);
    waker.join();

    // Bytes waiting to be sent on a connection that takes them.
    tw::test::LoopbackServer server;
    g_pGameSocket = new CClientSock;
    ASSERT_TRUE(g_pGameSocket->Connect(tw::test::LoopbackServer::kAddress, server.port()));
    EXPECT_GE(waitMs(100, &ready), 95) << "nothing to send, nothing received";
    PDSTRUCT packet;
    PacketManager::Build73(&packet, 0);
    ASSERT_TRUE(g_pGameSocket->Write(&packet));
    EXPECT_LT(waitMs(kLongPeriodMs, &ready), 1000);
    EXPECT_TRUE(ready);
}

// SIGTERM, SIGINT and SIGHUP end the waiting loop at once as the window's
// close request does (it sets the quit flag here, outside the world),
// whichever thread the signal reaches.
TEST_F(MainLoopTest, AQuitSignalEndsTheWaitingLoopAsTheCloseRequestDoes) {
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction saved[3];
    for (int i = 0; i < 3; ++i) sigaction(signals[i], nullptr, &saved[i]);
    InstallQuitSignals();
    for (int number : signals) {
        SCOPED_TRACE(number);
        g_quitFlag = 0;
        Clock::time_point sentAt;
        std::atomic<bool> forced{false};
        double cpu = 0;
        RunLoopWhile(
            [&] {
                std::this_thread::sleep_for(kQuietFor);
                sentAt = Clock::now();
                kill(getpid(), number);
                // A loop the signal did not end is ended here, and fails.
                for (int i = 0; i < 100 && g_quitFlag.load() == 0; ++i)
                    std::this_thread::sleep_for(milliseconds(50));
                if (g_quitFlag.exchange(1) == 0) forced = true;
            },
            &cpu);
        EXPECT_FALSE(forced.load()) << "the signal did not end the loop";
        EXPECT_LT(MsBetween(sentAt, Clock::now()), 1000) << "it waited for the tick";
        EXPECT_EQ(g_frameTime, 0u) << "no tick ran";
        EXPECT_EQ(PendingInputEvents(), 0u) << "one close request, taken";
    }
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &saved[i], nullptr);
}

// An X error that a call on another thread meets (the cursor thread's
// pointer query on a window another program destroyed) ends the waiting
// loop at once, as the window's close request does: the call read the
// error, so the connection the loop waits on shows nothing of it, and the
// handler wakes the wait.  The error comes here on the test's own
// connection, which the loop does not wait on at all.
TEST_F(MainLoopTest, AnXErrorOnAnotherThreadEndsTheWaitingLoopAsTheCloseRequestDoes) {
    Clock::time_point sentAt;
    std::atomic<bool> forced{false};
    double cpu = 0;
    RunLoopWhile(
        [&] {
            std::this_thread::sleep_for(kQuietFor);
            sentAt = Clock::now();
            // No client has a window of id 1.
            Window root;
            int x, y;
            unsigned int width, height, border, depth;
            XGetGeometry(client_->display(), 1, &root, &x, &y, &width, &height, &border, &depth);
            // A loop the error did not end is ended here, before its tick,
            // and fails.
            for (int i = 0; i < 40 && g_quitFlag.load() == 0; ++i)
                std::this_thread::sleep_for(milliseconds(50));
            if (g_quitFlag.exchange(1) == 0) {
                forced = true;
                WakeMainLoop();
            }
        },
        &cpu);
    EXPECT_FALSE(forced.load()) << "the error did not end the loop";
    EXPECT_LT(MsBetween(sentAt, Clock::now()), 1000) << "it waited for the tick";
    EXPECT_EQ(g_frameTime, 0u) << "no tick ran";
    EXPECT_NE(ReportLog().find("RunMainLoop: X error BadDrawable"), std::string::npos)
        << ReportLog();
}

// The clock the queue reads while keys are taken.
M_DWORD g_queueNow = 0;
M_DWORD QueueNow() {
    return g_queueNow;
}

void Queue(InputEvent::Kind kind, int count = 1) {
    for (int i = 0; i < count; ++i) {
        InputEvent event;
        event.kind = kind;
        PushInputEvent(event);
    }
}

// Takes events until a close request, each costing stepMs; the number taken
// before it (-1 when none came).
int TakeUntilClose(M_DWORD stepMs) {
    InputEvent event;
    for (int taken = 0; PopInputEvent(&event); ++taken, g_queueNow += stepMs)
        if (event.kind == InputEvent::kClose) return taken;
    return -1;
}

// The client's end is not held behind input that is slow to handle (keys
// that each took a third of a second to redraw held a close request for
// minutes, and a quit signal until all of them were handled): the window's
// close request, sent while they are taken, is read and taken once it has
// waited kCloseWaitMs, the input before it dropped, and a quit signal is
// taken at the next event; quick input keeps its order.
TEST_F(MainLoopTest, AnEndIsNotHeldBehindSlowInput) {
    SetTimeSourceForTests(QueueNow);
    Queue(InputEvent::kKeyPress, 200);
    client_->SendDeleteWindow(g_xWindow);
    // The request has reached the client's connection, unread.
    for (int i = 0; i < 200; ++i) {
        X11Lock lock;
        if (XEventsQueued(g_xDisplay, QueuedAfterReading) > 0) break;
        std::this_thread::sleep_for(milliseconds(10));
    }
    // Read within a quarter of a second of keys, taken 2 s later.
    const int taken = TakeUntilClose(350);
    EXPECT_GE(taken, static_cast<int>(kCloseWaitMs / 350));
    EXPECT_LE(taken, static_cast<int>((kCloseWaitMs + 250) / 350 + 2));
    EXPECT_EQ(PendingInputEvents(), 0u);
    EXPECT_NE(ReportLog().find("input events are dropped"), std::string::npos);

    Queue(InputEvent::kKeyPress, 3);
    Queue(InputEvent::kClose);
    Queue(InputEvent::kKeyPress);
    EXPECT_EQ(TakeUntilClose(10), 3) << "quick input before the close is taken";
    EXPECT_EQ(PendingInputEvents(), 1u);
    ClearInputEvents();

    Queue(InputEvent::kKeyPress, 50);
    InputEvent event;
    ASSERT_TRUE(PopInputEvent(&event));
    NoteQuitSignal(SIGTERM);
    EXPECT_EQ(TakeUntilClose(350), 0) << "the signal's close comes next";
    EXPECT_EQ(PendingInputEvents(), 49u);
    EXPECT_NE(ReportLog().find("signal 15: the client ends"), std::string::npos);
}

}  // namespace
