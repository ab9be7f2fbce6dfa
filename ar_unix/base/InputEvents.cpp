#include "InputEvents.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <iterator>
#include <utility>

#include "Clock.h"
#include "FrameBuf.h"
#include "ProcessFlags.h"
#include "TWReport.h"

namespace {

constexpr M_DWORD kRepumpMs = 250;

std::deque<InputEvent>& Queue() {
    static std::deque<InputEvent> queue;
    return queue;
}

// The last quit signal not yet taken (0: none), lock-free so that the
// handler may write it on any thread.
std::atomic<int> s_quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
// The window system's failure not yet taken, and whether one was ever
// noted (only the first counts).
std::atomic<const char*> s_failure{nullptr};
std::atomic<bool> s_failed{false};
// A mapped data file found cut short, not yet taken; and whether one was.
std::atomic<const char*> s_cutFile{nullptr};
std::atomic<bool> s_cut{false};

// The close requests in the queue, and since when (GetTimeMs) the first of
// them has waited.
size_t s_closesWaiting = 0;
M_DWORD s_closeSince = 0;
// When events last taken read the window's events again (GetTimeMs).
M_DWORD s_pumpedAt = 0;

void CountClose() {
    if (s_closesWaiting++ == 0) s_closeSince = GetTimeMs();
}

// The window's close request has waited long enough behind input that is
// slow to handle: it is taken now, and the input before it is dropped.
void CloseOvertakes() {
    std::deque<InputEvent>& queue = Queue();
    const auto close = std::find_if(queue.begin(), queue.end(), [](const InputEvent& e) {
        return e.kind == InputEvent::kClose;
    });
    const auto dropped = std::distance(queue.begin(), close);
    if (close == queue.end() || dropped == 0) return;
    TWReport::warning(
        "PopInputEvent: the close request waited %u ms behind the input before it; %ld input "
        "events are dropped.\n",
        static_cast<unsigned>(GetTimeMs() - s_closeSince), static_cast<long>(dropped));
    queue.erase(queue.begin(), close);
}

}  // namespace

void PushInputEvent(const InputEvent& event) {
    if (event.kind == InputEvent::kClose) CountClose();
    Queue().push_back(event);
}

bool PopInputEvent(InputEvent* event) {
    // The pump runs once a pass, before the pass's input: a close request
    // sent while a long run of input is handled would wait for all of it.
    // So the run reads the window's events again now and then, behind the
    // input already queued.
    if (g_frameBuf && GetTimeMs() - s_pumpedAt >= kRepumpMs) {
        s_pumpedAt = GetTimeMs();
        g_frameBuf->PumpEvents();
    }
    TakeQuitSignal();
    if (s_closesWaiting > 0 && GetTimeMs() - s_closeSince >= kCloseWaitMs) CloseOvertakes();
    if (Queue().empty()) return false;
    *event = std::move(Queue().front());
    Queue().pop_front();
    if (event->kind == InputEvent::kClose && --s_closesWaiting > 0) s_closeSince = GetTimeMs();
    return true;
}

size_t PendingInputEvents() {
    return Queue().size();
}

void ClearInputEvents() {
    Queue().clear();
    s_closesWaiting = 0;
    s_failure = nullptr;
    s_failed = false;
    s_cutFile = nullptr;
    s_cut = false;
}

void NoteQuitSignal(int number) {
    s_quitSignal.store(number);
}

void NoteWindowSystemFailure(const char* what) {
    if (!s_failed.exchange(true)) s_failure.store(what);
}

void NoteDataFileCutShort(const char* name) {
    if (!s_cut.exchange(true)) s_cutFile.store(name);
}

void TakeQuitSignal() {
    const int number = s_quitSignal.exchange(0);
    const char* failure = s_failure.exchange(nullptr);
    const char* cut = s_cutFile.exchange(nullptr);
    if (number == 0 && failure == nullptr && cut == nullptr) return;
    if (cut != nullptr) {
        TWReport::error(
            "RunMainLoop: the data file '%s' was cut short while the client ran: the client "
            "ends as when its window closes.\n",
            cut);
        g_exitStatus = 1;
    }
    if (failure != nullptr)
        TWReport::error("RunMainLoop: %s: the client ends as when its window closes.\n", failure);
    if (number != 0)
        TWReport::print("RunMainLoop: signal %d: the client ends as when its window closes.\n",
                        number);
    InputEvent close;
    close.kind = InputEvent::kClose;
    CountClose();
    Queue().push_front(std::move(close));
}

bool EndNoted() {
    // A failure stays noted once taken: the client is on its way out, and
    // its window may be gone for good.
    return s_quitSignal.load() != 0 || s_failed.load() || s_cut.load();
}
