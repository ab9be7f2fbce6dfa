#include "XErrors.h"

#include <atomic>
#include <cstdio>

#include "InputEvents.h"
#include "MainLoop.h"

namespace {

// The first error's text, written once by the thread that claims it.
char s_errorText[256];
std::atomic<bool> s_errorClaimed{false};
// The displays whose connection was lost: the frame buffer's and the one
// held across its opening, at most a few in a run.
constexpr int kLostSlots = 8;
std::atomic<const Display*> s_lost[kLostSlots];
std::atomic<int> s_lostCount{0};
// The connection held while the window opens, whose loss ends nothing.
std::atomic<const Display*> s_held{nullptr};

int OnXError(Display* display, XErrorEvent* error) {
    if (s_errorClaimed.exchange(true)) return 0;
    // Xlib's own text of the error and the request; neither sends anything
    // to the server.
    char name[96] = "";
    char request[64] = "";
    XGetErrorText(display, error->error_code, name, sizeof name);
    char number[16];
    snprintf(number, sizeof number, "%u", static_cast<unsigned>(error->request_code));
    XGetErrorDatabaseText(display, "XRequest", number, number, request, sizeof request);
    snprintf(s_errorText, sizeof s_errorText, "X error %s in %s (resource 0x%lx)", name, request,
             static_cast<unsigned long>(error->resourceid));
    NoteWindowSystemFailure(s_errorText);
    WakeMainLoop();
    return 0;
}

int OnXIOError(Display* display) {
    if (display != nullptr && s_held.load() == display) return 0;
    const int slot = s_lostCount.fetch_add(1);
    if (slot < kLostSlots) s_lost[slot] = display;
    NoteWindowSystemFailure("the connection to the X server is lost");
    WakeMainLoop();
    return 0;
}

// Returning from here, instead of exiting, leaves the display unusable and
// the client running.
void OnXIOErrorExit(Display*, void*) {}

}  // namespace

void InstallXErrorHandlers() {
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIOError);
}

void GoOnWhenTheConnectionIsLost(Display* display) {
    if (display != nullptr) XSetIOErrorExitHandler(display, OnXIOErrorExit, nullptr);
}

void HoldConnection(Display* display) {
    if (display == nullptr) return;
    GoOnWhenTheConnectionIsLost(display);
    s_held = display;
}

void CloseHeldConnection(Display* display) {
    if (display == nullptr) return;
    // Its loss, if the server hung it up, is met here.
    XCloseDisplay(display);
    // Another connection may be given its address later.
    s_held = nullptr;
}

bool XConnectionLost(const Display* display) {
    const int count = s_lostCount.load();
    for (int i = 0; i < count && i < kLostSlots; ++i)
        if (display != nullptr && s_lost[i].load() == display) return true;
    return false;
}

void ForgetXFailuresForTests() {
    s_errorClaimed = false;
    s_lostCount = 0;
}
