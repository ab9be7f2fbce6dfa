// The main loop and its wait.
#include "MainLoop.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "Clock.h"
#include "FrameBuf.h"
#include "InputEvents.h"
#include "PerformanceManager.h"
#include "Platform.h"
#include "ProcessFlags.h"
#include "SoundManager.h"
#include "X11Lock.h"
#include "XErrors.h"
#include "X_FrameBuf.h"
#include "app/App.h"
#include "config/Config.h"
#include "net/ClientSock.h"
#include "net/GMSSock.h"

namespace {

// The wake descriptor: a counter that any thread raises and the wait reads
// back to 0.  Made on first use, kept for the process.
int WakeDescriptor() {
    static const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return fd;
}

void DrainWake() {
    std::uint64_t count;
    while (read(WakeDescriptor(), &count, sizeof count) > 0) {
    }
}

// The wake descriptor as the quit signals' handler writes to it: made before
// the handler is installed, since a handler may not run the first use's
// initialisation.
int s_signalWakeFd = -1;

// Only what a signal handler may do: note the signal, wake the wait.
void OnQuitSignal(int number) {
    const int saved = errno;
    NoteQuitSignal(number);
    const std::uint64_t one = 1;
    if (s_signalWakeFd >= 0) {
        [[maybe_unused]] const ssize_t written = write(s_signalWakeFd, &one, sizeof one);
    }
    errno = saved;
}

// Adds the socket with what the loop's poll of it would act on: bytes to
// read, and room to send when output waits.
void AddSocket(pollfd* fds, int* n, int fd, bool output) {
    if (fd < 0) return;
    fds[*n] = pollfd{fd, static_cast<short>(POLLIN | POLLPRI | (output ? POLLOUT : 0)), 0};
    ++*n;
}

}  // namespace

void InstallQuitSignals() {
    s_signalWakeFd = WakeDescriptor();
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // The calls a signal cuts short go on; the wait ends through the wake.
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

void WakeMainLoop() {
    const std::uint64_t one = 1;
    // A full counter already wakes the loop.
    [[maybe_unused]] const ssize_t written = write(WakeDescriptor(), &one, sizeof one);
}

void WakeMainLoopForQueuedEvents() {
    if (g_xDisplay != nullptr && !XConnectionLost(g_xDisplay) &&
        XEventsQueued(g_xDisplay, QueuedAlready) > 0)
        WakeMainLoop();
}

BOOL WaitForLoopInput(int timeoutMs) {
    pollfd fds[4];
    int n = 0;
    fds[n++] = pollfd{WakeDescriptor(), POLLIN, 0};
    {
        X11Lock lock;
        if (g_xDisplay != nullptr && !XConnectionLost(g_xDisplay)) {
            // Requests still in Xlib's buffer would be answered only after
            // the wait; events another call already read sit in the queue,
            // where the connection no longer shows them.
            XFlush(g_xDisplay);
            if (XEventsQueued(g_xDisplay, QueuedAlready) > 0) return TRUE;
            fds[n++] = pollfd{ConnectionNumber(g_xDisplay), POLLIN, 0};
        }
    }
    if (g_pGameSocket != nullptr)
        AddSocket(fds, &n, g_pGameSocket->Descriptor(), g_pGameSocket->OutputLength() > 0);
    if (g_pGMSSock != nullptr)
        AddSocket(fds, &n, g_pGMSSock->Descriptor(), g_pGMSSock->OutputLength() > 0);
    const int ready = poll(fds, static_cast<nfds_t>(n), timeoutMs < 0 ? 0 : timeoutMs);
    if (ready < 0) return errno == EINTR ? TRUE : FALSE;
    if (fds[0].revents != 0) DrainWake();
    return ready > 0 ? TRUE : FALSE;
}

void RunMainLoop(M_DWORD deadline) {
    do {
        g_frameBuf->PumpEvents();
        CApp::DispatchInputEvents();
        SoundManager::Get().Update();
        if (g_pGameSocket != nullptr) g_pGameSocket->Poll();
        if (g_pGMSSock != nullptr) g_pGMSSock->Poll();
        SoundManager::Get().Update();
        const M_DWORD now = GetTimeMs();
        const TickPlan plan = PlanTicks(deadline, now, CApp::framePeriod, FrameSkipping);
        if (plan.ticks == 0) {
            // Not due yet: wait for input or the deadline.  The handlers may
            // have ended the run; a wait would only delay the exit.
            if (g_quitFlag.load() == 0)
                WaitForLoopInput(static_cast<int>(CApp::framePeriod - (now - deadline)));
            continue;
        }
        if (plan.firstSkipsDraw) CApp::FrameTick(1);
        CApp::FrameTick(0);
        deadline = plan.deadline;
        PerformanceManager::update();
    } while (g_quitFlag.load() == 0);
}
